/*
 * Locates the program's resource folder, a private temporary folder and the two settings files.
 * Each path comes from Qt's standard locations or the executable's folder and is worked out anew
 * on every call.
 */
#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tn {

QString ProgramFolder() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  // A build keeps "Ressources" beside the executable, so that folder is checked first.
  if (QFileInfo(exeDir + QStringLiteral("/Ressources")).isDir()) return exeDir;
  const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/tavrin-norvane"));
  if (QFileInfo(installed + QStringLiteral("/Ressources")).isDir()) return installed;
  // When neither is found, the executable's folder is returned, and its "Ressources" is then
  // missing.
  return exeDir;
}

QString RessourcesFolder() { return ProgramFolder() + QStringLiteral("/Ressources/"); }

QString TempFolder() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                      QStringLiteral("/Tavrin/Norvane/temp");
  if (!QDir().mkpath(dir)) return {};
  const auto privateOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  // An existing folder with looser permissions is narrowed to owner-only. When its mode cannot be
  // set, the result is "" rather than a shared folder.
  if (QFile::permissions(dir) != privateOnly && !QFile::setPermissions(dir, privateOnly)) return {};
  return dir + QLatin1Char('/');
}

QString SettingsFilePath() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Tavrin/Norvane.conf"); }

QString OldSettingsFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Morvek/Morvek Norvane.conf");
}

}  // namespace tn
