/*
 * Centres a window's frame on its own screen, falling back to the primary screen.
 */
#include "core/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tn {

void CentreOnScreen(QWidget *window) {
  const QScreen *screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen at all, the window is left where it is.
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace tn
