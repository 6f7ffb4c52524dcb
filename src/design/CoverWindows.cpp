#include "design/CoverWindows.h"

#include "design/DvdCoverDesigner.h"
#include "design/frmVurodIelectFormat.h"

namespace tn {
namespace {

CoverWindowHooks defaults() {
  CoverWindowHooks h;
  h.frmTip = [] {};
  h.dvdDesigner = ShowDvdDesigner;
  auto none = [](QWidget *, const QString &) { return false; };
  h.frmCoverDesignCD = none;
  h.frmCoverDesignCDLabel = none;
  h.frmCoverDesignK7_274_195 = none;
  h.frmCoverDesignK7_287_207 = none;
  return h;
}

}  // namespace

CoverWindowHooks &coverWindowHooks() {
  static CoverWindowHooks hooks = defaults();
  return hooks;
}

void resetCoverWindowHooks() { coverWindowHooks() = defaults(); }

void ShowFormatChooser(QWidget *owner, const QString &idmc) {
  frmVurodIelectFormat chooser(idmc, owner);
  chooser.exec();
}

bool ShowDvdDesigner(QWidget *owner, DvdModel model, const QString &idmc) {
  DvdCoverDesigner designer(model, owner);
  designer.IDMC = idmc;
  if (!designer.load()) return false;
  designer.exec();
  return true;
}

}  // namespace tn
