// The partner site's film pages as the browser gives them, and the two pages that lead to the
// poster. The input is the page; with a NUL byte in it, what comes before is the page's
// address. A film is keyed by a key that names no folder; its names are whole links; the
// poster's address stays on the partner's site.
#include <QUrl>

#include "FuzzSupport.h"
#include "import/PartnerFilmPage.h"
#include "import/WebPosterSearch.h"

namespace {

constexpr const char *kTarget = "partner_page";
constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

void checkNames(const QStringList &names) {
  for (const QString &n : names)
    TN_FUZZ_CHECK(kTarget, !n.contains(QStringLiteral("</a>"), CI), QStringLiteral("a name runs past its link: ") + n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray input = tn::fuzz::bytes(data, size);
  const qsizetype nul = input.indexOf('\0');
  const QString address = nul < 0 ? QStringLiteral("http://films.test/fiche_film.php?IDfilm=4521&rub=2")
                                  : QString::fromUtf8(input.left(nul));
  const QString html = QString::fromUtf8(nul < 0 ? input : input.mid(nul + 1));
  const QString root = tn::SiteRoot(QStringLiteral("films.test"));

  const tn::PartnerPage page = tn::ParsePartnerFilmPage(root, address, html);
  switch (page.outcome) {
    case tn::PartnerPage::NotAFilmPage:
      TN_FUZZ_CHECK(kTarget, !tn::IsPartnerFilmPage(root, address), QStringLiteral("a film page refused"));
      break;
    case tn::PartnerPage::Broken:
      TN_FUZZ_CHECK(kTarget, !page.error.isEmpty(), QStringLiteral("a broken page without a reason"));
      break;
    case tn::PartnerPage::Film: {
      const tn::PartnerFilm &f = page.film;
      TN_FUZZ_CHECK(kTarget, page.error.isEmpty(), QStringLiteral("a film with an error"));
      TN_FUZZ_CHECK(kTarget, f.key == tn::PartnerPageFilmKey(tn::PartnerFilmId(address)) && f.key.startsWith(u"CINEMOVIES"),
                    QStringLiteral("the key is not the address's: ") + f.key);
      for (const QChar c : f.key)
        TN_FUZZ_CHECK(kTarget, !QStringView(u":\\/*?<>|").contains(c), QStringLiteral("the key holds a path character: ") + f.key);
      TN_FUZZ_CHECK(kTarget, f.year.size() <= 4, QStringLiteral("a year longer than four: ") + f.year);
      checkNames(f.directors);
      checkNames(f.actors);
      break;
    }
  }

  // The poster list page and the poster's page: the address found stays on the site.
  const QString posterId = tn::PartnerPosterId(html);
  TN_FUZZ_CHECK(kTarget, !posterId.contains(u'\''), QStringLiteral("the poster id runs on: ") + posterId);
  const QString poster = tn::PartnerPosterAddress(root, html);
  if (!poster.isEmpty()) {
    const QUrl url(poster);
    TN_FUZZ_CHECK(kTarget, poster.startsWith(root) && url.host() == u"films.test" && poster.contains(u"affiches", CI),
                  QStringLiteral("the poster is taken from elsewhere: ") + poster);
  }
  return 0;
}
