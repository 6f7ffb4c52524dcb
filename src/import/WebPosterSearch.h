#pragma once
// The rules of the web poster search: the query made of a film's title, the result pages'
// addresses, and which result link describes a usable poster.

#include <QString>
#include <QStringList>

namespace tn {

// The setting "PosterSearchServer": the web image search service as host or host:port.
inline const QString kPosterSearchServerSetting = QStringLiteral("PosterSearchServer");
inline const QString kPosterSearchServerDefault = QStringLiteral("images.recherche.example");

// A host setting's value when it is a plain host[:port], else the fallback.
QString HostSetting(const QString &setting, const QString &fallback);

// "http://<host>/" of a site or service.
QString SiteRoot(const QString &host);

// The title with its accents folded (é è ê ë → e, à ä â → a, ù ü û → u, ô ö → o, capitals
// too), blanks turned into "+", and what would change the query's meaning percent-encoded.
QString PosterSearchTerms(const QString &title);

// A result page: the first one, or the one at pageStart when continuing.
QString PosterSearchPage(const QString &root, const QString &terms, bool continued, int pageStart);

// One result link read as a picture: its size and address. A candidate is a portrait (taller
// than wide) over 400 high whose http(s) address ends with .jpg or .jpeg.
struct PosterLink {
  bool resultLink = false;  // the link describes a picture of the service
  int width = 0, height = 0;
  QString imageUrl{};
  bool candidate = false;
};
PosterLink ReadPosterLink(const QString &root, const QString &href);

// The addresses of the page's links (<a href=...>), in document order, entities decoded and
// made absolute against the page's own address. Tolerates unquoted and single-quoted values
// and skips comments and scripts, so that text that only looks like a link is not taken.
QStringList PageLinks(const QString &html, const QString &pageAddress);

// Pages looked at in one search: offsets 0, 10, 20 and 30.
inline constexpr int kLastPageStart = 30;

}  // namespace tn
