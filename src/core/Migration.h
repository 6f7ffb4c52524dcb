#pragma once
// Carrying a former installation over: its film database and posters into the data folder,
// its settings into ours. The former installation kept its database and its "images" folder
// in its program folder, and its settings in a file of its own beside ours.

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

namespace tn {

// The setting that names the former installation's folder outright, for an installation
// whose path does not follow the program's own (one under /usr, for instance).
inline const QString kFormerFolderSetting = QStringLiteral("FormerFolder");
// Written in the data folder once the migration has finished; while it exists the
// migration is not offered again.
inline const QString kMigrationMarker = QStringLiteral("done.txt");
// The copy of the current database taken before the former one replaces it.
inline const QString kPreMigrationBackup = QStringLiteral("norvane_avant_migration");

// The former installation's folder: the setting when it is set, otherwise the program
// folder with every "Tavrin/Norvane" replaced by "Morvek/Morvek Norvane" (any case). Empty
// when the program folder holds no such part.
QString FormerFolder(const QString &programFolder);

// The path of the entry `name` of `folder` matched without regard to case (the exact name
// first), among the entries `filters` lists; empty when there is none.
QString FindEntryNoCase(const QString &folder, const QString &name, QDir::Filters filters);

// The settings carried over, in the order they are copied.
const QStringList &MigratedSettings();

// The steps of the transfer. Each returns the description of what failed, or "" when it
// went through; the first failure stops the transfer.

// Copies the former "norvane.cdb" (any case) over the data folder's, once it is known to be
// a film database; a current database that differs is first copied to
// "norvane_avant_migration.cdb" (numbered when that name is taken). Nothing to do when the
// former folder holds no database.
QString CopyFormerDatabase(const QString &formerFolder, const QString &dataFolder);

// Copies the plain files of the former "images" folder (any case; no hidden file, no link)
// into the data folder's "Images", replacing files of the same name. `progress` is told
// before each file. Nothing to do when there is no former poster folder.
using CopyProgress = std::function<void(int done, int total)>;
QString CopyFormerPosters(const QString &formerFolder, const QString &dataFolder, const CopyProgress &progress = {});

// Writes every setting of MigratedSettings() with its former value, or "" when the former
// installation has none.
QString CopyFormerSettings();

// Writes the marker: "OK " and the date and time, ended by CR LF.
QString WriteMigrationMarker(const QString &dataFolder);

}  // namespace tn
