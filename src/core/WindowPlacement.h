#pragma once
class QWidget;

namespace tn {

// Puts a window in the middle of the screen it is on (the primary one when unknown).
void CentreOnScreen(QWidget *window);

}  // namespace tn
