// The two cassette jacket designers: their records, their stacking as painted, and their
// windows as the format chooser opens them.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/Numbers.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"
#include "design/PrintFunctions.h"
#include "design/frmVurodIelectFormat.h"
#include "support/UserActions.h"
#include "vhs/VhsDesigners.h"

namespace tn::test {
namespace {

class CassetteDesignerTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    // The cassette records are registered after the base setup and before any test looks one up
    // through DesignerRecordFor.
    RegisterVhsDesigners();
  }
};

TEST_F(CassetteDesignerTest, RecordsHoldTheJacketGeometryOfEachBox) {
  // Per box: the expected window name, type model, client size in twips, and caption of the
  // cut-mark colour item.
  struct Box {
    CoverType type;
    const char *window, *model;
    QSizeF client;
    const char *colourItem;
  } boxes[] = {{kCoverK7274x195, "frmCoverDesignK7_274_195", "K7274", {11865, 7260}, "Couleurs..."},
               {kCoverK7287x207, "frmCoverDesignK7_287_207", "K7287", {12345, 7425}, "Couleur..."}};
  for (const Box &b : boxes) {
    const DesignerRecord &r = DesignerRecordFor(b.type);
    EXPECT_EQ(r.cover.windowName, QLatin1String(b.window));
    EXPECT_EQ(r.cover.typeModel, QLatin1String(b.model));
    EXPECT_EQ(r.cover.clientSize, b.client);
    EXPECT_EQ(r.cutMarks.colourCaption, QLatin1String(b.colourItem));
    // The caption at the ticked index must read Pleines, so each record opens with solid cut marks
    // ticked.
    EXPECT_EQ(r.cutMarks.captions.value(r.cutMarks.ticked), QStringLiteral("Pleines"));
    EXPECT_EQ(r.panelSide, ToolPanelSide::Right);
  }
  // Expected rectangles are in twips; a font size of 0 means the element's font is not checked.
  struct Place {
    CoverType type;
    const char *element;
    QRectF at;
    double fontSize;
  } places[] = {
      {kCoverK7274x195, "PicturePrint", {30, 30, 10050, 7185}, 0},
      {kCoverK7274x195, "CovShapeBackColor", {0, 0, 4496, 7187}, 0},
      {kCoverK7274x195, "CovFrontImg", {5550, 15, 4485, 7155}, 0},
      {kCoverK7274x195, "CovTrancheTitle", {4770, 90, 450, 7020}, 18},
      {kCoverK7274x195, "CovBackText1", {240, 210, 4065, 1005}, 14.25},
      {kCoverK7274x195, "CovBackText5", {240, 2715, 4005, 3870}, 8.25},
      {kCoverK7274x195, "CovBackText10", {1035, 6405, 2550, 210}, 8.25},
      {kCoverK7274x195, "ShapeRedimBasGauche", {345, 615, 105, 105}, 0},
      {kCoverK7287x207, "PicturePrint", {45, 45, 10545, 7320}, 0},
      {kCoverK7287x207, "CovShapeFront", {5865, 0, 4680, 7320}, 0},
      {kCoverK7287x207, "CovFrontTitle", {6210, 2730, 4110, 1245}, 18},
      {kCoverK7287x207, "CovBackText8", {2595, 7020, 1935, 210}, 8.25},
      {kCoverK7287x207, "CovTrancheImg", {4995, 6750, 405, 255}, 0},
      {kCoverK7287x207, "ShapeRedimHautDroit", {1395, 75, 105, 105}, 0},
  };
  for (const Place &p : places) {
    SCOPED_TRACE(p.element);
    const CoverElement *e = DesignerRecordFor(p.type).cover.element(QLatin1String(p.element));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rect(), p.at);
    if (p.fontSize > 0) {
      EXPECT_EQ(e->font.size, p.fontSize);
    }
  }
  // Only the larger box has the spine picture, hidden, with a picture of its own.
  EXPECT_EQ(DesignerRecordFor(kCoverK7274x195).cover.element(QStringLiteral("CovTrancheImg")), nullptr);
  const CoverElement *thumb = DesignerRecordFor(kCoverK7287x207).cover.element(QStringLiteral("CovTrancheImg"));
  EXPECT_FALSE(thumb->visible);
  EXPECT_EQ(thumb->picture->size(), QSize(27, 17));
}

