#pragma once
// Small files for tests: read and write them whole, a JPEG picture and a film database of one
// film.
#include <QByteArray>
#include <QString>

namespace tn::test {

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Writes the file, making its folder first; fails the test when it cannot.
void writeFile(const QString &path, const QByteArray &content);
// A small JPEG of that size, one colour.
QByteArray JpegPoster(int width, int height);
// A new film database holding one film of this title.
void makeFilmDatabase(const QString &path, const QString &title);

}  // namespace tn::test
