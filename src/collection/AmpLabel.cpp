/*
 * Paints the label's text with mnemonics hidden, so each "&&" is drawn as one "&" and no shortcut
 * underline appears.
 */
#include "collection/AmpLabel.h"

#include <QPainter>
#include <QStyle>

namespace tn {

void AmpLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  int flags = int(alignment()) | Qt::TextHideMnemonic;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  style()->drawItemText(&p, r, flags, palette(), isEnabled(), text(), foregroundRole());
}

}  // namespace tn
