#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tn {
namespace {

// QSettings reads "/" and "\" as group separators; settings names are flat.
QString key(const QString &name) {
  QString k = name.toLower();
  k.replace(QLatin1Char('/'), QLatin1Char('_'));
  k.replace(QLatin1Char('\\'), QLatin1Char('_'));
  return k;
}

}  // namespace

QString SettingsStore::value(const QString &name) const {
  if (name.isEmpty() || !QFileInfo(path_).isFile()) return {};
  QSettings s(path_, QSettings::IniFormat);
  QVariant v = s.value(key(name));
  // A file written by another program may keep the names' own case.
  if (!v.isValid()) {
    for (const QString &k : s.childKeys())
      if (k.compare(key(name), Qt::CaseInsensitive) == 0) {
        v = s.value(k);
        break;
      }
  }
  if (v.typeId() != QMetaType::QString) return {};
  return v.toString();
}

bool SettingsStore::setValue(const QString &name, const QString &text) const {
  if (name.isEmpty()) return false;
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath())) return false;
  if (info.exists() && !info.isFile()) return false;
  QSettings s(path_, QSettings::IniFormat);
  s.setValue(key(name), text);
  s.sync();
  return s.status() == QSettings::NoError;
}

}  // namespace tn
