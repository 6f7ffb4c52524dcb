#pragma once
// The import of one film read from the partner's film page: its poster fetched through the
// site's two poster pages, then the film written at once or not at all.

#include <QString>

#include "import/PartnerFilmPage.h"

namespace tn {

struct TransferWatch;

// Downloads the film's poster into `file` through the site's poster pages. True only when
// the file holds a picture; any earlier file is removed first, and one that is not a picture
// is not kept.
bool FetchPartnerPoster(const QString &siteRoot, const QString &filmId, const QString &file,
                        TransferWatch *watch = nullptr);

// Writes the film (a new row, or the row of the same key rewritten when update is true),
// its directors, country and actors in one transaction. False with *error when any row was
// refused: nothing is then written. An update only adds people and countries.
bool WritePartnerFilm(const PartnerFilm &film, bool update, QString *error);

// Copies the downloaded poster over the film's poster file (replaced only when complete).
bool InstallPartnerPoster(const QString &idmc, const QString &posterFile);

inline const QString kPartnerImportFailed = QStringLiteral("Erreur durant l'import d'un film depuis le site internet.");
inline const QString kPartnerImportRetry = QStringLiteral("Veuillez ré-essayer ultérieurement.");

}  // namespace tn
