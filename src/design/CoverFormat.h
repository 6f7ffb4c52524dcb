#pragma once
// What every cover type is made of: its designer window's name, its cover type (written into
// templates), the model name of its print calibration, the window's inner size and the
// element table of its jacket, in stacking order.

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

#include "design/CoverEditRules.h"
#include "design/CoverModel.h"

namespace tn {

// The cover types: 1 DVD 272x182, 2 CD label, 3 CD front, 4 CD back, 5 VHS 274x195,
// 6 VHS 287x207, 7 DVD 275x185, 8 DVD slim.
enum CoverType : int {
  kCoverDvd272x182 = 1, kCoverCdLabel = 2, kCoverCdFront = 3, kCoverCdBack = 4,
  kCoverK7274x195 = 5, kCoverK7287x207 = 6, kCoverDvd275x185 = 7, kCoverDvdSlim = 8,
};

// The A4 sheet as the printing takes it, landscape, in twips (16834, not 16838).
constexpr double kPageWidth = 16834, kPageHeight = 11907;

// How a cover goes onto the page: the dialog that asks for the printer, the orientation,
// the printed size, the capture's preparation, where the origin lies and where the
// full-resolution poster (and spine thumbnail) are painted over the capture.
enum class PrintDialogKind { Calibrated, Plain };  // centred or at the stored offsets; always centred
enum class PrintSize { Row, PrintableArea };       // the row's width and height; the area's own size
enum class PrintRounding {
  WholeNumbers,  // the centred origin made whole; calibrations whole millimetres, then whole twips
  None,          // real values throughout
};

struct CoverPrintRow {
  double width = 0, height = 0;  // twips (millimetres at 56.7 twips), with PrintSize::Row
  int waitMs = 0;                // before the capture
  double marginHeight = 0, marginWidth = 0;  // added around the printable area
  bool whiteBackground = false;  // the window's background during the capture
  double shift = 0;              // of the captured image on the page
  QRectF poster;                 // offsets from the origin, and size; empty: no poster painted over
  std::optional<QRectF> thumbnail;

  bool portrait = false;
  PrintSize size = PrintSize::Row;
  PrintDialogKind dialog = PrintDialogKind::Calibrated;
  PrintRounding rounding = PrintRounding::WholeNumbers;
  QString area = QStringLiteral("PicturePrint");  // the printable area, moved to the corner
  // Hidden while the capture is taken (the poster and thumbnail are painted over it).
  QStringList hidden = {QStringLiteral("CovFrontImg"), QStringLiteral("CovTrancheImg"),
                        QStringLiteral("CovTrancheImgContainer")};
  QString thumbnailCheck;  // the thumbnail is painted while this check box is ticked

  // The page in twips as the printing takes it.
  QSizeF page() const;
  // The origin that centres a print of that size on the page (made whole, halves to
  // even, unless the row keeps real values).
  QPointF centredOrigin(const QSizeF &printed) const;
  // The same for the row's own print size, made whole.
  QPoint centredOrigin() const;
};

struct CoverFormat {
  QString windowName;  // the designer window, also the object name of its error reports
  int coverType = 0;
  QString typeModel;   // prefix of the calibration settings "<model>DecX" and "<model>DecY"
  QSizeF clientSize;   // twips
  std::vector<CoverElement> elements;  // top of the stacking first
  CoverPrintRow print;
  CoverEditRules editing;  // what clicks, drags and double-clicks do to its texts

  const CoverElement *element(const QString &name) const;
  CoverElement *element(const QString &name);
};

// The picture of the four corner handles: 7 x 7 pixels, a black line around a pale block.
QImage SelectionHandlePicture();

// The selection frame and its four handles, hidden, in stacking order (handles on top).
// Every designer with movable texts carries them.
std::vector<CoverElement> SelectionElements(const QString &parent, double frameLeft, double frameTop);

}  // namespace tn
