/*
 * Paints a cover model into an image or onto the program's shared printer. `PrepareCapture` copies
 * the model in reversed element order, moves the print area to 0,0, hides the row's hidden
 * elements, runs the caller's preparation, and works out the area and client sizes. `PrintOnPage`
 * then scales that capture to the printed size at the requested or centred origin, and draws the
 * poster and thumbnail pictures on top. Calibration offsets are millimetres read from the registry
 * and converted to twips.
 */
#include "design/PrintFunctions.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "core/Numbers.h"
#include "core/Registry.h"
#include "design/CoverPainter.h"
#include "design/LocaleNumbers.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// A dialog frame is three pixels: the window is sized with one frame at the bottom where
// the inner area has two, so the inner area is that much shorter than planned.
constexpr double kDialogFrameTwips = 3 * kTwipsPerPixel;

const QString kPrinterError = QStringLiteral(
    "Votre imprimante a retournée une erreur.\r\nVeuillez vérifier votre configuration et ré-essayer.");

// A missing or unreadable setting counts as 0 mm. Values are clamped to ±100000 mm, and
// whole-number mode rounds half to even, so 2.5 becomes 2.
double calibration(const QString &setting, PrintRounding rounding) {
  const std::optional<double> mm = ParseLocaleNumber(GetParamInRegistry(setting));
  if (!mm) return 0;
  const double kept = std::clamp(*mm, -100000.0, 100000.0);
  return rounding == PrintRounding::WholeNumbers ? double(RoundHalfEven(kept)) : kept;
}

}  // namespace

// Clips to the client rectangle and fills it with the background before painting. `save`/`restore`
// leave the caller's painter state as it was.
void PaintFormClient(QPainter &painter, const CoverModel &model, const QSizeF &clientTwips, OleColor background) {
  painter.save();
  painter.setClipRect(QRectF(QPointF(), clientTwips), Qt::IntersectClip);
  painter.fillRect(QRectF(QPointF(), clientTwips), toQColor(background));
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintCover(painter, model);
  painter.restore();
}

