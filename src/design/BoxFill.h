#pragma once
// The fills of a cover from one film. A box jacket (DVD, cassette; the CD back without
// poster): its IMPORTS row, first country, actors and directors, the static text setting
// and the poster. A title cover (CD front, CD label): the title and the poster.

#include <QImage>
#include <QString>

#include <optional>

#include "design/CoverModel.h"

namespace tn {

inline const QString kStaticTextDefault = QStringLiteral("Champ statique : double cliquez ici !");

struct BoxFillResult {
  bool completed = false;    // false when a database failure stopped it (reported)
  bool recordFound = false;  // the film has an IMPORTS row
  bool posterLoaded = false; // the front shows the poster file
  QString caption;           // the window's caption; empty when the fill stopped early
};

struct BoxFillOptions {
  // Also the poster file on the front (CovFrontImg, its tag, and a picture of its own for
  // CovTrancheImg when the jacket has one), or the title on the front when there is none.
  bool poster = true;
  QString captionSuffix = QStringLiteral(" (aperçu)");
  QString countryGenreEnd;  // appended to the country and the genre
  bool posterOnSpine = true;  // CovTrancheImg takes a copy of the poster
};

// Fills the jacket's texts for the film. A key without film row fills nothing from the
// database: the texts stay empty and no poster is loaded. A null column reads as an empty
// text. Failures of the database are reported to CatchErrors under `objectName` and
// "Form_Load" and stop the fill where it is.
BoxFillResult FillBoxCover(CoverModel &model, const QString &idmc, const QString &objectName,
                           const BoxFillOptions &options = {});

// Fills a title cover: the poster file into `posterElement` (with its tag), and the film's
// title, "&" doubled, into `titleElement`. The title keeps its design text when the film
// has no row. `caption` is left empty: these covers take theirs from the film sheet.
BoxFillResult FillTitleCover(CoverModel &model, const QString &idmc, const QString &posterElement,
                             const QString &titleElement);

// The poster file as a picture; nullopt when it is missing or is not a picture we can read.
std::optional<QImage> LoadPosterPicture(const QString &path);

}  // namespace tn
