/*
 * Writes files so that a crash or error leaves either the old content or the whole new one.
 * QSaveFile writes beside the target, then CommitSaveFile flushes, fsyncs, renames and syncs the
 * folder. WriteFileAtomically and CopyFileAtomically both finish through CommitSaveFile. FileAside
 * moves a file out of the way and later restores or drops it.
 */
#include "core/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace tn {
namespace {

bool dropNewFile(QSaveFile &file) {
  // cancelWriting makes the following commit discard the new file instead of renaming it, so the
  // target keeps its old content.
  file.cancelWriting();
  file.commit();  // removes the temporary file
  return false;
}

}  // namespace

bool CommitSaveFile(QSaveFile &file) {
  if (!file.isOpen()) return false;
  // The error is checked again after flush, since bytes the disk refused may only surface at that
  // point.
  if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError) return dropNewFile(file);
  const int fd = file.handle();
  // A handle of -1 skips the sync rather than failing.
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
  // Reading stops at an empty chunk, which is either end of file or a read error; the check below
  // tells the two apart.
  while (!(chunk = in.read(1 << 20)).isEmpty())
    if (out.write(chunk) != chunk.size()) {
      const QString why = out.errorString();
      dropNewFile(out);
      return fail(to, why);
    }
  if (in.error() != QFile::NoError) {
    dropNewFile(out);
    return fail(from, in.errorString());
  }
  // The hook runs after every byte is written but before the rename. That is the last point where
  // refusing still leaves the target untouched.
  if (beforeCommit && !beforeCommit()) {
    dropNewFile(out);
    return fail(to, QStringLiteral("copie interrompue"));
  }
  if (!CommitSaveFile(out)) return fail(to, out.errorString());
  return true;
}

bool FileAside::setAside() {
  if (!QFile::exists(path_)) return true;
  // A stale aside copy is removed first so that the rename can take its name.
  QFile::remove(aside_);
  moved_ = QFile::rename(path_, aside_);
  return moved_;
}

void FileAside::restore() {
  // Whatever sits at the path goes even when nothing was moved, which also undoes the creation of
  // a file that did not exist before.
  QFile::remove(path_);
  if (moved_) QFile::rename(aside_, path_);
  moved_ = false;
}

void FileAside::discard() {
  if (moved_) QFile::remove(aside_);
  moved_ = false;
}

bool SyncToDisk(const QString &path) {
  // The path is opened read-only because fsync needs only a descriptor; on POSIX a folder can be
  // opened this way too.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace tn
