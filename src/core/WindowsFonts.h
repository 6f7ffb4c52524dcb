#pragma once
// The Windows faces that windows, templates and jackets name are drawn by installed faces
// with the same metrics, so that layouts measured in twips keep their room.

#include <QString>
#include <QStringList>

namespace tn {

// Maps each Windows face that is not installed to its stand-in, once, at start (after the
// application object exists). Calling it again changes nothing.
void MapWindowsFaces();

// The Windows faces the program knows, as the font lists show them.
QStringList WindowsFaceNames();

}  // namespace tn
