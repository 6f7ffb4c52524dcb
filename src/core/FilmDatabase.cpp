/*
 * Keeps the one open film database in a function-local static, and every helper fetches it through
 * AppDatabase on each call, giving an empty, zero or -1 result while none is open. DBOpen keeps
 * only a file whose tables match FilmTables, the same list CreateFilmSchema builds from. Name
 * additions and hand-typed keys are composed from CountRecords, ExecuteSQL and QueryRows; the
 * orphan clean-up and new keys run inside a Transaction.
 */
#include "core/FilmDatabase.h"

#include <algorithm>
#include <memory>

#include "core/CatchErrors.h"

namespace tn {
namespace {

// A static local created on first use, so DBOpen, DBClose and AppDatabase share one owner;
// resetting it destroys the previous Database.
std::unique_ptr<Database> &openDatabase() {
  static std::unique_ptr<Database> db;
  return db;
}

void reportDbError(Database &db, const QString &object, const QString &procedure) {
  CatchErrors(object, QString::number(db.lastErrorCode()), db.lastError(), procedure);
}

// A name table, its link table and the column they share.
struct NameKind {
  QString table;
  QString linkTable;
  QString column;
  QString insertLink;
};

const NameKind kCountries{QStringLiteral("NATIONALITES"), QStringLiteral("FILMSNATIONALITES"),
                          QStringLiteral("NATIONALITE"),
                          QStringLiteral("INSERT INTO FILMSNATIONALITES VALUES(?,?)")};
const NameKind kActors{QStringLiteral("ACTEURS"), QStringLiteral("FILMSACTEURS"), QStringLiteral("ACTEUR"),
                       QStringLiteral("INSERT INTO FILMSACTEURS (IDMC,ACTEUR) VALUES(?,?)")};
const NameKind kDirectors{QStringLiteral("REALISATEURS"), QStringLiteral("FILMSREALISATEURS"),
                          QStringLiteral("REALISATEUR"),
                          QStringLiteral("INSERT INTO FILMSREALISATEURS VALUES(?,?)")};

// Count, insert when missing; a refused insert does not stop the link.
bool addName(const NameKind &kind, const QString &idmc, const QString &name) {
  // Stays true unless an insert affects other than one row; a failed name insert still lets the
  // link be tried, and the result is false if either failed.
  bool ok = true;
  // Only a missing name or link is inserted, so a second call with the same film and name adds no
  // row to either table.
  if (CountRecords(QStringLiteral("*"), kind.table, kind.column + QStringLiteral("=?"), {name}) == 0)
    ok = ExecuteSQL(QStringLiteral("INSERT INTO %1 VALUES(?)").arg(kind.table), {name}) == 1;
  if (CountRecords(QStringLiteral("*"), kind.linkTable,
                   QStringLiteral("IDMC=? AND %1=?").arg(kind.column), {idmc, name}) == 0)
    ok = ExecuteSQL(kind.insertLink, {idmc, name}) == 1 && ok;
  return ok;
}

// Leading spaces and case are ignored, so " select ..." is treated as a query and wrapped as a
// subquery.
bool isQuery(const QString &source) { return source.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive); }

QString whereClause(const QString &criteria) {
  return criteria.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + criteria;
}

}  // namespace

// ---- Schema ----

const std::vector<TableSchema> &FilmTables() {
  // Built once; the column lists fix both the created tables and what HasFilmSchema demands, and
  // ReadFilm and InsertFilm rely on the IMPORTS order.
  static const std::vector<TableSchema> tables{
      {QStringLiteral("IMPORTS"),
       {QStringLiteral("IDMC"), QStringLiteral("TITRE"), QStringLiteral("ANNEE"), QStringLiteral("GENRE"),
        QStringLiteral("DUREE"), QStringLiteral("RESUME"), QStringLiteral("TITREORIGINAL"),
        QStringLiteral("MOTSCLES")}},
      {QStringLiteral("ACTEURS"), {QStringLiteral("ACTEUR")}},
      {QStringLiteral("REALISATEURS"), {QStringLiteral("REALISATEUR")}},
      {QStringLiteral("NATIONALITES"), {QStringLiteral("NATIONALITE")}},
      {QStringLiteral("FILMSACTEURS"), {QStringLiteral("IDMC"), QStringLiteral("ACTEUR")}},
      {QStringLiteral("FILMSREALISATEURS"), {QStringLiteral("IDMC"), QStringLiteral("REALISATEUR")}},
      {QStringLiteral("FILMSNATIONALITES"), {QStringLiteral("IDMC"), QStringLiteral("NATIONALITE")}},
      {QStringLiteral("MOVIES"), {QStringLiteral("IDMC")}},
  };
  return tables;
}

