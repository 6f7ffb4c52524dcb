#include "collection/CollectionWindows.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/Startup.h"

namespace tn {

void StandInCollectionWindows::backupAndCompact() { BackupAndCompact(); }

void StandInCollectionWindows::openPage(const QString &url) {
  // Web and mail addresses only; never a command.
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                      scheme == QLatin1String("mailto")))
    QDesktopServices::openUrl(u);
}

}  // namespace tn
