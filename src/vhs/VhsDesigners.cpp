/*
 * Describes the two VHS cassette jacket designers as static DesignerRecord data, chosen by a
 * format number f (0 for the 274x195 box, 1 for 287x207). jacket builds the cover elements from
 * the kTexts and kPanels tables plus fixed image, spine and selection elements, kept in a map by
 * name so a later put replaces an earlier one, then stacks them by kStacking. toolPanel lays out
 * the command frames to the right, and cassette joins both with print settings. Each record is
 * built once, on the first call of its accessor, and RegisterVhsDesigners hands both to the
 * designer registry.
 */
#include "vhs/VhsDesigners.h"

#include <QPainter>

#include <array>
#include <map>

#include "design/DvdJacket.h"
#include "design/RecordBuilders.h"

namespace tn {
namespace {

// The two boxes side by side: 0 is 274x195, 1 is 287x207.
using Place = std::array<QRectF, 2>;
// Name of the print picture box; placed passes it to PlacedElement for every element.
const QString kPrint = QStringLiteral("PicturePrint");

// One jacket label: at holds one rectangle per format, size and bold go into an Arial font, and
// caption is the starting text, a UTF-8 literal decoded with fromUtf8 so accented captions such as
// "Américain" come out right.
struct Text {
  const char *name;
  Place at;
  double size;
  bool bold;
  TextAlign align;
  bool autoSize;
  const char *caption;
};

// The labels of the jacket, in twips inside the printable area.
const Text kTexts[] = {
    {"CovFrontTitle", {{{6390, 3090, 2985, 1245}, {6210, 2730, 4110, 1245}}}, 18, true, TextAlign::Center, false,
     "TITRE DU FILM"},
    {"CovBackText1", {{{240, 210, 4065, 1005}, {240, 210, 4065, 1005}}}, 14.25, true, TextAlign::Center, false,
     "TITRE DU FILM"},
    {"CovBackText2", {{{240, 1260, 4050, 570}, {240, 1260, 4050, 570}}}, 8.25, false, TextAlign::Center, false,
     "Un film de Realisator1, Réalisator 2, Réalisator 3"},
    {"CovBackText3", {{{2025, 1875, 420, 210}, {2025, 1875, 420, 210}}}, 8.25, true, TextAlign::Center, true, "Avec"},
    {"CovBackText4", {{{240, 2070, 3990, 870}, {240, 2070, 3990, 870}}}, 8.25, false, TextAlign::Center, false,
     "Label1"},
    {"CovBackText5", {{{240, 2715, 4005, 3870}, {255, 2820, 4200, 3870}}}, 8.25, false, TextAlign::Left, false,
     "Label1"},
    {"CovBackText6", {{{285, 6645, 360, 210}, {285, 6810, 360, 210}}}, 8.25, true, TextAlign::Left, true, "2005"},
    {"CovBackText7", {{{3525, 6645, 840, 210}, {3690, 6810, 840, 210}}}, 8.25, true, TextAlign::Right, true,
     "Américain"},
    {"CovBackText8", {{{2445, 6840, 1965, 210}, {2595, 7020, 1935, 210}}}, 8.25, true, TextAlign::Right, true,
     "Science-Fiction - Drame"},
    {"CovBackText9", {{{285, 6840, 375, 210}, {285, 7020, 375, 210}}}, 8.25, true, TextAlign::Left, true, "1H56"},
    {"CovBackText10", {{{1035, 6405, 2550, 210}, {1125, 6540, 2550, 210}}}, 8.25, false, TextAlign::Center, true,
     "Champ statique : double cliquez ici !"},
};

// The panels: back and spine opaque white, the front transparent.
const struct {
  const char *name;
  Place at;
  // True gives backStyle 1, false gives 0; every panel still gets a white back colour and a border
  // of style 1.
  bool opaque;
} kPanels[] = {
    {"CovShapeBackColor", {{{0, 0, 4496, 7187}, {0, 0, 4680, 7320}}}, true},
    {"CovShapeTrancheColor", {{{4455, 0, 1110, 7185}, {4665, 0, 1215, 7320}}}, true},
    {"CovShapeFront", {{{5550, 0, 4500, 7185}, {5865, 0, 4680, 7320}}}, false},
};

// Top of the stacking first; the handles lie over everything.
const char *const kStacking[] = {
    "PicturePrint handles CovTrancheTitle ShapeRedim CovBackText10 CovBackText9 CovBackText8 CovBackText7 "
    "CovBackText6 CovBackText3 CovFrontTitle CovBackText5 CovBackText4 CovBackText2 CovBackText1 "
    "CovShapeTrancheColor CovFrontImg CovShapeBackColor CovShapeFront",
    // Texts 1, 2 and 4 pass behind the poster.
    "PicturePrint handles CovTrancheTitle ShapeRedim CovBackText10 CovBackText3 CovBackText6 CovBackText7 "
    "CovBackText8 CovBackText9 CovBackText5 CovFrontTitle CovFrontImg CovBackText1 CovBackText2 CovTrancheImg "
    "CovShapeFront CovBackText4 CovShapeTrancheColor CovShapeBackColor",
};

// Every element made here is given kPrint as its parent; jacket clears the parent again on the
// print box itself.
CoverElement placed(const QString &name, ElementKind kind, const QRectF &at) {
  return PlacedElement(name, kind, kPrint, at);
}

// The small picture of the hidden spine image: a cassette, 27 x 17 pixels.
std::shared_ptr<QImage> cassettePicture() {
  // Drawn anew on each call: a dark case, a light label band, two dark reels and a grey strip; the
  // shared pointer lets copies of the element keep the same image.
  auto image = std::make_shared<QImage>(27, 17, QImage::Format_RGB888);
  image->fill(QColor(40, 40, 48));
  QPainter p(image.get());
  p.fillRect(4, 3, 19, 8, QColor(230, 230, 220));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 48));
  p.drawEllipse(QPointF(9, 7), 2.5, 2.5);
  p.drawEllipse(QPointF(18, 7), 2.5, 2.5);
  p.fillRect(8, 13, 11, 2, QColor(120, 120, 130));
  return image;
}

