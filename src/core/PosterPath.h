#pragma once
#include <QString>

#include <optional>

namespace tn {

// The key as it may appear in a file name, one name per key and back. A plain key (no "/",
// "\", control character or DEL, and no leading ".") is its own name, as it always was. Any
// other key becomes "." and the key with those characters, and "%", written "%" and two
// hexadecimal digits: a plain key never starts with ".", so the two kinds never meet.
QString KeyForFileName(const QString &idmc);
// The key back from such a name; none when the name is not one KeyForFileName makes.
std::optional<QString> KeyFromFileName(const QString &name);

// The film's poster: "<data folder>/Images/__<key>.jpg"; its presence means the film has one.
QString PosterFile(const QString &idmc);
// Where a film's poster waits while the film is being deleted: beside it, "<poster>.suppression".
inline const QString kPosterAsideSuffix = QStringLiteral(".suppression");
QString PosterAside(const QString &idmc);

class Database;
// Puts back the posters that a deletion cut short left aside, in `dataFolder`'s Images:
// a film still in the database gets its poster again; the poster of a film that is gone
// goes too. Run when the database opens.
void RestorePostersAside(Database &db, const QString &dataFolder);

// Gives the posters of keys that need escaping, saved under the former lossy names (those
// characters as "_"), their own names, unless a film owns the former name. Run when the
// database opens.
void AdoptFormerPosterNames(Database &db, const QString &dataFolder);

// The key of a poster file's name ("__<key>.jpg"); none for another name.
std::optional<QString> PosterKey(const QString &fileName);

}  // namespace tn
