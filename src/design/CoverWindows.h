#pragma once
// How the cover windows are reached: one path opens the designer of any cover type for a
// film, used by the format chooser and by the film sheet's direct links. The hooks stand
// for what tests replace (the tip window, the designers themselves).

#include <QString>

#include <functional>

class QWidget;

namespace tn {

// The format chooser for the film, modal over `owner` (the film sheet); it returns when
// the chooser has closed. `captionSource` is the sheet's title as its label shows it.
void ShowFormatChooser(QWidget *owner, const QString &idmc, const QString &captionSource = {});

// The designer of the cover type for the film, modal over `owner`; it returns when the
// designer has closed. False, with nothing shown, when the key is empty; false, after a
// message saying so, when the type has no designer yet.
bool OpenDesigner(QWidget *owner, int coverType, const QString &idmc, const QString &captionSource = {});

inline const QString kNoDesignerYet =
    QStringLiteral("Ce format de pochette n'est pas encore disponible dans cette version du programme.");

struct CoverWindowHooks {
  // The tip window, modal, without owner; it shows nothing when tips are switched off.
  std::function<void()> frmTip;
  // Opens a designer as OpenDesigner does. True once it has been shown and closed.
  std::function<bool(QWidget *owner, int coverType, const QString &idmc, const QString &captionSource)> designer;
};

// The hooks in use; every member is set (no tip window, the real designers).
CoverWindowHooks &coverWindowHooks();
// Puts the defaults back.
void resetCoverWindowHooks();

}  // namespace tn
