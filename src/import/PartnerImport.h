#pragma once
// The import of one film read from the partner's film page: its poster fetched through the
// site's two poster pages, then the film written at once or not at all.

#include <QString>
#include <QStringList>

#include "import/PartnerFilmPage.h"

class QWidget;

namespace tn {

struct TransferWatch;
enum class SaveResult;

// Downloads a picture from an http or https address into `file` (any earlier file removed
// first). Saved only when a 2xx answer came whole and decodes as a picture; anything else
// (an error page, a broken picture) is not kept.
SaveResult FetchPicture(const QString &address, const QString &file, TransferWatch *watch = nullptr);

// Downloads the film's poster into `file` through the site's poster pages. True only when
// the file holds a picture; any earlier file is removed first, and one that is not a picture
// is not kept.
bool FetchPartnerPoster(const QString &siteRoot, const QString &filmId, const QString &file,
                        TransferWatch *watch = nullptr);

// One film as an import writes it: its IMPORTS row and the names to link.
struct ImportedFilm {
  QString key, title, year, genre, duration, summary, originalTitle;
  QStringList directors, countries, actors;
};
// Writes the film (a new row, or the row of the same key rewritten when update is true, the
// keywords emptied), then links its directors, countries and actors, all in one transaction.
// False with *error when any row was refused: nothing is then written.
bool WriteImportedFilm(const ImportedFilm &film, bool update, QString *error);

// Writes the film (a new row, or the row of the same key rewritten when update is true),
// its directors, country and actors in one transaction. False with *error when any row was
// refused: nothing is then written. An update only adds people and countries.
bool WritePartnerFilm(const PartnerFilm &film, bool update, QString *error);

// Copies the downloaded poster over the film's poster file (replaced only when complete).
bool InstallPartnerPoster(const QString &idmc, const QString &posterFile);

inline const QString kPartnerImportFailed = QStringLiteral("Erreur durant l'import d'un film depuis le site internet.");
inline const QString kPartnerImportRetry = QStringLiteral("Veuillez ré-essayer ultérieurement.");
// The import error over `owner`: the two texts above around `why`, with the normal pointer
// while it shows.
void ShowImportError(QWidget *owner, const QString &why);

}  // namespace tn
