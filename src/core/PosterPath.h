#pragma once
#include <QString>

namespace tn {

// The key as it may appear in a file name: "/", "\", NUL, control characters and a leading
// "." become "_", so that a key never leaves its folder.
QString KeyForFileName(const QString &idmc);
// The film's poster: "<data folder>/Images/__<key>.jpg"; its presence means the film has one.
QString PosterFile(const QString &idmc);

}  // namespace tn
