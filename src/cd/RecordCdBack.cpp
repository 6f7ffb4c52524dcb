// The back insert: two spines and a centre panel, the title along both spines and nine
// texts from the film, which the user selects, resizes, drags and edits.
#include <QString>

#include "cd/CdInsertPair.h"
#include "cd/CdInsertTools.h"
#include "cd/CdInserts.h"

namespace tn {
namespace {

using namespace cdinsert;

// Each panel is full height, 6690 twips, the height of the printable area, with a white fill and a
// window-text border.
CoverElement panel(const char *name, double left, double width) {
  CoverElement e = PlacedElement(name, ElementKind::Rectangle, "PicturePrint", {left, 0, width, 6690});
  e.backColor = rgb(255, 255, 255);
  e.borderStyle = 1;
  e.borderColor = systemColor(WindowText);
  return e;
}

CoverElement spine(const char *name, double left, int escapement) {
  // A spine is 285 × 6660 twips, starting 15 twips down. The escapement turns its text: 270 on the
  // right spine, 90 on the left.
  CoverElement e = PlacedElement(name, ElementKind::RotatedLabel, "PicturePrint", {left, 15, 285, 6660});
  e.caption = QStringLiteral("TITRE DU FILM");
  e.font = {QStringLiteral("Arial"), 8.25, true, false};
  e.escapement = escapement;
  e.foreColor = systemColor(ButtonText);
  return e;
}

// One row per back text: its place and size in twips, caption, font, point size, boldness,
// alignment and whether it sizes itself.
struct Text {
  double left, top, width, height;
  const char *caption;
  const char *font;
  double size;
  bool bold;
  TextAlign align;
  bool autoSize;
};

// CovBackText1 to CovBackText9.
const Text kTexts[] = {
    {390, 60, 7710, 1065, "TITRE DU FILM", "Arial", 18, true, TextAlign::Center, false},
    {405, 1200, 7650, 570, "Un film de Realisator1, Réalisator 2, Réalisator 3", "Arial", 12, true, TextAlign::Center, false},
    {4080, 1620, 420, 210, "Avec", "Arial", 8.25, true, TextAlign::Center, true},
    {765, 1815, 7020, 690, "Label1", "Arial", 8.25, false, TextAlign::Center, false},
    {525, 2595, 7440, 3090, "Label1", "Verdana", 8.25, false, TextAlign::Left, false},
    {510, 6120, 360, 210, "2005", "Arial", 8.25, true, TextAlign::Left, true},
    {7095, 6120, 840, 210, "Américain", "Arial", 8.25, true, TextAlign::Right, true},
    {6000, 6330, 1935, 210, "Science-Fiction - Drame", "Arial", 8.25, true, TextAlign::Right, true},
    {510, 6315, 375, 210, "1H56", "Arial", 8.25, true, TextAlign::Left, true},
};

QString textName(int n) { return QStringLiteral("CovBackText%1").arg(n); }

std::vector<CoverElement> elements() {
  std::vector<CoverElement> list;
  // The printable area is 8460 × 6690 twips at 30, 45, and every other element is placed within
  // it.
  list.push_back(PrintableArea({30, 45, 8460, 6690}));
  std::vector<CoverElement> selection = SelectionElements(QStringLiteral("PicturePrint"), 0, 0);
  CoverElement frame = selection.back();  // the handles lie above the spine titles, the frame below
  selection.pop_back();
  // There is one row for each handle that SelectionElements returns besides the frame, so the
  // array's four rows must match that count.
  const double handles[][2] = {{1380, 615}, {345, 615}, {1395, 75}, {360, 75}};  // in SelectionElements' order
  for (std::size_t i = 0; i < selection.size(); ++i) {
    selection[i].left = handles[i][0];
    selection[i].top = handles[i][1];
    list.push_back(selection[i]);
  }
  list.push_back(spine("CovTrancheTitle", 8160, 270));
  list.push_back(spine("CovTrancheTitle2", 15, 90));
  list.push_back(frame);
  // The texts are added from 9 down to 1, so CovBackText1 comes last among them in the list.
  // kTexts[n − 1] is the row for that name.
  for (int n = 9; n >= 1; --n) {
    const Text &t = kTexts[n - 1];
    CoverElement e = PlacedElement("", ElementKind::Label, "PicturePrint", {t.left, t.top, t.width, t.height});
    // The name is set afterwards because PlacedElement takes a plain C string, and the numbered
    // name is a QString.
    e.name = textName(n);
    // The captions are decoded as UTF-8 so accented ones such as "Américain" keep their letters.
    e.caption = QString::fromUtf8(t.caption);
    e.font = {QLatin1String(t.font), t.size, t.bold, false};
    e.alignment = t.align;
    e.autoSize = t.autoSize;
    list.push_back(e);
  }
  // The right spine spans 8115 to 8460, the centre 330 to 8130 and the left spine 0 to 345. Each
  // spine therefore overlaps the centre by 15 twips.
  list.push_back(panel("CovShapeCote1", 8115, 345));
  list.push_back(panel("CovShapeCentre", 330, 7800));
  list.push_back(panel("CovShapeCote2", 0, 345));
  return list;
}

CoverEditRules editing() {
  CoverEditRules rules;
  for (int n = 1; n <= 9; ++n) {
    rules.selectable << textName(n);
    // Only CovBackText1 gets true in this field of its drag rule.
    rules.draggable.push_back({textName(n), n == 1, ReselectOnMove::None});
    rules.editable << textName(n);
  }
  // The spine titles can be edited but are neither selectable nor draggable.
  rules.editable << QStringLiteral("CovTrancheTitle") << QStringLiteral("CovTrancheTitle2");
  return rules;
}

std::vector<ToolControl> tools() {
  std::vector<ToolControl> t;
  // CdInsertPair connects this button to showFront; the button itself carries no action.
  t.push_back(Tool(ToolKind::Button, "cmdFront", "", "&Voir face avant", {8550, 45, 1500, 390}));
  t.push_back(FrameTool("Frame2", "Mise en page", {8535, 525, 1545, 1215}));
  t.push_back(LinkTool("ShowColor", "Frame2", "Couleur de fond", {330, 225}, ToolIcon::Colour, {ToolAction::BackgroundColour}));
  t.push_back(LinkTool("ShowColorText", "Frame2", "Couleur de texte", {330, 525}, ToolIcon::TextColour, {ToolAction::TextColour}));
  t.push_back(LinkTool("ShowDecoupes", "Frame2", "Découpes", {330, 855}, ToolIcon::CutMarks, {ToolAction::CutMarks}));
  t.push_back(FrameTool("Frame1", "Template", {8535, 5490, 1515, 750}));
  TemplateLinks(t, "Frame1", 1200);
  t.push_back(Tool(ToolKind::Button, "cmdPrint", "", "&Imprimer", {8550, 6300, 1515, 450}, {ToolAction::Print}));
  return t;
}

}  // namespace

const DesignerRecord &CdBackRecord() {
  static const DesignerRecord record = [] {
    DesignerRecord r;
    // The window is 10140 × 6810 twips, and its print row waits 2000 ms.
    r.cover = {QStringLiteral("frmCoverDesignCDBack"), kCoverCdBack, QStringLiteral("CDBACK"), {10140, 6810}, elements(),
               InsertPrintRow(2000), editing()};
    r.errorName = QStringLiteral("frmCoverDesignCDBACK");
    r.panelSide = ToolPanelSide::Right;
    r.tools = tools();
    r.cutMarks = InsertCutMarks();
    // The back has no poster element and no effects frame. Its colour pickers get the front's
    // poster through the source that CdInsertPair sets.
    r.posterElement.clear();
    r.effectsFrame.clear();
    r.fill = FillKind::CdBack;
    r.captionSuffix = QStringLiteral(" (face arrière)");
    // Opening this record opens the whole pair, front first, through OpenCdInserts.
    r.open = OpenCdInserts;
    return r;
  }();
  return record;
}

}  // namespace tn
