#pragma once
#include <QImage>
#include <QString>

namespace tn {

// Reads a picture file from outside, whatever its extension says, without letting the file
// decide how much memory the decoder takes: the file is read whole up to a size cap, a PNG's
// chunks must lie within it, and the picture's dimensions must fit a memory cap, and be at
// most 65500 pixels a side, before any decoding. A file that failed once is not decoded again until it changes (size or time).
// A null image when the picture cannot be read.
QImage ReadPictureFile(const QString &path, bool autoTransform = false);

// Forgets the failures noted so far (tests).
void ForgetPictureFailures();
// How many times a file was decoded so far (tests).
int PictureDecodes();

}  // namespace tn
