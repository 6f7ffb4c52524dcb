// The slim DVD box: a narrower spine, no thumbnail.
#include "design/DvdJacket.h"

namespace tn {
namespace {

// Top of the stacking first.
const char *const kStacking =
    "PicturePrint handles CovTrancheTitle ShapeRedim CovBackText10 CovFrontImg CovBackText3 CovBackText6 "
    "CovBackText7 CovBackText8 CovBackText9 CovFrontTitle CovBackText5 CovBackText1 CovBackText2 CovBackText4 "
    "CovShapeBackColor CovShapeTrancheColor CovShapeFront";

// No thumbnail rectangle is set, so the slim box prints no spine thumbnail from this row.
CoverPrintRow printRow() {
  CoverPrintRow row;
  row.width = 15025.5, row.height = 10319.4, row.waitMs = 2000;
  // Height and width margins differ here (70 and 50), and the background is printed white.
  row.marginHeight = 70, row.marginWidth = 50, row.whiteBackground = true;
  row.poster = QRectF(7703, 20, 7240, 10240);
  return row;
}

}  // namespace

const DesignerRecord &DvdSlimRecord() {
  static const DesignerRecord record = [] {
    auto m = DvdReferenceElements();
    CoverElement &area = m.at(QStringLiteral("PicturePrint"));
    // Only left, top and width change; the printable area keeps the reference height.
    area.left = 210, area.top = 60, area.width = 11295;
    // A spine colour strip 315 twips wide gives the narrower spine of the slim box.
    m.at(QStringLiteral("CovShapeTrancheColor")).width = 315;
    CoverElement &front = m.at(QStringLiteral("CovShapeFront"));
    front.left = 5790, front.width = 5505;
    CoverElement &poster = m.at(QStringLiteral("CovFrontImg"));
    // The poster sits 15 twips inside the front shape on each side: 5790 + 15 = 5805, and 5505 − 2
    // × 15 = 5475.
    poster.left = 5805, poster.width = 5475;
    DvdPlace(m, "CovFrontTitle", 6060, 2685);
    CoverElement &spine = m.at(QStringLiteral("CovTrancheTitle"));
    spine.parent = QStringLiteral("PicturePrint");
    // The spine title moves inside the printable area, 255 twips wide so that it fits the 315-twip
    // strip, and 7260 twips tall.
    spine.left = 5505, spine.top = 30, spine.width = 255, spine.height = 7260;
    // The font fields are the name, the point size, bold and italic.
    spine.font = {QStringLiteral("Arial"), 8.25, false, false};
    DvdPlace(m, "CovBackText7", 4560, 7080);
    m.at(QStringLiteral("CovBackText10")).left = 1635;
    DvdPlace(m, "ShapeRedim", 0, 0);
    const DvdToolPlaces tools{QRect(45, 7725, 1485, 750), QRect(1575, 7725, 3000, 750), QRect(4620, 7725, 4305, 750),
                              QRect(8955, 7725, 1530, 750), QRect(10530, 7800, 960, 690)};
    return DvdRecord(
        {"frmCoverDesignDVD_Slim", kCoverDvdSlim, "DVDSLIM", {11670, 8535}, DvdStack(m, kStacking), printRow(), false, "Couleur", tools});
  }();
  return record;
}

}  // namespace tn
