/*
 * Cuts one film's fields out of a partner film page's HTML by searching for fixed markers, without
 * case, in page order. A cursor moves past each field that is found, so the next search starts
 * after it. An optional field keeps its default when its start marker is absent, but a missing end
 * marker, cast marker or summary marker throws Missing. ParsePartnerFilmPage turns that into a
 * Broken outcome naming the marker, and otherwise decodes and upper-cases the stored fields. The
 * poster and progress helpers are separate pure functions over the text they are given.
 */
#include "import/PartnerFilmPage.h"

#include <cfenv>
#include <cmath>

#include "core/FilmDatabase.h"
#include "import/PartnerList.h"

namespace tn {
namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Thrown by need and caught only in ParsePartnerFilmPage, which shows what in its error text.
struct Missing {
  QString what;
};

qsizetype find(const QString &text, const QString &marker, qsizetype from) {
  // A negative start stands for an earlier failed search and gives -1 without searching, so
  // failures carry through chained searches.
  return from < 0 ? -1 : text.indexOf(marker, from, CI);
}

// The end marker must follow its start: a page cut short is an error, not a blank field.
qsizetype need(const QString &text, const QString &marker, qsizetype from) {
  const qsizetype at = find(text, marker, from);
  if (at < 0) throw Missing{marker};
  return at;
}

QString nbspRemoved(QString s) { return s.replace(QStringLiteral("&nbsp;"), QString(), CI); }
QString nbspToSpace(QString s) { return s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), CI); }
QString boldRemoved(QString s) {
  return s.replace(QStringLiteral("<b>"), QString(), CI).replace(QStringLiteral("</b>"), QString(), CI);
}
QString ampDecoded(QString s) { return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"), CI); }
QString storedTitle(const QString &cut) {
  QString s = ampDecoded(cut);
  return RemoveAccents(s).toUpper();
}

// The names of the links "<a ...>name</a>" that begin in [from, limit).
QStringList links(const QString &html, qsizetype from, qsizetype limit) {
  QStringList names;
  for (qsizetype a = find(html, QStringLiteral("<a "), from); a >= 0 && a < limit;
       a = find(html, QStringLiteral("<a "), a + 1)) {
    const qsizetype start = need(html, QStringLiteral(">"), a) + 1;
    const qsizetype end = need(html, QStringLiteral("</a>"), start);
    names << nbspToSpace(html.mid(start, end - start));
  }
  return names;
}

PartnerFilm cut(const QString &id, const QString &html) {
  PartnerFilm f;
  qsizetype cursor = 0;

  // The title is the text of the link to this same film's page; when there is no such link the
  // title stays empty and the cursor stays at 0.
  const QString titleMarker = QStringLiteral("fiche_film.php?IDfilm=") + id + QStringLiteral("\">");
  if (const qsizetype at = find(html, titleMarker, 0); at >= 0) {
    const qsizetype start = at + titleMarker.size();
    cursor = need(html, QStringLiteral("</a>"), start);
    f.title = nbspRemoved(html.mid(start, cursor - start));
  }

  f.year = QStringLiteral("?");
  if (const qsizetype at = find(html, QStringLiteral("calendrier_"), cursor); at >= 0) {
    // start is the '>' itself, with no +1: for "...\"><b>1999</b></a>" the cut is "><b>1999</b>",
    // boldRemoved gives ">1999", and right(4) keeps "1999".
    const qsizetype start = need(html, QStringLiteral(">"), at);
    const qsizetype end = need(html, QStringLiteral("</a>"), start);
    f.year = boldRemoved(nbspRemoved(html.mid(start, end - start))).right(4);
    cursor = end;
  }

  // The original title defaults to the title for a page without "Titre original: ".
  f.originalTitle = f.title;
  const QString originalMarker = QStringLiteral("Titre original: ");
  if (const qsizetype at = find(html, originalMarker, cursor); at >= 0) {
    // The value is read from after the next '>', so it is taken from inside the tag that follows
    // the label.
    const qsizetype start = need(html, QStringLiteral(">"), at + originalMarker.size()) + 1;
    const qsizetype end = need(html, QStringLiteral("<"), start);
    f.originalTitle = nbspToSpace(html.mid(start, end - start));
    cursor = end;
  }

  f.genre = QStringLiteral("?");
  if (const qsizetype at = find(html, QStringLiteral("Genre: <"), cursor); at >= 0) {
    const qsizetype start = need(html, QStringLiteral(">"), at) + 1;
    const qsizetype end = need(html, QStringLiteral("</a>"), start);
    f.genre = boldRemoved(nbspRemoved(html.mid(start, end - start))).trimmed();
    cursor = end;
  }

  // "Durée: " and "Pays: " run to the next tag.
  const auto plain = [&](const QString &marker, QString &field) {
    if (const qsizetype at = find(html, marker, cursor); at >= 0) {
      const qsizetype start = at + marker.size();
      const qsizetype end = need(html, QStringLiteral("<"), start);
      field = nbspRemoved(html.mid(start, end - start));
      cursor = end;
    }
  };
  plain(QStringLiteral("Durée: "), f.duration);
  plain(QStringLiteral("Pays: "), f.country);

  // Without the cast marker there is no anchor for the cast nor for the summary.
  const QString castMarker = QStringLiteral("<b>Avec:");
  const qsizetype directorsAt = find(html, QStringLiteral("<b>Réalisé par:"), cursor);
  // The cast marker is required, and it is searched from the directors' marker when there is one,
  // so the directors are the links between the two markers.
  const qsizetype castAt = need(html, castMarker, directorsAt >= 0 ? directorsAt : cursor);
  if (directorsAt >= 0) f.directors = links(html, directorsAt + 1, castAt);
  const qsizetype castStart = castAt + castMarker.size();
  // Without a "</tr>" after it, the cast runs to the end of the page.
  qsizetype castEnd = find(html, QStringLiteral("</tr>"), castStart);
  if (castEnd < 0) castEnd = html.size();
  f.actors = links(html, castStart, castEnd);

  // The summary is the cell after the first "justify" past the cast marker, up to "</td></tr>";
  // <BR> becomes CR LF and paragraph tags are dropped.
  const qsizetype justify = need(html, QStringLiteral("justify"), castStart);
  const qsizetype start = need(html, QStringLiteral(">"), justify) + 1;
  const qsizetype end = need(html, QStringLiteral("</td></tr>"), start);
  QString summary = nbspToSpace(html.mid(start, end - start));
  summary.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"), CI)
      .replace(QStringLiteral("<P>"), QString(), CI)
      .replace(QStringLiteral("</P>"), QString(), CI);
  f.summary = summary;
  return f;
}

// The text from right after the first marker to the next end; "" when the marker is
// missing, or the end is and the text may not run to the end.
QString textAfter(const QString &text, const QString &marker, QChar end, bool toEndOk) {
  // For "fiche_film.php?IDfilm=123&x=1" with marker "IDfilm=" and end '&' this gives "123";
  // without the '&' it gives "123" only when toEndOk is set.
  const qsizetype at = text.indexOf(marker, 0, CI);
  if (at < 0) return {};
  const qsizetype start = at + marker.size();
  const qsizetype stop = text.indexOf(end, start);
  if (stop < 0) return toEndOk ? text.mid(start) : QString();
  return text.mid(start, stop - start);
}

}  // namespace

