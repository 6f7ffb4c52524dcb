// The front insert: a 121 mm square with a plain or gradient background whose outline is
// the cut line, the poster in its frame and the title, hidden until asked for.
#include <QString>

#include "cd/CdInsertPair.h"
#include "cd/CdInsertTools.h"
#include "cd/CdInserts.h"
#include "design/ColorChoosers.h"
#include "design/CoverDesigner.h"

namespace tn {
namespace {

using namespace cdinsert;

// "Couleur de fond" offers a plain colour or a gradient over the background square.
class CdFrontBehaviour final : public DesignerBehaviour {
 public:
  void command(CoverDesigner &d, const QString &name) override {
    // Every other command name is ignored here.
    if (name != QLatin1String("ShowColor")) return;
    frmSelectColor chooser(&d);
    // The chooser works on this window's own model: the background square for a plain colour and
    // the gradient for a blend.
    chooser.CtrlBackColor = {&d.cover(), QStringLiteral("ShapeFond")};
    chooser.CtrlGradient = {&d.cover(), QStringLiteral("Degrade")};
    // The chooser is shown only when it loads.
    if (chooser.load()) chooser.exec();
  }
};

std::vector<CoverElement> elements() {
  std::vector<CoverElement> list;
  // The printable area is 6860 twips square at 15, 45, that is 6860 / 567 ≈ 12.1 cm, the 121 mm
  // square.
  list.push_back(PrintableArea({15, 45, 6860, 6860}));

  // The poster frame is 4785 × 6360 twips at 1125, 240.
  CoverElement frame = PlacedElement("PictureImageContainer", ElementKind::PictureBox, "PicturePrint", {1125, 240, 4785, 6360});
  frame.borderStyle = 1;
  frame.flat = true;
  frame.backColor = systemColor(Window);
  list.push_back(frame);

  // The title sits inside the poster frame, so it moves with the frame and shows over the poster
  // once "Afficher" is checked.
  CoverElement title = PlacedElement("CovTitle", ElementKind::Label, "PictureImageContainer", {1320, 2610, 2205, 360});
  title.caption = QStringLiteral("TITRE DU FILM");
  title.font = {QStringLiteral("MS Sans Serif"), 13.5, true, false};
  title.alignment = TextAlign::Center;
  title.autoSize = true;
  title.visible = false;
  list.push_back(title);

  // The image is 30 twips narrower and shorter than its frame, which leaves room for the frame's
  // border.
  list.push_back(PlacedElement("ImagePicture", ElementKind::Image, "PictureImageContainer", {0, 0, 4755, 6330}));

  // One pixel inside the background's outline, so the cut line shows around it.
  CoverElement gradient = PlacedElement("Degrade", ElementKind::Gradient, "PicturePrint", {15, 15, 6825, 6825});
  gradient.visible = false;
  list.push_back(gradient);

  // ShapeFond is the target of the background colour and of the cut-mark colour (see the record
  // below), so its outline carries the cut line.
  CoverElement background = PlacedElement("ShapeFond", ElementKind::Rectangle, "PicturePrint", {0, 0, 6855, 6855});
  background.backStyle = 1;
  background.backColor = rgb(255, 255, 255);
  background.borderStyle = 1;
  background.borderColor = systemColor(WindowText);
  list.push_back(background);
  return list;
}

std::vector<ToolControl> tools() {
  std::vector<ToolControl> t;
  // CdInsertPair connects this button to showBack; the button itself carries no action.
  t.push_back(Tool(ToolKind::Button, "cmdBack", "", "&Voir face arrière", {6930, 30, 1725, 450}));
  t.push_back(FrameTool("Frame3", "Mise en page", {6960, 645, 1650, 915}));
  t.push_back(LinkTool("ShowColor", "Frame3", "Couleur de fond", {405, 255}, ToolIcon::Colour,
                       {ToolAction::Behaviour, QStringLiteral("ShowColor")}));
  t.push_back(LinkTool("ShowDecoupes", "Frame3", "Découpes...", {405, 570}, ToolIcon::CutMarks, {ToolAction::CutMarks}));

  t.push_back(FrameTool("FrameEffects", "Effets", {6945, 1665, 1680, 2775}));
  // All six effect links are kept here, and the restore link goes below them at 2370.
  AddEffectLinks(t, "FrameEffects", {{{405, 315}, {405, 630}, {405, 960}, {405, 1290}, {405, 1635}, {420, 1980}}});
  t.push_back(LinkTool("AnnulerEffet", "FrameEffects", "Rétablir l'image", {420, 2370}, ToolIcon::Restore,
                       {ToolAction::RestorePoster}));

  t.push_back(FrameTool("Frame2", "Titre", {6945, 4530, 1695, 930}));
  t.push_back(Tool(ToolKind::CheckBox, "CheckShowTitle", "Frame2", "Afficher", {150, 195, 1410, 285},
                   {ToolAction::ShowElement, QStringLiteral("CovTitle")}));
  t.push_back(LinkTool("ShowFontColor", "Frame2", "Couleur", {420, 540}, ToolIcon::TextColour, {ToolAction::TextColour}));

  t.push_back(FrameTool("Frame1", "Templates", {6945, 5520, 1680, 750}));
  TemplateLinks(t, "Frame1", 1365);
  t.push_back(Tool(ToolKind::Button, "btPrint", "", "&Imprimer", {6930, 6435, 1725, 480}, {ToolAction::Print}));
  return t;
}

}  // namespace

const DesignerRecord &CdFrontRecord() {
  static const DesignerRecord record = [] {
    DesignerRecord r;
    CoverEditRules editing;
    editing.draggable = {{QStringLiteral("CovTitle"), false, ReselectOnMove::None}};
    editing.editable = {QStringLiteral("CovTitle")};
    r.cover = {QStringLiteral("frmCoverDesignCD"), kCoverCdFront, QStringLiteral("CD"), {8685, 6945}, elements(),
               InsertPrintRow(1000), editing};
    r.panelSide = ToolPanelSide::Right;
    r.tools = tools();
    r.cutMarks = InsertCutMarks();
    r.posterElement = QStringLiteral("ImagePicture");
    r.fill = FillKind::TitleOnly;
    r.captionSuffix = QStringLiteral(" (face avant)");
    // Background and cut-mark colours both go to ShapeFond, and the text colour goes to CovTitle.
    r.colours.background = {QStringLiteral("ShapeFond")};
    r.colours.cutMarks = {QStringLiteral("ShapeFond")};
    r.colours.text = {QStringLiteral("CovTitle")};
    r.colours.backgroundPreset = QStringLiteral("ShapeFond");
    r.colours.textPreset = QStringLiteral("CovTitle");
    r.colours.textColoursTools = false;
    r.behaviour = [] { return std::make_unique<CdFrontBehaviour>(); };
    // Either record opens the same pair, so the format chooser can start from the front or the
    // back.
    r.open = OpenCdInserts;
    return r;
  }();
  return record;
}

void RegisterCdInsertDesigners() {
  // Both records are registered together, each with OpenCdInserts as its opener.
  RegisterDesignerRecord(&CdFrontRecord());
  RegisterDesignerRecord(&CdBackRecord());
}

}  // namespace tn
