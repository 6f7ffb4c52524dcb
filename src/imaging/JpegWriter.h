#pragma once
#include <QString>

#include "imaging/DIBSection.h"
#include "imaging/ImagingError.h"

namespace tn {

// Writes the section to `path` as a JPEG of `quality` (0 to 100). The file is written beside
// the target and renamed over it only when complete, so a failure leaves the former file; a
// replaced file keeps its permissions and its access and modification times.
// Returns true when written. Otherwise false and *error (when given) says why:
//  - 26001 "Failed to initialise the IJL library: <code>" when no JPEG encoder is available,
//  - 26001 "Failed to save to JPG <code>" when the file cannot be written,
//  - 75 when an existing target is read-only or not a file (nothing written).
bool SaveDIBToJPEG(const cDIBSection &dib, const QString &path, int quality,
                   ImagingError *error = nullptr);

}  // namespace tn
