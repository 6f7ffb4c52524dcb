/*
 * Carries a former installation's data into this one in separate steps; each step returns a French
 * description of what failed, or "" on success. FormerFolder locates the old folder and
 * FindEntryNoCase matches its entries without regard to case. CopyFormerDatabase checks the former
 * norvane.cdb and replaces the current one, after backing up a current one that differs.
 * CopyFormerPosters then copies image files, CopyFormerSettings copies the listed settings, and
 * WriteMigrationMarker records completion. Every file copy goes through CopyFileAtomically, so
 * each target holds either its old content or the whole new one.
 */
#include "core/Migration.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include "core/FilmDatabase.h"
#include "core/Paths.h"
#include "core/Registry.h"
#include "core/SafeFiles.h"

namespace tn {
namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Sizes are compared first, then the bytes in 1 MiB chunks. A file that cannot be opened counts as
// different, so the current database is then backed up.
bool sameContent(const QString &a, const QString &b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  while (!fa.atEnd())
    if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
  return true;
}

// Why the file cannot serve as the film database, or "" when it can.
QString notAFilmDatabase(const QString &path) {
  // Checks run cheapest first: the file must be readable and start with the 16-byte SQLite header,
  // including its trailing NUL. Only then is it opened read-only and checked for the film schema.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QStringLiteral("impossible de lire « %1 » : %2").arg(native(path), f.errorString());
  // A former version kept its films in a file of another format under the same name.
  if (f.read(16) != QByteArray("SQLite format 3\0", 16))
    return QStringLiteral("« %1 » n'est pas une base de données SQLite : c'est sans doute le fichier d'une "
                          "version plus ancienne, dans un autre format, que ce programme ne sait pas lire.")
        .arg(native(path));
  f.close();
  QString why;
  auto db = Database::open(path, Database::Mode::ReadOnly, &why);
  if (!db) return QStringLiteral("impossible d'ouvrir « %1 » : %2").arg(native(path), why);
  if (!HasFilmSchema(*db))
    return QStringLiteral("« %1 » est une base de données SQLite, mais elle ne contient pas de collection de films.")
        .arg(native(path));
  return {};
}

QString freeBackupName(const QString &dataFolder) {
  // Tries "norvane_avant_migration.cdb", then "_2", "_3" and so on until a name is free, so
  // earlier backups are kept.
  QString path = dataFolder + QLatin1Char('/') + kPreMigrationBackup + QStringLiteral(".cdb");
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dataFolder + QLatin1Char('/') + kPreMigrationBackup + QStringLiteral("_%1.cdb").arg(n);
  return path;
}

}  // namespace

QString FormerFolder(const QString &programFolder) {
  // An explicit setting wins; cleanPath removes "..", doubled slashes and a trailing slash.
  const QString named = GetParamInRegistry(kFormerFolderSetting).trimmed();
  if (!named.isEmpty()) return QDir::cleanPath(named);
  QString former = programFolder;
  // For example, "/opt/Tavrin/Norvane" becomes "/opt/Morvek/Morvek Norvane". When nothing was
  // replaced, both strings compare equal and the result is empty.
  former.replace(QStringLiteral("Tavrin/Norvane"), QStringLiteral("Morvek/Morvek Norvane"), Qt::CaseInsensitive);
  return former.compare(programFolder, Qt::CaseInsensitive) == 0 ? QString() : former;
}

