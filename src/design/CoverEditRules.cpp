/*
 * Builds the box-jacket rules: the front title drags and edits; CovBackText1 to CovBackText10
 * select, drag and edit; the spine title only edits; back text 10 is the static text.
 */
#include "design/CoverEditRules.h"

namespace tn {

CoverEditRules BoxJacketEditRules(bool reselectWhileDragging) {
  CoverEditRules rules;
  const QString front = QStringLiteral("CovFrontTitle");
  rules.draggable.push_back({front, false, ReselectOnMove::None});
  rules.editable << front;
  for (int n = 1; n <= 10; ++n) {
    const QString name = QStringLiteral("CovBackText%1").arg(n);
    rules.selectable << name;
    rules.editable << name;
    ReselectOnMove reselect = ReselectOnMove::None;
    // With reselection on, CovBackText3 gets BeforeMove and CovBackText10 gets AfterMove; with it
    // off, all of them get None.
    if (reselectWhileDragging) reselect = n == 10 ? ReselectOnMove::AfterMove : ReselectOnMove::BeforeMove;
    // The title keeps its first grab point when a second button comes down.
    rules.draggable.push_back({name, n == 1, reselect});
  }
  rules.editable << QStringLiteral("CovTrancheTitle");
  rules.staticText = QStringLiteral("CovBackText10");
  return rules;
}

}  // namespace tn
