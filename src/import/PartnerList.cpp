/*
 * Builds the partner site's addresses, turns lines of its film list into film names, refills the
 * MOVIES table from a downloaded list, searches that table, and reads a ".film" record and writes
 * it into the collection. Text from the partner is decoded from Windows-1252 and cut into lines by
 * splitLines before any parsing. RefillMovies and ImportFilmRecord each work inside one
 * Transaction and return before commit on any failure. ImportFilmRecord expects the eleven lines
 * ReadFilmFile returns, and it commits from inside the poster copy so that the poster goes into
 * place only after the film is kept.
 */
#include "import/PartnerList.h"

#include <QFile>
#include <QImageReader>
#include <QLocale>

#include "core/FilmDatabase.h"
#include "core/MakerSite.h"
#include "core/PosterPath.h"
#include "core/SafeFiles.h"
#include "platform/Database.h"
#include "platform/Win1252.h"

namespace tn {
namespace {

// The names of the list and the records come from outside: a size beyond these is no list.
constexpr qint64 kMaxFilmFileBytes = 4 * 1024 * 1024;

// Lines end with CR LF, CR or LF; a terminator at the very end starts no new line.
QStringList splitLines(const QString &text) {
  // Empty lines are kept. Example: "a\r\n\r\nb" gives "a", "", "b", and "a\n" gives only "a".
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines << text.mid(start, i - start);
    // Stepping over the LF after a CR makes CR LF one terminator, where it would otherwise yield
    // an extra empty line.
    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

// The C locale reads "1.5" and the French locale reads "1,5", so a number written either way
// counts as a number.
bool readsAsNumber(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  QLocale::c().toDouble(t, &ok);
  if (!ok) QLocale(QLocale::French).toDouble(t, &ok);
  return ok;
}

// Case and accents ignored, for the search.
QString matchKey(const QString &text) {
  // Pure ASCII only needs upper-casing. Otherwise NFD splits "é" into "e" plus a combining accent,
  // the non-spacing mark is dropped, and "Été" and "ete" both give "ETE".
  bool ascii = true;
  for (const QChar c : text)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return text.toUpper();
  QString plain;
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) plain += c;
  return plain.toUpper();
}

// The format is taken from the bytes rather than the extension, and the answer is true only when a
// whole image actually decodes.
bool decodesAsPicture(const QString &path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return !reader.read().isNull();
}

}  // namespace

// A function-local static, so every transfer shares one options object, created on first use and
// changed through the returned reference.
HttpOptions &PartnerTransferOptions() {
  static HttpOptions options;
  return options;
}

QString PartnerListUrl() {
  return ServerSettingUrl(kPartnerListServerSetting, kPartnerListServerDefault, QStringLiteral("/DATA/movies.zip"));
}

QString PartnerListRecordUrl(const QString &name) {
  return ServerSettingUrl(kPartnerListServerSetting, kPartnerListServerDefault,
                   QStringLiteral("/getzip.html/") + EncodeRecordName(name) + QStringLiteral(".zip"));
}

// The special cases are checked first, so "%" and " " never reach the generic branch. Example:
// "Rock & Roll" gives "Rock%20%26%20Roll". MovieNameFromLine turns "%26", "%25", "%2b" and "%b"
// back.
QString EncodeRecordName(const QString &name) {
  QString out;
  out.reserve(name.size() * 2);
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    switch (u) {
      case u'%': out += QLatin1String("%25"); continue;
      case u' ': out += QLatin1String("%20"); continue;
      case u'&': out += QLatin1String("%26"); continue;
      case u'+': out += QLatin1String("%2b"); continue;
      case u'\u00B0': out += QLatin1String("%b"); continue;
      default: break;
    }
    // Printable ASCII stays as it is, except space, "?" and "#".
    if (u > 0x20 && u < 0x7F && u != u'?' && u != u'#') {
      out += c;
      continue;
    }
    // ASCII is its own byte, and anything else takes its Windows-1252 bytes. Each byte is written
    // as "%" and two upper-case hex digits, so "?" gives "%3F" and a tab gives "%09".
    const QByteArray bytes = u < 0x80 ? QByteArray(1, static_cast<char>(u)) : encodeWin1252(QString(c));
    for (const char b : bytes)
      out += QLatin1Char('%') + QStringLiteral("%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

// "Grand Bleu (Le)": open is 11, the article "Le)" becomes "Le ", and the name is "Le " + "Grand
// Bleu". For "Aventure (L')" the article contains a quote, so the trimmed "L'" is used and the
// result is "L'Aventure". "Film (1999)" stays as it is because the article reads as a number, and
// so does "Film (Le Retour)" because the article contains a space. A line that starts with "("
// gives open 0 and is left alone.
QString MovieNameFromLine(const QString &line) {
  QString name = line;
  if (line.endsWith(QLatin1Char(')'))) {
    const qsizetype open = line.lastIndexOf(QLatin1Char('('));
    if (open > 0) {
      QString article = line.mid(open + 1);
      // Turning ")" into a space keeps the space that separates the article from the title when
      // the two are joined.
      article.replace(QLatin1Char(')'), QLatin1Char(' '));
      const QString trimmed = article.trimmed();
      if (!trimmed.isEmpty() && !trimmed.contains(QLatin1Char(' ')) && !readsAsNumber(article)) {
        if (article.contains(QLatin1Char('\''))) article = trimmed;
        name = article + line.left(open).trimmed();
      }
    }
  }
  name.replace(QLatin1String("%26"), QLatin1String("&"));
  name.replace(QLatin1String("%25"), QLatin1String("%"));
  name.replace(QLatin1String("%2b"), QLatin1String("+"));
  name.replace(QLatin1String("%b"), QStringLiteral("\u00B0"));
  return name;
}

// The key keeps the name's length. For example, "Alien: Le retour" gives "Alien_ Le retour", and
// different names can end up with the same key.
QString PartnerFilmKey(const QString &name) {
  QString key = name;
  for (QChar &c : key)
    if (QStringView(u":\\/*?<>|").contains(c)) c = QLatin1Char('_');
  return key;
}

// The ISO form is tried first, then dd/MM/yyyy, with surrounding spaces ignored. An empty text
// fails both and gives nullopt.
std::optional<QDate> ParseLastDownload(const QString &text) {
  const QString t = text.trimmed();
  QDate day = QDate::fromString(t, Qt::ISODate);
  if (!day.isValid()) day = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!day.isValid()) return std::nullopt;
  return day;
}

RefillResult RefillMovies(Database &db, const QByteArray &listText,
                          const std::function<bool(std::int64_t lines)> &progress) {
  RefillResult result;
  const QStringList lines = splitLines(decodeWin1252(listText));
  // An empty text has not even a header. A header alone passes and leaves MOVIES empty once
  // committed.
  if (lines.isEmpty()) {
    result.error = QStringLiteral("la liste est vide");
    return result;
  }
  Transaction tx(db);
  // The reason gets the database's last error appended, and ok stays false.
  auto failed = [&](const QString &why) {
    result.error = why + QStringLiteral(" : ") + db.lastError();
    return result;
  };
  if (!tx.active()) return failed(QStringLiteral("transaction impossible"));
  if (db.execute(QStringLiteral("DELETE FROM MOVIES")) < 0) return failed(QStringLiteral("suppression refusée"));
  {
    // The inner scope ends the prepared statement before the final progress call and the commit.
    std::optional<Statement> insert = db.prepare(QStringLiteral("INSERT INTO MOVIES VALUES(?)"));
    if (!insert) return failed(QStringLiteral("insertion impossible"));
    // One single-value list is reused for every row: it is bound, stepped, checked and reset for
    // each name.
    SqlValues value{QVariant()};
    for (qsizetype i = 1; i < lines.size(); ++i) {
      ++result.lines;
      const QString name = MovieNameFromLine(lines[i]);
      if (!name.isEmpty()) {
        value[0] = name;
        insert->bind(value);
        insert->next();
        if (!insert->ok()) return failed(QStringLiteral("insertion refusée"));
        insert->reset();
      }
      if (progress && result.lines % 1000 == 0 && !progress(result.lines)) {
        result.cancelled = true;
        return result;
      }
    }
  }
  if (progress && !progress(result.lines)) {
    result.cancelled = true;
    return result;
  }
  if (!tx.commit()) return failed(QStringLiteral("enregistrement impossible"));
  result.ok = true;
  return result;
}

// Every name is read in IDMC order and filtered here, so "%" and "_" are plain characters and
// never SQL wildcards. Both sides go through matchKey: "ete" finds "L'Été meurtrier" when exact is
// false, but only a name whose key is exactly "ETE" when exact is true. nullopt means only that
// the query failed.
std::optional<QStringList> SearchMovies(const QString &text, bool exact) {
  const auto rows = QueryRows(QStringLiteral("SELECT IDMC FROM MOVIES ORDER BY IDMC"));
  if (!rows) return std::nullopt;
  QStringList names;
  names.reserve(static_cast<qsizetype>(rows->size()));
  const QString key = matchKey(text);
  for (const auto &row : rows->rows) {
    const QString name = Nz(row[0]);
    if (key.isEmpty()) {
      names << name;
      continue;
    }
    const QString candidate = matchKey(name);
    if (exact ? candidate == key : candidate.contains(key)) names << name;
  }
  return names;
}

// error must not be null, because it is written without a check. Files larger than
// kMaxFilmFileBytes are refused. Empty lines count toward the eleven, because splitLines keeps
// them, and lines beyond the eleventh are dropped.
std::optional<QStringList> ReadFilmFile(const QString &path, QString *error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("La fiche du film est illisible.");
    return std::nullopt;
  }
  if (f.size() > kMaxFilmFileBytes) {
    *error = QStringLiteral("La fiche du film est trop volumineuse.");
    return std::nullopt;
  }
  QStringList lines = splitLines(decodeWin1252(f.readAll()));
  if (lines.size() < 11) {
    *error = QStringLiteral("La fiche du film ne compte que %1 ligne(s) sur les 11 attendues.").arg(lines.size());
    return std::nullopt;
  }
  return lines.mid(0, 11);
}

bool ImportFilmRecord(const QString &key, const QStringList &lines, bool update, const QString &posterFile,
                      QString *error) {
  Database *db = AppDatabase();
  if (!db || lines.size() < 11) {
    *error = QStringLiteral("La base de données n'est pas ouverte.");
    return false;
  }
  const FilmRecord film{key, lines[0], lines[2], lines[4], lines[5], lines[7], lines[9], lines[10]};
  Transaction tx(*db);
  auto refused = [&] {
    *error = QStringLiteral("La base de données a refusé la fiche (%1).").arg(db->lastError());
    return false;
  };
  if (!tx.active()) return refused();
  std::int64_t changed = 0;
  // An UPDATE that touches no row (the key is not in IMPORTS yet) returns 0 and falls through to
  // InsertFilm, so update also creates a missing film.
  if (update) {
    changed = ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET TITRE=?, ANNEE=?, GENRE=?, DUREE=?, RESUME=?, "
                                        "TITREORIGINAL=?, MOTSCLES=? WHERE IDMC=?"),
                         {film.titre, film.annee, film.genre, film.duree, film.resume, film.titreOriginal,
                          film.motsCles, key});
    if (changed < 0) return refused();
  }
  if (changed == 0 && !InsertFilm(film)) return refused();

  struct People {
    int line;
    QChar separator;
    bool (*add)(const QString &, const QString &);
  };
  // Each entry gives the record line, its separator and the function that adds one name. "A / B"
  // splits into "A " and " B" untrimmed, and "A//B" still passes an empty middle piece. A lambda
  // without captures converts to the plain function pointer.
  static const People people[] = {
      {1, QLatin1Char('/'), &AddRealisator},
      {3, QLatin1Char('/'), &AddCountry},
      {6, QLatin1Char(';'), [](const QString &k, const QString &n) { return AddActor(k, n); }},
  };
  for (const People &p : people) {
    const QString &list = lines[p.line];
    if (list.isEmpty()) continue;
    for (const QString &name : list.split(p.separator))
      if (!p.add(key, name)) return refused();
  }

  // With no poster file given, no poster path for the key, or a file that does not decode, the
  // film is committed alone and the result is true.
  const QString poster = PosterFile(key);
  if (posterFile.isEmpty() || poster.isEmpty() || !decodesAsPicture(posterFile)) {
    if (!tx.commit()) return refused();
    return true;
  }
  // The poster is written whole beside its place first; the film is kept only then, and the
  // poster goes into place only once the film is kept.
  bool commitTried = false, committed = false;
  // The commit runs as the copy's callback, and the flags record whether it ran and whether it
  // succeeded. If commitTried is false, the copy failed before committing and the film is not
  // kept. If committed is false, the database refused. If copied is false after a commit, the film
  // is kept without its poster.
  const bool copied = CopyFileAtomically(posterFile, poster, [&] {
    commitTried = true;
    return committed = tx.commit();
  });
  if (!commitTried) {
    *error = QStringLiteral("L'affiche n'a pas pu être enregistrée.");
    return false;
  }
  if (!committed) return refused();
  if (!copied) {
    *error = QStringLiteral("La fiche est importée, mais son affiche n'a pas pu être enregistrée.");
    return false;
  }
  return true;
}

}  // namespace tn
