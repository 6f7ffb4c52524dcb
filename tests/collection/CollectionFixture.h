/*
 * A gtest fixture that copies the empty database from the resources folder into a fresh data
 * folder under the test home, opens it in SetUp and closes it in TearDown. RecordingWindows
 * replaces the real windows: each request is logged as a string in calls, so tests can check what
 * was asked for without opening any window. Tests insert rows with addFilm. addFilmsWithPosters
 * builds films K1..Kn, each with a JPEG poster at the path posterOf gives. db() is only usable
 * between SetUp and TearDown, while the database is open.
 */
#pragma once
#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>
#include <QStringList>
#include <gtest/gtest.h>

#include "collection/CollectionWindows.h"
#include "core/FilmDatabase.h"
#include "core/Paths.h"
#include "core/Startup.h"
#include "support/TestEnvironment.h"

namespace tn::test {

// Records what the main window asked for instead of opening windows.
class RecordingWindows final : public CollectionWindows {
 public:
  // The data folder; SetUp fills it, and posterOf builds poster paths from it.
  QString folder;
  // Each override appends one entry, in call order; the editor, sheet and open entries carry their
  // key or URL after the colon.
  QStringList calls;
  void showFilmSheet(QWidget *, const QString &idmc) override { calls << QStringLiteral("sheet:") + idmc; }
  void showFilmEditor(QWidget *, const QString &idmc) override { calls << QStringLiteral("editor:") + idmc; }
  void showSourceChooser(QWidget *) override { calls << QStringLiteral("sources"); }
  void showAbout(QWidget *) override { calls << QStringLiteral("about"); }
  void checkForUpdate(QWidget *) override { calls << QStringLiteral("update"); }
  void startupSequence(QWidget *) override { calls << QStringLiteral("startup"); }
  void openPage(const QString &url) override { calls << QStringLiteral("open:") + url; }
  void backupAndCompact() override { calls << QStringLiteral("backup"); }
};

// A real film database in the test's data folder, open as AppDatabase.
class CollectionTest : public ::testing::Test {
 protected:
  RecordingWindows windows;

  void SetUp() override {
    windows.folder = home() + QStringLiteral("/Documents/Tavrin/Norvane");
    // mkpath also creates the missing parent folders, so the Images folder exists before any
    // poster is saved.
    QDir().mkpath(windows.folder + QStringLiteral("/Images"));
    SetDataFolder(windows.folder);
    const QString path = windows.folder + QStringLiteral("/norvane.cdb");
    ASSERT_TRUE(QFile::copy(RessourcesFolder() + QStringLiteral("cdb_vide.cdb"), path));
    // Makes the copied database writable by its owner, whatever permissions the copy kept from the
    // resource file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The tests treat -1 from DBOpen as a successful open.
    ASSERT_EQ(DBOpen(path), -1);
  }
  void TearDown() override { DBClose(); }

  static Database &db() { return *AppDatabase(); }

  static void addFilm(const QString &idmc, const QVariant &title, const QVariant &genre = QString(),
                      const QVariant &year = QStringLiteral("2001"), const QVariant &duration = QStringLiteral("1h30")) {
    // Exactly one inserted row is expected; a failing ASSERT here returns from addFilm only, not
    // from the calling test.
    ASSERT_EQ(db().execute(QStringLiteral("INSERT INTO IMPORTS (IDMC, TITRE, ANNEE, GENRE, DUREE) VALUES (?,?,?,?,?)"),
                           {idmc, title, year, genre, duration}),
              1);
  }
  // Films "K1".."Kn" titled "Film 1".., each with a poster and what `link` adds.
  void addFilmsWithPosters(int n, const std::function<bool(const QString &)> &link) {
    for (int i = 1; i <= n; ++i) {
      const QString key = QStringLiteral("K%1").arg(i);
      addFilm(key, QStringLiteral("Film %1").arg(i));
      ASSERT_TRUE(link(key));
      // Writes a 10 by 10 picture as a real JPEG, so each key has a poster file on disk.
      ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(posterOf(key), "JPG"));
    }
  }
  // For example, "K1" gives the data folder followed by /Images/__K1.jpg.
  QString posterOf(const QString &idmc) const {
    return windows.folder + QStringLiteral("/Images/__") + idmc + QStringLiteral(".jpg");
  }
};

}  // namespace tn::test
