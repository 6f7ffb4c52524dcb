/*
 * Maps film keys (IDMC) to poster file names in the data folder's Images and back, escaping
 * characters that cannot sit in a file name. KeyForFileName and KeyFromFileName are inverse on the
 * names the first produces, and PosterFile and PosterKey add the "__" prefix and ".jpg" suffix.
 * Two repair routines consult the IMPORTS table. One finishes or undoes deletions that left
 * posters with the aside suffix. The other renames posters saved under the older names, which
 * replaced those characters with "_".
 */
#include "core/PosterPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Startup.h"
#include "platform/Database.h"

namespace tn {
namespace {

// Path separators, C0 control characters and DEL are the characters that force the escaped form.
bool mustEscape(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F;
}

const QString kPosterPrefix = QStringLiteral("__");
const QString kPosterSuffix = QStringLiteral(".jpg");

}  // namespace

QString KeyForFileName(const QString &idmc) {
  // For example, "a/b" becomes ".a%2Fb" and ".x" becomes "..x". "50%" stays "50%", because a plain
  // key keeps its "%".
  bool plain = !idmc.startsWith(QLatin1Char('.'));
  for (QChar c : idmc) plain = plain && !mustEscape(c);
  if (plain) return idmc;
  QString name = QStringLiteral(".");
  for (QChar c : idmc) {
    // Every escaped character is below 0x80, so two hex digits always suffice.
    if (mustEscape(c) || c == QLatin1Char('%'))
      name += QLatin1Char('%') + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      name += c;
  }
  return name;
}

std::optional<QString> KeyFromFileName(const QString &name) {
  if (!name.startsWith(QLatin1Char('.'))) {
    for (QChar c : name)
      if (mustEscape(c)) return std::nullopt;
    return name;
  }
  QString key;
  // The walk starts after the leading "."; each "%" must be followed by two hex digits.
  for (qsizetype i = 1; i < name.size(); ++i) {
    if (name[i] != QLatin1Char('%')) {
      if (mustEscape(name[i])) return std::nullopt;
      key += name[i];
      continue;
    }
    // Lower-case hex decodes here but then fails the round-trip check below: ".%2f" yields "/",
    // whose name is ".%2F".
    bool ok = false;
    const uint code = name.mid(i + 1, 2).toUInt(&ok, 16);
    // A truncated escape such as ".%4" fails here, since i+2 reaches the end of the name.
    if (!ok || i + 2 >= name.size()) return std::nullopt;
    key += QChar(char16_t(code));
    i += 2;
  }
  // Only the form KeyForFileName makes: another spelling of the same key is another file.
  if (KeyForFileName(key) != name) return std::nullopt;
  return key;
}

QString PosterFile(const QString &idmc) {
  const QString images = QDir(DataFolder()).filePath(QStringLiteral("Images"));
  const QString path = QDir(images).filePath(kPosterPrefix + KeyForFileName(idmc) + kPosterSuffix);
  // The mapping above keeps the name in its folder; check it all the same.
  if (QFileInfo(path).absolutePath() != QFileInfo(images).absoluteFilePath()) return {};
  return path;
}

QString PosterAside(const QString &idmc) {
  const QString poster = PosterFile(idmc);
  // When the poster path is refused, callers get no aside path either.
  return poster.isEmpty() ? QString() : poster + kPosterAsideSuffix;
}

void RestorePostersAside(Database &db, const QString &dataFolder) {
  const QDir images(QDir(dataFolder).filePath(QStringLiteral("Images")));
  // The pattern keeps only files ending in ".jpg.suppression"; QDir::Hidden also lists dot-named
  // ones.
  const QStringList aside = images.entryList({QLatin1Char('*') + kPosterSuffix + kPosterAsideSuffix}, QDir::Files | QDir::Hidden);
  for (const QString &name : aside) {
    const QString posterName = name.chopped(kPosterAsideSuffix.size());
    const std::optional<QString> key = PosterKey(posterName);
    if (!key) continue;
    std::optional<QVariant> found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM IMPORTS WHERE IDMC = ?"), {*key});
    if (!found) continue;  // unknown for now: next time
    const QString from = images.filePath(name), to = images.filePath(posterName);
    // The poster is restored only when the film exists and nothing has taken the poster's place.
    // Otherwise the aside copy is deleted, so a poster made since then wins.
    if (found->toLongLong() > 0 && !QFileInfo::exists(to))
      QFile::rename(from, to);
    else
      QFile::remove(from);
  }
}

void AdoptFormerPosterNames(Database &db, const QString &dataFolder) {
  // Only keys whose name changed: those holding a character the former names replaced by "_".
  const QString controls = QStringLiteral("char(1)||'-'||char(31)||char(127)");
  const auto keys = db.query(QStringLiteral("SELECT IDMC FROM IMPORTS WHERE IDMC GLOB '*[/\\]*' OR substr(IDMC,1,1)='.' "
                                            "OR IDMC GLOB ('*['||%1||']*')")
                                 .arg(controls));
  if (!keys) return;
  const QDir images(QDir(dataFolder).filePath(QStringLiteral("Images")));
  for (const auto &row : keys->rows) {
    const QString key = row.at(0).toString();
    QString former = key;
    // Rebuilds the name the former scheme gave, with each escaped character and a leading "." as
    // "_". For example, key "a/b" moves from "__a_b.jpg" to "__.a%2Fb.jpg".
    for (QChar &c : former)
      if (mustEscape(c)) c = QLatin1Char('_');
    if (former.startsWith(QLatin1Char('.'))) former[0] = QLatin1Char('_');
    const QString from = images.filePath(kPosterPrefix + former + kPosterSuffix);
    const QString to = images.filePath(kPosterPrefix + KeyForFileName(key) + kPosterSuffix);
    // A film whose own key is the former name keeps that file: the name was its own.
    const std::optional<QVariant> owner = db.scalar(QStringLiteral("SELECT COUNT(*) FROM IMPORTS WHERE IDMC = ?"), {former});
    // The rename is skipped when the query failed, a film owns the former name, the new name
    // already exists, or there is no old file.
    if (!owner || owner->toLongLong() > 0 || QFileInfo::exists(to) || !QFileInfo::exists(from)) continue;
    QFile::rename(from, to);
  }
}

std::optional<QString> PosterKey(const QString &fileName) {
  // For example, "__.a%2Fb.jpg" gives "a/b"; a name lacking either affix gives none.
  if (!fileName.startsWith(kPosterPrefix) || !fileName.endsWith(kPosterSuffix)) return std::nullopt;
  return KeyFromFileName(fileName.mid(kPosterPrefix.size(), fileName.size() - kPosterPrefix.size() - kPosterSuffix.size()));
}

}  // namespace tn
