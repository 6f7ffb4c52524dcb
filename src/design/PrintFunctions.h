#pragma once
// Printing a cover: the "capture" of a designer window is a rendering of a copy of its
// cover model over the window's background, never a read of the screen. On paper it is
// painted straight onto the printer at the print rectangle, so texts stay sharp; the
// poster and the spine thumbnail are then painted over it from the full-resolution picture.

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

#include "core/Colors.h"
#include "design/CoverFormat.h"
#include "design/DesignerRecord.h"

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
// cover's origin in twips: each made a whole number of millimetres, then whole twips
// (halves to even). A value that is no number counts 0.
QPoint CalibratedOrigin(const QString &typeModel);
// The same with the print row's rounding: with PrintRounding::None the millimetres and
// the twips keep their fractions.
QPointF CalibratedOrigin(const QString &typeModel, PrintRounding rounding);
// Millimetres as whole twips, at 1440 / 25.4 twips a millimetre.
int MillimetresToTwips(double millimetres);

// The capture of a designer window, taken on a copy of its model: the printable area moved
// to the window's corner, the window sized around it with the row's margins (less the
// dialog frame at the bottom), its background white where the row says, the row's hidden
// elements hidden, then what `prepare` changes. The window's own model is never touched.
struct CoverCapture {
  std::unique_ptr<CoverModel> model;
  QSizeF clientTwips;
  QSizeF areaTwips;  // the printable area's own size
  OleColor background = 0;
};
CoverCapture PrepareCapture(const DesignerRecord &record, const CoverModel &model,
                            const std::function<void(CoverModel &)> &prepare = {});

// One print of a cover.
struct PrintRequest {
  bool centred = true;
  QPointF origin;          // twips from the page's corner, when not centred
  bool thumbnail = false;  // the spine thumbnail is painted over the capture
  std::function<void(CoverModel &)> prepare;  // the behaviour's last touch on the capture's copy
  QSizeF enlarge;  // twips added to the printed size; the capture stays as it is
};

// Prints a cover on one A4 page in the row's orientation: the capture at the origin
// (centred for the printed size, or the request's), stretched to the row's print size or
// drawn at the printable area's own size, then the poster (when the front shows the
// film's) and the thumbnail (when asked) over it. On a printer error the page is
// discarded and the user told; false.
bool PrintOnPage(QPrinter &printer, const DesignerRecord &record, const CoverModel &model, const PrintRequest &request,
                 QWidget *owner);

}  // namespace tn
