/*
 * Tests the program's start: `Main` creating the data folder and database, the splash screen
 * handing over to the main window, refusing a database it cannot open, `ConnectDatabase` errors,
 * the migration offer, a single running instance, and the backup-and-compact step with a fault
 * injected at each stage. The fixture swaps the main window factory for one that records plain
 * widgets. `TearDown` closes every window and flushes deletions, restores the factory, clears the
 * fault, closes the database and releases the instance lock, so `Main` can run again. Functions
 * returning -1 succeed and 0 fail throughout.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/FilmDatabase.h"
#include "core/SplashScreen.h"
#include "core/Startup.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace tn {
namespace {

// Returns the first visible top-level widget of type W, or null. Hidden leftovers are skipped.
template <class W>
W *findTopLevel() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *found = qobject_cast<W *>(w); found && w->isVisible()) return found;
  return nullptr;
}

// Delivers pending deferred deletions, so windows closed with delete-on-close are really gone
// before the checks.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every test starts without a database, lock or window, and leaves none behind.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    docs = test::home() + QStringLiteral("/Documents/");
    data = docs + QStringLiteral("Tavrin/Norvane");
    // Each main window is a plain widget named frmMain, deleted when closed. The pointers
    // collected are only read while those windows are alive.
    previousFactory = setMainWindowFactory([this] {
      auto *w = new QWidget;
      w->setObjectName(QStringLiteral("frmMain"));
      w->setAttribute(Qt::WA_DeleteOnClose);
      mainWindows.push_back(w);
      return w;
    });
  }
  // Without releasing the instance lock, the next `Main` would be refused as a second instance.
  void TearDown() override {
    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    flushDeletes();
    setMainWindowFactory(previousFactory);
    setBackupFault({});
    DBClose();
    ReleaseInstanceLock();
  }
  QString docs, data;
  std::vector<QWidget *> mainWindows;
  MainWindowFactory previousFactory;
};

// An existing Norvane folder gets no Images or Templates folders. They are only made when the
// Norvane folder itself is created, even if only its parent already existed.
TEST_F(Startup, TheThreeStartStatesOfTheDataFolder) {
  struct Case {
    const char *name;
    QStringList before;   // folders made first
    QStringList after;    // folders that must exist
    QStringList absent;   // folders that must not
  } cases[] = {
      {"nothing", {}, {"Tavrin", "Tavrin/Norvane", "Tavrin/Norvane/Images", "Tavrin/Norvane/Templates"}, {}},
      {"Tavrin only", {"Tavrin/Autre"}, {"Tavrin/Autre", "Tavrin/Norvane/Images", "Tavrin/Norvane/Templates"}, {}},
      {"Norvane without Images", {"Tavrin/Norvane"}, {"Tavrin/Norvane"}, {"Tavrin/Norvane/Images", "Tavrin/Norvane/Templates"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QDir(docs + QStringLiteral("Tavrin")).removeRecursively();
    for (const QString &f : c.before) ASSERT_TRUE(QDir().mkpath(docs + f));
    // Each case must start fresh, with a new empty database created in the data folder.
    ASSERT_TRUE(Main());
    for (const QString &f : c.after) EXPECT_TRUE(QFileInfo(docs + f).isDir()) << f.toStdString();
    for (const QString &f : c.absent) EXPECT_FALSE(QFileInfo::exists(docs + f)) << f.toStdString();
    EXPECT_EQ(DataFolder(), data);
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/norvane.cdb")).isFile());
    ASSERT_NE(AppDatabase(), nullptr);
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
    // Called here so the next case's `Main` finds no open database, window or lock.
    TearDown();
  }
  EXPECT_TRUE(test::testPrompts().shown.empty());
}

// The splash shows the version on the right and waits 3000 on its timer; no main window exists
// before it fires.
TEST_F(Startup, SplashShowsTheVersionAndHandsOverToTheMainWindow) {
  EXPECT_EQ(VersionString(), QStringLiteral("1.4.1"));
  ASSERT_TRUE(Main());
  auto *splash = findTopLevel<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Version 1.4.1"));
  EXPECT_TRUE(splash->lblVersion->alignment() & Qt::AlignRight);
  EXPECT_TRUE(splash->TimerI.isActive());
  EXPECT_EQ(splash->TimerI.interval(), 3000);
  EXPECT_TRUE(mainWindows.empty());
  if (qEnvironmentVariableIsSet("TN_SHOT")) splash->grab().save(qEnvironmentVariable("TN_SHOT"));

  // Calling the timer slot directly hands over at once: the splash is deleted and exactly one
  // visible main window is made.
  splash->TimerI_Timer();
  flushDeletes();
  EXPECT_EQ(findTopLevel<SplashScreen>(), nullptr);
  ASSERT_EQ(mainWindows.size(), 1u);
  EXPECT_TRUE(mainWindows[0]->isVisible());
}

// Each case leaves an unusable file at the database path. `Main` must fail with one message and
// leave the bytes unchanged, with no database held and no splash shown. An empty content means a
// valid SQLite file with the wrong tables.
TEST_F(Startup, ADatabaseThatCannotBeOpenedEndsTheProgramAndIsLeftUntouched) {
  const QByteArray valid = test::fileBytes(QApplication::applicationDirPath() + QStringLiteral("/Ressources/cdb_vide.cdb"));
  struct Case {
    const char *name;
    QByteArray content;
    bool readOnly;
  } cases[] = {
      {"garbage", QByteArray("ceci n'est pas une base\n").repeated(300), false},
      {"other engine", QByteArray("\0\1\0\0Other DB engine\0", 20) + QByteArray(8192, '\x11'), false},
      {"read-only", valid, true},
      {"another SQLite database", QByteArray(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = data + QStringLiteral("/norvane.cdb");
    QFile::remove(path);
    if (c.content.isEmpty()) {
      auto other = Database::create(path);
      ASSERT_TRUE(other && other->runScript(QStringLiteral("CREATE TABLE notes (x TEXT)")));
    } else {
      test::writeFile(path, c.content);
    }
    // The read-only case is a valid model file that still must be refused.
    if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner);
    const QByteArray before = test::fileBytes(path);
    test::testPrompts().answers = {mb::Ok};
    EXPECT_FALSE(Main());
    ASSERT_EQ(test::testPrompts().shown.size(), 1u);
    EXPECT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Impossible d'ouvrir la base de données."));
    EXPECT_EQ(test::testPrompts().shown.back().style, mb::Exclamation);
    test::testPrompts().shown.clear();
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_EQ(AppDatabase(), nullptr);
    EXPECT_EQ(findTopLevel<SplashScreen>(), nullptr);
    // Write permission is restored so the next case can remove the file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  }
}

TEST_F(Startup, AMissingModelIsReportedAndAnUnwritableFolderExplained) {
  // With no model at the given path, the error is recorded under `MainModule` and `DBConnection`
  // without a message box, and no database is made.
  EXPECT_EQ(ConnectDatabase(test::home(), test::home() + QStringLiteral("/absent/cdb_vide.cdb")), 0);
  ASSERT_EQ(test::caughtErrors().size(), 1u);
  EXPECT_EQ(test::caughtErrors()[0].object, QStringLiteral("MainModule"));
  EXPECT_EQ(test::caughtErrors()[0].number, QStringLiteral("53"));
  EXPECT_EQ(test::caughtErrors()[0].procedure, QStringLiteral("DBConnection"));
  EXPECT_FALSE(QFileInfo::exists(test::home() + QStringLiteral("/norvane.cdb")));

  test::testPrompts().answers = {mb::Ok};
  const QString model = QApplication::applicationDirPath() + QStringLiteral("/Ressources/cdb_vide.cdb");
  // A folder that does not exist gives one three-line message joined by CRLF: the fixed first line
  // and a closing line pointing to support.
  EXPECT_EQ(ConnectDatabase(test::home() + QStringLiteral("/no/such/folder"), model), 0);
  ASSERT_EQ(test::testPrompts().shown.size(), 1u);
  const QStringList lines = test::testPrompts().shown[0].text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Impossible de trouver la base de données (cdb)."));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Si ce n'est pas le cas, merci de contacter le support : ")));

  // A model installed read-only gives a database the user can write.
  const QString ro = test::home() + QStringLiteral("/model.cdb");
  ASSERT_TRUE(QFile::copy(model, ro));
  QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  // The copy keeps no read-only flag, so films can be inserted into the new database.
  EXPECT_EQ(ConnectDatabase(test::home(), ro), -1);
  EXPECT_TRUE(InsertFilm({QStringLiteral("F")}));
}

// A former database two levels up beside the program folder counts, matched without regard to
// case. A different program folder name or a missing marker check changes the answer.
TEST(Migration, IsOfferedOnlyFromTheProgramsOwnFolderWithAFormerDatabaseAndNoMarker) {
  const QString root = test::home() + QStringLiteral("/opt");
  test::writeFile(root + QStringLiteral("/Morvek/Morvek Norvane/norvane.cdb"), "old");
  const QString data = test::home() + QStringLiteral("/data");
  QDir().mkpath(data);
  EXPECT_TRUE(MigrationWanted(root + QStringLiteral("/Tavrin/Norvane"), data));
  EXPECT_TRUE(MigrationWanted(root + QStringLiteral("/tavrin/NORVANE"), data));
  EXPECT_FALSE(MigrationWanted(root + QStringLiteral("/Tavrin/Autre"), data));
  EXPECT_FALSE(MigrationWanted(test::home() + QStringLiteral("/Tavrin/Norvane"), data));  // nothing to migrate
  test::writeFile(data + QStringLiteral("/done.txt"), "");
  EXPECT_FALSE(MigrationWanted(root + QStringLiteral("/Tavrin/Norvane"), data));
}

// The second `Main` fails with `kAlreadyRunning`, while the first instance's database stays open
// and writable.
TEST_F(Startup, ASecondInstanceIsRefused) {
  ASSERT_TRUE(Main());
  test::testPrompts().answers = {mb::Ok};
  EXPECT_FALSE(Main());
  ASSERT_EQ(test::testPrompts().shown.size(), 1u);
  EXPECT_EQ(test::testPrompts().shown[0].text, kAlreadyRunning);
  // The first one keeps working.
  ASSERT_NE(AppDatabase(), nullptr);
  EXPECT_TRUE(InsertFilm({QStringLiteral("F")}));
}

// A data folder with a database that has grown and shrunk, and a backup of an earlier run.
class Backup : public Startup {
 protected:
  // Fills the database with 3000 films of 400-character text, linked to 50 actor names, in one
  // transaction. It then deletes all films but K1, so the file is large but mostly empty. A
  // previous backup file is also left in place.
  void SetUp() override {
    Startup::SetUp();
    data = test::home() + QStringLiteral("/data");
    QDir().mkpath(data);
    SetDataFolder(data);
    ASSERT_EQ(DBConnection(), -1);
    Database &db = *AppDatabase();
    Transaction tx(db);
    for (int i = 0; i < 3000; ++i) {
      const QString key = QStringLiteral("K%1").arg(i);
      ASSERT_TRUE(InsertFilm({key, QStringLiteral("Titre %1").arg(i), {}, QStringLiteral("Drame"), {},
                              QString(400, QLatin1Char('r'))}));
      AddActor(key, QStringLiteral("Acteur %1").arg(i % 50));
    }
    ASSERT_TRUE(tx.commit());
    // The 2999 is the number of rows deleted; the actor links are not deleted with the films and
    // stay at 3000.
    ASSERT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM IMPORTS WHERE IDMC <> 'K1'")), 2999);
    test::writeFile(data + QStringLiteral("/save_norvane.cdb"), "previous run");
    before = test::fileBytes(data + QStringLiteral("/norvane.cdb"));
  }
  QByteArray before;
};

// On success the backup holds the database as it was before compaction. The new file is less than
// a quarter of that size, the temporary file is gone, and the reopened database still reads and
// writes.
TEST_F(Backup, KeepsTheOldFileAsBackupAndCompactsAndReopens) {
  EXPECT_EQ(BackupAndCompact(), -1);
  EXPECT_EQ(test::fileBytes(data + QStringLiteral("/save_norvane.cdb")), before);
  EXPECT_LT(QFileInfo(data + QStringLiteral("/norvane.cdb")).size(), before.size() / 4);
  EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/tmp_norvane.cdb")));
  ASSERT_NE(AppDatabase(), nullptr);
  EXPECT_EQ(Nz(LookupField(QStringLiteral("TITRE"), QStringLiteral("IMPORTS"))), QStringLiteral("Titre 1"));
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSACTEURS")), 3000);
  EXPECT_TRUE(InsertFilm({QStringLiteral("after")}));
  EXPECT_TRUE(test::caughtErrors().empty());
}

// A fault is set at each stage in turn. The database must stay byte for byte as it was, still open
// and writable, and each case's update must survive into the next.
TEST_F(Backup, AFailureAtAnyStepLeavesTheDataAsItWasAndTheProgramWorking) {
  for (BackupStep step : {BackupStep::Open, BackupStep::Copy, BackupStep::Compact, BackupStep::Check,
                          BackupStep::Replace}) {
    SCOPED_TRACE(static_cast<int>(step));
    const QByteArray db = test::fileBytes(data + QStringLiteral("/norvane.cdb"));
    const QByteArray previousSave = test::fileBytes(data + QStringLiteral("/save_norvane.cdb"));
    setBackupFault([step](BackupStep s) { return s == step; });
    EXPECT_EQ(BackupAndCompact(), 0);
    EXPECT_EQ(test::fileBytes(data + QStringLiteral("/norvane.cdb")), db);
    // Until the copy is complete, the earlier backup stays whole.
    EXPECT_EQ(test::fileBytes(data + QStringLiteral("/save_norvane.cdb")), step <= BackupStep::Copy ? previousSave : db);
    ASSERT_NE(AppDatabase(), nullptr);
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 1);
    EXPECT_EQ(ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET GENRE=?"), {QStringLiteral("Step %1").arg(int(step))}), 1);
  }
  // No temporary file named after the backup is left behind by any failed step.
  EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("save_norvane.cdb.")).size(), 0);
  EXPECT_TRUE(test::caughtErrors().empty());
  setBackupFault({});
  // Run again with no fault, compaction succeeds and keeps the last update, made with Replace's
  // number 4.
  EXPECT_EQ(BackupAndCompact(), -1);
  EXPECT_EQ(Nz(LookupField(QStringLiteral("GENRE"), QStringLiteral("IMPORTS"))), QStringLiteral("Step 4"));
}

}  // namespace
}  // namespace tn