bool CreateFilmSchema(Database &db) {
  // The whole script is one transaction, so a failure partway leaves no half-built schema once
  // rolled back.
  QString script = QStringLiteral("BEGIN;\n");
  for (const TableSchema &t : FilmTables()) {
    QStringList cols;
    for (const QString &c : t.columns) cols << c + QStringLiteral(" TEXT COLLATE TEXTCI");
    script += QStringLiteral("CREATE TABLE %1 (%2);\n").arg(t.name, cols.join(QStringLiteral(", ")));
  }
  // Look-ups by key, the list's sorts and filters, the name and link look-ups.
  const char *indexes[][2] = {
      {"IMPORTS", "IDMC"},           {"IMPORTS", "TITRE"},
      {"IMPORTS", "GENRE"},          {"ACTEURS", "ACTEUR"},
      {"REALISATEURS", "REALISATEUR"}, {"NATIONALITES", "NATIONALITE"},
      {"FILMSACTEURS", "IDMC, ACTEUR"}, {"FILMSACTEURS", "ACTEUR"},
      {"FILMSREALISATEURS", "IDMC, REALISATEUR"}, {"FILMSREALISATEURS", "REALISATEUR"},
      {"FILMSNATIONALITES", "IDMC, NATIONALITE"}, {"FILMSNATIONALITES", "NATIONALITE"},
      {"MOVIES", "IDMC"},
  };
  for (const auto &ix : indexes) {
    // FILMSACTEURS with "IDMC, ACTEUR" gives IX_FILMSACTEURS_IDMC_ACTEUR once spaces go and the
    // comma turns into an underscore, keeping it apart from IX_FILMSACTEURS_ACTEUR.
    QString name = QStringLiteral("IX_%1_%2").arg(QLatin1String(ix[0]), QLatin1String(ix[1]));
    name.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('_'));
    script += QStringLiteral("CREATE INDEX %1 ON %2 (%3);\n").arg(name, QLatin1String(ix[0]), QLatin1String(ix[1]));
  }
  script += QStringLiteral("COMMIT;\n");
  if (db.runScript(script)) return true;
  // After a failed script the transaction opened by its BEGIN may still be open; rolling back
  // discards whatever statements had already run.
  db.runScript(QStringLiteral("ROLLBACK"));
  return false;
}

bool HasFilmSchema(Database &db) {
  for (const TableSchema &t : FilmTables())
    if (!db.hasTable(t.name, t.columns)) return false;
  return true;
}

// ---- The open database ----

Database *AppDatabase() { return openDatabase().get(); }

std::int16_t DBOpen(const QString &path) {
  // The old database is closed first, so a failed open leaves none open rather than the previous
  // file.
  openDatabase().reset();
  auto db = Database::open(path);
  if (!db || !HasFilmSchema(*db)) return 0;
  openDatabase() = std::move(db);
  return -1;
}

std::int16_t DBClose() {
  openDatabase().reset();
  return -1;
}

// ---- Helpers ----

QString Nz(const QVariant &value, const QString &defaultValue) {
  // An invalid variant, a null one and one whose text is empty all give the default; a zero stays
  // "0".
  if (value.isNull() || !value.isValid()) return defaultValue;
  const QString text = value.toString();
  return text.isEmpty() ? defaultValue : text;
}

QVariant LookupField(const QString &column, const QString &source, const QString &criteria,
                     const SqlValues &values) {
  Database *db = AppDatabase();
  if (!db) return {};
  // A table's first row is the first one written (an index would otherwise set the order).
  const QString sql = isQuery(source)
                          ? QStringLiteral("SELECT %1 FROM (%2)%3 LIMIT 1").arg(column, source, whereClause(criteria))
                          : QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid LIMIT 1")
                                .arg(column, source.trimmed(), whereClause(criteria));
  const auto v = db->scalar(sql, values);
  return v ? *v : QVariant();
}

std::int64_t CountRecords(const QString &columns, const QString &table, const QString &criteria,
                          const SqlValues &values) {
  Database *db = AppDatabase();
  if (!db) return 0;
  // Counting over a subquery makes the columns matter: "DISTINCT ACTEUR" counts distinct names,
  // "*" counts rows.
  const auto v = db->scalar(
      QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM %2%3)").arg(columns, table, whereClause(criteria)),
      values);
  // No database and a failed query both read as 0, the same as no matching row.
  return v ? v->toLongLong() : 0;
}

std::int64_t ExecuteSQL(const QString &sql, const SqlValues &values) {
  Database *db = AppDatabase();
  return db ? db->execute(sql, values) : -1;
}

std::optional<Snapshot> QueryRows(const QString &sql, const SqlValues &values) {
  Database *db = AppDatabase();
  if (!db) return std::nullopt;
  // nullopt comes from here only when no database is open; otherwise the query's own result is
  // passed on.
  return db->query(sql, values);
}