// f must be 0 or 1, since it indexes each Place and kStacking directly, while the ternaries treat
// any nonzero value as 1.
std::vector<CoverElement> jacket(int f) {
  std::map<QString, CoverElement> m;
  auto put = [&](CoverElement e) { m[e.name] = std::move(e); };
  // The root area: 10050x7185 twips at (30,30) for f=0, 10545x7320 at (45,45) for f=1; the panels
  // and images below lie inside it.
  CoverElement print = placed(kPrint, ElementKind::PictureBox, f == 0 ? QRectF(30, 30, 10050, 7185)
                                                                       : QRectF(45, 45, 10545, 7320));
  print.parent.clear();
  print.backColor = systemColor(Window);
  print.foreColor = systemColor(WindowText);
  put(print);
  for (const auto &panel : kPanels) {
    CoverElement e = placed(QLatin1String(panel.name), ElementKind::Rectangle, panel.at[f]);
    e.backStyle = panel.opaque ? 1 : 0;
    e.backColor = rgb(255, 255, 255);
    e.borderColor = systemColor(ScrollBar);
    e.borderStyle = 1;
    put(e);
  }
  // The poster sits inside the front panel: for f=0 it starts 15 twips lower and is 15 twips
  // narrower than the panel's 4500.
  put(placed(QStringLiteral("CovFrontImg"), ElementKind::Image,
             f == 0 ? QRectF(5550, 15, 4485, 7155) : QRectF(5880, 15, 4650, 7290)));
  for (const Text &t : kTexts) {
    CoverElement e = placed(QLatin1String(t.name), ElementKind::Label, t.at[f]);
    e.caption = QString::fromUtf8(t.caption);
    e.font = {QStringLiteral("Arial"), t.size, t.bold, false};
    e.alignment = t.align;
    e.autoSize = t.autoSize;
    put(e);
  }
  CoverElement spine = placed(QStringLiteral("CovTrancheTitle"), ElementKind::RotatedLabel,
                              f == 0 ? QRectF(4770, 90, 450, 7020) : QRectF(5010, 135, 450, 7080));
  spine.caption = QStringLiteral("TITRE DU FILM");
  spine.font = {QStringLiteral("Arial"), 18, true, false};
  spine.escapement = 90;
  spine.foreColor = systemColor(ButtonText);
  put(spine);
  // Only the 287x207 box has a spine image; it starts hidden and carries its own cassette picture.
  if (f == 1) {
    CoverElement thumb = placed(QStringLiteral("CovTrancheImg"), ElementKind::Image, {4995, 6750, 405, 255});
    thumb.visible = false;
    thumb.picture = cassettePicture();
    put(thumb);
  }
  for (CoverElement &e : SelectionElements(kPrint, 0, 0)) put(std::move(e));
  DvdPlace(m, "ShapeRedimHautGauche", 360, 75);
  DvdPlace(m, "ShapeRedimHautDroit", 1395, 75);
  DvdPlace(m, "ShapeRedimBasGauche", 345, 615);
  DvdPlace(m, "ShapeRedimBasDroit", 1380, 615);

  // The result follows the names in kStacking[f], top of the stack first.
  return DvdStack(m, kStacking[f]);
}

