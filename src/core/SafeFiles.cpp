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

bool FileAside::setAside() {
  if (!QFile::exists(path_)) return true;
  QFile::remove(aside_);
  moved_ = QFile::rename(path_, aside_);
  return moved_;
}

void FileAside::restore() {
  QFile::remove(path_);
  if (moved_) QFile::rename(aside_, path_);
  moved_ = false;
}

void FileAside::discard() {
  if (moved_) QFile::remove(aside_);
  moved_ = false;
}

bool SyncToDisk(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace tn
