// The format records, the stacking, painting and hit-testing of the cover model.
#include <QPainter>

#include <gtest/gtest.h>

#include "design/CoverPainter.h"
#include "design/DesignerRecord.h"

namespace tn {
namespace {

QRectF rectOf(const DesignerRecord &f, const char *name) {
  const CoverElement *e = f.cover.element(QLatin1String(name));
  // A missing name gives an empty rectangle, so the comparison fails instead of dereferencing
  // null.
  return e ? e->rect() : QRectF();
}

TEST(DvdFormats, RecordsCarryThePlacesOfEachFormat) {
  struct Row {
    CoverType model;
    const char *window;
    int type;
    const char *typeModel;
    QSizeF client;
    QRectF print, tranche, front, poster, frontTitle, spine, text7, text10;
    const char *spineParent;
    double spineSize;
    bool spineBold;
  } rows[] = {
      {kCoverDvd272x182, "frmCoverDesignDVD_272_182", 1, "DVD172", {11565, 8490}, {0, 0, 11565, 7650},
       {5490, 0, 600, 7650}, {6075, 0, 5490, 7650}, {6090, 15, 5460, 7620}, {6315, 2700, 5040, 1485},
       {5565, 780, 450, 6390}, {4545, 7095, 840, 210}, {1560, 6840, 2550, 210}, "", 12, true},
      {kCoverDvd275x185, "frmCoverDesignDVD_275_185", 7, "DVD175", {11670, 8535}, {30, 30, 11565, 7650},
       {5490, 0, 600, 7650}, {6075, 0, 5490, 7650}, {6090, 15, 5460, 7620}, {6315, 2685, 5040, 1485},
       {5565, 825, 450, 6300}, {4560, 7080, 840, 210}, {1710, 6855, 2550, 210}, "PicturePrint", 12, true},
      {kCoverDvdSlim, "frmCoverDesignDVD_Slim", 8, "DVDSLIM", {11670, 8535}, {210, 60, 11295, 7650},
       {5490, 0, 315, 7650}, {5790, 0, 5505, 7650}, {5805, 15, 5475, 7620}, {6060, 2685, 5040, 1485},
       {5505, 30, 255, 7260}, {4560, 7080, 840, 210}, {1635, 6840, 2550, 210}, "PicturePrint", 8.25, false},
  };
  for (const Row &r : rows) {
    const DesignerRecord &f = DesignerRecordFor(r.model);
    SCOPED_TRACE(r.window);
    EXPECT_EQ(f.cover.windowName, QLatin1String(r.window));
    EXPECT_EQ(f.cover.coverType, r.type);
    EXPECT_EQ(f.cover.typeModel, QLatin1String(r.typeModel));
    EXPECT_EQ(f.cover.clientSize, r.client);
    EXPECT_EQ(rectOf(f, "PicturePrint"), r.print);
    EXPECT_EQ(rectOf(f, "CovShapeTrancheColor"), r.tranche);
    EXPECT_EQ(rectOf(f, "CovShapeFront"), r.front);
    EXPECT_EQ(rectOf(f, "CovFrontImg"), r.poster);
    EXPECT_EQ(rectOf(f, "CovFrontTitle"), r.frontTitle);
    EXPECT_EQ(rectOf(f, "CovTrancheTitle"), r.spine);
    EXPECT_EQ(rectOf(f, "CovBackText7"), r.text7);
    EXPECT_EQ(rectOf(f, "CovBackText10"), r.text10);
    // CovBackText1 has the same place in all three formats.
    EXPECT_EQ(rectOf(f, "CovBackText1"), QRectF(225, 210, 5040, 1035));
    const CoverElement *spine = f.cover.element(QStringLiteral("CovTrancheTitle"));
    EXPECT_EQ(spine->parent, QLatin1String(r.spineParent));
    EXPECT_EQ(spine->font.size, r.spineSize);
    EXPECT_EQ(spine->font.bold, r.spineBold);
    EXPECT_EQ(spine->escapement, 90);
    EXPECT_EQ(spine->foreColor, 0x80000012u);
  }
  // Thumbnail: where it lives, and which designer hides it on a click.
  EXPECT_EQ(DesignerRecordFor(kCoverDvd272x182).cover.element(QStringLiteral("CovTrancheImgContainer"))->parent,
            QStringLiteral("PicturePrint"));
  // In the 275x185 format the thumbnail box has no parent, so it sits on the window rather than
  // inside the jacket; the slim format has no box.
  const CoverElement *box275 = DesignerRecordFor(kCoverDvd275x185).cover.element(QStringLiteral("CovTrancheImgContainer"));
  EXPECT_TRUE(box275->parent.isEmpty());
  EXPECT_EQ(box275->rect(), QRectF(5580, 75, 480, 720));
  EXPECT_EQ(DesignerRecordFor(kCoverDvdSlim).cover.element(QStringLiteral("CovTrancheImgContainer")), nullptr);
  // A click on the thumbnail unticks "Vignette" in the reference only; the slim has no check box.
  using Unticks = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(DesignerRecordFor(kCoverDvd272x182).clickUnticks,
            (Unticks{{QStringLiteral("CovTrancheImg"), QStringLiteral("CheckVignette")}}));
  EXPECT_TRUE(DesignerRecordFor(kCoverDvd275x185).clickUnticks.empty());
  EXPECT_EQ(DesignerRecordFor(kCoverDvdSlim).tool(QStringLiteral("CheckVignette")), nullptr);
  EXPECT_EQ(DesignerRecordFor(kCoverDvd272x182).cutMarks.colourCaption, QStringLiteral("Couleur..."));
  EXPECT_EQ(DesignerRecordFor(kCoverDvdSlim).cutMarks.colourCaption, QStringLiteral("Couleur"));
  EXPECT_EQ(DesignerRecordFor(kCoverDvd275x185).tool(QStringLiteral("FrameEffects"))->place, QRect(4695, 7710, 4350, 750));
  EXPECT_EQ(DesignerRecordFor(kCoverDvdSlim).tool(QStringLiteral("cmdPrint"))->place, QRect(10530, 7800, 960, 690));
  // Print rows: the centred origins, halves to even.
  EXPECT_EQ(DesignerRecordFor(kCoverDvd272x182).cover.print.centredOrigin(), QPoint(706, 794));
  EXPECT_EQ(DesignerRecordFor(kCoverDvd275x185).cover.print.centredOrigin(), QPoint(550, 709));
  EXPECT_EQ(DesignerRecordFor(kCoverDvdSlim).cover.print.centredOrigin(), QPoint(904, 794));
}

TEST(DvdFormats, StackingOrdersFollowEachWindow) {
  auto split = [](const char *s) { return QString::fromLatin1(s).split(QLatin1Char(' ')); };
  // The four resize handles are on top of PicturePrint in every format.
  const QStringList handles = split("ShapeRedimBasDroit ShapeRedimBasGauche ShapeRedimHautDroit ShapeRedimHautGauche");
  CoverModel ref(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  // With no argument only the top-level elements are listed; with a name, that container's
  // children are listed.
  EXPECT_EQ(ref.stackingTopFirst(), split("CovTrancheTitle PicturePrint"));
  EXPECT_EQ(ref.stackingTopFirst(QStringLiteral("PicturePrint")),
            handles + split("CovTrancheImgContainer ShapeRedim CovBackText10 CovFrontTitle CovFrontImg CovShapeFront "
                            "CovBackText3 CovBackText6 CovBackText7 CovBackText8 CovBackText9 CovBackText5 CovBackText1 "
                            "CovBackText2 CovBackText4 CovShapeBackColor CovShapeTrancheColor"));
  EXPECT_EQ(ref.stackingTopFirst(QStringLiteral("CovTrancheImgContainer")), QStringList{QStringLiteral("CovTrancheImg")});

  CoverModel mid(DesignerRecordFor(kCoverDvd275x185).cover.elements);
  EXPECT_EQ(mid.stackingTopFirst(), split("CovTrancheImgContainer PicturePrint"));
  EXPECT_EQ(mid.stackingTopFirst(QStringLiteral("PicturePrint")),
            handles + split("CovTrancheTitle ShapeRedim CovBackText10 CovFrontImg CovShapeFront CovBackText4 "
                            "CovBackText2 CovBackText1 CovBackText5 CovFrontTitle CovBackText9 CovBackText8 "
                            "CovBackText7 CovBackText6 CovBackText3 CovShapeBackColor CovShapeTrancheColor"));

  CoverModel slim(DesignerRecordFor(kCoverDvdSlim).cover.elements);
  EXPECT_EQ(slim.stackingTopFirst(QStringLiteral("PicturePrint")),
            handles + split("CovTrancheTitle ShapeRedim CovBackText10 CovFrontImg CovBackText3 CovBackText6 "
                            "CovBackText7 CovBackText8 CovBackText9 CovFrontTitle CovBackText5 CovBackText1 "
                            "CovBackText2 CovBackText4 CovShapeBackColor CovShapeTrancheColor CovShapeFront"));
  // The slim format has exactly three names starting with CovShape.
  EXPECT_EQ(slim.namesStartingWith(QStringLiteral("CovShape")).size(), 3);
}

TEST(CoverModel, HitTestFollowsTheStackingAndSkipsShapesAndHiddenElements) {
  CoverModel m(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  struct Probe {
    QPointF at;
    const char *expected;
  } probes[] = {
      {{5700, 3000}, "CovTrancheTitle"},    // on the window, over the jacket
      {{5800, 300}, "CovTrancheImg"},       // the picture inside its box
      {{5555, 50}, "CovTrancheImgContainer"},  // the box's border, outside its inside
      {{7000, 3000}, "CovFrontTitle"},      // over the poster
      {{7000, 300}, "CovFrontImg"},
      {{400, 300}, "CovBackText1"},
      {{2700, 2500}, "CovBackText3"},       // above the actors' box
      {{2000, 5000}, "CovBackText5"},
      {{100, 7600}, "PicturePrint"},        // bare panel: shapes take no mouse
      {{100, 8000}, ""},                    // below the jacket
  };
  for (const Probe &p : probes) EXPECT_EQ(HitTest(m, p.at), QLatin1String(p.expected)) << p.expected;
  // Once the title is hidden, the poster below it is hit.
  m.setVisible(QStringLiteral("CovFrontTitle"), false);
  EXPECT_EQ(HitTest(m, {7000, 3000}), QStringLiteral("CovFrontImg"));
  m.setVisible(QStringLiteral("PicturePrint"), false);  // hides what it holds too
  EXPECT_EQ(HitTest(m, {400, 300}), QString());

  CoverModel mid(DesignerRecordFor(kCoverDvd275x185).cover.elements);
  // The window's thumbnail box lies over the jacket; positions count from its own corner.
  EXPECT_EQ(HitTest(mid, {5700, 300}), QStringLiteral("CovTrancheImg"));
  EXPECT_EQ(HitTest(mid, {5590, 85}), QStringLiteral("CovTrancheImgContainer"));
  // PicturePrint starts at 30, 30 in this format, so CovBackText1's 225, 210 becomes 255, 240 on
  // the window.
  EXPECT_EQ(mid.windowRect(QStringLiteral("CovBackText1")), QRectF(255, 240, 5040, 1035));
  EXPECT_EQ(mid.innerOrigin(QStringLiteral("CovTrancheImgContainer")), QPointF(5610, 105));
}

QImage paint(const CoverModel &m) {
  // The magenta fill makes any unpainted pixel read qRgb(255, 0, 255). The scale lets PaintCover
  // draw in twips.
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter p(&image);
  p.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
  PaintCover(p, m);
  return image;
}

bool inked(const QImage &image, const QRect &area, QRgb background) {
  // Bottom and right are inclusive. The loop stops at the first pixel that differs from the
  // background.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background) return true;
  return false;
}

TEST(CoverPainter, PanelsTextsAndStackingShowAsTheyLie) {
  // An opaque front panel hides the front title where the title lies below it (275x185),
  // not where it lies above (272x182).
  for (CoverType model : {kCoverDvd272x182, kCoverDvd275x185}) {
    CoverModel m(DesignerRecordFor(model).cover.elements);
    m.change(QStringLiteral("CovShapeFront"), [](CoverElement &e) {
      e.backStyle = 1;
      e.backColor = rgb(0, 0, 255);
    });
    const QImage image = paint(m);
    const QRect title = m.windowRect(QStringLiteral("CovFrontTitle")).toRect();
    const QRect titlePx(title.topLeft() / 15, title.size() / 15);
    // The title box is turned to pixels by dividing by 15 and shrunk by 4 on each side. It is
    // inked only if the title shows over the opaque blue front.
    const bool titleShows = inked(image, titlePx.adjusted(4, 4, -4, -4), qRgb(0, 0, 255));
    EXPECT_EQ(titleShows, model == kCoverDvd272x182);
  }
  CoverModel m(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  const QImage image = paint(m);
  // 50, 300 lies on the white back panel, and column 0 is its cut mark.
  EXPECT_EQ(image.pixel(50, 300), qRgb(255, 255, 255));   // the back panel is white
  EXPECT_EQ(image.pixel(0, 300), toQColor(systemColor(ScrollBar)).rgb());  // its cut mark
  // Row 520 is 7800 twips, past the jacket's 7650.
  EXPECT_EQ(image.pixel(50, 520), qRgb(255, 0, 255));     // below the jacket: not painted
  EXPECT_FALSE(inked(image, QRect(124, 307, 100, 20), qRgb(255, 255, 255)));  // hidden frame
  EXPECT_TRUE(inked(image, QRect(20, 14, 300, 60), qRgb(255, 255, 255)));     // "TITRE DU FILM"
}

TEST(CoverModel, SelfSizingTextsKeepTheirAlignedEdge) {
  CoverModel m(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  const QString longer = QStringLiteral("Science-Fiction - Drame - Aventure");
  struct Case {
    const char *name;
    TextAlign align;
  } cases[] = {{"CovBackText6", TextAlign::Left}, {"CovBackText8", TextAlign::Right}, {"CovBackText3", TextAlign::Center}};
  for (const Case &c : cases) {
    const QString name = QLatin1String(c.name);
    const QRectF before = m.find(name)->rect();
    // A longer caption widens the box; its height stays one line of 210.
    m.setCaption(name, longer);
    const QRectF after = m.find(name)->rect();
    EXPECT_GT(after.width(), before.width()) << c.name;
    EXPECT_EQ(after.height(), 210) << c.name;
    if (c.align == TextAlign::Center) {  // and the design's own text gives the design's box
      m.setCaption(name, QStringLiteral("Avec"));
      // For the centred text, the design's own short caption brings back a width near the design's
      // 420.
      EXPECT_NEAR(m.find(name)->width, 420, 30);
    }
    switch (c.align) {
      case TextAlign::Left: EXPECT_EQ(after.left(), before.left()); break;
      case TextAlign::Right: EXPECT_EQ(after.right(), before.right()); break;
      case TextAlign::Center: EXPECT_DOUBLE_EQ(after.center().x(), before.center().x()); break;
    }
  }
  // A box that wraps keeps its size.
  m.setCaption(QStringLiteral("CovBackText5"), longer);
  EXPECT_EQ(m.find(QStringLiteral("CovBackText5"))->rect(), QRectF(210, 3450, 5160, 3540));
  // A doubled ampersand shows as one, and a single one is dropped.
  EXPECT_EQ(LabelDisplayText(QStringLiteral("A && B &C")), QStringLiteral("A & B C"));
}

TEST(CoverPainter, EllipticElementsShowAndTakeTheMouseOnlyInsideTheirEllipse) {
  // The ellipse follows the size: whole pixels, one per cent left off each side.
  struct Size {
    double twips;
    double pixels, inset;
  } sizes[] = {{6804, 454, 4}, {2041.2, 136, 1}, {963.9, 64, 0}, {1507.5, 100, 1}};
  for (const Size &c : sizes) {
    CoverElement e;
    e.width = e.height = c.twips;
    EXPECT_EQ(EllipticRegion(e).boundingRect(),
              QRectF(c.inset * 15, c.inset * 15, (c.pixels - 2 * c.inset) * 15, (c.pixels - 2 * c.inset) * 15))
        << c.twips;
  }

  // A grey disc with a white hub and a picture under the hub, on a white backing.
  auto box = [](const char *name, const char *parent, QRectF at, OleColor colour) {
    CoverElement e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::PictureBox;
    e.parent = QLatin1String(parent);
    e.left = at.left(), e.top = at.top(), e.width = at.width(), e.height = at.height();
    e.backColor = colour;
    e.elliptic = true;
    return e;
  };
  CoverElement picture;
  picture.name = QStringLiteral("ImagePicture");
  picture.kind = ElementKind::Image;
  picture.parent = QStringLiteral("CD");
  picture.width = picture.height = 6000;
  picture.picture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
  picture.picture->fill(QColor(255, 0, 0));
  CoverModel m({box("Center", "CD", {2400, 2400, 1200, 1200}, rgb(255, 255, 255)), picture,
                box("CD", "", {300, 300, 6000, 6000}, rgb(128, 128, 128))});
  const QImage image = paint(m);
  const auto at = [&](double x, double y) { return image.pixel(int(x / 15), int(y / 15)); };
  // Inside CD's square but outside its ellipse, so nothing is painted there.
  EXPECT_EQ(at(400, 400), qRgb(255, 0, 255));     // the disc's corner: not painted
  EXPECT_EQ(at(300 + 3000, 500), qRgb(255, 0, 0)); // the disc's top edge, within the ellipse
  EXPECT_EQ(at(3300, 3300), qRgb(255, 255, 255));  // the hub over the picture
  // 50 twips in from the hub's corner lies outside the hub's circle, so the picture under it
  // shows.
  EXPECT_EQ(at(2750, 2750), qRgb(255, 0, 0));      // the hub's corner shows the picture

  struct Probe {
    QPointF at;
    const char *expected;
  } probes[] = {{{400, 400}, ""},
                {{3300, 500}, "ImagePicture"},
                {{3300, 3300}, "Center"},
                {{2750, 2750}, "ImagePicture"},
                {{6200, 6200}, ""}};
  for (const Probe &p : probes) EXPECT_EQ(HitTest(m, p.at), QLatin1String(p.expected)) << p.at.x() << "," << p.at.y();

  // A smaller hub is still round.
  m.change(QStringLiteral("Center"), [](CoverElement &e) { e.width = e.height = 600; });
  EXPECT_EQ(HitTest(m, {2720, 2720}), QStringLiteral("ImagePicture"));  // its corner
  EXPECT_EQ(HitTest(m, {3000, 3000}), QStringLiteral("Center"));
}

}  // namespace
}  // namespace tn
