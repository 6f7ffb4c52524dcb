#pragma once
// Start-up and shut-down: the data folder, the database connection, the splash hand-over
// and the backup and compaction run when the main window closes.

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace tn {

// 1.4.1
constexpr int kVersionMajor = 1, kVersionMinor = 4, kVersionRevision = 1;
QString VersionString();

// "<documents>/Tavrin/Norvane", set once by Main; holds norvane.cdb, save_norvane.cdb,
// Images and Templates. Tests and tools set it directly.
QString DataFolder();
void SetDataFolder(const QString &folder);

// Creates the data folder tree under the documents folder (ending in "/") the way a first
// start needs it: "Tavrin", "Tavrin/Norvane" and its "Images" and "Templates" when
// "Tavrin" is missing; "Tavrin/Norvane" and its two when only that is missing; an existing
// "Tavrin/Norvane" is left as it is. False when a folder could not be made.
bool PrepareDataFolder(const QString &documents);

// Whether the former installation should be migrated: its folder (FormerFolder: the
// setting "FormerFolder", or the program folder's path with "Morvek/Morvek Norvane" in place
// of "Tavrin/Norvane", any case) holds norvane.cdb (any case), it is not the data folder, and
// the data folder holds no "done.txt".
bool MigrationWanted(const QString &programFolder, const QString &dataFolder);

// Opens DataFolder()/norvane.cdb as AppDatabase, first copying the empty model there
// when it is missing. -1 when open, 0 on failure (after the message or report the failure
// calls for).
std::int16_t DBConnection();
// The same for a given data folder and model (DBConnection uses the program's).
std::int16_t ConnectDatabase(const QString &dataFolder, const QString &modelPath);
// Closes AppDatabase. -1.
std::int16_t DBUnConnect();

// Run when the main window closes: keeps a copy of the database as save_norvane.cdb,
// compacts it through tmp_norvane.cdb and opens it again. Every file is replaced by a
// rename once its replacement is complete and checked, so a failure at any step leaves
// norvane.cdb (and the previous backup) as they were. -1 when compacted, 0 otherwise; the
// database is open again either way when it can be.
std::int16_t BackupAndCompact();

// The steps of BackupAndCompact, for tests that make one of them fail.
enum class BackupStep { Open, Copy, Compact, Check, Replace };
using BackupFault = std::function<bool(BackupStep)>;
BackupFault setBackupFault(BackupFault fault);

// The entry procedure: data folder, single-instance lock, migration, database, splash.
// False when the program must end now (the reason has been shown).
bool Main();
// Lets another instance start (tests; the process end does it otherwise).
void ReleaseInstanceLock();

// Shows the modal migration window; false when the program must end now (the window has
// said why, or the user chose to quit). Unset, no migration is offered.
using MigrationRunner = std::function<bool()>;
MigrationRunner setMigrationRunner(MigrationRunner runner);

// Makes the main window the splash hands over to (none until the program sets a factory).
// Returns the previous factory.
using MainWindowFactory = std::function<QWidget *()>;
MainWindowFactory setMainWindowFactory(MainWindowFactory factory);
QWidget *CreateMainWindow();

// Messages of the start-up.
inline const QString kCannotOpenDatabase = QStringLiteral("Impossible d'ouvrir la base de données.");
inline const QString kAlreadyRunning =
    QStringLiteral("Tavrin Norvane est déjà ouvert. Une seule fenêtre du programme peut fonctionner à la fois.");

}  // namespace tn
