/*
 * Opens the cover windows and keeps the hooks tests replace: a function-local static holds them,
 * built from the defaults on first use and reset by assigning the defaults again.
 */
#include "design/CoverWindows.h"

#include "design/CoverDesigner.h"
#include "design/frmVurodIelectFormat.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

CoverWindowHooks defaults() {
  CoverWindowHooks h;
  h.frmTip = [] {};
  h.designer = OpenDesigner;
  return h;
}

}  // namespace

CoverWindowHooks &coverWindowHooks() {
  static CoverWindowHooks hooks = defaults();
  return hooks;
}

void resetCoverWindowHooks() { coverWindowHooks() = defaults(); }

void ShowFormatChooser(QWidget *owner, const QString &idmc, const QString &captionSource) {
  frmVurodIelectFormat chooser(idmc, owner, captionSource);
  chooser.exec();
}

bool OpenDesigner(QWidget *owner, int coverType, const QString &idmc, const QString &captionSource) {
  const DesignerRecord *record = FindDesignerRecord(coverType);
  if (!record) {
    MsgBox(kNoDesignerYet, mb::Information, kAppTitle, owner);
    return false;
  }
  // A record with its own opener is called only for a non-empty key; an empty key gives false with
  // nothing shown.
  if (record->open) return !idmc.isEmpty() && record->open(owner, idmc, captionSource);
  CoverDesigner designer(*record, owner);
  designer.IDMC = idmc;
  designer.captionSource = captionSource;
  // A failed load returns before exec, so nothing is shown.
  if (!designer.load()) return false;
  designer.exec();
  return true;
}

}  // namespace tn
