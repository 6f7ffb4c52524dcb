/*
 * Turns version facts into a French name from a fixed table, and names the running system from
 * what QSysInfo reports.
 */
#include "core/SysVer.h"

#include <QSysInfo>

namespace tn {

QString windowsVersionName(const VersionFacts &v) {
  QString name;
  // Each match replaces the name, so a later matching row wins; with no match the name stays
  // empty.
  auto set = [&name](const char *text) { name = QString::fromUtf8(text); };
  const auto product = v.productType;
  if (v.platform == 1 && v.major == 4) {
    if (v.minor == 0 && v.build == 950) set("Windows 95");
    if (v.minor == 0 && v.build == 1111) set("Windows 95 OSR-2");
    if (v.minor == 10 && v.build >= 2222) set("Windows 98");
    if (v.minor == 90 && v.build >= 3000) set("Windows Millenium");
  }
  if (v.platform == 2) {
    // Rows that need the product type are skipped when it is unknown.
    if (v.major == 4 && v.minor == 0 && v.build >= 1381 && product) {
      if (*product == 1) set("Windows NT 4 Workstation");
      if (*product == 2 || *product == 3) set("Windows NT 4 Server");
    }
    if (v.major == 5 && v.minor == 0 && v.build >= 2195 && product) {
      if (*product == 1) set("Windows 2000 Professionnel");
      if (*product == 3) set("Windows 2000 Serveur");
    }
    if (v.major == 5 && v.minor == 1 && v.build >= 2600 && v.suiteMask) {
      set((*v.suiteMask & 0x0200u) ? "Windows XP édition familial" : "Windows XP Professionnel");
    }
    if (v.major == 5 && v.minor == 2 && v.build == 3790) set("Windows 2003 (.net) Serveur");
  }
  return name;
}

QString GetWindowsVersionName() {
  // No row of the table can describe this system: give its own name so a report is useful.
  const QString pretty = QSysInfo::prettyProductName();
  // QSysInfo's "unknown" counts as no answer.
  if (!pretty.isEmpty() && pretty != QLatin1String("unknown")) return pretty;
  const QString kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
  // With an empty kernel type, nothing could be learnt about the system.
  if (!QSysInfo::kernelType().isEmpty()) return kernel;
  return QStringLiteral("Non déterminé");
}

}  // namespace tn
