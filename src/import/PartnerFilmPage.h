#pragma once
// Reading the partner site's film pages: the fields of one film cut out of the page's HTML,
// and the two pages that lead to its poster. Pure functions: the window supplies the page.

#include <QString>
#include <QStringList>

namespace tn {

// True when the address is one film's page of the site (prefix compared without case).
bool IsPartnerFilmPage(const QString &siteRoot, const QString &address);
// The part of the address after the first "IDfilm=" up to the next "&" (or the end).
QString PartnerFilmId(const QString &address);
// "CINEMOVIES" + identifier, each of : \ / * ? < > | replaced by "_".
QString PartnerPageFilmKey(const QString &filmId);

// One film as it is stored: the title, original title, genre and summary have "&amp;" decoded,
// the two titles are also folded and upper-cased; the rest is kept as cut.
struct PartnerFilm {
  QString key, title, year, originalTitle, genre, duration, country, summary;
  QStringList directors, actors;
};

struct PartnerPage {
  enum Outcome { Film, NotAFilmPage, Broken } outcome = Broken;
  PartnerFilm film{};
  QString error{};  // what was missing, for Broken
};

inline const QString kNotAFilmPage = QStringLiteral("Ce n'est pas une fiche de film.");

PartnerPage ParsePartnerFilmPage(const QString &siteRoot, const QString &address, const QString &html);

// The poster identifier read from the film's poster list page; "" when there is none.
QString PartnerPosterId(const QString &posterListHtml);
// The poster image's address read from one poster's page; "" when the page names none or
// the address is not one of the site's posters (it must contain "affiches").
QString PartnerPosterAddress(const QString &siteRoot, const QString &posterPageHtml);

// The browser's loading progress as the bar shows it: nothing when maximum is 0.
struct LoadProgress {
  bool changed = false;
  int maximum = 0, value = 0;
  QString label{};  // "25 %"
};
LoadProgress BrowserProgress(qint64 progress, qint64 maximum);

}  // namespace tn
