#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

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
bool CopyFileAtomically(const QString &from, const QString &to,
                        const std::function<bool()> &beforeCommit = {});

// Flushes a file, or a folder's entries, to disk. False when it could not be opened.
bool SyncToDisk(const QString &path);

}  // namespace tn
