#pragma once
#include <QString>

namespace tn {

// Unscrambles the mail password: each character exclusive-or'ed with a character of a fixed
// key chosen by its position and the text's length. Applied twice it gives the text back, so
// the same routine makes the stored form.
QString UnCrypt(const QString &text);

}  // namespace tn
