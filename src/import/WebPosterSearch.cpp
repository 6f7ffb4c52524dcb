/*
 * Turns a film title into image-search page addresses, pulls the links out of each fetched result
 * page, and judges which result link points at a usable poster. The caller builds the root with
 * SiteRoot from the host that HostSetting returns, the query with PosterSearchTerms and each page
 * address with PosterSearchPage. PageLinks then lists a page's links, and ReadPosterLink reads
 * each one, keeping as candidates only those whose size and address qualify. Every marker search
 * here ignores case.
 */
#include "import/WebPosterSearch.h"

#include <QUrl>

#include "core/Registry.h"

namespace tn {
namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// The text after marker up to the next end marker; "" when either is missing.
QString between(const QString &text, const QString &marker, const QString &end) {
  // Example: between("x&h=600&w=400", "&h=", "&") starts just after the marker and stops at the
  // next "&", giving "600"; the end is searched for only after the marker, so an earlier "&" does
  // not count.
  const qsizetype at = text.indexOf(marker, 0, CI);
  if (at < 0) return {};
  const qsizetype start = at + marker.size();
  const qsizetype stop = text.indexOf(end, start, CI);
  return stop < 0 ? QString() : text.mid(start, stop - start);
}

// A size parameter; 0 when it is missing or not a whole number.
int sizeParameter(const QString &href, const QString &marker) {
  bool ok = false;
  // A parameter that ends the address, with no "&" after it, yields "" and so reads as 0, as does
  // a value such as "12px" that toInt rejects.
  const int value = between(href, marker, QStringLiteral("&")).toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

QString HostSetting(const QString &setting, const QString &fallback) {
  const QString host = GetParamInRegistry(setting).trimmed();
  // The value is wrapped as a URL's host so that QUrl parses it: "images.example:8080" gives path
  // "/" and is kept, while "user@host" (user info), "host/x" (path "/x/") or "host?q" (a query)
  // give the fallback.
  const QUrl url(QStringLiteral("http://") + host + QLatin1Char('/'));
  const bool plain = !host.isEmpty() && url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                     url.path() == QLatin1String("/") && !url.hasQuery() && !url.hasFragment();
  return plain ? host : fallback;
}

QString SiteRoot(const QString &host) { return QStringLiteral("http://") + host + QLatin1Char('/'); }

QString PosterSearchTerms(const QString &title) {
  static const struct {
    const char16_t *from;
    char16_t to;
  } kFolds[] = {{u"éèêëÉÈÊË", u'e'}, {u"àäâÀÄÂ", u'a'}, {u"ùüûÙÜÛ", u'u'}, {u"ôöÔÖ", u'o'}};
  QString folded = title;
  // Each character is compared with every fold set, and capitals fold to the lower-case letter
  // too, so "É" becomes "e".
  for (QChar &c : folded) {
    for (const auto &fold : kFolds)
      if (QStringView(fold.from).contains(c)) c = QChar(fold.to);
  }
  QString terms;
  for (const QChar c : folded) {
    if (c == QLatin1Char(' '))
      terms += QLatin1Char('+');
    else if ((c.isLetterOrNumber() && c.unicode() < 128) || QStringLiteral("-_.~'!()*").contains(c))
      terms += c;
    else
      terms += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
  }
  return terms;
}

QString PosterSearchPage(const QString &root, const QString &terms, bool continued, int pageStart) {
  QString page = root + QStringLiteral("images?svnum=10&hl=fr&lr=&q=") + terms;
  // The first page carries no start; with pageStart 20 the address ends with "&start=20".
  if (continued) page += QStringLiteral("&start=") + QString::number(pageStart);
  return page;
}

QStringList PageLinks(const QString &html, const QString &pageAddress) {
  QStringList out;
  const QUrl base(pageAddress);
  const qsizetype n = html.size();
  qsizetype i = 0;
  // Moves the scan past the next occurrence of end, or to the text's end when there is none, so an
  // unclosed comment or script ends the scan.
  const auto skipTo = [&](const QString &end) {
    const qsizetype at = html.indexOf(end, i, CI);
    i = at < 0 ? n : at + end.size();
  };
  while (i < n) {
    const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
    if (lt < 0) break;
    i = lt + 1;
    if (html.mid(i, 3) == QLatin1String("!--")) {
      skipTo(QStringLiteral("-->"));
      continue;
    }
    qsizetype j = i;
    while (j < n && (html[j].isLetterOrNumber() || html[j] == QLatin1Char('/'))) ++j;
    const QString tag = html.mid(i, j - i).toLower();
    // Attributes up to the tag's ">" (one inside quotes does not end it).
    QString href;
    bool hasHref = false;
    while (j < n && html[j] != QLatin1Char('>')) {
      if (html[j].isSpace() || html[j] == QLatin1Char('/')) {
        ++j;
        continue;
      }
      qsizetype k = j;
      while (k < n && !html[k].isSpace() && html[k] != QLatin1Char('=') && html[k] != QLatin1Char('>')) ++k;
      const QString name = html.mid(j, k - j).toLower();
      j = k;
      while (j < n && html[j].isSpace()) ++j;
      QString value;
      if (j < n && html[j] == QLatin1Char('=')) {
        ++j;
        while (j < n && html[j].isSpace()) ++j;
        if (j < n && (html[j] == QLatin1Char('"') || html[j] == QLatin1Char('\''))) {
          const QChar quote = html[j];
          const qsizetype end = html.indexOf(quote, j + 1);
          const qsizetype stop = end < 0 ? n : end;
          value = html.mid(j + 1, stop - j - 1);
          // An unclosed quote takes the rest of the text as its value and ends the scan.
          j = end < 0 ? n : end + 1;
        } else {
          k = j;
          while (k < n && !html[k].isSpace() && html[k] != QLatin1Char('>')) ++k;
          value = html.mid(j, k - j);
          j = k;
        }
      }
      // Only a tag's first href counts; a later one is read past and ignored.
      if (name == QLatin1String("href") && !hasHref) {
        hasHref = true;
        href = value;
      }
    }
    i = j < n ? j + 1 : n;
    if (tag == QLatin1String("script") || tag == QLatin1String("style")) {
      // A script or style body is skipped up to its closing tag, matched without regard to case,
      // so a link written inside it is not taken.
      skipTo(QStringLiteral("</") + tag);
      continue;
    }
    if (tag != QLatin1String("a") || !hasHref) continue;
    href.replace(QStringLiteral("&amp;"), QStringLiteral("&"), CI)
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""), CI)
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"), CI)
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"), CI);
    href = href.trimmed();
    // Relative links resolve against the page; the query text is kept as the page wrote it.
    const QUrl url(href);
    out << (url.isRelative() && base.isValid() ? base.resolved(url).toString(QUrl::FullyEncoded) : href);
  }
  return out;
}

PosterLink ReadPosterLink(const QString &root, const QString &href) {
  PosterLink link;
  // Only links under the service's own "imgres?" path are result links; any other link returns
  // every field at its default.
  if (!href.startsWith(root + QStringLiteral("imgres?"), CI)) return link;
  link.resultLink = true;
  link.height = sizeParameter(href, QStringLiteral("&h="));
  link.width = sizeParameter(href, QStringLiteral("&w="));
  link.imageUrl = between(href, QStringLiteral("?imgurl="), QStringLiteral("&imgrefurl="));
  const QUrl url(link.imageUrl);
  const bool web = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                   !url.host().isEmpty();
  const bool jpeg = link.imageUrl.endsWith(QStringLiteral(".jpg"), CI) || link.imageUrl.endsWith(QStringLiteral(".jpeg"), CI);
  link.candidate = link.height > link.width && link.height > 400 && web && jpeg;
  return link;
}

}  // namespace tn
