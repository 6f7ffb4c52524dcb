// The partner XML service's answers (Windows-1252, as fetched): a search page lists only films
// whose id is digits, each making a record address; a page cut short keeps the films before
// the cut; a record is either whole and well formed or refused with a reason.
#include <QRegularExpression>

#include "FuzzSupport.h"
#include "import/PartnerXmlService.h"
#include "platform/Win1252.h"

namespace {

constexpr const char *kTarget = "partner_xml";
constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

bool digitsOnly(const QString &s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

void checkIds(const tn::PartnerSearchPage &page, const QString &answer) {
  TN_FUZZ_CHECK(kTarget, qsizetype(page.films.size()) <= answer.count(QStringLiteral("&lt;film&gt;"), CI),
                QStringLiteral("more films than blocks"));
  for (const tn::PartnerXmlFilm &f : page.films)
    TN_FUZZ_CHECK(kTarget, digitsOnly(f.fid) && tn::IsPartnerFilmId(f.fid), QStringLiteral("a listed id is not digits: ") + f.fid);
}

// Cut the answer: unless the cut falls in the total (which, not a number, refuses the whole
// page), the films of the part before the cut are the first films of the whole.
void checkCut(const tn::PartnerSearchPage &page, const QString &answer, bool restricted, bool withTotal) {
  const QString totalMarker = QStringLiteral(" total=&quot;");
  const qsizetype total = withTotal ? answer.indexOf(totalMarker, 0, CI) : -1;
  const qsizetype lastEnd = answer.lastIndexOf(QStringLiteral("&lt;/film&gt;"), -1, CI);
  // One cut per input (each costs a parse): anywhere, or inside the last film's end marker.
  const qsizetype cut = answer.size() % 4 < 2 ? answer.size() / 2 : lastEnd + 5;
  if (cut <= 0 || cut >= answer.size() || (total >= 0 && total + totalMarker.size() > cut)) return;
  const tn::PartnerSearchPage before = tn::ParsePartnerSearch(answer.left(cut), restricted, withTotal);
  checkIds(before, answer);
  TN_FUZZ_CHECK(kTarget, before.films.size() <= page.films.size(), QStringLiteral("a cut page lists more films"));
  for (std::size_t i = 0; i < before.films.size(); ++i)
    TN_FUZZ_CHECK(kTarget, before.films[i].fid == page.films[i].fid && before.films[i].title == page.films[i].title,
                  QStringLiteral("a cut page lists other films"));
}

void checkNames(const QStringList &names, const char *what) {
  for (const QString &n : names)
    TN_FUZZ_CHECK(kTarget, !n.isEmpty() && !n.contains(u','), QStringLiteral("a bad name in ") + QLatin1String(what));
}

void checkRecord(const QString &answer) {
  QString error;
  const std::optional<tn::PartnerRecord> r = tn::ParsePartnerRecord(answer, &error);
  if (!r) {
    TN_FUZZ_CHECK(kTarget, !error.isEmpty(), QStringLiteral("a record refused without a reason"));
    return;
  }
  static const QRegularExpression duration(QStringLiteral("^(\\?|[0-9]+H[0-9][0-9])$"));
  TN_FUZZ_CHECK(kTarget, duration.match(r->duree).hasMatch(), QStringLiteral("a duration that is no duration: ") + r->duree);
  TN_FUZZ_CHECK(kTarget, r->annee != u"0", QStringLiteral("the year 0 is kept"));
  checkNames(r->countries, "countries");
  checkNames(r->directors, "directors");
  checkNames(r->actors, "actors");
  for (const QString &url : r->jacketUrls)
    TN_FUZZ_CHECK(kTarget, !url.contains(QStringLiteral("&quot; /&gt;"), CI), QStringLiteral("a jacket address runs on"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString answer = tn::decodeWin1252(tn::fuzz::bytes(data, size));
  // Either section, a first page or a later one (its total not read), by the input's length:
  // each parse costs as much as another.
  const bool restricted = size % 2 == 1;
  const bool withTotal = size % 8 < 4;
  const tn::PartnerSearchPage page = tn::ParsePartnerSearch(answer, restricted, withTotal);
  checkIds(page, answer);
  checkCut(page, answer, restricted, withTotal);
  TN_FUZZ_CHECK(kTarget, withTotal || (page.total == 0 && !page.badTotal), QStringLiteral("a later page's total is read"));
  TN_FUZZ_CHECK(kTarget, !page.badTotal || (page.broken && page.films.empty()), QStringLiteral("films read past a bad total"));
  checkRecord(answer);
  // One id's address, which reads the settings: it carries the id and nothing else.
  if (!page.films.empty()) {
    const QString url = tn::PartnerRecordUrl(page.films.front().fid);
    TN_FUZZ_CHECK(kTarget, url.endsWith(QStringLiteral("&fid=") + page.films.front().fid + QStringLiteral("&action=get_film")),
                  QStringLiteral("a listed id makes no record address"));
  }
  return 0;
}
