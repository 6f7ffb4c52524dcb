/*
 * Builds the addresses of the maker's record service and reads its plain-HTML answers. A record
 * file name from a search answer is checked by IsRecordFileName when the answer is parsed, checked
 * again when it becomes a download address, and then percent-encoded in Windows-1252 form. Search
 * fields are expected already folded by FoldSearchText when RecordSearchQuery adds them.
 */
#include "import/RecordService.h"

#include "core/InternetFunctions.h"
#include "core/MakerSite.h"
#include "platform/Win1252.h"

namespace tn {
// For example, "Été 85" gives "%C9t%E9%2085": each byte outside the unreserved set becomes "%" and
// two upper-case hex digits.
QString PercentEncodeWin1252(const QString &name) {
  QString out;
  for (const char ch : encodeWin1252(name)) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' || b == '.' ||
        b == '_' || b == '~')
      out += QLatin1Char(ch);
    else
      out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

QString RecordServiceUrl(const QString &page) { return MakerServerUrl(kRecordServicePath + page); }

bool IsRecordFileName(const QString &fileName) {
  // "." and ".." would name a directory rather than a file. Control characters and DEL are
  // refused, so a name containing a line break never reaches an address.
  if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")) return false;
  for (const QChar c : fileName)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

QString RecordFileUrl(const QString &fileName) {
  if (!IsRecordFileName(fileName)) return {};
  return RecordServiceUrl(QStringLiteral("uploads/") + PercentEncodeWin1252(fileName));
}

// "crème brûlée" gives "CREME BRULEE". Because the match ignores case, "É" also becomes "E".
// Letters outside the list, such as "ô" or "ë", keep their accent and are only upper-cased.
QString FoldSearchText(const QString &text) {
  static const struct {
    char16_t accented;
    char16_t plain;
  } folds[] = {{u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'à', u'a'},
               {u'ç', u'c'}, {u'ù', u'u'}, {u'â', u'a'}, {u'û', u'u'}};
  QString folded = text;
  for (const auto &f : folds) folded.replace(QChar(f.accented), QChar(f.plain), Qt::CaseInsensitive);
  return folded.toUpper();
}

QString RecordSearchQuery(const RecordSearch &s) {
  // The etat parameter always comes first, so every query starts with "?". The other fields follow
  // in a fixed order, whatever order the user filled them in.
  QString query = s.restricted ? QStringLiteral("?etat=2") : QStringLiteral("?etat=1");
  const struct {
    const char *key;
    const QString &value;
  } fields[] = {{"titre", s.titre}, {"genre", s.genre}, {"acteur", s.acteur},
                {"realisateur", s.realisateur}, {"nationalite", s.pays}};
  for (const auto &f : fields)
    if (!f.value.isEmpty()) query += QLatin1Char('&') + QLatin1String(f.key) + QLatin1Char('=') + URLEncode(f.value);
  return query;
}

QStringList ParseListAnswer(const QString &answer) {
  QStringList items;
  const QString br = QStringLiteral("<br>");
  qsizetype pos = 0;
  // "Drame<br>Comédie<BR>fin" gives "Drame" and "Comédie". A text with no "<br>" gives an empty
  // list.
  for (qsizetype end; (end = answer.indexOf(br, pos, Qt::CaseInsensitive)) >= 0; pos = end + br.size())
    items << answer.mid(pos, end - pos);
  return items;
}

SearchAnswer ParseSearchAnswer(const QString &page) {
  const QString marker = QStringLiteral("<a href = uploads/");
  const QString close = QStringLiteral("</a>");
  SearchAnswer answer;
  qsizetype pos = 0;
  // The file name runs up to the first ">" after the marker, and the title lies between that ">"
  // and "</a>". A "</a>" that comes before any ">" breaks the page. A refused name is skipped
  // without breaking the page.
  for (qsizetype at; (at = page.indexOf(marker, pos, Qt::CaseInsensitive)) >= 0;) {
    const qsizetype nameStart = at + marker.size();
    const qsizetype gt = page.indexOf(QLatin1Char('>'), nameStart);
    const qsizetype end = page.indexOf(close, nameStart, Qt::CaseInsensitive);
    if (gt < 0 || end < 0 || end < gt) {
      answer.broken = true;
      break;
    }
    RecordLink link{page.mid(nameStart, gt - nameStart), page.mid(gt + 1, end - gt - 1)};
    if (IsRecordFileName(link.fileName)) answer.links.push_back(std::move(link));
    // The next marker is searched from the "</a>" of this link on.
    pos = end;
  }
  return answer;
}

}  // namespace tn
