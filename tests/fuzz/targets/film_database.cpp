// A damaged film database file opened as the program opens it at start-up, its film list
// read, then compacted as at shut-down: it fails cleanly or works, and the shut-down never
// leaves the data folder without a film database that opens again with the same films.
#include <QDir>
#include <QFile>

#include "FuzzSupport.h"
#include "collection/ListQuery.h"
#include "core/FilmDatabase.h"
#include "core/Startup.h"

namespace {

const char kTarget[] = "film_database";

// The rows of every film table; -1 for a table that cannot be counted.
std::vector<std::int64_t> counts(tn::Database &db) {
  std::vector<std::int64_t> n;
  for (const tn::TableSchema &t : tn::FilmTables()) {
    const auto v = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name));
    n.push_back(v ? v->toLongLong() : -1);
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  tn::fuzz::Seams seams(tn::mb::Ok);
  tn::DBClose();
  const QString folder = tn::fuzz::freshFolder(QStringLiteral("damaged"));
  for (const char *sub : {"/Images", "/Templates"}) QDir().mkpath(folder + QLatin1String(sub));
  const QString path = folder + QStringLiteral("/norvane.cdb");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) tn::fuzz::fail(kTarget, QStringLiteral("cannot write the input"));
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  tn::SetDataFolder(folder);
  // No model: the file is there, and a missing model must not stand in for it.
  const std::int16_t opened = tn::ConnectDatabase(folder, folder + QStringLiteral("/no-model.cdb"));
  TN_FUZZ_CHECK(kTarget, (opened == -1) == (tn::AppDatabase() != nullptr), QStringLiteral("opened, or not, both at once"));
  if (opened != -1) return 0;
  tn::Database &db = *tn::AppDatabase();
  TN_FUZZ_CHECK(kTarget, tn::HasFilmSchema(db), QStringLiteral("opened without the film tables"));

  // What the main window and the film sheet read.
  for (const tn::ListQuery &q : {tn::ListQuery::allByTitle(), tn::ListQuery::allByGenre()})
    if (const auto rows = tn::ReadFilmRows(db, q))
      for (std::size_t i = 0; i < rows->size() && i < 20; ++i) tn::ReadFilm((*rows)[i].idmc);
  const std::vector<std::int64_t> before = counts(db);

  tn::BackupAndCompact();
  TN_FUZZ_CHECK(kTarget, tn::AppDatabase() != nullptr, QStringLiteral("the database does not open again after the shut-down"));
  TN_FUZZ_CHECK(kTarget, counts(*tn::AppDatabase()) == before, QStringLiteral("the shut-down lost films"));
  tn::DBClose();
  return 0;
}
