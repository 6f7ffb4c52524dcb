/*
 * Runs start-up and shut-down for the data folder and its database. The data folder, instance
 * lock, test fault hook, migration runner and main-window factory live in one lazily built
 * RunState; each set* function swaps a value in and returns the one it replaced. Main creates the
 * folders, takes the lock, may migrate, connects the database and shows the splash. Any failure
 * after the lock is taken releases it before returning false. BackupAndCompact closes the
 * database, backs it up, compacts it into a temporary file, checks that file, renames it over the
 * original and reconnects.
 */
#include "core/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <memory>

#include "core/ApiSpecialFolders.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/MakerSite.h"
#include "core/Migration.h"
#include "core/Paths.h"
#include "core/PosterPath.h"
#include "core/SafeFiles.h"
#include "core/SplashScreen.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Process-wide start-up state, reached only through run().
struct RunState {
  QString dataFolder;
  std::unique_ptr<QLockFile> lock;
  BackupFault backupFault;
  MigrationRunner migration;
  MainWindowFactory mainWindow;
};

// A function-local static is built on first use, so callers in other files never see it
// unconstructed.
RunState &run() {
  static RunState s;
  return s;
}

// With no hook set no step fails; a hook makes only the steps it returns true for fail.
bool fails(BackupStep step) { return run().backupFault && run().backupFault(step); }

const QString kDbName = QStringLiteral("norvane.cdb");

// Row counts of every film table, to compare a compacted copy with its original.
std::vector<std::int64_t> tableCounts(Database &db) {
  std::vector<std::int64_t> counts;
  for (const TableSchema &t : FilmTables()) {
    const auto n = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name));
    // A table whose count cannot be read takes -1, so the vector keeps one slot per table, in
    // FilmTables order.
    counts.push_back(n ? n->toLongLong() : -1);
  }
  return counts;
}

// The copy passes when it opens read-only, has the film schema, integrity_check answers exactly
// "ok", and every table's row count equals the original's.
bool compactedCopyIsSound(const QString &path, const std::vector<std::int64_t> &expectedCounts) {
  auto copy = Database::open(path, Database::Mode::ReadOnly);
  if (!copy || !HasFilmSchema(*copy)) return false;
  const auto check = copy->scalar(QStringLiteral("PRAGMA integrity_check"));
  return check && check->toString() == QLatin1String("ok") && tableCounts(*copy) == expectedCounts;
}

}  // namespace

