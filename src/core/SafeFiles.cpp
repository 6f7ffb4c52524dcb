#include "core/SafeFiles.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace tn {

bool CopyFileAtomically(const QString &from, const QString &to, const std::function<bool()> &beforeCommit) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray chunk;
  while (!(chunk = in.read(1 << 20)).isEmpty()) {
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      break;
    }
  }
  if (in.error() != QFile::NoError || (beforeCommit && !beforeCommit())) {
    out.cancelWriting();
    out.commit();
    return false;
  }
  return out.commit();
}

bool SyncToDisk(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace tn
