// The DVD box 275x185 mm: the reference moved, the thumbnail box on the window.
#include "design/DvdJacket.h"

namespace tn {

const DesignerRecord &Dvd275x185Record() {
  // Top of the stacking first: the thumbnail box lies on the window, over the jacket.
  static const char *const stacking =
      "CovTrancheImgContainer CovTrancheImg PicturePrint handles CovTrancheTitle ShapeRedim CovBackText10 "
      "CovFrontImg CovShapeFront CovBackText4 CovBackText2 CovBackText1 CovBackText5 CovFrontTitle CovBackText9 "
      "CovBackText8 CovBackText7 CovBackText6 CovBackText3 CovShapeBackColor CovShapeTrancheColor";
  static const DesignerRecord record = [] {
    auto m = DvdReferenceElements();
    DvdPlace(m, "PicturePrint", 30, 30);
    m.at(QStringLiteral("CovFrontTitle")).top = 2685;
    CoverElement &spine = m.at(QStringLiteral("CovTrancheTitle"));
    spine.parent = QStringLiteral("PicturePrint");
    spine.top = 825, spine.height = 6300;
    CoverElement &box = m.at(QStringLiteral("CovTrancheImgContainer"));
    box.parent.clear();  // on the window, over the jacket's 5550, 45
    box.left = 5580, box.top = 75;
    DvdPlace(m, "CovBackText7", 4560, 7080);
    DvdPlace(m, "CovBackText10", 1710, 6855);
    DvdPlace(m, "ShapeRedim", 0, 0);
    CoverPrintRow print;
    print.width = 15734.75, print.height = 10489.5, print.waitMs = 2000;
    print.marginHeight = print.marginWidth = 70, print.whiteBackground = true;
    print.poster = QRectF(8230.05, 20, 7371, 10409.5);
    print.thumbnail = QRectF(7487, 70, 700.4, 1063.9);
    return DvdRecord({"frmCoverDesignDVD_275_185", kCoverDvd275x185, "DVD175", {11670, 8535}, DvdStack(m, stacking),
                      print, false, "Couleur",
                      {QRect(60, 7710, 1530, 750), QRect(1650, 7710, 3000, 750), QRect(4695, 7710, 4350, 750),
                       QRect(9090, 7710, 1530, 750), QRect(10650, 7785, 930, 690)}});
  }();
  return record;
}

}  // namespace tn
