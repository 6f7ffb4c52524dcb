// The web poster search: the result pages (UTF-8, as fetched) and the query made of a title.
// Only an http(s) address of a JPEG is ever a candidate to download; text inside a comment or
// a script is never a link; a title never adds to the query.
#include <QUrl>
#include <QUrlQuery>

#include "FuzzSupport.h"
#include "import/WebPosterSearch.h"

namespace {

constexpr const char *kTarget = "poster_results";
constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

void checkTerms(const QString &title, const QString &root) {
  const QString terms = tn::PosterSearchTerms(title);
  for (const QChar c : terms) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                       QStringView(u"-_.~'!()*+%").contains(c);
    TN_FUZZ_CHECK(kTarget, plain, QStringLiteral("a character that changes the query: ") + terms);
  }
  const QUrl page(tn::PosterSearchPage(root, terms, true, tn::kLastPageStart));
  QStringList keys;
  for (const auto &item : QUrlQuery(page).queryItems()) keys << item.first;
  TN_FUZZ_CHECK(kTarget, page.isValid() && page.host() == QUrl(root).host() && !page.hasFragment() &&
                             keys == QStringList({"svnum", "hl", "lr", "q", "start"}),
                QStringLiteral("the title changes the query: ") + page.toString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString html = QString::fromUtf8(tn::fuzz::bytes(data, size));
  const QString root = tn::SiteRoot(tn::kPosterSearchServerDefault);
  const QString address = tn::PosterSearchPage(root, QStringLiteral("Le+Film"), false, 0);

  const QStringList links = tn::PageLinks(html, address);
  TN_FUZZ_CHECK(kTarget, links.size() <= html.count(u'<'), QStringLiteral("more links than tags"));
  for (const QString &href : links) {
    const tn::PosterLink link = tn::ReadPosterLink(root, href);
    if (!link.candidate) continue;
    const QUrl image(link.imageUrl);
    TN_FUZZ_CHECK(kTarget, link.resultLink && link.height > link.width && link.height > 400,
                  QStringLiteral("a candidate that is no portrait result: ") + href);
    TN_FUZZ_CHECK(kTarget,
                  image.isValid() && (image.scheme() == u"http" || image.scheme() == u"https") && !image.host().isEmpty() &&
                      (link.imageUrl.endsWith(u".jpg", CI) || link.imageUrl.endsWith(u".jpeg", CI)),
                  QStringLiteral("a candidate that is no web JPEG: ") + link.imageUrl);
  }

  // The same text inside a comment or a script gives no link.
  const QString comment = QStringLiteral("<!--") + html;
  if (!comment.contains(QStringLiteral("-->")))
    TN_FUZZ_CHECK(kTarget, tn::PageLinks(comment + QStringLiteral("-->"), address).isEmpty(),
                  QStringLiteral("a link taken from a comment"));
  if (!html.contains(QStringLiteral("</script"), CI))
    TN_FUZZ_CHECK(kTarget,
                  tn::PageLinks(QStringLiteral("<script>") + html + QStringLiteral("</script>"), address).isEmpty(),
                  QStringLiteral("a link taken from a script"));

  checkTerms(html.left(200), root);  // a title is short; the rest costs time only
  return 0;
}
