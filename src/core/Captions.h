#pragma once
#include <QString>

namespace tn {

// Text from the database goes into captions with "&" doubled so that it is not taken for an
// access key; window titles and the text editor show it undoubled.
inline QString DoubleAmp(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }
inline QString UndoubleAmp(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("&")); }

}  // namespace tn
