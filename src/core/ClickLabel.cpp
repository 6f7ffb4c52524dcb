/*
 * Builds a plain-text label with a pointing-hand cursor whose mouse release runs its action.
 */
#include "core/ClickLabel.h"

#include <QMouseEvent>

namespace tn {

ClickLabel::ClickLabel(const QString &text, std::function<void()> onClick, QWidget *parent, bool asLink)
    : QLabel(text, parent), onClick_(std::move(onClick)) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  if (asLink) setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
  // Only a left-button release still inside the label counts, so dragging off it cancels the
  // click; other releases go to QLabel.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
  else QLabel::mouseReleaseEvent(event);
}

}  // namespace tn