std::int16_t CleanDatabase() {
  Database *db = AppDatabase();
  if (!db) {
    CatchErrors(QStringLiteral("MainModule"), QStringLiteral("91"),
                QStringLiteral("La base de données n'est pas ouverte."), QStringLiteral("CleanDatabase"));
    return 0;
  }
  // All three deletions share one transaction; ok turns false if it did not start or if any DELETE
  // fails, and the remaining kinds are then skipped.
  Transaction tx(*db);
  bool ok = tx.active();
  for (const NameKind *kind : {&kCountries, &kActors, &kDirectors}) {
    if (!ok) break;
    // Removes a name row when no link row holds the same value in the shared column, e.g. an
    // ACTEURS row that no FILMSACTEURS row names.
    ok = db->execute(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 l WHERE l.%3 = %1.%3)")
                         .arg(kind->table, kind->linkTable, kind->column)) >= 0;
  }
  if (ok && tx.commit()) return -1;
  // Reached on a failed start, a failed statement or a failed commit; the error reported is the
  // database's last one.
  reportDbError(*db, QStringLiteral("MainModule"), QStringLiteral("CleanDatabase"));
  return 0;
}

bool AddActor(const QString &idmc, const QString &name, const QString &) { return addName(kActors, idmc, name); }
bool AddRealisator(const QString &idmc, const QString &name) { return addName(kDirectors, idmc, name); }
bool AddCountry(const QString &idmc, const QString &name) { return addName(kCountries, idmc, name); }

QString RemoveAccents(QString &text) {
  static const struct {
    const char16_t *accented;
    QChar plain;
  } groups[] = {{u"éèêë", u'e'}, {u"àä", u'a'}, {u"ùüû", u'u'}};
  for (const auto &g : groups)
    for (const char16_t *c = g.accented; *c; ++c) text.replace(QChar(*c), g.plain, Qt::CaseInsensitive);
  return text;
}

// ---- Film rows and keys ----

std::optional<FilmRecord> ReadFilm(const QString &idmc) {
  const auto rows = QueryRows(QStringLiteral("SELECT * FROM IMPORTS WHERE IDMC=? LIMIT 1"), {idmc});
  if (!rows || rows->empty()) return std::nullopt;
  const auto &r = rows->rows.front();
  // Columns are read by position, so this relies on IMPORTS keeping the FilmTables order; a null
  // column gives empty text.
  auto text = [&](std::size_t i) { return Nz(r[i]); };
  return FilmRecord{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7)};
}

bool InsertFilm(const FilmRecord &f) {
  return ExecuteSQL(QStringLiteral("INSERT INTO IMPORTS VALUES(?,?,?,?,?,?,?,?)"),
                    {f.idmc, f.titre, f.annee, f.genre, f.duree, f.resume, f.titreOriginal, f.motsCles}) == 1;
}

QString NextPersoKey(bool *exhausted) {
  if (exhausted) *exhausted = false;
  // LIKE's "_" is a wildcard: escape it, then keep only the prefix and five digits.
  const auto rows =
      QueryRows(QStringLiteral("SELECT IDMC FROM IMPORTS WHERE IDMC LIKE '\\_\\_PERSO\\_\\_%' ESCAPE '\\'"));
  if (!rows) return {};
  int highest = 0;
  for (const auto &row : rows->rows) {
    const QString key = Nz(row[0]);
    // A key must be exactly the prefix plus five characters, 14 in all, and those five must all be
    // digits: "__PERSO__00041" counts, "__PERSO__41" does not.
    if (key.size() != kPersoPrefix.size() + 5) continue;
    const QStringView digits = QStringView(key).right(5);
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) continue;
    highest = std::max(highest, digits.toInt());
  }
  if (highest >= kMaxPersoNumber) {
    if (exhausted) *exhausted = true;
    return {};
  }
  // With 00041 the highest, this gives "__PERSO__00042"; with no such key, "__PERSO__00001".
  return kPersoPrefix + QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0'));
}

QString InsertNewPersoFilm(bool *exhausted) {
  if (exhausted) *exhausted = false;
  Database *db = AppDatabase();
  if (!db) return {};
  Transaction tx(*db);
  // The key is read inside the same transaction as the insert that takes it.
  const QString key = NextPersoKey(exhausted);
  // The count refuses a key that already exists; leaving here returns empty without committing.
  if (key.isEmpty() || CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {key}) != 0)
    return {};
  if (ExecuteSQL(QStringLiteral("INSERT INTO IMPORTS (IDMC) VALUES(?)"), {key}) != 1 || !tx.commit()) return {};
  return key;
}

}  // namespace tn