// A text laid on the poster, painted: in front of it on the 274x195 box; on the 287x207 box
// texts 1, 2 and 4 pass behind it, the others stay in front.
TEST_F(CassetteDesignerTest, TextsOneTwoAndFourPassBehindThePosterOnlyOnTheLargerBox) {
  // Two distinct colours, so one sampled pixel tells poster from text with an exact comparison.
  const QColor poster(20, 40, 220), text(230, 30, 30);
  struct Case {
    CoverType type;
    const char *element;
    bool hidden;
  } cases[] = {{kCoverK7274x195, "CovBackText1", false}, {kCoverK7274x195, "CovBackText4", false},
               {kCoverK7287x207, "CovBackText1", true},  {kCoverK7287x207, "CovBackText2", true},
               {kCoverK7287x207, "CovBackText4", true},  {kCoverK7287x207, "CovBackText5", false},
               {kCoverK7287x207, "CovFrontTitle", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.element);
    const DesignerRecord &r = DesignerRecordFor(c.type);
    // Each case builds a fresh model from the record's elements, so no change leaks into the next
    // case.
    CoverModel m(r.cover.elements);
    // A 20x30 image in the poster colour is set as the front picture.
    auto picture = std::make_shared<QImage>(20, 30, QImage::Format_RGB32);
    picture->fill(poster);
    m.setPicture(QStringLiteral("CovFrontImg"), picture);
    const CoverElement *front = m.find(QStringLiteral("CovFrontImg"));
    const QString name = QLatin1String(c.element);
    // The text becomes an opaque 1500-twip square of the text colour with no caption, 600 twips
    // right of the poster's left edge and 600 from the top; on the 274x195 box that lies within
    // the poster's rectangle 5550,15,4485,7155.
    m.change(name, [&](CoverElement &e) {
      e.backStyle = 1, e.backColor = fromQColor(text), e.caption.clear();
      e.left = front->left + 600, e.top = 600, e.width = 1500, e.height = 1500;
    });
    const QImage shot = GrabFormClient(m, r.cover.clientSize, r.background);
    // The sample point is the square's centre converted from twips to pixels: the poster's left
    // plus 1350 twips across, and 1350 twips down.
    const QPointF at = (m.windowRect(name).center()) / kTwipsPerPixel;
    // A poster-coloured pixel means the poster was painted over the text.
    EXPECT_EQ(shot.pixelColor(at.toPoint()), c.hidden ? poster : text);
  }
}

TEST_F(CassetteDesignerTest, EachChooserItemOpensItsDesignerWithItsPanelAndMenu) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Le Phare"));
  // The chooser item's name, the box it must open, and the cut-mark colour caption that box's menu
  // shows.
  struct Item {
    const char *item;
    CoverType type;
    const char *colourItem;
  } items[] = {{"K7_1", kCoverK7274x195, "Couleurs..."}, {"K7_2", kCoverK7287x207, "Couleur..."}};
  for (const Item &it : items) {
    SCOPED_TRACE(it.item);
    const DesignerRecord &r = DesignerRecordFor(it.type);
    // The panel lies right of the jacket; the fields link is there but hidden.
    const auto check = [&](CoverDesigner &d) {
      // The designer's size is the record's client size, converted from twips to pixels on each
      // axis.
      EXPECT_EQ(d.size(), QSize(TwipsToPixels(r.cover.clientSize.width()), TwipsToPixels(r.cover.clientSize.height())));
      const CoverElement *area = d.cover().find(QStringLiteral("PicturePrint"));
      for (const char *tool : {"Frame1", "FrameEffects", "Frame3", "Frame2", "cmdPrint"})
        EXPECT_GE(d.tool(QLatin1String(tool))->x(), TwipsToPixels(area->left + area->width)) << tool;
      // isVisibleTo the designer checks the widget's own hidden state, whether or not the window
      // itself is on screen.
      EXPECT_FALSE(d.tool(QStringLiteral("ShowFields"))->isVisibleTo(&d));
      EXPECT_FALSE(d.tool(QStringLiteral("FrameEffects"))->isEnabled());  // the film has no poster
      const QMenu *menu = d.cutMarkMenu();
      EXPECT_TRUE(menu->findChild<QAction *>(QStringLiteral("MenuDecoupesTypePlein"))->isChecked());
      EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("MenuDecoupesCouleurs"))->text(), QLatin1String(it.colourItem));
      EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->text(), QStringLiteral("Imprimer"));
    };
    // check is handed over together with the film key, the item, the window name expected to open
    // and the film title.
    useFromChooser(QStringLiteral("K1"), QLatin1String(it.item), r.cover.windowName, QStringLiteral("Le Phare"), check);
  }
}

}  // namespace
}  // namespace tn::test
