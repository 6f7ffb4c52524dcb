#pragma once
// The film database: its schema, the one open database of the run and the helpers every
// window uses to read and change films. Values always travel as bound "?" values, never
// inside the SQL text; the SQL, table and column names are the program's own.
//
// Tables, columns in this order, every column text with the TEXTCI collation:
//   IMPORTS (IDMC, TITRE, ANNEE, GENRE, DUREE, RESUME, TITREORIGINAL, MOTSCLES)  one film
//   ACTEURS (ACTEUR), REALISATEURS (REALISATEUR), NATIONALITES (NATIONALITE)     names
//   FILMSACTEURS (IDMC, ACTEUR), FILMSREALISATEURS (IDMC, REALISATEUR),
//   FILMSNATIONALITES (IDMC, NATIONALITE)                                         links
//   MOVIES (IDMC)                                            the partner's film names

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Database.h"

namespace tn {

// ---- Schema ----

struct TableSchema {
  QString name;
  QStringList columns;
};
// The eight tables, in the order above.
const std::vector<TableSchema> &FilmTables();
// Creates the tables and their indexes in an empty database.
bool CreateFilmSchema(Database &db);
// Whether every table exists with exactly its columns, in order.
bool HasFilmSchema(Database &db);

// ---- The open database of the run ----

// The database opened at start-up; null while it is closed (during the shut-down upkeep,
// or when it could not be reopened). Every window reads and writes films through it.
Database *AppDatabase();
// Opens the file as AppDatabase (closing any previous one). -1 when open, 0 when the file
// is missing, is not a film database or cannot be written; nothing is reported.
std::int16_t DBOpen(const QString &path);
// Closes AppDatabase. -1 when closed (also when it was not open).
std::int16_t DBClose();

// ---- Helpers ----

// The value as text, or the default when the value is null or the empty text.
QString Nz(const QVariant &value, const QString &defaultValue = QString());

// The column of the first row of the source (a table name or a SELECT) that satisfies the
// criteria ("IDMC=?", with its values); with empty criteria, the first row. Null when no
// row matches or on failure.
QVariant LookupField(const QString &column, const QString &source, const QString &criteria = QString(),
                     const SqlValues &values = {});

// The number of rows of "SELECT <columns> FROM <table> [WHERE <criteria>]"; 0 when none
// and on failure.
std::int64_t CountRecords(const QString &columns, const QString &table, const QString &criteria = QString(),
                          const SqlValues &values = {});

// Runs one action statement on AppDatabase and returns the rows it affected (the full
// count); -1 on failure only.
std::int64_t ExecuteSQL(const QString &sql, const SqlValues &values = {});

// Typed reads for windows: the rows of a query, nullopt on failure.
std::optional<Snapshot> QueryRows(const QString &sql, const SqlValues &values = {});

// Deletes every actor, director and country name that no film uses any more, all in one
// transaction. -1 on success; 0 after a failure (reported, nothing deleted).
std::int16_t CleanDatabase();

// Add the name to its table when new (case ignored), then link it to the film when not yet
// linked. False when a row was refused (nothing is reported: a save or an import that
// gets false fails as a whole). AddActor keeps nothing of the role.
bool AddActor(const QString &idmc, const QString &name, const QString &role = QString());
bool AddRealisator(const QString &idmc, const QString &name);
bool AddCountry(const QString &idmc, const QString &name);

// Replaces é è ê ë (any case) by e, à ä by a, ù ü û by u, in the argument too.
QString RemoveAccents(QString &text);

// ---- Film rows and keys ----

// One IMPORTS row.
struct FilmRecord {
  QString idmc{}, titre{}, annee{}, genre{}, duree{}, resume{}, titreOriginal{}, motsCles{};
};
// The film's row; nullopt when there is none (or on failure).
std::optional<FilmRecord> ReadFilm(const QString &idmc);
// Inserts a whole row. False on failure.
bool InsertFilm(const FilmRecord &film);

// Keys of films typed by hand: "__PERSO__" and five digits, one above the highest in use
// (keys of another shape do not count). Empty on failure, or when every number up to 99999
// is taken: *exhausted is then true and the caller refuses the film with kNoMorePersoKeys.
inline const QString kPersoPrefix = QStringLiteral("__PERSO__");
constexpr int kMaxPersoNumber = 99999;
QString NextPersoKey(bool *exhausted = nullptr);
// Takes the next key and inserts its bare IMPORTS row; empty as NextPersoKey.
QString InsertNewPersoFilm(bool *exhausted = nullptr);
inline const QString kNoMorePersoKeys = QStringLiteral(
    "Impossible de créer une nouvelle fiche : le nombre maximal de films saisis (99999) est atteint.");

}  // namespace tn
