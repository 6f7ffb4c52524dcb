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

int calibration(const QString &setting) {
  const std::optional<double> mm = ParseLocaleNumber(GetParamInRegistry(setting));
  return mm ? int(RoundHalfEven(std::clamp(*mm, -100000.0, 100000.0))) : 0;
}

}  // namespace

void PaintFormClient(QPainter &painter, const CoverModel &model, const QSizeF &clientTwips, OleColor background) {
  painter.save();
  painter.setClipRect(QRectF(QPointF(), clientTwips), Qt::IntersectClip);
  painter.fillRect(QRectF(QPointF(), clientTwips), toQColor(background));
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintCover(painter, model);
  painter.restore();
}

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
    auto *p = new QPrinter(QPrinter::HighResolution);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageOrientation(QPageLayout::Landscape);
    return p;
  }();
  return *printer;
}

QString PrinterDeviceName(const QPrinter &printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName();
  return printer.printerName();
}

int MillimetresToTwips(double millimetres) { return int(RoundHalfEven(millimetres * 1440 / 25.4)); }

QPoint CalibratedOrigin(const QString &typeModel) {
  return {MillimetresToTwips(calibration(typeModel + QStringLiteral("DECX"))),
          MillimetresToTwips(calibration(typeModel + QStringLiteral("DECY")))};
}

BoxCapture PrepareBoxCapture(const CoverFormat &format, const CoverModel &model) {
  std::vector<CoverElement> topFirst(model.elements().rbegin(), model.elements().rend());
  BoxCapture capture;
  capture.model = std::make_unique<CoverModel>(std::move(topFirst));
  CoverModel &m = *capture.model;
  const QString area = QStringLiteral("PicturePrint");
  m.change(area, [](CoverElement &e) { e.left = e.top = 0; });
  for (const char *name : {"CovFrontImg", "CovTrancheImg", "CovTrancheImgContainer"})
    m.setVisible(QLatin1String(name), false);
  const CoverElement *print = m.find(area);
  const CoverPrintRow &row = format.print;
  const QSizeF size = print ? QSizeF(print->width, print->height) : format.clientSize;
  capture.clientTwips = QSizeF(size.width() + row.marginWidth, size.height() + row.marginHeight - kDialogFrameTwips);
  capture.background = row.whiteBackground ? rgb(255, 255, 255) : systemColor(ButtonFace);
  return capture;
}

bool PrintBoxCover(QPrinter &printer, const CoverFormat &format, const CoverModel &model, bool thumbnail,
                   const QPoint &origin, QWidget *owner) {
  const CoverPrintRow &row = format.print;
  const BoxCapture capture = PrepareBoxCapture(format, model);
  printer.setPageOrientation(QPageLayout::Landscape);
  // Positions count from the corner of what the printer can print.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setFullPage(false);

  QPainter painter;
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

  const double unit = printer.resolution() / 1440.0;  // device dots per twip
  painter.scale(unit, unit);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  painter.save();
  painter.translate(origin.x() + row.shift, origin.y());
  painter.scale(row.width / capture.clientTwips.width(), row.height / capture.clientTwips.height());
  PaintFormClient(painter, *capture.model, capture.clientTwips, capture.background);
  painter.restore();

  const CoverElement *poster = model.find(QStringLiteral("CovFrontImg"));
  if (poster && !poster->tag.isEmpty() && poster->picture && !poster->picture->isNull()) {
    painter.drawImage(row.poster.translated(origin), *poster->picture);
    if (row.thumbnail && thumbnail) painter.drawImage(row.thumbnail->translated(origin), *poster->picture);
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error) return fail(true);
  return true;
}

}  // namespace tn
