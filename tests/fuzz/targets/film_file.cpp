// A ".film" record from the partner's site: its eleven lines read as they stand, then imported
// into a real film database with every name it lists linked to the film, and imported again
// as an update without a second row.
#include "FuzzSupport.h"
#include "core/FilmDatabase.h"
#include "import/PartnerList.h"

namespace {

const char kTarget[] = "film_file";

// True when at least one row of the table joins the film key to the name. The column is formatted
// into the query, while the key and name are bound.
bool linked(const char *table, const char *column, const QString &key, const QString &name) {
  return tn::CountRecords(QStringLiteral("*"), QLatin1String(table), QStringLiteral("IDMC=? AND %1=?").arg(QLatin1String(column)),
                          {key, name}) > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  tn::fuzz::Seams seams(tn::mb::Ok);
  tn::fuzz::openFilmDatabase();
  const QString path = tn::fuzz::scratchFile(QStringLiteral("record.film"), data, size);
  QString error;
  const std::optional<QStringList> lines = tn::ReadFilmFile(path, &error);
  if (!lines) {
    TN_FUZZ_CHECK(kTarget, !error.isEmpty(), QStringLiteral("refused without a reason"));
    return 0;
  }
  // A record that reads must have exactly eleven lines, none holding a CR or LF.
  TN_FUZZ_CHECK(kTarget, lines->size() == 11, QStringLiteral("%1 lines").arg(lines->size()));
  for (const QString &line : *lines)
    TN_FUZZ_CHECK(kTarget, !line.contains(u'\r') && !line.contains(u'\n'), QStringLiteral("a line holds a line end"));

  // Rolled back at the end: every input meets the same empty database.
  tn::Transaction run(*tn::AppDatabase());
  // Without an open transaction the rollback would undo nothing, and later inputs would meet this
  // film.
  TN_FUZZ_CHECK(kTarget, run.active(), QStringLiteral("no transaction"));
  const QString key = QStringLiteral("FUZZ");
  // The second import is an update of the same key, so the film count must stay at one.
  for (const bool update : {false, true}) {
    TN_FUZZ_CHECK(kTarget, tn::ImportFilmRecord(key, *lines, update, QString(), &error),
                  QStringLiteral("a readable record refused: ") + error);
    TN_FUZZ_CHECK(kTarget, tn::CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")) == 1,
                  QStringLiteral("not exactly one film"));
    const std::optional<tn::FilmRecord> film = tn::ReadFilm(key);
    TN_FUZZ_CHECK(kTarget, film, QStringLiteral("the film does not read back"));
    const QStringList &l = *lines;
    TN_FUZZ_CHECK(kTarget,
                  film->titre == l[0] && film->annee == l[2] && film->genre == l[4] && film->duree == l[5] &&
                      film->resume == l[7] && film->titreOriginal == l[9] && film->motsCles == l[10],
                  QStringLiteral("the film's row differs from its record"));
  }
  const struct {
    int line;
    char separator;
    const char *table;
    const char *column;
  } people[] = {{1, '/', "FILMSREALISATEURS", "REALISATEUR"},
                {3, '/', "FILMSNATIONALITES", "NATIONALITE"},
                {6, ';', "FILMSACTEURS", "ACTEUR"}};
  for (const auto &p : people) {
    // An empty line would split into one empty name, which is never linked.
    if (lines->at(p.line).isEmpty()) continue;
    for (const QString &name : lines->at(p.line).split(QLatin1Char(p.separator)))
      TN_FUZZ_CHECK(kTarget, linked(p.table, p.column, key, name), QStringLiteral("not linked: ") + name);
  }
  // Rolled back so the next input meets the same empty database.
  run.rollback();
  return 0;
}