// The command panel right of the jacket, twips (frames in the window, the rest in its frame).
std::vector<ToolControl> toolPanel(int f) {
  // Gives the first rectangle for f=0 and the second for any other f.
  auto pick = [f](QRect a, QRect b) { return f == 0 ? a : b; };
  std::vector<ToolControl> list;
  list.push_back(FrameTool("Frame1", "Mise en page", pick({10170, 45, 1650, 1290}, {10680, 30, 1605, 1515})));
  const struct {
    const char *name, *caption;
    QPoint at[2];
    ToolIcon icon;
    ToolAction action;
  } layout[] = {
      {"ShowColor", "Couleur de fond", {{390, 270}, {345, 330}}, ToolIcon::Colour, ToolAction::BackgroundColour},
      {"ShowColorText", "Couleur de texte", {{375, 615}, {330, 675}}, ToolIcon::TextColour, ToolAction::TextColour},
      {"ShowDecoupes", "Découpes...", {{390, 945}, {345, 1005}}, ToolIcon::CutMarks, ToolAction::CutMarks},
  };
  for (const auto &l : layout) list.push_back(LinkTool(l.name, "Frame1", l.caption, l.at[f], l.icon, {l.action, {}, 0}));

  list.push_back(FrameTool("FrameEffects", "Effets", pick({10200, 1785, 1605, 2940}, {10680, 2070, 1605, 3090})));
  // The 287x207 window sets its effect links 60 twips lower.
  const int down = f == 0 ? 0 : 60;
  // Six positions, one per effect link; the last sits 15 twips right of the others, e.g. (420,
  // 2115) for f=1.
  AddEffectLinks(list, "FrameEffects",
                 {{{405, 390 + down}, {405, 705 + down}, {405, 1035 + down}, {405, 1365 + down}, {405, 1710 + down},
                   {420, 2055 + down}}});
  // The restore link sits 390 twips below the last effect link, in the same column.
  list.push_back(LinkTool("AnnulerEffet", "FrameEffects", "Rétablir l'image", {420, 2445 + down}, ToolIcon::Restore,
                          {ToolAction::RestorePoster, {}, 0}));

  list.push_back(FrameTool("Frame3", "", pick({10230, 4785, 1575, 750}, {10695, 5265, 1575, 750})));
  // The action names CovBackText10, the jacket's double-click label, which the box shows through
  // ShowElement.
  ToolControl stat = Tool(ToolKind::CheckBox, "CheckStat", "Frame3", "Champ Statique", {135, 195, 960, 435},
                          {ToolAction::ShowElement, QStringLiteral("CovBackText10"), 0});
  stat.followsTemplate = true;
  list.push_back(stat);
  list.push_back(InfoLinkTool("CmdStatInfo", "Frame3", {1110, 300}, {ToolAction::StaticInfo, {}, 0}));

  list.push_back(FrameTool("Frame2", "Template", pick({10170, 6090, 1635, 750}, {10665, 6240, 1635, 750})));
  TemplateLinks(list, "Frame2", 1245);

  list.push_back(Tool(ToolKind::Button, "cmdPrint", "", "Imprimer", pick({10230, 6870, 1530, 360}, {10710, 7020, 1530, 360}),
                      {ToolAction::Print, {}, 0}));
  // Added with zero size and hidden, so the control exists by name without showing in this panel.
  ToolControl fields = Tool(ToolKind::Link, "ShowFields", "", "Afficher les champs...",
                            pick({10185, 6630, 0, 0}, {10665, 6780, 0, 0}));
  fields.visible = false;
  list.push_back(fields);
  return list;
}

