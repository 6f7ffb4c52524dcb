#pragma once
// The fill of a box jacket (DVD, cassette; the CD back without poster) from one film: its
// IMPORTS row, first country, actors and directors, the static text setting and the poster.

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

// Fills the jacket's texts for the film; with `poster`, also puts the poster file on the
// front (CovFrontImg, its tag, and a picture of its own for CovTrancheImg when the jacket
// has one) or the title on the front when there is no readable poster. A null column reads
// as an empty text. Failures of the database are reported to CatchErrors under
// `objectName` and "Form_Load" and stop the fill where it is.
BoxFillResult FillBoxCover(CoverModel &model, const QString &idmc, const QString &objectName, bool poster = true);

// The poster file as a picture; nullopt when it is missing or is not a picture we can read.
std::optional<QImage> LoadPosterPicture(const QString &path);

}  // namespace tn
