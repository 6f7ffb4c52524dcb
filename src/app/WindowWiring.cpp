#include "app/WindowWiring.h"

#include <QLabel>

#include "cd/CdInserts.h"
#include "cd/CdLabel.h"
#include "collection/FilmSheetHooks.h"
#include "collection/frmMovieDetail.h"
#include "core/Startup.h"
#include "core/frmTip.h"
#include "core/frmTransfert.h"
#include "design/CoverFormat.h"
#include "design/CoverWindows.h"
#include "vhs/VhsDesigners.h"

namespace tn {
namespace {

// The sheet's title as its label shows it: the caption of the designers that take theirs
// from the sheet.
QString sheetTitle(const frmMovieDetail &sheet) { return sheet.FilmTitre ? sheet.FilmTitre->text() : QString(); }

}  // namespace

void WireWindows() {
  RegisterCdInsertDesigners();
  RegisterCdLabelDesigner();
  RegisterVhsDesigners();
  setMigrationRunner(ShowMigrationAssistant);
  FilmSheetHooks &sheet = filmSheetHooks();
  sheet.frmTip = [](QWidget *owner) { ShowTipWindow(owner); };
  coverWindowHooks().frmTip = [] { ShowTipWindow(nullptr); };
  sheet.frmVurodIelectFormat = [](frmMovieDetail &s) { ShowFormatChooser(&s, s.IDMC, sheetTitle(s)); };
  // The sheet's direct links open their designers by the same path as the chooser.
  sheet.frmCoverDesignDVD_272_182 = [](frmMovieDetail &s, const QString &idmc) {
    coverWindowHooks().designer(&s, kCoverDvd272x182, idmc, sheetTitle(s));
  };
  sheet.frmCoverDesignCD = [](frmMovieDetail &s, const QString &idmc) {
    coverWindowHooks().designer(&s, kCoverCdFront, idmc, sheetTitle(s));
  };
}

}  // namespace tn