// A zero or negative size yields a null image, which is returned unpainted.
QImage GrabFormClient(const CoverModel &model, const QSizeF &clientTwips, OleColor background) {
  const int w = int(RoundHalfEven(clientTwips.width() / kTwipsPerPixel));
  const int h = int(RoundHalfEven(clientTwips.height() / kTwipsPerPixel));
  QImage image(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
  if (image.isNull()) return image;
  QPainter p(&image);
  p.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
  PaintFormClient(p, model, clientTwips, background);
  return image;
}

QPrinter &ProgramPrinter() {
  // Made once and kept to the end: the printer plug-in may be gone before static objects
  // are destroyed.
  static QPrinter *printer = [] {
    // Defaults are high resolution, A4 and landscape. `PrintOnPage` changes the orientation and
    // margins on this same object, so those settings carry over to later uses.
    auto *p = new QPrinter(QPrinter::HighResolution);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageOrientation(QPageLayout::Landscape);
    return p;
  }();
  return *printer;
}

QString PrinterDeviceName(const QPrinter &printer) {
  // For PDF output the output file name stands in for the printer's name.
  if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName();
  return printer.printerName();
}

// 1440 twips per 25.4 mm: 10 mm is 566.93, which rounds to 567.
int MillimetresToTwips(double millimetres) { return int(RoundHalfEven(millimetres * 1440 / 25.4)); }

QPointF CalibratedOrigin(const QString &typeModel, PrintRounding rounding) {
  // Registry keys are the calibration name plus "DECX" or "DECY", for example "DVD172DECX".
  const double x = calibration(typeModel + QStringLiteral("DECX"), rounding);
  const double y = calibration(typeModel + QStringLiteral("DECY"), rounding);
  // Whole-number mode rounds both the millimetres and the twips. The other mode keeps the
  // fractions.
  if (rounding == PrintRounding::WholeNumbers) return QPointF(MillimetresToTwips(x), MillimetresToTwips(y));
  return {x * 1440 / 25.4, y * 1440 / 25.4};
}

QPoint CalibratedOrigin(const QString &typeModel) {
  return CalibratedOrigin(typeModel, PrintRounding::WholeNumbers).toPoint();
}

// The copy takes the model's elements in reverse order. `prepare` runs after the area is moved and
// the row's hidden elements are hidden, so it can override both. Without an area element, the
// record's client size is used.
CoverCapture PrepareCapture(const DesignerRecord &record, const CoverModel &model,
                            const std::function<void(CoverModel &)> &prepare) {
  std::vector<CoverElement> topFirst(model.elements().rbegin(), model.elements().rend());
  CoverCapture capture;
  capture.model = std::make_unique<CoverModel>(std::move(topFirst));
  CoverModel &m = *capture.model;
  const CoverPrintRow &row = record.cover.print;
  m.change(row.area, [](CoverElement &e) { e.left = e.top = 0; });
  for (const QString &name : row.hidden) m.setVisible(name, false);
  if (prepare) prepare(m);
  const CoverElement *area = m.find(row.area);
  capture.areaTwips = area ? QSizeF(area->width, area->height) : record.cover.clientSize;
  // The client adds the row margins and loses one dialog frame of height, matching the inner area
  // the designer window actually had.
  capture.clientTwips = QSizeF(capture.areaTwips.width() + row.marginWidth,
                               capture.areaTwips.height() + row.marginHeight - kDialogFrameTwips);
  capture.background = row.whiteBackground ? rgb(255, 255, 255) : record.background;
  return capture;
}

bool PrintOnPage(QPrinter &printer, const DesignerRecord &record, const CoverModel &model, const PrintRequest &request,
                 QWidget *owner) {
  const CoverPrintRow &row = record.cover.print;
  const CoverCapture capture = PrepareCapture(record, model, request.prepare);
  // The printed size is the row's fixed size or the captured area, plus `request.enlarge`.
  const QSizeF printed =
      (row.size == PrintSize::Row ? QSizeF(row.width, row.height) : capture.areaTwips) + request.enlarge;
  const QPointF origin = request.centred ? row.centredOrigin(printed) : request.origin;
  printer.setPageOrientation(row.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  // Positions count from the corner of what the printer can print.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setFullPage(false);

  QPainter painter;
  // Decided before painting, so a failed file job can delete the partial file.
  const bool fileOutput = !printer.outputFileName().isEmpty();
  auto fail = [&](bool begun) {
    printer.abort();
    if (painter.isActive()) painter.end();
    // What was begun of an output file is no page: it goes.
    if (begun && fileOutput) QFile::remove(printer.outputFileName());
    MsgBox(kPrinterError, mb::Exclamation, kAppTitle, owner);
    return false;
  };
  if (!painter.begin(&printer)) return fail(false);

  // At 1200 dpi this is 0.833 dots per twip, which lets every later coordinate be given in twips.
  const double unit = printer.resolution() / 1440.0;  // device dots per twip
  painter.scale(unit, unit);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  painter.save();
  painter.translate(origin.x() + row.shift, origin.y());
  // Stretches the whole captured client, margins included, onto the printed size.
  painter.scale(printed.width() / capture.clientTwips.width(), printed.height() / capture.clientTwips.height());
  PaintFormClient(painter, *capture.model, capture.clientTwips, capture.background);
  painter.restore();

  const CoverElement *poster = model.find(record.posterElement);
  // The poster, and the thumbnail when both the row and the request ask for it, is drawn over the
  // painted cover only when it has a non-empty tag and a non-null picture. Its rectangles are
  // offset by the origin but not by `row.shift`.
  if (!row.poster.isEmpty() && poster && !poster->tag.isEmpty() && poster->picture && !poster->picture->isNull()) {
    painter.drawImage(row.poster.translated(origin), *poster->picture);
    if (row.thumbnail && request.thumbnail) painter.drawImage(row.thumbnail->translated(origin), *poster->picture);
  }
  // A failed `end` or an error state reported by the printer after painting counts as a failure,
  // just like a failed `begin`.
  if (!painter.end() || printer.printerState() == QPrinter::Error) return fail(true);
  return true;
}

}  // namespace tn
