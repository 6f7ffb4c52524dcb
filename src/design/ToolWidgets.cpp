/*
 * Builds the tool areas' font, paints their 16-pixel command icons, and implements three
 * hand-painted widgets: an underlined text link, a picture label that forwards its clicks to a
 * link, and an etched frame with a caption. A click on a link, whether on its text or on its
 * ToolLinkIcon, always goes through ToolLink::click(), so the enabled check lives in one place.
 * The link's ink depends on its enabled state, so it repaints when that state changes.
 */
#include "design/ToolWidgets.h"

#include <QEvent>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tn {

// Families are tried in order. The size is set in pixels, so it does not scale with the screen's
// logical DPI as a point size would.
QFont ToolFont(bool bold) {
  QFont f;
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(11);
  // The 8-point bitmap face sets its letters about 7% tighter than Arial's widths at the
  // same size, which its stand-in has: the tool areas were laid out in twips for the former.
  if (!QFontInfo(f).family().startsWith(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive))
    f.setStretch(93);
  f.setBold(bold);
  return f;
}

QPixmap ToolIconPixmap(ToolIcon icon) {
  // The canvas starts transparent. Coordinates ending in .5 put the one-pixel antialiased strokes
  // on pixel centres so they stay sharp.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x30, 0x30, 0x40);
  p.setPen(QPen(ink, 1));
  // sheet and poster share the painter and the ink pen set above. poster's vertical gradient runs
  // from its top colour at y 2 to its bottom colour at y 14.
  auto sheet = [&](const QColor &fill) {
    p.setBrush(fill);
    p.drawRect(QRectF(2.5, 1.5, 10, 13));
  };
  auto poster = [&](const QColor &top, const QColor &bottom) {
    QLinearGradient g(0, 2, 0, 14);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
  };
  // There is no default branch: a value outside these cases returns the blank transparent pixmap.
  switch (icon) {
    case ToolIcon::Template:
      sheet(QColor(0xE8, 0xF0, 0xFF));
      p.drawLine(QPointF(5, 5), QPointF(10, 5));
      p.drawLine(QPointF(5, 8), QPointF(10, 8));
      p.drawLine(QPointF(5, 11), QPointF(8, 11));
      break;
    case ToolIcon::Save:
      p.setBrush(QColor(0x3A, 0x6E, 0xC8));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      break;
    case ToolIcon::Colour:
      // Three overlapping discs at hues 0, 120 and 240, each 4 pixels further right; the middle
      // one (i = 1) also sits 4 pixels lower.
      for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor::fromHsv(i * 120, 200, 230));
        p.drawEllipse(QRectF(1.5 + i * 4, 3.5 + (i % 2) * 4, 8, 8));
      }
      break;
    case ToolIcon::TextColour: {
      QFont f = ToolFont(true);
      f.setPixelSize(14);
      p.setFont(f);
      p.setPen(QColor(0xC0, 0x20, 0x20));
      p.drawText(QRectF(0, 0, 16, 14), Qt::AlignCenter, QStringLiteral("A"));
      p.fillRect(QRectF(2, 13.5, 12, 2), QColor(0xC0, 0x20, 0x20));
      break;
    }
    case ToolIcon::CutMarks:
      p.setPen(QPen(ink, 1, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(2.5, 2.5, 11, 11));
      break;
    case ToolIcon::Blur: poster(QColor(0xB0, 0xC8, 0xF0), QColor(0x90, 0xA8, 0xD0)); break;
    case ToolIcon::Grey: poster(QColor(0xF0, 0xF0, 0xF0), QColor(0x60, 0x60, 0x60)); break;
    case ToolIcon::Relief: poster(QColor(0xD8, 0xC8, 0xA8), QColor(0x80, 0x70, 0x50)); break;
    case ToolIcon::Sharpen: poster(QColor(0xFF, 0xD0, 0x40), QColor(0xE0, 0x50, 0x20)); break;
    case ToolIcon::Soften: poster(QColor(0xFF, 0xE8, 0xF0), QColor(0xE0, 0xB0, 0xC8)); break;
    case ToolIcon::Negative: poster(QColor(0x20, 0x20, 0x60), QColor(0xE0, 0xE0, 0x90)); break;
    case ToolIcon::Restore: {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(0x20, 0x80, 0x30), 2));
      // Qt arc angles are in sixteenths of a degree. The arc starts at 60 degrees and sweeps 270
      // degrees counter-clockwise, and the head path below sits at its starting end.
      p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 270 * 16);
      QPainterPath head;
      head.moveTo(9, 1);
      head.lineTo(13, 4);
      head.lineTo(9, 7);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x20, 0x80, 0x30));
      p.drawPath(head);
      break;
    }
  }
  return pm;
}

