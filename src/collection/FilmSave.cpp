/*
 * Checks the film editor's fields and saves them to the database. FilmEditProblem gives the first
 * message about a field out of bounds, or an empty string when all pass. SaveFilmEdit creates a
 * key when the edit has none, then writes the film row and replaces its actor, director and
 * country links in one transaction, storing the key back into the edit and running CleanDatabase
 * only after the commit. ReportDatabaseError passes the database's last error to CatchErrors.
 */
#include "collection/FilmSave.h"

#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"

namespace tn {

QString FilmEditProblem(const FilmEdit &e) {
  constexpr int kLongText = 200;
  if (e.titre.isEmpty() || e.titre.size() > kLongText)
    return QStringLiteral("Le titre du film ne peut être vide et ne peut pas dépasser 200 caractères.");
  // An empty year passes; only more than four characters is refused.
  if (e.annee.size() > 4) return QStringLiteral("L'année de sortie doit être au format XXXX (exemple : 2005).");
  if (e.titreOriginal.isEmpty() || e.titreOriginal.size() > kLongText)
    return QStringLiteral("Le titre original du film ne peut être vide et ne peut pas dépasser 200 caractères.");
  if (e.genre.isEmpty() || e.genre.size() > kLongText)
    return QStringLiteral("Le genre du film ne peut être vide et ne peut pas dépasser 200 caractères.");
  if (e.duree.size() > 20) return QStringLiteral("La durée du film ne doit pas dépasser 20 caractères.");
  return {};
}

FilmSaveResult SaveFilmEdit(FilmEdit &edit, bool *isNew) {
  // Cleared first so every failing return leaves it false.
  if (isNew) *isNew = false;
  Database *db = AppDatabase();
  if (!db) return FilmSaveResult::Failed;
  QString key = edit.idmc;
  {
    Transaction tx(*db);
    // Every early return below leaves the block before tx.commit().
    if (!tx.active()) return FilmSaveResult::Failed;
    if (key.isEmpty()) {
      bool exhausted = false;
      key = InsertNewPersoFilm(&exhausted);
      // Running out of keys is its own result, apart from a plain failure.
      if (exhausted) return FilmSaveResult::KeysExhausted;
      if (key.isEmpty()) return FilmSaveResult::Failed;
    }
    // A film deleted meanwhile has no row to update: its links are still written.
    if (ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET TITRE=?, TITREORIGINAL=?, ANNEE=?, DUREE=?, RESUME=?, GENRE=? "
                                  "WHERE IDMC=?"),
                   {edit.titre, edit.titreOriginal, edit.annee, edit.duree, edit.resume, edit.genre, key}) < 0)
      return FilmSaveResult::Failed;
    const struct {
      const char *linkTable;
      const QStringList &names;
      // Each entry pairs a link table with the names to write and the function that writes one
      // link.
      bool (*add)(const QString &, const QString &);
    } lists[] = {
        {"FILMSACTEURS", edit.actors, [](const QString &k, const QString &n) { return AddActor(k, n); }},
        {"FILMSREALISATEURS", edit.realisators, &AddRealisator},
        {"FILMSNATIONALITES", edit.nations, &AddCountry},
    };
    for (const auto &l : lists) {
      // All the film's links are deleted before the names are added, so a name removed in the
      // editor disappears.
      if (ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE IDMC=?").arg(QLatin1String(l.linkTable)), {key}) < 0)
        return FilmSaveResult::Failed;
      for (const QString &name : l.names)
        if (!l.add(key, name)) return FilmSaveResult::Failed;
    }
    if (!tx.commit()) return FilmSaveResult::Failed;
  }
  // Computed before idmc is overwritten: true only when the edit came in without a key.
  if (isNew) *isNew = edit.idmc.isEmpty();
  edit.idmc = key;
  CleanDatabase();
  return FilmSaveResult::Saved;
}

void ReportDatabaseError(const QString &object, const QString &procedure) {
  Database *db = AppDatabase();
  // 91 is the code given when no database is open.
  CatchErrors(object, QString::number(db ? db->lastErrorCode() : 91),
              db ? db->lastError() : QStringLiteral("La base de données n'est pas ouverte."), procedure);
}

}  // namespace tn
