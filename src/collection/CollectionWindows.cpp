#include "collection/CollectionWindows.h"

#include "core/InternetFunctions.h"
#include "core/Startup.h"

namespace tn {

void StandInCollectionWindows::backupAndCompact() { BackupAndCompact(); }

void StandInCollectionWindows::openPage(const QString &url) { OpenPage(url); }

}  // namespace tn
