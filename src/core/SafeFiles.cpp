#include "core/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace tn {

bool CopyFileAtomically(const QString &from, const QString &to, const std::function<bool()> &beforeCommit,
                        QString *error) {
  auto fail = [error](const QString &file, const QString &why) {
    if (error) *error = QStringLiteral("« %1 » : %2").arg(QDir::toNativeSeparators(file), why);
    return false;
  };
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return fail(from, in.errorString());
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return fail(to, out.errorString());
  QByteArray chunk;
  QString writeError;
  while (!(chunk = in.read(1 << 20)).isEmpty()) {
    if (out.write(chunk) != chunk.size()) {
      writeError = out.errorString();
      out.cancelWriting();
      break;
    }
  }
  if (!writeError.isEmpty() || in.error() != QFile::NoError || (beforeCommit && !beforeCommit())) {
    out.cancelWriting();
    out.commit();
    if (!writeError.isEmpty()) return fail(to, writeError);
    if (in.error() != QFile::NoError) return fail(from, in.errorString());
    return fail(to, QStringLiteral("copie interrompue"));
  }
  if (!out.commit()) return fail(to, out.errorString());
  return true;
}

bool SyncToDisk(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace tn