QString FindEntryNoCase(const QString &folder, const QString &name, QDir::Filters filters) {
  if (folder.isEmpty()) return {};
  const QDir dir(folder);
  const QStringList entries = dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
  // An exact match is preferred when both "Images" and "images" exist. Otherwise the first
  // case-insensitive match in name order is used.
  if (entries.contains(name)) return dir.filePath(name);
  for (const QString &e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  return {};
}

const QStringList &MigratedSettings() {
  // CopyFormerSettings copies these in this order and stops at the first failure, so the ones
  // before a failing name are already written.
  static const QStringList names{
      QStringLiteral("DecX"),        QStringLiteral("DecY"),        QStringLiteral("TipDblClick"),
      QStringLiteral("Infos"),       QStringLiteral("StatText"),    QStringLiteral("DVD175DecX"),
      QStringLiteral("DVD175DecY"),  QStringLiteral("DVD172DecX"),  QStringLiteral("DVD172DecY"),
      QStringLiteral("DVDSlimDecX"), QStringLiteral("DVDSlimDecY"), QStringLiteral("K7274DecX"),
      QStringLiteral("K7274DecY"),   QStringLiteral("K7287DecX"),   QStringLiteral("K7287DecY")};
  return names;
}

QString CopyFormerDatabase(const QString &formerFolder, const QString &dataFolder) {
  // A missing former database is not an error: "" lets the migration go on.
  const QString former = FindEntryNoCase(formerFolder, QStringLiteral("norvane.cdb"), QDir::Files);
  if (former.isEmpty()) return {};
  // A file that is not a film database is reported without touching the current one.
  if (QString why = notAFilmDatabase(former); !why.isEmpty()) return why;

  // The backup is taken only when a current file exists and differs from the former one. A failed
  // backup stops the step before the overwrite.
  const QString current = dataFolder + QStringLiteral("/norvane.cdb");
  QString error;
  // The films typed in since installing are not lost to the former ones.
  if (QFileInfo(current).isFile() && !sameContent(current, former) &&
      !CopyFileAtomically(current, freeBackupName(dataFolder), {}, &error))
    return QStringLiteral("copie de sauvegarde impossible, ") + error;
  // The replacement is atomic, so on failure the current database stays as it was.
  if (!CopyFileAtomically(former, current, {}, &error)) return error;
  return {};
}

QString CopyFormerPosters(const QString &formerFolder, const QString &dataFolder, const CopyProgress &progress) {
  const QString from = FindEntryNoCase(formerFolder, QStringLiteral("images"), QDir::Dirs);
  if (from.isEmpty()) return {};
  // The program reads its posters from "Images", whatever else the data folder holds.
  const QString to = dataFolder + QStringLiteral("/Images");
  // mkpath creates any missing parents as well; when the path exists but is not a folder, mkpath
  // fails.
  if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
    return QStringLiteral("impossible de créer le dossier « %1 ».").arg(native(to));

  // Hidden files are excluded because QDir::Hidden is not requested; links are skipped as well.
  const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
  for (int i = 0; i < files.size(); ++i) {
    // Progress is reported before each copy. With 3 files, progress sees (0,3), (1,3), (2,3), then
    // (3,3) after the loop.
    if (progress) progress(i, static_cast<int>(files.size()));
    QString error;
    // The first failing file stops the loop, and the files already copied stay in place.
    if (!CopyFileAtomically(files[i].filePath(), to + QLatin1Char('/') + files[i].fileName(), {}, &error))
      return error;
  }
  if (progress) progress(static_cast<int>(files.size()), static_cast<int>(files.size()));
  return {};
}

QString CopyFormerSettings() {
  // SetParamInRegistry returns 0 on a refused write. A setting absent from the former file still
  // gets written, as "".
  for (const QString &name : MigratedSettings())
    if (SetParamInRegistry(name, GetParamInRegistryOld(name)) == 0)
      return QStringLiteral("impossible d'enregistrer le réglage « %1 » dans « %2 ».")
          .arg(name, native(SettingsFilePath()));
  return {};
}

QString WriteMigrationMarker(const QString &dataFolder) {
  const QDateTime now = QDateTime::currentDateTime();
  // The date uses the current locale's short format; the time is 24-hour HH:mm:ss.
  const QString line = QStringLiteral("OK ") + QLocale().toString(now.date(), QLocale::ShortFormat) +
                       QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\r\n");
  const QString path = dataFolder + QLatin1Char('/') + kMigrationMarker;
  QSaveFile f(path);
  // CommitSaveFile syncs before renaming, and errorString reports whichever step failed.
  if (!f.open(QIODevice::WriteOnly) || f.write(line.toUtf8()) < 0 || !CommitSaveFile(f))
    return QStringLiteral("impossible d'écrire « %1 » : %2").arg(native(path), f.errorString());
  return {};
}

}  // namespace tn
