/*
 * Builds the request URLs of the partner XML film service and cuts values out of its answers,
 * whose mark-up arrives entity-escaped. Every request goes through serviceUrl, which adds the
 * login and password from the settings, and film ids must pass IsPartnerFilmId before they enter a
 * URL. CutBetween is the one parsing tool: ParsePartnerSearch walks the film blocks using its next
 * position, and ParsePartnerRecord reads fixed elements, then loops over the jacket links. The
 * first page's total, passed through PartnerPageCount, gives the number of pages the search reads.
 */
#include "import/PartnerXmlService.h"

#include "core/InternetFunctions.h"
#include "core/MakerSite.h"
#include "import/RecordService.h"

namespace tn {
namespace {

// For example, marker("fid") gives "&lt;fid&gt;", which is how an escaped <fid> appears in the
// answer.
QString marker(const char *name) { return QStringLiteral("&lt;") + QLatin1String(name) + QStringLiteral("&gt;"); }
QString endMarker(const char *name) { return QStringLiteral("&lt;/") + QLatin1String(name) + QStringLiteral("&gt;"); }

QString decoded(QString text) { return DecodeHtmlEntities(text); }

// Login and password are percent-encoded in Windows-1252 form. parameters is appended unchanged,
// so each caller encodes its own values.
QString serviceUrl(const QString &parameters) {
  return ServerSettingUrl(kPartnerXmlServerSetting, kPartnerXmlServerDefault,
                          QStringLiteral("/test.php?login=") +
                              PercentEncodeWin1252(SettingOrDefault(kPartnerXmlLoginSetting, kPartnerXmlLoginDefault)) +
                              QStringLiteral("&pass=") +
                              PercentEncodeWin1252(
                                  SettingOrDefault(kPartnerXmlPasswordSetting, kPartnerXmlPasswordDefault)) +
                              parameters);
}

}  // namespace

bool IsPartnerFilmId(const QString &fid) {
  // One to 18 ASCII digits, so the value stays below 10^18 and fits a qint64. "-1", "" and "1 2"
  // are refused.
  if (fid.isEmpty() || fid.size() > 18) return false;
  for (const QChar c : fid)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString PartnerSearchQuery(const QString &title) {
  // A space in front, then each space as an encoded "+".
  QString q;
  // "le grand bleu" gives "%2Ble%2Bgrand%2Bbleu". Two spaces in a row give an empty word and so
  // "%2B%2B", and an empty title gives "%2B" alone.
  for (const QString &word : title.split(QLatin1Char(' '))) q += QStringLiteral("%2B") + PercentEncodeWin1252(word);
  return q;
}

QString PartnerSearchUrl(const QString &title, int offset) {
  // offset goes to min, and how is always kPartnerPageSize.
  return serviceUrl(QStringLiteral("&q=") + PartnerSearchQuery(title) + QStringLiteral("&action=search_film&min=") +
                    QString::number(offset) + QStringLiteral("&how=%1").arg(kPartnerPageSize));
}

QString PartnerRecordUrl(const QString &fid) {
  if (!IsPartnerFilmId(fid)) return {};
  return serviceUrl(QStringLiteral("&fid=") + fid + QStringLiteral("&action=get_film"));
}

std::optional<QString> CutBetween(const QString &text, const QString &start, const QString &end, qsizetype from,
                                  bool *broken, qsizetype *next) {
  // Both searches ignore case. The end is the first one after the start, so a block nesting
  // another of the same name would end at the inner end.
  const qsizetype at = text.indexOf(start, from, Qt::CaseInsensitive);
  if (at < 0) return std::nullopt;
  const qsizetype begin = at + start.size();
  const qsizetype stop = text.indexOf(end, begin, Qt::CaseInsensitive);
  if (stop < 0) {
    if (broken) *broken = true;
    return std::nullopt;
  }
  if (next) *next = stop + end.size();
  return text.mid(begin, stop - begin);
}

// Ceiling division: 120 gives 3, 50 gives 1, 500 gives 10, 501 gives -1, and 0 or less gives 0.
int PartnerPageCount(qint64 total) {
  if (total > kPartnerMaxResults) return -1;
  if (total <= 0) return 0;
  return int((total + kPartnerPageSize - 1) / kPartnerPageSize);
}

// A missing total marker leaves total at 0 without breaking the page. A total that lacks its end,
// or is not a number, marks the page broken and badTotal and returns no films.
PartnerSearchPage ParsePartnerSearch(const QString &answer, bool restricted, bool withTotal) {
  PartnerSearchPage page;
  bool broken = false;
  const auto total =
      withTotal ? CutBetween(answer, QStringLiteral(" total=&quot;"), QStringLiteral("&quot;"), 0, &broken) : std::nullopt;
  if (total) {
    bool ok = false;
    page.total = total->trimmed().toLongLong(&ok);
    if (!ok) broken = true;
  }
  if (broken) {
    page.total = 0;
    page.broken = page.badTotal = true;
    return page;
  }
  qsizetype from = 0;
  while (true) {
    qsizetype next = 0;
    const auto block = CutBetween(answer, marker("film"), endMarker("film"), from, &broken, &next);
    if (!block) break;
    // Moving past each block's end marker means the next search starts after it. A block start
    // without its end sets broken and ends the loop, and the films read so far are kept.
    from = next;
    const auto fid = CutBetween(*block, marker("fid"), endMarker("fid"), 0, &broken);
    const auto titre = CutBetween(*block, marker("titre"), endMarker("titre"), 0, &broken);
    const auto alias = CutBetween(*block, marker("alias"), endMarker("alias"), 0, &broken);
    const auto interdit = CutBetween(*block, marker("interdit"), endMarker("interdit"), 0, &broken);
    // A field without its start is simply absent. A field whose start has no end breaks the page
    // at this block.
    if (broken) break;
    // A block is dropped when its id is missing or invalid, when its alias is non-empty, or when
    // its interdit is missing or differs from the section's "1" or "0". A missing title becomes
    // "".
    if (!fid || !IsPartnerFilmId(*fid)) continue;
    if (alias && !alias->isEmpty()) continue;
    if (!interdit || *interdit != (restricted ? QLatin1String("1") : QLatin1String("0"))) continue;
    page.films.push_back({*fid, decoded(titre.value_or(QString())).toUpper()});
  }
  page.broken = broken;
  return page;
}

// 95 gives "1H35", 5 gives "0H05", and 0 gives "0H00". Only the empty text gives "?": "  " trims
// to "" and then fails as a number. "-5" and "1h" give nullopt.
std::optional<QString> FormatPartnerDuration(const QString &minutes) {
  if (minutes.isEmpty()) return QStringLiteral("?");
  bool ok = false;
  const qint64 m = minutes.trimmed().toLongLong(&ok);
  if (!ok || m < 0) return std::nullopt;
  return QStringLiteral("%1H%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// "a,,b," gives "a" and "b". Pieces are not trimmed, so "a, b" gives "a" and " b".
QStringList SplitPartnerNames(const QString &list) {
  QStringList names = list.split(QLatin1Char(','));
  names.removeAll(QString());
  return names;
}

// All nine elements must be found. The error names the first one that is missing, in array order.
std::optional<PartnerRecord> ParsePartnerRecord(const QString &answer, QString *error) {
  auto fail = [&](const QString &why) -> std::optional<PartnerRecord> {
    if (error) *error = why;
    return std::nullopt;
  };
  struct Element {
    const char *name;
    QString end;
    QString value;
  };
  Element elements[] = {{"titre", endMarker("titre"), {}},
                        {"titre_vo", QStringLiteral("&lt;/titre_vo&gt"), {}},
                        {"date_sortie", endMarker("date_sortie"), {}},
                        {"dure", endMarker("dure"), {}},
                        {"genre", endMarker("genre"), {}},
                        {"resume", endMarker("resume"), {}},
                        {"pays", endMarker("pays"), {}},
                        {"realisation", endMarker("realisation"), {}},
                        {"acteurs", endMarker("acteurs"), {}}};
  // Each element is searched from the start of the answer, so the elements may come in any order.
  for (Element &e : elements) {
    const auto value = CutBetween(answer, marker(e.name), e.end);
    if (!value)
      return fail(QStringLiteral("La fiche du film est incomplète (élément « %1 » absent).").arg(QLatin1String(e.name)));
    e.value = *value;
  }
  PartnerRecord r;
  r.titre = decoded(elements[0].value).toUpper();
  r.titreOriginal = decoded(elements[1].value).toUpper();
  r.annee = decoded(elements[2].value);
  // A year of "0" becomes "?".
  if (r.annee == QLatin1String("0")) r.annee = QStringLiteral("?");
  const auto duree = FormatPartnerDuration(decoded(elements[3].value));
  if (!duree) return fail(QStringLiteral("La durée du film n'est pas un nombre de minutes."));
  r.duree = *duree;
  r.genre = decoded(elements[4].value);
  r.resume = decoded(elements[5].value);
  // The commas added around the countries only create empty pieces at the ends, which
  // SplitPartnerNames drops.
  r.countries = SplitPartnerNames(decoded(QLatin1Char(',') + elements[6].value + QLatin1Char(',')));
  r.directors = SplitPartnerNames(decoded(elements[7].value));
  r.actors = SplitPartnerNames(decoded(elements[8].value));
  // The poster URL is kept raw, without entity decoding.
  r.posterUrl = CutBetween(answer, marker("url_affiche"), endMarker("url_affiche")).value_or(QString());
  const QString jacket = QStringLiteral("&lt;fichier type=&quot;jaquette&quot; src=&quot;");
  qsizetype from = 0, next = 0;
  // Collects each jacket src in order. A start without its end stops the loop and keeps the URLs
  // found so far.
  while (const auto url = CutBetween(answer, jacket, QStringLiteral("&quot; /&gt;"), from, nullptr, &next)) {
    r.jacketUrls << *url;
    from = next;
  }
  return r;
}

}  // namespace tn
