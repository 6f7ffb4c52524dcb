// Main film list figures: a click on "Tous les films" until the list is painted, in both list
// modes and both views, and a whole RefreshView (bar and list), over 10 000 and 100 000 films.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "collection/CollectionWindows.h"
#include "collection/FilmListView.h"
#include "collection/frmMain.h"
#include "core/FilmDatabase.h"
#include "core/Startup.h"

namespace {

QTemporaryDir &workDir() {
  // One temporary folder for the whole run, made on first call under the current directory; every
  // database size keeps its own subfolder in it, so a size's file is written once and reused by
  // later benchmarks.
  static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-collection-XXXXXX"));
  return dir;
}

// The titles and genres below take indexes modulo 8 and 9, so those moduli match the lengths of
// these two arrays.
const QString kGenres[] = {QStringLiteral("Comédie"), QStringLiteral("Drame"), QStringLiteral("Policier"),
                           QStringLiteral("Film d'animation"), QStringLiteral("Western"), QStringLiteral("Thriller"),
                           QStringLiteral("Science-fiction"), QStringLiteral("Documentaire")};
const QString kWords[] = {QStringLiteral("Brouillard"), QStringLiteral("Phare"), QStringLiteral("Été"),
                          QStringLiteral("marée"), QStringLiteral("Zéphyr"), QStringLiteral("Quai"),
                          QStringLiteral("horloge"), QStringLiteral("Ombre"), QStringLiteral("Lune")};

// A film database of n invented films, open as AppDatabase.
void openDatabaseOf(int n) {
  // Only one database is open at a time; a repeat call for the size already open returns at once,
  // while a call for another size closes it and opens the other.
  static int openSize = -1;
  if (openSize == n) return;
  tn::DBClose();
  const QString folder = workDir().path() + QStringLiteral("/films%1").arg(n);
  const QString path = folder + QStringLiteral("/norvane.cdb");
  // The file is filled only when it is missing, so the second benchmark on a size skips the
  // inserts.
  if (!QFile::exists(path)) {
    QDir().mkpath(folder + QStringLiteral("/Images"));
    auto db = tn::Database::create(path);
    if (!db || !tn::CreateFilmSchema(*db)) std::abort();
    tn::Transaction tx(*db);
    auto insert = db->prepare(QStringLiteral("INSERT INTO IMPORTS VALUES (?,?,?,?,?,?,?,?)"));
    if (!insert) std::abort();
    for (int i = 0; i < n; ++i) {
      // Example: i = 10 gives kWords[10 % 9] + " " + kWords[(10 / 9) % 9] + " 10", that is "Phare
      // Phare 10".
      const QString title = kWords[i % 9] + QLatin1Char(' ') + kWords[(i / 9) % 9] + QStringLiteral(" %1").arg(i);
      // Years run from 1950 to 2006 and the eight genres repeat in turn, so the genre view has
      // eight groups of about n / 8 films.
      insert->bind({QStringLiteral("CINEMOVIES%1").arg(i), title, QString::number(1950 + i % 57),
                    kGenres[i % 8], QStringLiteral("1h%1").arg(i % 60), QStringLiteral("Résumé."), title, QString()});
      insert->next();
      // Resetting after each step lets the same statement be bound again for the next film.
      insert->reset();
    }
    if (!tx.commit()) std::abort();
  }
  tn::SetDataFolder(folder);
  // Any result but -1 aborts the run.
  if (tn::DBOpen(path) != -1) std::abort();
  // Recorded only after the open has succeeded, so a failed open is never taken for an open
  // database.
  openSize = n;
}

tn::StandInCollectionWindows windows;
std::map<int, std::unique_ptr<tn::frmMain>> made;

// One main window per database size, shown off screen.
tn::frmMain &windowFor(int n) {
  openDatabaseOf(n);
  // The first lookup for a size inserts an empty pointer, which the check below fills.
  auto &w = made[n];
  if (!w) {
    w = std::make_unique<tn::frmMain>(windows);
    w->timerEval()->stop();  // no start-up windows (nor their network calls) in a benchmark
    w->setWindowState(Qt::WindowNoState);
    w->resize(1280, 800);
    w->show();
    // Lets the first show and layout finish before any timed work.
    QApplication::processEvents();
  }
  return *w;
}

void paintList(tn::frmMain &w) {
  tn::FilmListView *list = w.listFilms();
  // Picks whichever view the current mode shows; repaint paints at once rather than queuing a
  // paint, so the paint cost falls inside the timed loop.
  QWidget *viewport = list->mode() == tn::FilmListView::Mode::Icon ? list->iconView()->viewport()
                                                                  : list->reportView()->viewport();
  viewport->repaint();
}

// args: films, icon mode (0/1), genre view (0/1)
void BM_ShowAllFilms(benchmark::State &state) {
  tn::frmMain &w = windowFor(static_cast<int>(state.range(0)));
  (state.range(1) ? w.menuList() : w.menuReport())->trigger();
  const bool genre = state.range(2) != 0;
  w.runCommand(genre ? QStringLiteral("TRI:1") : QStringLiteral("TRI:2"));
  const QString all = genre ? QStringLiteral("LIST:GENRE_ALL_") : QStringLiteral("LIST:_ALL_");
  for (auto _ : state) {
    w.runCommand(all);
    paintList(w);
  }
  // Read from the model after the loop, so the report shows how many rows the list really held.
  state.counters["films"] = static_cast<double>(w.listFilms()->model()->rowCount());
}

// args: films, genre view (0/1); report mode
void BM_RefreshView(benchmark::State &state) {
  tn::frmMain &w = windowFor(static_cast<int>(state.range(0)));
  w.menuReport()->trigger();
  w.runCommand(state.range(1) ? QStringLiteral("TRI:1") : QStringLiteral("TRI:2"));
  for (auto _ : state) {
    w.RefreshView(false);
    paintList(w);
  }
}

// args: films; sorted by title after a header click
void BM_ShowAllFilmsSorted(benchmark::State &state) {
  tn::frmMain &w = windowFor(static_cast<int>(state.range(0)));
  w.menuReport()->trigger();
  w.runCommand(QStringLiteral("TRI:2"));
  // Clicked once before the loop, so every redisplay in the loop is measured with that sort in
  // place.
  w.listFilms()->headerClicked(1);
  for (auto _ : state) {
    w.runCommand(QStringLiteral("LIST:_ALL_"));
    paintList(w);
  }
}

BENCHMARK(BM_ShowAllFilms)
    ->ArgNames({"films", "icons", "genre"})
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshView)->ArgNames({"films", "genre"})->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAllFilmsSorted)->ArgNames({"films"})->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  // Off screen only when no platform is set, so a real display can still be chosen from the
  // environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  made.clear();  // before the application object goes
  // Closed after the windows are destroyed.
  tn::DBClose();
  return 0;
}
