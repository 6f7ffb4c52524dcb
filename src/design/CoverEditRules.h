#pragma once
// Which elements of a cover the mouse edits, part of every format record: the texts a click
// selects, the texts that move by dragging (with how a drag touches the selection), the
// texts a double-click opens in the text editor and the static text kept as a setting.

#include <QString>
#include <QStringList>

#include <vector>

namespace tn {

// When a dragged text is handed to the selection on each move.
enum class ReselectOnMove { None, BeforeMove, AfterMove };

struct DragRule {
  QString element;
  bool ignorePressWhileDragging = false;  // a second press keeps the first start point
  ReselectOnMove reselect = ReselectOnMove::None;
};

struct CoverEditRules {
  QStringList selectable;           // a click frames it (or hides the frame when it sizes itself)
  std::vector<DragRule> draggable;  // pressed, it follows the pointer until the release
  QStringList editable;             // a double-click opens the text editor on it
  QString staticText;               // its edited caption is kept in the "StatText" setting

  const DragRule *dragRule(const QString &element) const {
    for (const DragRule &r : draggable)
      if (r.element == element) return &r;
    return nullptr;
  }
};

// The box jackets' rules (DVD): the ten back texts select; they and the front title drag;
// these and the spine title edit. With `reselectWhileDragging`, a dragged back text is
// selected on each move (before the move; the static text after it).
CoverEditRules BoxJacketEditRules(bool reselectWhileDragging);

}  // namespace tn