bool IsPartnerFilmPage(const QString &siteRoot, const QString &address) {
  // siteRoot is joined directly to the page name, so it has to end with "/".
  return address.startsWith(siteRoot + QStringLiteral("fiche_film.php?IDfilm="), CI);
}

QString PartnerFilmId(const QString &address) {
  return textAfter(address, QStringLiteral("IDfilm="), QLatin1Char('&'), true);
}

QString PartnerPageFilmKey(const QString &filmId) { return PartnerFilmKey(QStringLiteral("CINEMOVIES") + filmId); }

PartnerPage ParsePartnerFilmPage(const QString &siteRoot, const QString &address, const QString &html) {
  PartnerPage page;
  if (!IsPartnerFilmPage(siteRoot, address)) {
    page.outcome = PartnerPage::NotAFilmPage;
    return page;
  }
  const QString id = PartnerFilmId(address);
  try {
    // The fields are stored only after the whole cut has succeeded, so a Broken page carries a
    // default PartnerFilm.
    PartnerFilm f = cut(id, html);
    f.key = PartnerPageFilmKey(id);
    f.title = storedTitle(f.title);
    f.originalTitle = storedTitle(f.originalTitle);
    f.genre = ampDecoded(f.genre);
    f.summary = ampDecoded(f.summary);
    page.film = f;
    page.outcome = PartnerPage::Film;
  } catch (const Missing &m) {
    page.outcome = PartnerPage::Broken;
    page.error = QStringLiteral("La page ne contient pas « %1 » à l'endroit attendu.").arg(m.what);
  }
  return page;
}

QString PartnerPosterId(const QString &html) {
  // A page with the marker but no closing quote gives "", as toEndOk is false.
  return textAfter(html, QStringLiteral("javascript:PopupCentrer('popaff.php?IDaffiche="), QLatin1Char('\''), false);
}

QString PartnerPosterAddress(const QString &siteRoot, const QString &html) {
  const QString source = textAfter(html, QStringLiteral("img border=\"0\" src=\""), QLatin1Char('"'), false);
  if (source.isEmpty()) return {};
  const QString address = siteRoot + source;
  // Requiring "affiches" in the address keeps any other image of the page from being taken for the
  // poster.
  return address.contains(QStringLiteral("affiches"), CI) ? address : QString();
}

LoadProgress BrowserProgress(qint64 progress, qint64 maximum) {
  LoadProgress p;
  // With maximum 0, changed stays false and the bar is left as it was.
  if (maximum == 0) return p;
  p.changed = true;
  p.maximum = int(maximum);
  // A progress of -1, or one at or past maximum, shows as complete; (250, 1000) gives value 250
  // and "25 %".
  p.value = int(progress < maximum && progress != -1 ? progress : maximum);
  // Halves go to the even neighbour.
  const double percent = std::nearbyint(double(p.value) * 100.0 / double(p.maximum));
  p.label = QString::number(qint64(percent)) + QStringLiteral(" %");
  return p;
}

}  // namespace tn