DesignerRecord cassette(int f) {
  DesignerRecord r;
  // Both formats list CovFrontImg as hidden and set marginHeight to 50; the rest differs per box.
  CoverPrintRow print;
  print.marginHeight = 50;
  print.hidden = {QStringLiteral("CovFrontImg")};
  if (f == 0) {
    // For f=0 the print size is 15535.8 x 11056.5 with waitMs 1000, and the poster region is 6900
    // x 10999 from (8606, 20).
    print.width = 15535.8, print.height = 11056.5, print.waitMs = 1000;
    print.poster = QRectF(8606, 20, 6900, 10999);
  } else {
    print.width = 16271, print.height = 11255, print.waitMs = 2000;
    print.shift = -50;  // the capture lies 50 twips left of the origin
    print.poster = QRectF(9022, 20, 7176, 11241);
  }
  // The cover entry picks, by format, the window name, its constant, a short key and a size, then
  // adds the jacket, the print settings and the edit rules.
  r.cover = {f == 0 ? QStringLiteral("frmCoverDesignK7_274_195") : QStringLiteral("frmCoverDesignK7_287_207"),
             f == 0 ? kCoverK7274x195 : kCoverK7287x207,
             f == 0 ? QStringLiteral("K7274") : QStringLiteral("K7287"),
             f == 0 ? QSizeF(11865, 7260) : QSizeF(12345, 7425),
             jacket(f),
             print,
             BoxJacketEditRules(false)};
  r.panelSide = ToolPanelSide::Right;
  r.tools = toolPanel(f);
  // Four cut-mark styles with the number 2 alongside; only the colour button's caption differs
  // between the formats.
  r.cutMarks = {{QStringLiteral("Tirets"), QStringLiteral("En pointillés"), QStringLiteral("Pleines"),
                 QStringLiteral("Aucune")},
                2,
                f == 0 ? QStringLiteral("Couleurs...") : QStringLiteral("Couleur...")};
  r.posterOnSpine = false;  // the hidden spine image keeps its own small picture
  return r;
}

}  // namespace

// Built once on the first call, thread-safe under C++ static initialization, then the same
// reference on every call.
const DesignerRecord &K7274Record() {
  static const DesignerRecord record = cassette(0);
  return record;
}

const DesignerRecord &K7287Record() {
  static const DesignerRecord record = cassette(1);
  return record;
}

// The addresses handed over point at statics that live until the program ends.
void RegisterVhsDesigners() {
  RegisterDesignerRecord(&K7274Record());
  RegisterDesignerRecord(&K7287Record());
}

}  // namespace tn
