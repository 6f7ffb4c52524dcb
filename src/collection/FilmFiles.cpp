#include "collection/FilmFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Startup.h"
#include "platform/Database.h"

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

bool DeleteFilm(Database &db, const QString &idmc) {
  // The poster steps aside first, so that a film whose rows cannot go keeps it.
  const QString poster = PosterFile(idmc);
  const QString aside = poster + QStringLiteral(".suppression");
  const bool hadPoster = !poster.isEmpty() && QFileInfo::exists(poster);
  if (hadPoster) {
    QFile::remove(aside);
    if (!QFile::rename(poster, aside)) return false;
  }
  bool ok = false;
  {
    Transaction tx(db);
    ok = tx.active();
    for (const char *table : {"IMPORTS", "FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"}) {
      if (!ok) break;
      ok = db.execute(QStringLiteral("DELETE FROM %1 WHERE IDMC = ?").arg(QLatin1String(table)), {idmc}) >= 0;
    }
    ok = ok && tx.commit();
  }
  if (hadPoster) {
    if (ok) QFile::remove(aside);
    else QFile::rename(aside, poster);
  }
  return ok;
}

}  // namespace tn
