#pragma once
#include <QString>

#include <functional>

namespace tn {

// Copies a file to a temporary name beside the target and renames it over the target once
// complete and flushed to disk: the target is either the old file or the whole new one.
// beforeCommit, when given, may refuse the copy at the last moment (tests inject faults).
// On failure *error, when given, says which file failed and why.
bool CopyFileAtomically(const QString &from, const QString &to,
                        const std::function<bool()> &beforeCommit = {}, QString *error = nullptr);

// Flushes a file, or a folder's entries, to disk. False when it could not be opened.
bool SyncToDisk(const QString &path);

}  // namespace tn
