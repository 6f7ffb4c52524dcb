#pragma once
// What the start-up windows share: the film-strip artwork of the splash, the about box and
// the welcome's banner, and the bottom row of a window the user can switch off.

#include <QRect>
#include <QString>

class QCheckBox;
class QColor;
class QFont;
class QLabel;
class QHBoxLayout;
class QPainter;
class QPushButton;
class QWidget;

namespace tn {

// Sprocket holes of `hole` size every `pitch` pixels along the two edges of `strip`, `inset`
// pixels in from them; on a dark band when `band`.
void PaintFilmStrip(QPainter &p, const QRect &strip, int pitch, QSize hole, int inset, bool band = true);

// The program's picture: a dark gradient over `area`, a film strip across it and the
// program's name in the strip.
void PaintFilmPicture(QPainter &p, const QRect &area, const QRect &strip, int pitch, QSize hole, int inset,
                      int titlePointSize);

// A white window background.
void MakeWhite(QWidget *widget);
// A background of that colour.
void FillBackground(QWidget *widget, const QColor &colour);

// The windows' "MS Sans Serif" (mapped to an installed face of the same metrics) at a pixel
// size: 11 is its 8.25 points, 18 its 13.5.
QFont DialogFont(bool bold = false, int pixelSize = 11);

// A word-wrapped label of plain text, bold when asked.
QLabel *PlainLabel(const QString &text, QWidget *parent, bool bold = false);

// A "do not show again" check box on the left, the default closing button on the right.
struct DontShowRow {
  QCheckBox *check = nullptr;
  QPushButton *button = nullptr;
  QHBoxLayout *layout = nullptr;
};
DontShowRow MakeDontShowRow(QWidget *window, const QString &checkName, const QString &checkText,
                            const QString &buttonName, const QString &buttonText);

}  // namespace tn
