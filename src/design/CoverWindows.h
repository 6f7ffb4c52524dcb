#pragma once
// How the cover windows are reached. The entry points are what the film sheet calls; the
// hooks stand for windows built elsewhere (the tip window, the CD and cassette designers),
// wired by the program at start-up. Until then they do nothing and report that no
// designer was shown.

#include <QString>

#include <functional>

#include "design/DvdFormats.h"

class QWidget;

namespace tn {

// The format chooser for the film, modal over `owner` (the film sheet); it returns when
// the chooser has closed.
void ShowFormatChooser(QWidget *owner, const QString &idmc);
// A DVD designer for the film, modal over `owner`; it returns when the designer has
// closed. False, with nothing shown, when the key is empty.
bool ShowDvdDesigner(QWidget *owner, DvdModel model, const QString &idmc);

struct CoverWindowHooks {
  // The tip window, modal, without owner; it shows nothing when tips are switched off.
  std::function<void()> frmTip;
  // A designer shown modally over `owner` for the film. True once it has been shown and
  // closed; false when it closed itself while loading (an empty key) or is not there.
  using Designer = std::function<bool(QWidget *owner, const QString &idmc)>;
  std::function<bool(QWidget *owner, DvdModel model, const QString &idmc)> dvdDesigner;
  Designer frmCoverDesignCD;  // the CD front, with the CD back loaded beside it
  Designer frmCoverDesignCDLabel;
  Designer frmCoverDesignK7_274_195;
  Designer frmCoverDesignK7_287_207;
};

// The hooks in use; every member is set (do-nothing stand-ins, real DVD designers).
CoverWindowHooks &coverWindowHooks();
// Puts the defaults back.
void resetCoverWindowHooks();

}  // namespace tn
