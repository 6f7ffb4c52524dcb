/*
 * Helpers for the start-up windows: film-strip painting with a gradient background and title,
 * background colouring, the dialog font, a plain label and a check-box-and-button row.
 */
#include "core/StartupArtwork.h"

#include <QLabel>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "platform/Prompts.h"

namespace tn {

void PaintFilmStrip(QPainter &p, const QRect &strip, int pitch, QSize hole, int inset, bool band) {
  if (band) p.fillRect(strip, QColor(0x14, 0x10, 0x1c));
  // Saved and restored so the pen and brush changes stay inside this call.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe8, 0xd9, 0xb5));
  // Holes start 8 px from the left edge. For a 480 px strip with pitch 24: x = 8, 32, … 464, which
  // makes 20 pairs, since 488 passes right() = 479.
  for (int x = strip.left() + 8; x < strip.right(); x += pitch) {
    p.drawRoundedRect(QRect(QPoint(x, strip.top() + inset), hole), 2, 2);
    // bottom() is top + height - 1, so the +1 ends the hole exactly `inset` px above the edge. For
    // the splash, 179 - 8 - 9 + 1 = 163.
    p.drawRoundedRect(QRect(QPoint(x, strip.bottom() - inset - hole.height() + 1), hole), 2, 2);
  }
  p.restore();
}

void PaintFilmPicture(QPainter &p, const QRect &area, const QRect &strip, int pitch, QSize hole, int inset,
                      int titlePointSize) {
  // Vertical gradient from the top of `area` to its bottom.
  QLinearGradient bg(area.topLeft(), area.bottomLeft());
  bg.setColorAt(0, QColor(0x2b, 0x1d, 0x3f));
  bg.setColorAt(1, QColor(0x0e, 0x0a, 0x18));
  p.fillRect(area, bg);
  PaintFilmStrip(p, strip, pitch, hole, inset);
  p.save();
  p.setFont(QFont(QStringLiteral("Liberation Serif"), titlePointSize, QFont::Bold));
  p.setPen(QColor(0xf2, 0xe6, 0xc9));
  // The title is centred inside the strip, over the holes.
  p.drawText(strip, Qt::AlignCenter, kAppTitle);
  p.restore();
}

void MakeWhite(QWidget *widget) { FillBackground(widget, Qt::white); }

void FillBackground(QWidget *widget, const QColor &colour) {
  widget->setAutoFillBackground(true);
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, colour);
  widget->setPalette(p);
}

QFont DialogFont(bool bold, int pixelSize) {
  QFont f;
  // The first of these families that is installed is used.
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

QLabel *PlainLabel(const QString &text, QWidget *parent, bool bold) {
  auto *l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

DontShowRow MakeDontShowRow(QWidget *window, const QString &checkName, const QString &checkText,
                            const QString &buttonName, const QString &buttonText) {
  DontShowRow row;
  row.check = new QCheckBox(checkText, window);
  row.check->setObjectName(checkName);
  row.button = new QPushButton(buttonText, window);
  row.button->setObjectName(buttonName);
  // Enter triggers this button.
  row.button->setDefault(true);
  row.button->setMinimumWidth(88);
  // The layout has no parent; the caller must add it to the window's layout.
  row.layout = new QHBoxLayout;
  row.layout->setContentsMargins(12, 8, 12, 10);
  row.layout->addWidget(row.check);
  row.layout->addStretch();
  row.layout->addWidget(row.button);
  return row;
}

}  // namespace tn