ToolLink::ToolLink(const QString &caption, QWidget *parent) : QWidget(parent), caption_(caption) {
  QFont f = ToolFont();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  // A link without a caption is the round "i" badge, so it keeps exactly the 16-pixel square that
  // paintEvent draws in.
  if (caption_.isEmpty()) setFixedSize(16, 16);
}

QSize ToolLink::sizeHint() const {
  if (caption_.isEmpty()) return {16, 16};
  return {fontMetrics().horizontalAdvance(caption_) + 1, fontMetrics().height()};
}

void ToolLink::click() {
  // Both the link's own mouse release and ToolLinkIcon come through here, so a disabled link
  // ignores either one.
  if (isEnabled()) emit clicked();
}

void ToolLink::paintEvent(QPaintEvent *) {
  QPainter p(this);
  if (caption_.isEmpty()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1A, 0x4F, 0xA8), 1));
    p.setBrush(QColor(0x3B, 0x7D, 0xDD));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont f = ToolFont(true);
    f.setPixelSize(12);
    f.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    return;
  }
  p.setPen(isEnabled() ? QColor(0x00, 0x00, 0xC0) : palette().color(QPalette::Disabled, QPalette::WindowText));
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

void ToolLink::mouseReleaseEvent(QMouseEvent *event) {
  // The release must land inside the widget: pressing and then dragging off before releasing does
  // nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void ToolLink::changeEvent(QEvent *event) {
  // The caption's ink depends on isEnabled(), so a change of the enabled state needs a repaint.
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}

ToolLinkIcon::ToolLinkIcon(ToolLink *link, ToolIcon icon, QWidget *parent) : QLabel(parent), link_(link) {
  setPixmap(ToolIconPixmap(icon));
  setCursor(Qt::PointingHandCursor);
}

void ToolLinkIcon::mouseReleaseEvent(QMouseEvent *event) {
  // This goes through the link's click(), which does the enabled check. link_ must stay valid for
  // as long as this label can be clicked.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) link_->click();
}

ToolFrame::ToolFrame(const QString &caption, QWidget *parent) : QWidget(parent), caption_(caption) {
  setFont(ToolFont(true));
}

void ToolFrame::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // With a caption, the box starts half a text line down, so its top edge runs through the middle
  // of the caption.
  const int top = caption_.isEmpty() ? 0 : fontMetrics().height() / 2;
  // An etched line: shadow, then light one pixel lower and to the right.
  const QRect box(0, top, width() - 2, height() - top - 2);
  // The box is two pixels short of the widget's width and height, so the light copy shifted by one
  // still fits inside.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(box);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(box.translated(1, 1));
  if (caption_.isEmpty()) return;
  // The caption box is the text's advance plus 4; the text starts at x + 2, giving 2 pixels either
  // side. Example: a width of 200 and w = 50, centred, give x = 75.
  const int w = fontMetrics().horizontalAdvance(caption_) + 4;
  const int x = centred_ ? (width() - w) / 2 : 6;
  // Filling the window colour behind the caption breaks the etched line there.
  p.fillRect(QRect(x, 0, w, fontMetrics().height()), palette().color(QPalette::Window));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(QRect(x + 2, 0, w, fontMetrics().height()), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace tn
