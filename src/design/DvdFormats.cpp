/*
 * Builds the three DVD box formats from one reference jacket. `referenceElements` gives the
 * 272x182 layout by name. Each `make…` function copies it, moves or resizes some elements, and
 * picks its elements in top-first stacking order with `stack`. It then passes them to `record`
 * together with the print row and tool frame places. `DvdFormatFor` builds the three records once,
 * on first use, and hands out references to them.
 */
#include "design/DvdFormats.h"

#include <QStringList>
#include <map>

namespace tn {
namespace {

// A white rectangle on the jacket picture box. It has border style 1 in the scroll-bar system
// colour, and `backStyle` is 1 when `opaque` and 0 otherwise.
CoverElement shape(const QString &name, double l, double t, double w, double h, bool opaque) {
  CoverElement e;
  e.name = name;
  e.kind = ElementKind::Rectangle;
  e.parent = QStringLiteral("PicturePrint");
  e.left = l, e.top = t, e.width = w, e.height = h;
  e.backStyle = opaque ? 1 : 0;
  e.backColor = rgb(255, 255, 255);
  e.borderColor = systemColor(ScrollBar);
  e.borderStyle = 1;
  return e;
}

// An Arial label on the jacket picture box. `autoSize` and alignment are passed straight to the
// element.
CoverElement label(const QString &name, double l, double t, double w, double h, const QString &text, double size,
                   bool bold, TextAlign align, bool autoSize) {
  CoverElement e;
  e.name = name;
  e.kind = ElementKind::Label;
  e.parent = QStringLiteral("PicturePrint");
  e.left = l, e.top = t, e.width = w, e.height = h;
  e.caption = text;
  e.font = {QStringLiteral("Arial"), size, bold, false};
  e.alignment = align;
  e.autoSize = autoSize;
  return e;
}

// The reference jacket, 272x182 mm, by name.
std::map<QString, CoverElement> referenceElements() {
  // `put` replaces any element already stored under the same name, so a later entry wins.
  std::map<QString, CoverElement> m;
  auto put = [&](CoverElement e) { m[e.name] = std::move(e); };
  CoverElement print;
  print.name = QStringLiteral("PicturePrint");
  print.kind = ElementKind::PictureBox;
  print.width = 11565, print.height = 7650;
  print.backColor = systemColor(Window);
  print.foreColor = systemColor(WindowText);
  put(print);

  // The three shapes tile the jacket width with 15-twip overlaps: back 0–5505, spine 5490–6090,
  // front 6075–11565, which is the picture box width.
  put(shape(QStringLiteral("CovShapeBackColor"), 0, 0, 5505, 7650, true));
  put(shape(QStringLiteral("CovShapeTrancheColor"), 5490, 0, 600, 7650, true));
  put(shape(QStringLiteral("CovShapeFront"), 6075, 0, 5490, 7650, false));

  CoverElement poster;
  poster.name = QStringLiteral("CovFrontImg");
  poster.kind = ElementKind::Image;
  poster.parent = QStringLiteral("PicturePrint");
  // The poster sits 15 twips inside the front shape: 6090–11550 across and 15–7635 down.
  poster.left = 6090, poster.top = 15, poster.width = 5460, poster.height = 7620;
  put(poster);

  const QString title = QStringLiteral("TITRE DU FILM");
  put(label(QStringLiteral("CovFrontTitle"), 6315, 2700, 5040, 1485, title, 18, true, TextAlign::Center, false));

  CoverElement spine;
  spine.name = QStringLiteral("CovTrancheTitle");
  spine.kind = ElementKind::RotatedLabel;
  spine.left = 5565, spine.top = 780, spine.width = 450, spine.height = 6390;
  spine.caption = title;
  spine.font = {QStringLiteral("Arial"), 12, true, false};
  // Together with the RotatedLabel kind, escapement 90 runs the title along the spine.
  spine.escapement = 90;
  spine.foreColor = systemColor(ButtonText);
  put(spine);

  CoverElement box;
  box.name = QStringLiteral("CovTrancheImgContainer");
  box.kind = ElementKind::PictureBox;
  box.parent = QStringLiteral("PicturePrint");
  box.left = 5550, box.top = 45, box.width = 480, box.height = 720;
  box.borderStyle = 1;
  box.backColor = systemColor(Window);
  put(box);

  CoverElement thumb;
  thumb.name = QStringLiteral("CovTrancheImg");
  thumb.kind = ElementKind::Image;
  thumb.parent = box.name;
  // The thumbnail is the size of its container and is shifted 15 twips up and left inside it.
  thumb.left = -15, thumb.top = -15, thumb.width = 480, thumb.height = 720;
  thumb.mousePointer = MousePointer::Hand;
  put(thumb);

  put(label(QStringLiteral("CovBackText1"), 225, 210, 5040, 1035, title, 18, true, TextAlign::Center, false));
  put(label(QStringLiteral("CovBackText2"), 630, 1335, 4275, 660,
            QStringLiteral("Un film de Realisator1, Réalisator 2, Réalisator 3"), 12, true, TextAlign::Center, false));
  put(label(QStringLiteral("CovBackText3"), 2565, 2445, 420, 210, QStringLiteral("Avec"), 8.25, true, TextAlign::Center,
            true));
  put(label(QStringLiteral("CovBackText4"), 225, 2640, 5040, 765, QStringLiteral("Label1"), 8.25, false,
            TextAlign::Center, false));
  put(label(QStringLiteral("CovBackText5"), 210, 3450, 5160, 3540, QStringLiteral("Label1"), 8.25, false,
            TextAlign::Left, false));
  put(label(QStringLiteral("CovBackText6"), 315, 7080, 360, 210, QStringLiteral("2005"), 8.25, true, TextAlign::Left,
            true));
  put(label(QStringLiteral("CovBackText7"), 4545, 7095, 840, 210, QStringLiteral("Américain"), 8.25, true,
            TextAlign::Right, true));
  put(label(QStringLiteral("CovBackText8"), 3465, 7290, 1935, 210, QStringLiteral("Science-Fiction - Drame"), 8.25,
            true, TextAlign::Right, true));
  put(label(QStringLiteral("CovBackText9"), 315, 7275, 375, 210, QStringLiteral("1H56"), 8.25, true, TextAlign::Left,
            true));
  put(label(QStringLiteral("CovBackText10"), 1560, 6840, 2550, 210,
            QStringLiteral("Champ statique : double cliquez ici !"), 8.25, false, TextAlign::Center, true));

  // `stack` later looks up "ShapeRedim" and the four corner handles with `at`, which throws
  // `std::out_of_range` unless this call supplies them.
  for (CoverElement &e : SelectionElements(QStringLiteral("PicturePrint"), 1860, 4635)) put(std::move(e));
  return m;
}

// Copies the named elements in list order. An unknown name throws, and an element that is not
// named is left out of the format. For example, the slim list omits the thumbnail container and
// image.
std::vector<CoverElement> stack(std::map<QString, CoverElement> &m, const QStringList &topFirst) {
  std::vector<CoverElement> list;
  for (const QString &name : topFirst) list.push_back(m.at(name));
  return list;
}

const QStringList kHandles = {QStringLiteral("ShapeRedimBasDroit"), QStringLiteral("ShapeRedimBasGauche"),
                              QStringLiteral("ShapeRedimHautDroit"), QStringLiteral("ShapeRedimHautGauche")};

// Splits on single blanks without skipping empty parts. Adjacent literals must join with exactly
// one space, or an empty name reaches `m.at` and throws.
QStringList names(const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); }

DvdFormat record(const char *window, CoverType type, const char *typeModel, QSizeF client,
                 std::vector<CoverElement> elements, CoverPrintRow print, bool thumbnailClickHides,
                 const char *colorMenuCaption, DvdToolArea tools) {
  DvdFormat f;
  // Only the reference designer keeps the frame on a back text while it is dragged.
  f.cover = {QLatin1String(window), type, QLatin1String(typeModel), client, std::move(elements), std::move(print),
             BoxJacketEditRules(type == kCoverDvd272x182)};
  // The thumbnail, and with it the "Vignette" box, exists only when the stack kept the container.
  // It is true for 272 and 275 and false for slim.
  f.thumbnail = f.cover.element(QStringLiteral("CovTrancheImgContainer")) != nullptr;
  f.thumbnailClickHides = thumbnailClickHides;
  f.colorMenuCaption = QLatin1String(colorMenuCaption);
  f.tools = tools;
  return f;
}

void place(std::map<QString, CoverElement> &m, const char *name, double left, double top) {
  CoverElement &e = m.at(QLatin1String(name));
  e.left = left;
  e.top = top;
}

// Reference format. Here the spine title is taken off the picture box.
DvdFormat make272() {
  auto m = referenceElements();
  m.at(QStringLiteral("CovTrancheTitle")).parent.clear();  // over the jacket, on the window
  // Top first: the spine title, now a window child, is stacked above the picture box so it stays
  // visible over the jacket.
  return record(
      "frmCoverDesignDVD_272_182", kCoverDvd272x182, "DVD172", {11565, 8490},
      stack(m, QStringList{QStringLiteral("CovTrancheTitle"), QStringLiteral("PicturePrint")} + kHandles +
                   names("CovTrancheImgContainer CovTrancheImg ShapeRedim CovBackText10 CovFrontTitle "
                         "CovFrontImg CovShapeFront CovBackText3 CovBackText6 CovBackText7 CovBackText8 "
                         "CovBackText9 CovBackText5 CovBackText1 CovBackText2 CovBackText4 "
                         "CovShapeBackColor CovShapeTrancheColor")),
      {15422.4, 10319.4, 2000, 50, 0, false, 0, QRectF(8125, 20, 7273.4, 10280), QRectF(7371, 70, 700.4, 1063.9)}, true,
      "Couleur...",
      {QRect(30, 7695, 1470, 750), QRect(1560, 7695, 3000, 750), QRect(4605, 7695, 4365, 750),
       QRect(9015, 7695, 1530, 750), QRect(10635, 7770, 885, 690)});
}

DvdFormat make275() {
  auto m = referenceElements();
  // The picture box moves 30 twips right and down in the window. Its children keep their
  // coordinates and move with it.
  place(m, "PicturePrint", 30, 30);
  m.at(QStringLiteral("CovFrontTitle")).top = 2685;
  CoverElement &spine = m.at(QStringLiteral("CovTrancheTitle"));
  // Unlike 272, the spine title stays a child of the picture box.
  spine.parent = QStringLiteral("PicturePrint");
  spine.top = 825, spine.height = 6300;
  CoverElement &box = m.at(QStringLiteral("CovTrancheImgContainer"));
  box.parent.clear();  // on the window, over the jacket's 5550, 45
  // 5580 = 30 + 5550 and 75 = 30 + 45: the picture box offset is added so the window-level
  // container lands where it sat inside the jacket.
  box.left = 5580, box.top = 75;
  place(m, "CovBackText7", 4560, 7080);
  place(m, "CovBackText10", 1710, 6855);
  // Moves the selection frame to the jacket's corner.
  place(m, "ShapeRedim", 0, 0);
  // The container and its image come first because, as window children, they must stack above the
  // picture box.
  return record(
      "frmCoverDesignDVD_275_185", kCoverDvd275x185, "DVD175", {11670, 8535},
      stack(m, QStringList{QStringLiteral("CovTrancheImgContainer"), QStringLiteral("CovTrancheImg"),
                           QStringLiteral("PicturePrint")} +
                   kHandles +
                   names("CovTrancheTitle ShapeRedim CovBackText10 CovFrontImg CovShapeFront "
                         "CovBackText4 CovBackText2 CovBackText1 CovBackText5 CovFrontTitle CovBackText9 "
                         "CovBackText8 CovBackText7 CovBackText6 CovBackText3 CovShapeBackColor "
                         "CovShapeTrancheColor")),
      {15734.75, 10489.5, 2000, 70, 70, true, 0, QRectF(8230.05, 20, 7371, 10409.5), QRectF(7487, 70, 700.4, 1063.9)},
      false, "Couleur",
      {QRect(60, 7710, 1530, 750), QRect(1650, 7710, 3000, 750), QRect(4695, 7710, 4350, 750),
       QRect(9090, 7710, 1530, 750), QRect(10650, 7785, 930, 690)});
}

// Narrower spine: the spine shape shrinks from 600 to 315 twips, so the front starts at 5790. That
// is 5490 + 315 − 15, keeping the 15-twip overlap, and ends at 5790 + 5505 = 11295, the new
// picture box width.
DvdFormat makeSlim() {
  auto m = referenceElements();
  CoverElement &print = m.at(QStringLiteral("PicturePrint"));
  print.left = 210, print.top = 60, print.width = 11295;
  CoverElement &tranche = m.at(QStringLiteral("CovShapeTrancheColor"));
  tranche.width = 315;
  CoverElement &front = m.at(QStringLiteral("CovShapeFront"));
  front.left = 5790, front.width = 5505;
  CoverElement &poster = m.at(QStringLiteral("CovFrontImg"));
  // The poster keeps its 15-twip inset: 5805–11280.
  poster.left = 5805, poster.width = 5475;
  place(m, "CovFrontTitle", 6060, 2685);
  CoverElement &spine = m.at(QStringLiteral("CovTrancheTitle"));
  spine.parent = QStringLiteral("PicturePrint");
  // The spine title runs from 5505 to 5760 across, inside the spine shape at 5490–5805, in a
  // smaller, non-bold font.
  spine.left = 5505, spine.top = 30, spine.width = 255, spine.height = 7260;
  spine.font = {QStringLiteral("Arial"), 8.25, false, false};
  place(m, "CovBackText7", 4560, 7080);
  m.at(QStringLiteral("CovBackText10")).left = 1635;
  place(m, "ShapeRedim", 0, 0);
  // Neither the thumbnail container nor its image is stacked, so `record` sets `thumbnail` false.
  // The print row also has no thumbnail rectangle (`std::nullopt`).
  return record("frmCoverDesignDVD_Slim", kCoverDvdSlim, "DVDSLIM", {11670, 8535},
                stack(m, QStringList{QStringLiteral("PicturePrint")} + kHandles +
                             names("CovTrancheTitle ShapeRedim CovBackText10 CovFrontImg CovBackText3 "
                                   "CovBackText6 CovBackText7 CovBackText8 CovBackText9 CovFrontTitle CovBackText5 "
                                   "CovBackText1 CovBackText2 CovBackText4 CovShapeBackColor CovShapeTrancheColor "
                                   "CovShapeFront")),
                {15025.5, 10319.4, 2000, 70, 50, true, 0, QRectF(7703, 20, 7240, 10240), std::nullopt}, false,
                "Couleur",
                {QRect(45, 7725, 1485, 750), QRect(1575, 7725, 3000, 750), QRect(4620, 7725, 4305, 750),
                 QRect(8955, 7725, 1530, 750), QRect(10530, 7800, 960, 690)});
}

}  // namespace

// Built on first call. Array order must match the `DvdModel` enumerators, because the enum's
// integer value is the index.
const DvdFormat &DvdFormatFor(DvdModel model) {
  static const DvdFormat formats[] = {make272(), make275(), makeSlim()};
  return formats[static_cast<int>(model)];
}

}  // namespace tn
