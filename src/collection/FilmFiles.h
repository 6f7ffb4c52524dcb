#pragma once
#include <QString>

namespace tn {

class Database;

// The key as it may appear in a file name: "/", "\", NUL, control characters and a leading
// "." become "_", so that a key never leaves its folder.
QString KeyForFileName(const QString &idmc);

// The film's poster: "<data folder>/Images/__<key>.jpg"; its presence means the film has one.
QString PosterFile(const QString &idmc);

// Deletes one film: its poster file, its IMPORTS row and its actor, director and country
// links, all or nothing (the names stay until CleanDatabase). A poster that cannot be
// removed, or a refused statement, leaves the film whole and gives false.
bool DeleteFilm(Database &db, const QString &idmc);

}  // namespace tn
