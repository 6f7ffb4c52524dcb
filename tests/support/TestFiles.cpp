/*
 * Test file helpers built on QFile and QImage: whole-file reads that give an empty array on any
 * open failure, writes that create missing folders first, an in-memory JPEG, and a one-row film
 * database, with the writers reporting trouble through gtest assertions.
 */
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "core/FilmDatabase.h"

namespace tn::test {

QByteArray fileBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A failed ASSERT returns from this helper only, so the calling test goes on unless it checks
  // for a fatal failure.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(content), content.size());
}

QByteArray JpegPoster(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0x40, 0x60, 0x90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 80);
  return bytes;
}

void makeFilmDatabase(const QString &path, const QString &title) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  auto db = Database::create(path);
  ASSERT_TRUE(db && CreateFilmSchema(*db)) << path.toStdString();
  ASSERT_EQ(db->execute(QStringLiteral("INSERT INTO IMPORTS (IDMC, TITRE) VALUES (?, ?)"),
                        {QStringLiteral("__PERSO__00001"), title}),
            1);
}

}  // namespace tn::test
