#pragma once
// The program's one text order: French order from ICU (accents beside their base letter,
// case ignored), with equality that ignores case but keeps accents. The database's TEXTCI
// collation, the film list's column sort and the letter and genre bars all use it.

#include <QByteArray>
#include <QString>

namespace tn {

// <0, 0 or >0. Equal only when the texts are equal once case-folded ("É" = "é",
// "é" != "e"); otherwise in French order ("e" < "é" < "f").
int compareTextCI(const QString &a, const QString &b);
// The same on UTF-8 bytes (what the database hands to its collation).
int compareTextCIUtf8(const char *a, int na, const char *b, int nb);

// Stored UTF-8 text as it was written: a leading U+FEFF is part of the text, not a byte-order
// mark to drop (QString::fromUtf8 would drop it).
QString textFromUtf8(const char *bytes, qsizetype size);

// A key whose byte order (memcmp, shorter first) is compareTextCI's order: sort many texts
// by their keys rather than comparing them again and again.
QByteArray textSortKey(const QString &text);

}  // namespace tn
