// Film database figures: films added the way an import adds them, the cleaning of unused
// names over 100 000 links, and the shut-down backup and compaction of that file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

#include "core/FilmDatabase.h"
#include "core/Startup.h"

namespace {

QTemporaryDir &workDir() {
  static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-core-XXXXXX"));
  return dir;
}

QString freshDatabase(const QString &name) {
  // A name of its own for each benchmark, so the files do not overwrite one another.
  const QString path = workDir().path() + QLatin1Char('/') + name;
  // Removing any earlier file means the schema is always made on an empty database; opening it is
  // left to the caller.
  QFile::remove(path);
  auto db = tn::Database::create(path);
  if (!db || !tn::CreateFilmSchema(*db)) std::abort();
  return path;
}

// One film as an import writes it: its row, 5 actors, 2 directors, 1 country, all or nothing.
void addFilm(int i) {
  // Needs a database already opened with DBOpen.
  tn::Transaction tx(*tn::AppDatabase());
  const QString key = QStringLiteral("CINEMOVIES%1").arg(i);
  tn::InsertFilm({key, QStringLiteral("Film n°%1").arg(i), QStringLiteral("2001"), QStringLiteral("Drame"),
                  QStringLiteral("1h40"), QStringLiteral("Un résumé de quelques lignes.\r\n").repeated(4),
                  QStringLiteral("Film %1").arg(i), QString()});
  // Names come from a pool of 20 000 actors, 4 000 directors and 60 countries, so films share
  // names; for example i = 3, a = 1 gives (21 + 131) % 20000 = "Acteur 152".
  for (int a = 0; a < 5; ++a) tn::AddActor(key, QStringLiteral("Acteur %1").arg((i * 7 + a * 131) % 20000));
  for (int d = 0; d < 2; ++d) tn::AddRealisator(key, QStringLiteral("Réalisateur %1").arg((i + d * 977) % 4000));
  tn::AddCountry(key, QStringLiteral("Pays %1").arg(i % 60));
  // The commit result is not checked here.
  tx.commit();
}

// Arg 1: one transaction per film, as imports commit (bound by the disk's flushes);
// arg 0: all in one transaction (what the helpers themselves cost).
void BM_Insert10000FilmsThroughTheHelpers(benchmark::State &state) {
  for (auto _ : state) {
    // Creating and opening the file stay outside the timing.
    state.PauseTiming();
    const QString path = freshDatabase(QStringLiteral("insert.cdb"));
    tn::DBOpen(path);
    state.ResumeTiming();
    {
      std::optional<tn::Transaction> all;
      // Only argument 0 wraps the 10 000 films in one outer transaction.
      if (state.range(0) == 0) all.emplace(*tn::AppDatabase());
      for (int i = 0; i < 10000; ++i) addFilm(i);
      if (all) all->commit();
    }
    state.PauseTiming();
    tn::DBClose();
    state.ResumeTiming();
  }
  // As a rate this counter is divided by the run's time, and with a single iteration it gives
  // films written per second.
  state.counters["films/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.SetLabel(state.range(0) ? "one transaction per film" : "one transaction for all");
}

// 12 500 films x 8 links = 100 000 links, then half the films deleted.
QString hundredThousandLinks() {
  // Built once and then only copied by the two benchmarks below, so they never change the shared
  // source file.
  static QString path;
  if (!path.isEmpty()) return path;
  path = freshDatabase(QStringLiteral("links.cdb"));
  tn::DBOpen(path);
  {
    tn::Transaction tx(*tn::AppDatabase());
    // 12 500 films times 8 links each (5 actors, 2 directors, 1 country) gives 100 000 links.
    for (int i = 0; i < 12500; ++i) addFilm(i);
    tx.commit();
  }
  tn::Transaction tx(*tn::AppDatabase());
  for (const char *t : {"IMPORTS", "FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"})
    tn::ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE substr(IDMC,11) % 2 = 1").arg(QLatin1String(t)));
  tx.commit();
  // Closed so that copies are taken from a finished file.
  tn::DBClose();
  return path;
}

void BM_CleanDatabaseOver100000Links(benchmark::State &state) {
  const QString source = hundredThousandLinks();
  const QString copy = workDir().path() + QStringLiteral("/clean.cdb");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(copy);
    // A new copy each time, because the cleaning changes the file it works on.
    QFile::copy(source, copy);
    tn::DBOpen(copy);
    state.ResumeTiming();
    if (tn::CleanDatabase() != -1) state.SkipWithError("CleanDatabase failed");
    state.PauseTiming();
    tn::DBClose();
    state.ResumeTiming();
  }
}

void BM_BackupAndCompactOfThatFile(benchmark::State &state) {
  const QString source = hundredThousandLinks();
  const QString folder = workDir().path() + QStringLiteral("/data");
  QDir().mkpath(folder);
  tn::SetDataFolder(folder);
  // The copy is placed under this name in the data folder set just above.
  const QString db = folder + QStringLiteral("/norvane.cdb");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(db);
    QFile::copy(source, db);
    tn::DBConnection();
    state.ResumeTiming();
    if (tn::BackupAndCompact() != -1) state.SkipWithError("BackupAndCompact failed");
  }
  // The source size next to the size after the last compaction shows how much it saved.
  state.counters["file MB"] = static_cast<double>(QFile(source).size()) / 1e6;
  state.counters["compacted MB"] = static_cast<double>(QFile(db).size()) / 1e6;
  tn::DBClose();
}

// One real-time pass, so time spent waiting on disk flushes is counted.
BENCHMARK(BM_Insert10000FilmsThroughTheHelpers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CleanDatabaseOver100000Links)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BackupAndCompactOfThatFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
