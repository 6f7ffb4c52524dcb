/*
 * Supplies the film sheet's poster operations: the fixed list of blank poster models, reading a
 * picture file into a QImage, showing a picture stretched over a label, and the two ways of
 * writing a film's poster. Both writers turn the film key into the poster path with PosterFile and
 * refuse an empty path. They then check their source: the decoded picture and its DIB, or the
 * model file. Only after that do they write, so *writeFailed is set only when that last write step
 * fails. A caller can therefore tell a bad source from a disk that refused the file.
 */
#include "collection/PosterCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include "collection/FilmFiles.h"
#include "core/Paths.h"
#include "core/SafeFiles.h"
#include "imaging/DIBSection.h"
#include "imaging/JpegWriter.h"
#include "imaging/PictureFile.h"

namespace tn {

namespace {
// JPEG quality handed to SaveDIBToJPEG for every poster made from a picture; blank models are
// copied as they are and keep their own encoding.
constexpr int kPosterQuality = 90;
// The widest and tallest picture a JPEG file can hold.
constexpr int kMaxJpegSide = 65500;
}  // namespace

// Built once on the first call as a function-local static and returned by reference, so every
// caller sees the same entries in the same order; each entry gives the menu action's object name,
// its text and the file name CopyBlankPoster appends to RessourcesFolder().
const std::vector<BlankPosterModel> &BlankPosterModels() {
  static const std::vector<BlankPosterModel> models{
      {QStringLiteral("MenuNewVide"), QStringLiteral("Image vide"), QStringLiteral("vide.jpg")},
      {QStringLiteral("MenuNewAlliances"), QStringLiteral("Alliances"), QStringLiteral("vide_alliances.jpg")},
      {QStringLiteral("MenuNewBallons"), QStringLiteral("Ballons"), QStringLiteral("vide_ballons.jpg")},
      {QStringLiteral("MenuNewCadeau"), QStringLiteral("Cadeau"), QStringLiteral("vide_cadeau.jpg")},
      {QStringLiteral("MenuNewClap"), QStringLiteral("Clap"), QStringLiteral("vide_clap.jpg")},
      {QStringLiteral("MenuNewMer"), QStringLiteral("Mer"), QStringLiteral("vide_mer.jpg")},
      {QStringLiteral("MenuNewMontagne"), QStringLiteral("Montagne"), QStringLiteral("vide_montagne.jpg")},
      {QStringLiteral("MenuNewSapin"), QStringLiteral("Sapin"), QStringLiteral("vide_sapin.jpg")},
      {QStringLiteral("MenuNewPellicule"), QStringLiteral("Pellicule"), QStringLiteral("vide_pellicule.jpg")},
      {QStringLiteral("MenuNewDiapo"), QStringLiteral("Diapositive"), QStringLiteral("vide_diapo.jpg")},
      {QStringLiteral("MenuNewCadreArgent"), QStringLiteral("Cadre argenté"), QStringLiteral("vide_cadreargent.jpg")},
      {QStringLiteral("MenuNewMultiColor"), QStringLiteral("Multicouleurs"), QStringLiteral("vide_multicolor.jpg")},
      {QStringLiteral("MenuNewOvale"), QStringLiteral("Ovale"), QStringLiteral("vide_oval.jpg")},
  };
  return models;
}

// A thin forward: every caller here and in the sheets treats a null QImage as "cannot be read".
QImage LoadPicture(const QString &path) { return ReadPictureFile(path); }

void ShowStretched(QLabel *label, const QImage &picture) {
  // The label's size is in device-independent pixels, so it is multiplied by the screen ratio: a
  // 140 x 171 label at ratio 2 gets a 280 x 342 image. Tagging the pixmap with the same ratio
  // makes it draw back at 140 x 171 with full detail. IgnoreAspectRatio fills the label exactly,
  // so a picture of another shape is distorted.
  const qreal ratio = label->devicePixelRatioF();
  QPixmap pm =
      QPixmap::fromImage(picture.scaled(label->size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pm.setDevicePixelRatio(ratio);
  label->setPixmap(pm);
}

bool WritePosterFromPicture(const QString &idmc, const QString &pictureFile, bool *writeFailed) {
  // Reset first, so a false return with the flag still false means the path or the picture was the
  // problem.
  if (writeFailed) *writeFailed = false;
  const QString poster = PosterFile(idmc);
  if (poster.isEmpty()) return false;
  const QImage picture = LoadPicture(pictureFile);
  // A picture no JPEG can hold is refused as a picture, not taken for a failed write.
  if (picture.isNull() || picture.width() > kMaxJpegSide || picture.height() > kMaxJpegSide) return false;
  cDIBSection dib;
  dib.CreateFromPicture(picture);
  // A DIB with no bits pointer is counted as a picture that could not be converted, not as a
  // failed write.
  if (!dib.DIBSectionBitsPtr()) return false;
  // The writer renames a complete file over the poster, or leaves it alone.
  if (SaveDIBToJPEG(dib, poster, kPosterQuality)) return true;
  if (writeFailed) *writeFailed = true;
  return false;
}

bool CopyBlankPoster(const QString &idmc, const QString &modelFile, bool *writeFailed) {
  // Same contract as WritePosterFromPicture: the flag is raised only when the copy itself fails.
  if (writeFailed) *writeFailed = false;
  const QString poster = PosterFile(idmc);
  const QString model = RessourcesFolder() + modelFile;
  // A missing model file, or a directory of that name, is refused before anything is copied.
  if (poster.isEmpty() || !QFileInfo(model).isFile()) return false;
  if (CopyFileAtomically(model, poster)) return true;
  if (writeFailed) *writeFailed = true;
  return false;
}

}  // namespace tn
