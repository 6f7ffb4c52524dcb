// The round CD label's window as data: its cover, its tool panel and its print row.
#include <memory>

#include "cd/CdLabel.h"
#include "cd/CdLabelBehaviour.h"
#include "design/RecordBuilders.h"

namespace tn {
namespace {

// Every element made by box starts with this white back colour.
const OleColor kWhite = rgb(255, 255, 255);
const OleColor kGrey = 0x808080;
// The disc's diameter, 12 cm at 567 twips a centimetre, is 6804 twips.
constexpr double kDisc = 12 * 567.0;

CoverElement box(const char *name, ElementKind kind, const char *parent, double l, double t, double w, double h) {
  CoverElement e = PlacedElement(name, kind, parent, {l, t, w, h});
  e.backColor = kWhite;
  return e;
}

CoverElement title(const char *name, const char *parent, double l, double t) {
  // The title is 2115 × 330 twips and sizes itself to its caption. It stays hidden until the
  // "Afficher" check box shows CovTitle.
  CoverElement e = box(name, ElementKind::Label, parent, l, t, 2115, 330);
  e.caption = QStringLiteral("TITRE DU FILM");
  e.font = {QStringLiteral("Arial"), 14.25, true, false};
  e.alignment = TextAlign::Center;
  e.autoSize = true;
  e.backStyle = 0;
  e.visible = false;
  return e;
}

// Top of the stacking first; the disc and the hub as the window has them once loaded.
std::vector<CoverElement> elements() {
  // The backing is 6975 × 7410 twips. The tool frames start at left 7080, to the right of it.
  CoverElement back = box("Back", ElementKind::PictureBox, "", 0, 0, 6975, 7410);
  // The disc is centred on the backing: (6975 − 6804) / 2 = 85.5 and (7410 − 6804) / 2 = 303.
  CoverElement disc = box("CD", ElementKind::PictureBox, "Back", (6975 - kDisc) / 2, (7410 - kDisc) / 2, kDisc, kDisc);
  disc.backColor = kGrey;
  disc.borderStyle = 1;
  disc.elliptic = true;
  // This is the same centring that setHub does: 3402 − 1020.6 = 2381.4, so the loaded window
  // starts with the Normal hub.
  const double hubAt = kDisc / 2 - kHubNormal / 2;
  CoverElement hub = box("Center", ElementKind::PictureBox, "CD", hubAt, hubAt, kHubNormal, kHubNormal);
  hub.elliptic = true;
  // The poster image covers the whole disc. It is the record's posterElement, so the poster is
  // placed there.
  CoverElement picture = box("ImagePicture", ElementKind::Image, "CD", 0, 0, kDisc, kDisc);
  // The square sheet stays hidden until ShowSquareSheet shows it in a copy.
  CoverElement square = box("PicCarree", ElementKind::PictureBox, "", 1035, 90, 5610, 3810);
  square.borderStyle = 1;
  square.visible = false;
  CoverElement squarePicture = box("PicCarreeImg", ElementKind::Image, "PicCarree", 675, 780, 2505, 2415);
  // The list runs top of the stacking first, so the square sheet's label lies above its picture
  // and the disc's title lies above the poster.
  return {title("PicCarreeLbl", "PicCarree", 0, 0), squarePicture, square, hub, title("CovTitle", "CD", 2265, 4485),
          picture, disc, back};
}

// A Behaviour action hands the name to CdLabelBehaviour::command, which matches it against the
// same names.
ToolCommand behaviour(const char *name) { return {ToolAction::Behaviour, QLatin1String(name), 0}; }

// Frames before what they hold; places in twips within the frame, the boxes that group
// options and buttons folded into their controls' places.
std::vector<ToolControl> tools() {
  using K = ToolKind;
  std::vector<ToolControl> t;
  t.push_back(Tool(K::Frame, "FrameType", "", "Type", {7110, 0, 1680, 885}));
  ToolControl normal = Tool(K::Option, "OptNormal", "FrameType", "Normal", {135, 240, 1200, 255}, behaviour("OptNormal"));
  // Normal starts checked because elements() already gives the hub its Normal size.
  normal.checked = true;
  t.push_back(normal);
  t.push_back(Tool(K::Option, "OptMaxi", "FrameType", "Maxi", {135, 510, 1200, 255}, behaviour("OptMaxi")));

  t.push_back(Tool(K::Frame, "FrameEffects", "", "Effets", {7110, 915, 1680, 2325}));
  // "Négatif" is there for the templates but never reachable: the undo link takes its place.
  AddEffectLinks(t, "FrameEffects", {{{405, 330}, {405, 645}, {405, 975}, {405, 1305}, {405, 1650}, {420, 1995}}});
  // Hiding the last effect link frees its place, 420, 1995, which the restore link then takes.
  t.back().visible = false;
  t.push_back(Tool(K::Link, "AnnulerEffet", "FrameEffects", "Rétablir l'image", {420, 1995, 0, 0},
                   {ToolAction::RestorePoster, {}, 0}, ToolIcon::Restore));

  t.push_back(Tool(K::Frame, "FrameTitre", "", "Titre", {7095, 3270, 1695, 930}));
  t.push_back(Tool(K::CheckBox, "CheckShowTitle", "FrameTitre", "Afficher", {150, 195, 1300, 255},
                   {ToolAction::ShowElement, QStringLiteral("CovTitle"), 0}));
  t.push_back(Tool(K::Link, "ShowFontColor", "FrameTitre", "Couleur", {420, 540, 0, 0}, {ToolAction::TextColour, {}, 0},
                   ToolIcon::TextColour));

  t.push_back(Tool(K::Frame, "FrameTemplate", "", "Template", {7080, 4245, 1695, 750}));
  t.push_back(Tool(K::Link, "CmdTemplateLoad", "FrameTemplate", "Charger...", {360, 210, 0, 0},
                   {ToolAction::TemplateLoad, {}, 0}, ToolIcon::Template));
  t.push_back(Tool(K::Link, "CmdTemplateSave", "FrameTemplate", "Sauvegarder...", {360, 450, 0, 0},
                   {ToolAction::TemplateSave, {}, 0}, ToolIcon::Save));
  t.push_back(Tool(K::InfoLink, "CmdTemplateInfo", "FrameTemplate", "", {1365, 180, 0, 0}, {ToolAction::TemplateInfo, {}, 0}));

  t.push_back(Tool(K::Frame, "FrameJpg", "", "Enregistrer en JPG", {7080, 5100, 1695, 885}));
  t.push_back(Tool(K::Link, "LinkSaveAs", "FrameJpg", "Sauvegarder...", {465, 345, 0, 0}, behaviour("LinkSaveAs"),
                   ToolIcon::Save));

  t.push_back(Tool(K::Frame, "FramePrint", "", "Imprimer", {7095, 6015, 1695, 1305}));
  t.push_back(Tool(K::Button, "btPrintCD", "FramePrint", "Forme CD", {135, 270, 1440, 315},
                   {ToolAction::Print, {}, 0}));
  t.push_back(Tool(K::Button, "btPrintCarre", "FramePrint", "Forme carrée", {120, 630, 1440, 315},
                   {ToolAction::Print, QString(kSquareVariant), 0}));
  t.push_back(Tool(K::Link, "WhatsThis", "FramePrint", "Qu'est-ce que c'est ?", {105, 1005, 0, 0}, behaviour("WhatsThis")));
  return t;
}

// Portrait, through the calibrated dialog with the empty model ("DecX", "DecY"), the
// backing at its own size, real values throughout.
CoverPrintRow printRow() {
  CoverPrintRow row;
  row.portrait = true;
  row.size = PrintSize::PrintableArea;
  row.dialog = PrintDialogKind::Calibrated;
  row.rounding = PrintRounding::None;
  // The backing is the printed area, so the tool panel to its right is never printed.
  row.area = QStringLiteral("Back");
  row.marginHeight = 50;
  row.whiteBackground = true;
  row.hidden.clear();
  return row;
}

}  // namespace

const DesignerRecord &CdLabelRecord() {
  // The record is built once, on first use. The registry keeps a pointer to this static, which
  // stays valid for the whole run.
  static const DesignerRecord record = [] {
    DesignerRecord r;
    CoverEditRules editing;
    editing.draggable = {{QStringLiteral("CovTitle"), false, ReselectOnMove::None}};
    editing.editable = {QStringLiteral("CovTitle")};
    // The window is 8940 twips wide: the 6975-twip backing plus the panel, whose frames end at
    // 8790.
    r.cover = {QStringLiteral("frmCoverDesignCDLabel"), kCoverCdLabel, QString(), {8940, 7410}, elements(), printRow(),
               editing};
    r.background = kWhite;
    r.panelSide = ToolPanelSide::Right;
    r.tools = tools();
    r.posterElement = QStringLiteral("ImagePicture");
    r.fill = FillKind::TitleOnly;
    r.captionSuffix = QStringLiteral(" (cd label)");
    // Only the title takes colour; the label offers no background or cut-mark colour targets.
    r.colours.background.clear();
    r.colours.cutMarks.clear();
    r.colours.text = {QStringLiteral("CovTitle")};
    r.colours.backgroundPreset.clear();
    r.colours.textPreset.clear();
    r.colours.textColoursTools = false;
    // Each window gets its own behaviour object from this factory.
    r.behaviour = [] { return std::make_unique<CdLabelBehaviour>(); };
    return r;
  }();
  return record;
}

void RegisterCdLabelDesigner() { RegisterDesignerRecord(&CdLabelRecord()); }

}  // namespace tn
