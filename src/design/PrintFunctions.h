#pragma once
// Printing a cover: the "capture" of a designer window is a rendering of its cover model
// over the window's background, never a read of the screen. On paper it is painted
// straight onto the printer at the print rectangle, so texts stay sharp; the poster and
// the spine thumbnail are then painted over it from the full-resolution picture.

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <functional>

#include "core/Colors.h"
#include "design/CoverFormat.h"

class QPainter;
class QPrinter;
class QWidget;

namespace tn {

// The window's inner area as the capture sees it: its background over `clientTwips`, the
// cover painted on it. The painter maps one unit to one twip.
void PaintFormClient(QPainter &painter, const CoverModel &model, const QSizeF &clientTwips, OleColor background);
// The same at screen resolution (15 twips a pixel), the size made whole halves to even.
QImage GrabFormClient(const CoverModel &model, const QSizeF &clientTwips, OleColor background);

// The program's one printer, A4, at high resolution; what the print dialogs show and change.
QPrinter &ProgramPrinter();
// The printer's name as the dialogs show it: the printer, or the file for output to a
// file; empty when there is none.
QString PrinterDeviceName(const QPrinter &printer);

// The calibration of a format, "<model>DecX" and "<model>DecY" in millimetres, as the
// jacket's origin in twips: each made a whole number of millimetres, then whole twips
// (halves to even). A value that is no number counts 0.
QPoint CalibratedOrigin(const QString &typeModel);
// Millimetres as whole twips, at 1440 / 25.4 twips a millimetre.
int MillimetresToTwips(double millimetres);

// The capture of a box jacket: the printable area moved to the window's corner, the
// window sized around it with the row's margins (less the dialog frame at the bottom),
// its background white where the row says, poster and thumbnail hidden.
struct BoxCapture {
  std::unique_ptr<CoverModel> model;
  QSizeF clientTwips;
  OleColor background = 0;
};
BoxCapture PrepareBoxCapture(const CoverFormat &format, const CoverModel &model);

// Prints a box jacket on one A4 landscape page: the capture at `origin`, stretched to the
// row's print size, the poster (when the front shows the film's) and the thumbnail (when
// `thumbnail`) over it. On a printer error the page is discarded and the user told; false.
bool PrintBoxCover(QPrinter &printer, const CoverFormat &format, const CoverModel &model, bool thumbnail,
                   const QPoint &origin, QWidget *owner);

}  // namespace tn
