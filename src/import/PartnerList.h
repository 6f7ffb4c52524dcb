#pragma once
// The partner film-list source without its windows: the addresses on the partner's site, the
// names of its list, the local copy of the list in MOVIES, its search, the ".film" records and
// their import into the collection.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Http.h"

namespace tn {

class Database;

// ---- The partner's site ----

// The setting "PartnerListServer": the partner film-list site as host or host:port.
inline const QString kPartnerListServerSetting = QStringLiteral("PartnerListServer");
inline const QString kPartnerListServerDefault = QStringLiteral("www.movievurodi.example");

// The limits of the transfers from the partner's site (tests shorten them).
HttpOptions &PartnerTransferOptions();

// "http://<site>/DATA/movies.zip"; "" when the setting is not a plain host[:port].
QString PartnerListUrl();
// "http://<site>/getzip.html/<EncodeRecordName(name)>.zip"; "" as above.
QString PartnerListRecordUrl(const QString &name);
// The film name as the partner's record address wants it: "%" "%25", " " "%20", "&" "%26",
// "+" "%2b", "°" "%b"; and, so that the address stays one path, "?" "#", control characters
// and every other non-ASCII character as "%" and the hex code of its Windows-1252 byte.
QString EncodeRecordName(const QString &name);

// ---- The list ----

// A line of the partner's list as a film name: a trailing article in parentheses moved to the
// front ("Grand Bleu (Le)" -> "Le Grand Bleu", "Aventure (L')" -> "L'Aventure"), then the codes
// "%26" "%25" "%2b" "%b" turned back into "&" "%" "+" "°".
QString MovieNameFromLine(const QString &line);

// The film key of a partner name: each of : \ / * ? < > | becomes "_".
QString PartnerFilmKey(const QString &name);

// The setting "LastDownload": the day of the last complete refill, as yyyy-MM-dd.
inline const QString kLastDownloadSetting = QStringLiteral("LastDownload");
// The day it holds; nullopt when it is empty or not a date (then no list counts as fresh).
// A day written by a former version (dd/MM/yyyy) is read as well.
std::optional<QDate> ParseLastDownload(const QString &text);

struct RefillResult {
  bool ok = false;
  bool cancelled = false;
  std::int64_t lines = 0;  // names read (the header not counted)
  QString error;           // why it failed, for the report
};

// Empties MOVIES and fills it from the partner's list text (Windows-1252, first line a header)
// in one transaction: on any failure, or when `progress` (told the names read so far, now and
// then) answers false, MOVIES keeps its former rows. A text without even a header fails.
RefillResult RefillMovies(Database &db, const QByteArray &listText,
                          const std::function<bool(std::int64_t lines)> &progress = {});

// ---- The search ----

// The search box folds its text with FoldSearchText (import/RecordService.h) first.
// The names of MOVIES in the list's order that hold the text (exact: that are the text), case
// and accents ignored; every name for an empty text. "%" and "_" are plain characters.
std::optional<QStringList> SearchMovies(const QString &text, bool exact);

// ---- A film's record ----

// The lines of a ".film" record (Windows-1252): lines 1 to 11, whole, neither trimmed nor
// converted. nullopt, with the reason in *error, when it cannot be read or has fewer lines.
std::optional<QStringList> ReadFilmFile(const QString &path, QString *error);

// Writes the film of a record under `key`: its IMPORTS row (inserted, or updated when
// `update`), its directors, countries and actors, all in one transaction; then, when
// `posterFile` is given and decodes as a picture, copies it unchanged as the film's poster.
// False, with the reason in *error, when any row was refused: nothing is kept, not even the
// poster.
bool ImportFilmRecord(const QString &key, const QStringList &lines, bool update, const QString &posterFile,
                      QString *error);

}  // namespace tn
