// The reference DVD box, 272x182 mm.
#include "design/DvdJacket.h"

namespace tn {
namespace {

// Top of the stacking first: the spine title lies on the window, over the jacket.
const char *const kStacking =
    "CovTrancheTitle PicturePrint handles CovTrancheImgContainer CovTrancheImg ShapeRedim CovBackText10 "
    "CovFrontTitle CovFrontImg CovShapeFront CovBackText3 CovBackText6 CovBackText7 CovBackText8 CovBackText9 "
    "CovBackText5 CovBackText1 CovBackText2 CovBackText4 CovShapeBackColor CovShapeTrancheColor";

}  // namespace

const DesignerRecord &Dvd272x182Record() {
  // The lambda runs only on the first call and the static is initialised once; every later call
  // returns the same record.
  static const DesignerRecord record = [] {
    auto m = DvdReferenceElements();
    // With no parent the spine title lies on the window and not inside a jacket element, which is
    // why kStacking lists it first.
    m.at(QStringLiteral("CovTrancheTitle")).parent.clear();
    CoverPrintRow print;
    // marginWidth and whiteBackground are left at their defaults; only the height margin is set
    // here.
    print.width = 15422.4, print.height = 10319.4, print.waitMs = 2000, print.marginHeight = 50;
    print.poster = QRectF(8125, 20, 7273.4, 10280);
    print.thumbnail = QRectF(7371, 70, 700.4, 1063.9);
    const DvdToolPlaces tools{QRect(30, 7695, 1470, 750), QRect(1560, 7695, 3000, 750), QRect(4605, 7695, 4365, 750),
                              QRect(9015, 7695, 1530, 750), QRect(10635, 7770, 885, 690)};
    // This is the only DVD record shown here that passes true, and its colour caption carries the
    // ellipsis.
    return DvdRecord({"frmCoverDesignDVD_272_182", kCoverDvd272x182, "DVD172", {11565, 8490}, DvdStack(m, kStacking),
                      print, true, "Couleur...", tools});
  }();
  return record;
}

}  // namespace tn
