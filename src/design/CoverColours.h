#pragma once
// The "Format" commands of a designer window: the background colour of the panels and
// spine titles, the text colour of every control, and the cut marks (the panels' border
// lines, their style from the pop-up menu and their colour). Panels and spine titles are
// found by their name prefixes "CovShape" and "CovTrancheTitle".

#include <QObject>
#include <QString>

#include <optional>

#include "core/Colors.h"
#include "design/CoverModel.h"

class QMenu;
class QWidget;

namespace tn {

// Cut-mark styles: the panels' BorderStyle values.
enum CutMarkStyle : int { kCutNone = 0, kCutSolid = 1, kCutDashes = 2, kCutDots = 3 };

// A colour for the jacket: from the poster colour picker when the jacket shows a poster
// (the tag of CovFrontImg), else from the colour dialog; both open on `preset`. nullopt
// when the user cancelled.
std::optional<OleColor> AskJacketColour(QWidget *owner, const CoverModel &model, OleColor preset);

// Every panel opaque in the colour, every spine title's background in it.
void SetBackgroundColour(CoverModel &model, OleColor colour);
// The text colour of every element that has one (not the panels or pictures).
void SetTextColour(CoverModel &model, OleColor colour);
void SetCutMarkStyle(CoverModel &model, int borderStyle);
void SetCutMarkColour(CoverModel &model, OleColor colour);

// Wires the links "ShowColor", "ShowColorText" and "ShowDecoupes" of a designer window and
// the items of its cut-mark menu to the commands above.
class CoverFormatCommands final : public QObject {
  Q_OBJECT
 public:
  CoverFormatCommands(QWidget *window, CoverModel &model, QMenu *menuDecoupes);

  void showColor();
  void showColorText();
  void showDecoupes();
  void chooseStyle(int borderStyle);
  void chooseCutMarkColour();

 private:
  QWidget *window_;
  CoverModel &model_;
  QMenu *menu_;
};

}  // namespace tn
