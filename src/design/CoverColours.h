#pragma once
// The "Format" commands of a designer window: the background colour of the panels and
// spine titles, the text colour of every control, and the cut marks (the panels' border
// lines, their style from the pop-up menu and their colour). The record's colour targets
// name the elements; by default the panels and spine titles, found by their name prefixes
// "CovShape" and "CovTrancheTitle".

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "core/Colors.h"
#include "design/CoverModel.h"
#include "design/DesignerRecord.h"

class QMenu;
class QWidget;

namespace tn {

// Cut-mark styles: the panels' BorderStyle values.
enum CutMarkStyle : int { kCutNone = 0, kCutSolid = 1, kCutDashes = 2, kCutDots = 3 };

// A colour for the jacket: from the poster colour picker when the jacket shows a poster
// (the tag of CovFrontImg), else from the colour dialog; both open on `preset`. nullopt
// when the user cancelled.
std::optional<OleColor> AskJacketColour(QWidget *owner, const CoverModel &model, OleColor preset);
// The same with the poster file given (empty: no poster).
std::optional<OleColor> AskJacketColour(QWidget *owner, const QString &posterPath, OleColor preset);

// Every target opaque in the colour (panels, spine titles). A text that lies below a panel
// made opaque is raised just above it, so the colour never hides a text.
void SetBackgroundColour(CoverModel &model, OleColor colour, const ColourTargets &targets = {});
// The text colour of the targets; without targets, of every element that has one (not the
// panels or pictures).
void SetTextColour(CoverModel &model, OleColor colour, const ColourTargets &targets = {});
void SetCutMarkStyle(CoverModel &model, int borderStyle, const ColourTargets &targets = {});
void SetCutMarkColour(CoverModel &model, OleColor colour, const ColourTargets &targets = {});

// The commands of "Couleur de fond", "Couleur de texte" and "Découpes..." on a designer
// window, and the items of its cut-mark menu, which it wires itself.
class CoverFormatCommands final : public QObject {
  Q_OBJECT
 public:
  CoverFormatCommands(QWidget *window, CoverModel &model, QMenu *menuDecoupes, const ColourTargets &targets = {});

  void showColor();
  void showColorText();
  void showDecoupes();
  void chooseStyle(int borderStyle);
  void chooseCutMarkColour();
  // Where the colour pickers find the poster when it lies in another window; by default
  // the tag of the model's CovFrontImg.
  void setPosterSource(std::function<QString()> source) { posterSource_ = std::move(source); }

 private:
  std::optional<OleColor> askColour(OleColor preset);
  std::function<QString()> posterSource_;
  QWidget *window_;
  CoverModel &model_;
  QMenu *menu_;
  ColourTargets targets_;
};

}  // namespace tn
