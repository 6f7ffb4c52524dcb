#pragma once
#include <QString>

#include "core/PosterPath.h"

namespace tn {

class Database;

// Deletes one film: its poster file, its IMPORTS row and its actor, director and country
// links, all or nothing (the names stay until CleanDatabase). A poster that cannot be
// removed, or a refused statement, leaves the film whole and gives false.
bool DeleteFilm(Database &db, const QString &idmc);

}  // namespace tn
