// What a full disk, a kill or a strange key leaves behind: the former files whole, every
// film whole or gone with its poster, one poster per key.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "collection/CollectionFixture.h"
#include "collection/FilmFiles.h"
#include "collection/FilmSave.h"
#include "collection/PosterCommands.h"
#include "core/InternetFunctions.h"
#include "core/SafeFiles.h"
#include "support/ChildProcess.h"
#include "support/FixtureHttpServer.h"

namespace tn {
namespace {

using test::CollectionTest;

QByteArray bytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

class CrashSafety : public CollectionTest {
 protected:
  QString db() const { return windows.folder + QStringLiteral("/norvane.cdb"); }
  // A picture that compresses badly, so that its JPEG is tens of kilobytes.
  QString noisyPicture() const {
    QImage image(200, 200, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random());
    const QString path = test::home() + QStringLiteral("/bruit.png");
    EXPECT_TRUE(image.save(path));
    return path;
  }
};

// Writes that run out of room part-way (a file size limit in a child process, as a full disk
// would) fail, say so, and leave the former file byte for byte, with no stray file beside it.
TEST_F(CrashSafety, AWriteThatRunsOutOfRoomLeavesTheFormerFile) {
  test::FixtureHttpServer server;
  server.serve(QStringLiteral("/liste.zip"), QByteArray(6000, 'z'));
  addFilmsWithPosters(1, [](const QString &) { return true; });
  const QString poster = posterOf(QStringLiteral("K1"));
  const QString picture = noisyPicture();
  const QString download = test::home() + QStringLiteral("/liste.zip");
  ASSERT_TRUE(WriteFileAtomically(download, "ancienne liste"));
  ASSERT_TRUE(WriteFileAtomically(windows.folder + QStringLiteral("/save_norvane.cdb"), "sauvegarde"));

  struct Case {
    const char *name;
    QString file;       // the file the write replaces
    long limit;         // bytes a file may reach in the child
    std::function<bool()> write;  // true when it says it wrote
  };
  const long dbSize = long(QFileInfo(db()).size());
  const Case cases[] = {
      {"JPEG poster", poster, 2000, [&] { return WritePosterFromPicture(QStringLiteral("K1"), picture); }},
      {"blank poster", poster, 100, [] { return CopyBlankPoster(QStringLiteral("K1"), QStringLiteral("vide.jpg")); }},
      {"download", download, 5000,
       [&] { return SaveInternetFile(server.url(QStringLiteral("/liste.zip")), download) == SaveResult::Saved; }},
      // Everything but the last piece of the backup fits.
      {"backup", windows.folder + QStringLiteral("/save_norvane.cdb"), dbSize - 100,
       [] { return BackupAndCompact() == -1; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DBClose();
    const QByteArray before = bytes(c.file), database = bytes(db());
    const QStringList files = filesIn(QFileInfo(c.file).absolutePath());
    EXPECT_FALSE(test::runInChild(
        [&] {
          if (DBOpen(db()) != -1) return true;  // counted as a wrong success
          return c.write();
        },
        c.limit));
    EXPECT_EQ(bytes(c.file), before);
    EXPECT_EQ(bytes(db()), database);
    EXPECT_EQ(filesIn(QFileInfo(c.file).absolutePath()), files);
    ASSERT_EQ(DBOpen(db()), -1);
    // The same write with room enough succeeds: the limit, not the case, made it fail.
    EXPECT_TRUE(test::runInChild([&] { return DBOpen(db()) == -1 && c.write(); }));
    EXPECT_NE(bytes(c.file), before);
  }
}

// A child process saves, deletes and backs up films in a loop and is killed at random
// moments; after each kill the database opens, is sound, holds each film as it was or as the
// child last saved it, and every film has its poster.
TEST_F(CrashSafety, AKillAtAnyMomentLeavesEveryFilmWholeWithItsPoster) {
  constexpr int kFilms = 6;
  const auto link = [](const QString &key) { return AddActor(key, QStringLiteral("Acteur v0")); };
  addFilmsWithPosters(kFilms, link);
  std::mt19937 random(20261212);
  int deleted = 0, saved = 0;
  for (int kill = 0; kill < 20; ++kill) {
    SCOPED_TRACE(kill);
    DBClose();
    const unsigned seed = random();
    test::Child child = test::startChild([&](const std::function<void()> &ready) {
      if (DBOpen(db()) != -1) return;
      ready();
      std::mt19937 work(seed);
      for (int round = 1;; ++round) {
        const QString key = QStringLiteral("K%1").arg(1 + work() % kFilms);
        switch (work() % 4) {
          case 0:
            DeleteFilm(*AppDatabase(), key);
            break;
          case 1:
            BackupAndCompact();
            break;
          default: {
            // The title and the actor carry the same round: a film half saved would show.
            FilmEdit edit;
            edit.idmc = key;
            edit.titre = edit.titreOriginal = QStringLiteral("Titre v%1").arg(round);
            edit.genre = QStringLiteral("Drame");
            edit.actors = {QStringLiteral("Acteur v%1").arg(round)};
            if (CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC = ?"), {key}) > 0)
              SaveFilmEdit(edit);
            CopyBlankPoster(key, QStringLiteral("vide.jpg"));
          }
        }
      }
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(test::waitUntilReady(child, 20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 50));
    test::killChild(child);

    // What the program does at start.
    ASSERT_EQ(ConnectDatabase(windows.folder, RessourcesFolder() + QStringLiteral("cdb_vide.cdb")), -1);
    EXPECT_EQ(AppDatabase()->scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
    const auto films = AppDatabase()->query(QStringLiteral("SELECT IDMC, TITRE FROM IMPORTS"));
    ASSERT_TRUE(films);
    for (const auto &row : films->rows) {
      const QString key = row.at(0).toString(), title = row.at(1).toString();
      SCOPED_TRACE(key.toStdString());
      const QString version = title.startsWith(QLatin1String("Titre v")) ? title.mid(6) : QStringLiteral("v0");
      EXPECT_EQ(Nz(LookupField(QStringLiteral("ACTEUR"), QStringLiteral("FILMSACTEURS"), QStringLiteral("IDMC = ?"), {key})),
                QStringLiteral("Acteur ") + version);
      EXPECT_TRUE(QFileInfo(posterOf(key)).isFile());
    }
    EXPECT_TRUE(QDir(windows.folder + QStringLiteral("/Images")).entryList({QStringLiteral("*.suppression")}).isEmpty());
    deleted += kFilms - int(films->rows.size());
    // The films that went come back for the next round, with their posters.
    for (int i = 1; i <= kFilms; ++i) {
      const QString key = QStringLiteral("K%1").arg(i);
      if (CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC = ?"), {key}) > 0) {
        saved += Nz(LookupField(QStringLiteral("TITRE"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC = ?"), {key}))
                     .startsWith(QLatin1String("Titre v"));
        continue;
      }
      addFilm(key, QStringLiteral("Film %1").arg(i));
      ASSERT_TRUE(link(key));
      ASSERT_TRUE(CopyBlankPoster(key, QStringLiteral("vide.jpg")));
    }
  }
  // The kills did land while the child worked.
  EXPECT_GT(deleted, 0);
  EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace tn
