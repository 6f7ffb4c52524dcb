#include "collection/FilmFiles.h"

#include "core/SafeFiles.h"
#include "platform/Database.h"

namespace tn {

bool DeleteFilm(Database &db, const QString &idmc) {
  // The poster steps aside first, so that a film whose rows cannot go keeps it. Should the
  // program end between the two, RestorePostersAside settles it at the next start: the
  // film's rows decide whether the poster comes back or goes.
  const QString poster = PosterFile(idmc);
  FileAside aside(poster, kPosterAsideSuffix);
  if (!poster.isEmpty() && !aside.setAside()) return false;
  bool ok = false;
  {
    Transaction tx(db);
    ok = tx.active();
    for (const char *table : {"IMPORTS", "FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"}) {
      if (!ok) break;
      ok = db.execute(QStringLiteral("DELETE FROM %1 WHERE IDMC = ?").arg(QLatin1String(table)), {idmc}) >= 0;
    }
    ok = ok && tx.commit();
  }
  if (ok) aside.discard();
  else aside.restore();
  return ok;
}

}  // namespace tn