QString VersionString() {
  // With the constants 1, 4 and 1 this gives "1.4.1".
  return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString DataFolder() { return run().dataFolder; }
void SetDataFolder(const QString &folder) { run().dataFolder = folder; }

bool PrepareDataFolder(const QString &documents) {
  // Joined with no separator, so `documents` must already end in one.
  const QString tavrin = documents + QStringLiteral("Tavrin");
  const QString norvane = tavrin + QStringLiteral("/Norvane");
  auto makeAll = [](const QStringList &folders) {
    for (const QString &f : folders)
      if (!QDir().mkdir(f) && !QFileInfo(f).isDir()) return false;
    return true;
  };
  const QStringList inside{norvane, norvane + QStringLiteral("/Images"), norvane + QStringLiteral("/Templates")};
  // Only one branch creates anything. When the inner folder already exists, neither runs, and
  // missing subfolders are not made.
  if (!QFileInfo::exists(tavrin) && !makeAll(QStringList{tavrin} + inside)) return false;
  if (!QFileInfo::exists(norvane) && !makeAll(inside)) return false;
  return QFileInfo(norvane).isDir();
}

bool MigrationWanted(const QString &programFolder, const QString &dataFolder) {
  const QString former = FormerFolder(programFolder);
  // No database file in the former folder, under any case, means there is nothing to migrate.
  if (FindEntryNoCase(former, kDbName, QDir::Files).isEmpty()) return false;
  // The data folder itself is never its own former installation.
  const QString a = QFileInfo(former).canonicalFilePath(), b = QFileInfo(dataFolder).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so two missing folders are not
  // mistaken for the same one.
  if (!b.isEmpty() && a == b) return false;
  // The marker file in the data folder records that the migration is done.
  return !QFileInfo::exists(dataFolder + QLatin1Char('/') + kMigrationMarker);
}

std::int16_t ConnectDatabase(const QString &dataFolder, const QString &modelPath) {
  const QString path = dataFolder + QLatin1Char('/') + kDbName;
  if (!QFileInfo::exists(path)) {
    if (!QFileInfo(modelPath).isFile()) {
      CatchErrors(QStringLiteral("MainModule"), QStringLiteral("53"),
                  QStringLiteral("Fichier introuvable : ") + modelPath, QStringLiteral("DBConnection"));
      // A missing model is reported through CatchErrors, and no file is created.
      return 0;
    }
    // A copy of an installed model keeps its read-only mode: the new file is the user's.
    if (!CopyFileAtomically(modelPath, path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
      // Shown when the copy or the permission change fails. The permissions give the owner read
      // and write, and group and others read only.
      MsgBox(QStringLiteral("Impossible de trouver la base de données (cdb).\r\n"
                            "Assurez-vous que le fichier norvane.cdb se trouve dans le même répertoire que le "
                            "fichier exe de l'application.\r\n"
                            "Si ce n'est pas le cas, merci de contacter le support : ") +
                 SupportAddress(),
             mb::Exclamation);
      return 0;
    }
  }
  if (!DBOpen(path)) return 0;
  // These poster passes run only after a successful open, on the database just opened.
  AdoptFormerPosterNames(*AppDatabase(), dataFolder);
  RestorePostersAside(*AppDatabase(), dataFolder);
  // -1 is success in this file's convention, 0 failure.
  return -1;
}

std::int16_t DBConnection() {
  return ConnectDatabase(DataFolder(), RessourcesFolder() + QStringLiteral("cdb_vide.cdb"));
}

std::int16_t DBUnConnect() { return DBClose(); }

BackupFault setBackupFault(BackupFault fault) {
  // Swapping returns the hook that was in place; passing an empty function removes the hook.
  std::swap(run().backupFault, fault);
  return fault;
}

std::int16_t BackupAndCompact() {
  // The connection is closed first so the copy and rename below work on a file the program no
  // longer holds.
  DBUnConnect();
  const QString folder = DataFolder();
  const QString db = folder + QLatin1Char('/') + kDbName;
  const QString save = folder + QStringLiteral("/save_") + kDbName;
  const QString tmp = folder + QStringLiteral("/tmp_") + kDbName;
  // Removes a leftover temporary file so the vacuum writes into an empty path.
  QFile::remove(tmp);  // left by an earlier shut-down that failed

  bool compacted = false;
  // Runs once; every break jumps to the reconnection, so each failure path still reopens the
  // database.
  do {
    // Opening first also rolls back a transaction a crash left half done, so the copy
    // below is of a consistent database.
    auto source = fails(BackupStep::Open) ? nullptr : Database::open(db);
    if (!source) break;
    // Counted on the source before compaction, for the check of the compacted copy.
    const auto counts = tableCounts(*source);
    // The callback answers false when the test hook fails the Copy step.
    if (!CopyFileAtomically(db, save, [] { return !fails(BackupStep::Copy); })) break;
    if (fails(BackupStep::Compact) || !source->vacuumInto(tmp)) break;
    // Closes the source before the temporary file is checked and renamed over it.
    source.reset();
    if (fails(BackupStep::Check) || !SyncToDisk(tmp) || !compactedCopyIsSound(tmp, counts)) break;
    // rename() replaces norvane.cdb in one step: there is never a moment without it.
    if (fails(BackupStep::Replace) || std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(db).constData()) != 0)
      break;
    // Flushes the folder so the rename itself reaches the disk.
    SyncToDisk(folder);
    compacted = true;
  } while (false);

  // Reconnects whether or not compaction succeeded; this call's result does not change the return
  // value.
  DBConnection();
  return compacted ? -1 : 0;
}

MigrationRunner setMigrationRunner(MigrationRunner runner) {
  std::swap(run().migration, runner);
  return runner;
}

MainWindowFactory setMainWindowFactory(MainWindowFactory factory) {
  std::swap(run().mainWindow, factory);
  return factory;
}

QWidget *CreateMainWindow() {
  // Null when no factory has been set.
  return run().mainWindow ? run().mainWindow() : nullptr;
}

// Destroying the QLockFile unlocks it.
void ReleaseInstanceLock() { run().lock.reset(); }

bool Main() {
  // Concatenated below with no separator, as PrepareDataFolder expects.
  const QString documents = GetSpecialFolder(CSIDL_PERSONAL);
  if (!PrepareDataFolder(documents)) {
    MsgBox(QStringLiteral("Impossible de créer le dossier de données « %1 ».")
               .arg(QDir::toNativeSeparators(documents + QStringLiteral("Tavrin/Norvane"))),
           mb::Exclamation);
    return false;
  }
  SetDataFolder(documents + QStringLiteral("Tavrin/Norvane"));

  // Two instances on one database would undo each other's work and its shut-down copy.
  auto lock = std::make_unique<QLockFile>(DataFolder() + QStringLiteral("/norvane.lock"));
  // With 0 the lock is not judged stale by age, and tryLock(0) gives up at once instead of
  // waiting.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    // LockFailedError means another process holds the lock; any other error means the lock file
    // could not be written.
    if (lock->error() == QLockFile::LockFailedError)
      MsgBox(kAlreadyRunning, mb::Exclamation);
    else
      MsgBox(QStringLiteral("Impossible d'écrire dans le dossier de données « %1 ».")
                 .arg(QDir::toNativeSeparators(DataFolder())),
             mb::Exclamation);
    return false;
  }
  // The lock is held from here until ReleaseInstanceLock or the end of the process.
  run().lock = std::move(lock);

  // With no runner set, a wanted migration is skipped and start-up goes on.
  if (MigrationWanted(ProgramFolder(), DataFolder()) && run().migration && !run().migration()) {
    ReleaseInstanceLock();
    return false;
  }

  // A failed connection gets this message as well as the one DBConnection itself gives.
  if (DBConnection() == 0) {
    MsgBox(kCannotOpenDatabase, mb::Exclamation);
    ReleaseInstanceLock();
    return false;
  }

  (new SplashScreen)->show();
  // The splash deletes itself when it closes and hands over to the main window; true keeps the
  // program running.
  return true;
}

}  // namespace tn
