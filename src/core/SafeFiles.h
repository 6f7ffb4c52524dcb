#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <utility>

namespace tn {

// Commits a QSaveFile only once every byte has reached the disk: Qt's buffer flushed and
// checked (a full disk may refuse its last bytes, which QSaveFile::commit does not notice),
// then the file synced. On any failure the new file is dropped and the former one stays as
// it was; false, and the caller reports it. Every file we replace goes through here.
bool CommitSaveFile(QSaveFile &file);

// Writes `bytes` as the whole new content of `path` the same way.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes);

// Copies a file to a temporary name beside the target and renames it over the target once
// complete and flushed to disk: the target is either the old file or the whole new one.
// beforeCommit, when given, may refuse the copy at the last moment (tests inject faults).
// On failure *error, when given, says which file failed and why.
bool CopyFileAtomically(const QString &from, const QString &to,
                        const std::function<bool()> &beforeCommit = {}, QString *error = nullptr);

// Moves a file out of the way while a change that may fail is made in its place: restore()
// undoes the change (whatever took the place goes, the file comes back), discard() keeps it
// (the file set aside goes).
class FileAside {
 public:
  FileAside(QString path, const QString &suffix) : path_(std::move(path)), aside_(path_ + suffix) {}
  // False when the file exists and cannot be moved (nothing changed then).
  bool setAside();
  void restore();
  void discard();

 private:
  QString path_;
  QString aside_;
  bool moved_ = false;
};

// Flushes a file, or a folder's entries, to disk. False when it could not be opened.
bool SyncToDisk(const QString &path);

}  // namespace tn
