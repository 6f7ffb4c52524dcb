#pragma once
#include <QByteArray>
#include <QString>

namespace tn {

// Windows-1252, the code page of every text that comes from the web or from record files.
// Bytes that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, as Windows does, so a round trip keeps them.
QString decodeWin1252(const QByteArray &bytes);

// Characters the code page cannot hold become '?'.
QByteArray encodeWin1252(const QString &text);

}  // namespace tn
