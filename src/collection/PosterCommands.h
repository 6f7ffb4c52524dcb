#pragma once
#include <QImage>
#include <QString>

class QLabel;

#include <vector>

namespace tn {

// One blank poster model of the film sheet's "&Nouvelle image" menu.
struct BlankPosterModel {
  QString item;     // menu item name
  QString caption;  // menu text
  QString file;     // file in the Ressources folder
};
// The thirteen models, in menu order.
const std::vector<BlankPosterModel> &BlankPosterModels();

// Reads a picture whatever its extension says, with a cap on the memory a decoder may take;
// a null image when it cannot be read.
QImage LoadPicture(const QString &path);

// Shows the picture stretched to the label's size, sharp on high-density screens.
void ShowStretched(QLabel *label, const QImage &picture);

// Makes the picture file the film's poster, as a JPEG of quality 90 (a picture wider or taller
// than a JPEG can be, 65500 pixels, counts as one that cannot be read). The picture is decoded
// and encoded before the poster is replaced in one rename: on any failure the former poster
// stays as it was. False on failure; *writeFailed then tells a poster that could not be
// written (full disk, no access) from a picture that could not be read.
bool WritePosterFromPicture(const QString &idmc, const QString &pictureFile, bool *writeFailed = nullptr);

// Copies the model file byte for byte over the film's poster, atomically. False (poster
// untouched) when the model is missing or the copy fails (then *writeFailed is set).
bool CopyBlankPoster(const QString &idmc, const QString &modelFile, bool *writeFailed = nullptr);

}  // namespace tn
