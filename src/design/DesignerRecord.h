#pragma once
// What makes one cover type's designer window: its cover (CoverFormat), its tool panel as
// data, its cut-mark menu, how the film fills it, how it prints and which elements its
// colour commands act on. One window class (CoverDesigner) builds itself from a record;
// what a cover type does that no other does lives in its behaviour object, never in a
// branch on the cover type.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Colors.h"
#include "design/CoverFormat.h"
#include "design/ToolWidgets.h"

namespace tn {

class CoverDesigner;
class CoverModel;
struct PrintRequest;

// What a tool control runs when clicked (check boxes and options: when their state changes).
enum class ToolAction {
  None,
  TemplateLoad, TemplateSave, TemplateInfo,
  StaticInfo,        // the message on the static text
  Print,             // `target` names a print variant for the behaviour (empty: the only one)
  Effect,            // `number` is the effect
  RestorePoster,
  BackgroundColour, TextColour, CutMarks,
  ShowElement,       // check boxes: `target` shows exactly while ticked
  Behaviour,         // handed to the record's behaviour as the command `target`
};

struct ToolCommand {
  ToolAction action = ToolAction::None;
  QString target;
  int number = 0;
};

enum class ToolKind {
  Frame,     // a captioned group; disabling it disables what it holds
  Link,      // an underlined command text
  InfoLink,  // the round "i" link
  CheckBox,  // with its caption beside it, which wraps
  Option,    // a radio button; the options of one frame exclude one another
  Button,
};

struct ToolControl {
  ToolKind kind = ToolKind::Link;
  QString name;     // object name: templates address tool controls by it
  QString parent;   // the frame that holds it; empty: the window
  QString caption;
  // Twips in the parent. Links and information links take their own size (an empty size);
  // check boxes and options the box given, caption included.
  QRect place;
  std::optional<ToolIcon> icon;  // drawn left of a link, or above it
  bool iconAbove = false;
  bool visible = true;
  bool checked = false;  // check boxes and options as the window opens
  ToolCommand command;
  // Check boxes: ticked after a template load exactly when their element shows.
  bool followsTemplate = false;
  // Check boxes: unticked and disabled (their element hidden) when the film has no poster,
  // ticked when it has one.
  bool needsPoster = false;
};

// Where the tool panel lies beside the jacket.
enum class ToolPanelSide { Below, Left, Right };

// The pop-up menu of "Découpes...": the four style items (dashes, dots, solid, none) with
// their captions, the one ticked as the window opens, and the colour item.
struct CutMarkMenu {
  QStringList captions;   // in the menu's order: dashes, dots, solid, none
  int ticked = -1;        // index of the item ticked at the start; -1 none
  QString colourCaption;  // empty: the menu has no colour item
};

// How the film fills the cover as the window loads.
enum class FillKind {
  BoxJacket,  // film row, country, actors, directors, static text and poster
  CdBack,     // the same texts without poster; country and genre end with two spaces
  TitleOnly,  // the title and the poster; the caption from the caption source
};

// Which elements the colour and cut-mark commands act on: element names, or prefixes
// ending in "*" (compared with their case).
struct ColourTargets {
  QStringList background = {QStringLiteral("CovShape*"), QStringLiteral("CovTrancheTitle*")};
  QStringList text;  // empty: every element that has a text colour
  QStringList cutMarks = {QStringLiteral("CovShape*")};
  // Each command's chooser opens on the colour of the first match of these.
  QString backgroundPreset = QStringLiteral("CovTrancheTitle*");
  QString textPreset = QStringLiteral("CovTrancheTitle*");
  // The text colour also colours the captions of the tool frames.
  bool textColoursTools = true;
};

// What a cover type does beyond its record. The designer calls it at fixed points; the
// default does nothing.
class DesignerBehaviour {
 public:
  virtual ~DesignerBehaviour() = default;
  // The window and its tool panel are built.
  virtual void attached(CoverDesigner &) {}
  // The fill has run (also after it stopped early).
  virtual void loaded(CoverDesigner &) {}
  // A tool command of the kind ToolAction::Behaviour.
  virtual void command(CoverDesigner &, const QString &) {}
  // The capture's copy of the model, prepared by the record (area at the corner, elements
  // hidden), before it is painted for the print variant (empty: the only one). The window
  // and its model stay as they are.
  virtual void prepareCapture(const CoverDesigner &, CoverModel &, const QString &variant) {
    (void)variant;
  }
  // The print about to go out once the dialog answered (centred or at the offsets): the
  // behaviour may refuse it (false: nothing printed, the behaviour told the user) or adjust
  // it. The window stays as it is.
  virtual bool preparePrint(const CoverDesigner &, PrintRequest &, const QString &variant) {
    (void)variant;
    return true;
  }
};

struct DesignerRecord {
  CoverFormat cover;  // window name, cover type, calibration model, size, elements, print row, editing
  QString errorName;  // object name of its error reports; empty: the window's name
  OleColor background = systemColor(ButtonFace);  // the window's face around the jacket

  ToolPanelSide panelSide = ToolPanelSide::Below;
  std::vector<ToolControl> tools;  // frames before what they hold
  CutMarkMenu cutMarks;

  QString posterElement = QStringLiteral("CovFrontImg");
  QString effectsFrame = QStringLiteral("FrameEffects");  // disabled when the film has no poster
  FillKind fill = FillKind::BoxJacket;
  QString captionSuffix = QStringLiteral(" (aperçu)");
  // Box jackets: CovTrancheImg takes a copy of the poster; false keeps its own picture.
  bool posterOnSpine = true;

  ColourTargets colours;
  // A click on the element unticks the check box.
  std::vector<std::pair<QString, QString>> clickUnticks;

  // Makes the behaviour of one window; empty: none.
  std::function<std::unique_ptr<DesignerBehaviour>()> behaviour;
  // Opens the designer for a film when it does not open alone (a pair of windows), modal
  // over `owner`, as OpenDesigner does; empty: OpenDesigner shows this window by itself.
  std::function<bool(QWidget *owner, const QString &idmc, const QString &captionSource)> open;

  const ToolControl *tool(const QString &name) const;
  QString reportName() const { return errorName.isEmpty() ? cover.windowName : errorName; }
};

// Names of the model that a list of names and "prefix*" entries takes, bottom first.
QStringList MatchingElements(const CoverModel &model, const QStringList &namesOrPrefixes);

// The records of the cover types that have a designer. The DVD records are there from the
// start; other libraries add theirs (the program at start-up). A record registered again
// replaces the former one.
void RegisterDesignerRecord(const DesignerRecord *record);
const DesignerRecord *FindDesignerRecord(int coverType);
// The record of a type that has one (the DVD types always do).
const DesignerRecord &DesignerRecordFor(int coverType);

}  // namespace tn
