// Partner film-list figures: MOVIES refilled from a downloaded list of 100 000 names (the
// download excluded: the list text is in memory), on top of a former list of the same size,
// and a search over it. Target: the refill under 1 second.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "core/FilmDatabase.h"
#include "import/PartnerList.h"
#include "import/RecordService.h"
#include "platform/Win1252.h"

namespace {

QTemporaryDir &workDir() {
  static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-import-XXXXXX"));
  return dir;
}

void openFreshDatabase() {
  const QString path = workDir().path() + QStringLiteral("/norvane.cdb");
  tn::DBClose();
  QFile::remove(path);
  auto db = tn::Database::create(path);
  if (!db || !tn::CreateFilmSchema(*db)) std::abort();
  db.reset();
  tn::DBOpen(path);
}

// Names as the partner writes them: some articles at the end, some codes, accents.
QByteArray partnerList(int names, int salt) {
  QString text = QStringLiteral("Liste des films");
  static const char16_t *const words[] = {u"Nuit", u"Été", u"Retour", u"Mystère", u"Rivière", u"Ombre", u"Cité"};
  for (int i = 0; i < names; ++i) {
    text += QStringLiteral("\r\n");
    text += QString::fromUtf16(words[(i * 7 + salt) % 7]) + QLatin1Char(' ') + QString::number(i * 31 + salt);
    if (i % 5 == 0) text += QStringLiteral(" (Le)");
    else if (i % 11 == 0) text += QStringLiteral(" %26 co");
    else if (i % 13 == 0) text += QStringLiteral(" (1999)");
  }
  return tn::encodeWin1252(text);
}

void BM_Refill100000Names(benchmark::State &state) {
  openFreshDatabase();
  if (!tn::RefillMovies(*tn::AppDatabase(), partnerList(100000, 1)).ok) state.SkipWithError("first refill failed");
  const QByteArray list = partnerList(100000, 2);
  for (auto _ : state) {
    const tn::RefillResult r = tn::RefillMovies(*tn::AppDatabase(), list, [](std::int64_t) { return true; });
    if (!r.ok) state.SkipWithError("refill failed");
  }
  state.counters["names"] = 100000;
}

void BM_SearchIn100000Names(benchmark::State &state) {
  openFreshDatabase();
  if (!tn::RefillMovies(*tn::AppDatabase(), partnerList(100000, 1)).ok) state.SkipWithError("refill failed");
  for (auto _ : state) {
    const auto found = tn::SearchMovies(tn::FoldSearchText(QStringLiteral("l'été")), false);
    if (!found) state.SkipWithError("search failed");
  }
}

BENCHMARK(BM_Refill100000Names)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SearchIn100000Names)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tn::DBClose();
  return 0;
}
