/*
 * Forwards the main window's source-chooser request to ShowSourceChooser.
 */
#include "import/ProgramWindows.h"

#include "import/frmSelectWebSite.h"

namespace tn {

void ProgramWindows::showSourceChooser(QWidget *owner) { ShowSourceChooser(owner); }

}  // namespace tn
