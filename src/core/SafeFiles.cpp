#include "core/SafeFiles.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace tn {
namespace {

bool dropNewFile(QSaveFile &file) {
  file.cancelWriting();
  file.commit();  // removes the temporary file
  return false;
}

}  // namespace

bool CommitSaveFile(QSaveFile &file) {
  if (!file.isOpen()) return false;
  if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError) return dropNewFile(file);
  const int fd = file.handle();
  if (fd >= 0 && ::fsync(fd) != 0) return dropNewFile(file);
  if (!file.commit()) return false;
  // The rename itself, for a crash right after.
  SyncToDisk(QFileInfo(file.fileName()).absolutePath());
  return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) return dropNewFile(file);
  return CommitSaveFile(file);
}

bool CopyFileAtomically(const QString &from, const QString &to, const std::function<bool()> &beforeCommit) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray chunk;
  while (!(chunk = in.read(1 << 20)).isEmpty())
    if (out.write(chunk) != chunk.size()) return dropNewFile(out);
  if (in.error() != QFile::NoError || (beforeCommit && !beforeCommit())) return dropNewFile(out);
  return CommitSaveFile(out);
}

bool SyncToDisk(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace tn
