#include "app/WindowWiring.h"

#include "collection/FilmSheetHooks.h"
#include "collection/frmMovieDetail.h"
#include "core/Startup.h"
#include "core/frmTip.h"
#include "core/frmTransfert.h"
#include "design/CoverWindows.h"

namespace tn {

void WireWindows() {
  setMigrationRunner(ShowMigrationAssistant);
  FilmSheetHooks &sheet = filmSheetHooks();
  sheet.frmTip = [](QWidget *owner) { ShowTipWindow(owner); };
  coverWindowHooks().frmTip = [] { ShowTipWindow(nullptr); };
  sheet.frmVurodIelectFormat = [](frmMovieDetail &s) { ShowFormatChooser(&s, s.IDMC); };
  sheet.frmCoverDesignDVD_272_182 = [](frmMovieDetail &s, const QString &idmc) {
    ShowDvdDesigner(&s, DvdModel::Dvd272x182, idmc);
  };
}

}  // namespace tn
