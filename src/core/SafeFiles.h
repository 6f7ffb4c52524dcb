#pragma once
#include <QString>

#include <functional>
#include <utility>

namespace tn {

// Copies a file to a temporary name beside the target and renames it over the target once
// complete and flushed to disk: the target is either the old file or the whole new one.
// beforeCommit, when given, may refuse the copy at the last moment (tests inject faults).
bool CopyFileAtomically(const QString &from, const QString &to,
                        const std::function<bool()> &beforeCommit = {});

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
