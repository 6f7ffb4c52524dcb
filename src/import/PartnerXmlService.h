#pragma once
// The partner XML film service: its requests and the reading of its answers. The service sends
// its XML with the mark-up escaped as entities ("&lt;fid&gt;12&lt;/fid&gt;"); values are cut
// between markers, matched in any case. Host, login and password are settings.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tn {

inline const QString kPartnerXmlServerSetting = QStringLiteral("PartnerXmlServer");
inline const QString kPartnerXmlServerDefault = QStringLiteral("xml.partenaire-video.example");
inline const QString kPartnerXmlLoginSetting = QStringLiteral("PartnerXmlLogin");
inline const QString kPartnerXmlLoginDefault = QStringLiteral("wexdun");
inline const QString kPartnerXmlPasswordSetting = QStringLiteral("PartnerXmlPassword");
inline const QString kPartnerXmlPasswordDefault = QStringLiteral("qk7Lrv3Tpa09zhmwe5cu");

constexpr int kPartnerPageSize = 50;
constexpr int kPartnerMaxResults = 500;

// A film id may become a key, a path or a query only when it is digits and nothing else.
bool IsPartnerFilmId(const QString &fid);

// "http://<server>/test.php?login=..&pass=..", then the search's or the record's parameters.
// Empty when the server setting is not a plain host, or (record) the id is not IsPartnerFilmId.
// These URLs carry the password: never show or log them.
QString PartnerSearchUrl(const QString &title, int offset);
QString PartnerRecordUrl(const QString &fid);
// The title as the query q: a "%2B" in front and for each space, every other byte of its
// Windows-1252 form beyond letters and digits percent-encoded.
QString PartnerSearchQuery(const QString &title);

// The whole text between the first `start` at or after `from` and the next `end` after it (both
// in any case). None when the start marker is absent; `*broken` is set when the end marker is.
// `*next` (when given) gets the position just past the end marker.
std::optional<QString> CutBetween(const QString &text, const QString &start, const QString &end, qsizetype from = 0,
                                  bool *broken = nullptr, qsizetype *next = nullptr);

// The number of pages a search of `total` films reads (0 for none); -1 above 500 films.
int PartnerPageCount(qint64 total);

struct PartnerXmlFilm {
  QString fid;
  QString title;  // decoded, upper case
};
struct PartnerSearchPage {
  qint64 total = 0;  // 0 without the total marker
  std::vector<PartnerXmlFilm> films;
  // The page is broken from some point on (a total that is not a number, a value or a film
  // block without its end): the films before it are all there is.
  bool broken = false;
  // The total is not a number or lacks its end: broken too, and no film is read.
  bool badTotal = false;
};
// The films of one search page that the section lists: a block with an id, no alias, and an
// "interdit" of "1" for the restricted section, "0" otherwise. Blocks with an id that is not
// IsPartnerFilmId are left out too. Only the first page's total counts: later pages are read
// for their films alone (withTotal false).
PartnerSearchPage ParsePartnerSearch(const QString &answer, bool restricted, bool withTotal = true);

struct PartnerRecord {
  QString titre, titreOriginal, annee, duree, genre, resume;
  QStringList countries, directors, actors;
  QString posterUrl;         // url_affiche; empty when absent
  QStringList jacketUrls;    // candidate posters, in answer order
};
// A film record; none, with the reason in `*error`, when an element titre to acteurs or its end
// is missing, or the duration is not a number.
std::optional<PartnerRecord> ParsePartnerRecord(const QString &answer, QString *error = nullptr);

// Minutes as "<h>H<mm>"; "" gives "?"; none for a text that is not a whole number.
std::optional<QString> FormatPartnerDuration(const QString &minutes);

// The names of a comma-separated list: each non-empty piece, untrimmed, the piece after the last
// comma included.
QStringList SplitPartnerNames(const QString &list);

}  // namespace tn
