#include "core/PosterPath.h"

#include <QDir>
#include <QFileInfo>

#include "core/Startup.h"

namespace tn {

QString KeyForFileName(const QString &idmc) {
  QString key = idmc;
  for (QChar &c : key)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
      c = QLatin1Char('_');
  if (key.startsWith(QLatin1Char('.'))) key[0] = QLatin1Char('_');
  return key;
}

QString PosterFile(const QString &idmc) {
  const QString images = QDir(DataFolder()).filePath(QStringLiteral("Images"));
  const QString path = QDir(images).filePath(QStringLiteral("__") + KeyForFileName(idmc) + QStringLiteral(".jpg"));
  // The mapping above keeps the name in its folder; check it all the same.
  if (QFileInfo(path).absolutePath() != QFileInfo(images).absoluteFilePath()) return {};
  return path;
}

}  // namespace tn
