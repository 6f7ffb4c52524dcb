#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "imaging/PictureFile.h"
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

quint32 crc32(const QByteArray &bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    crc ^= quint8(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray be32(quint32 v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return QByteArray(b, 4);
}

// A chunk whose length field says `claimed` (its real length by default), CRC included.
QByteArray chunk(const QByteArray &type, const QByteArray &data, qint64 claimed = -1) {
  return be32(quint32(claimed < 0 ? data.size() : claimed)) + type + data + be32(crc32(type + data));
}

QByteArray ihdr(quint32 width, quint32 height) {
  return chunk("IHDR", be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5));
}

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// A 3 x 2 BMP whose header says it is `height` pixels high: a few bytes asking for a long
// decoding.
QByteArray tallBmp(quint32 height) {
  QImage small(3, 2, QImage::Format_RGB32);
  small.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, "BMP");
  for (int i = 0; i < 4; ++i) bytes[22 + i] = char(height >> (8 * i));
  return bytes;
}

QByteArray encoded(const QImage &image, const char *format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QString writeFile(const QString &name, const QByteArray &bytes) {
  const QString path = test::home() + QLatin1Char('/') + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

TEST(ReadPictureFile, ChecksAPictureBeforeDecodingIt) {
  QImage small(3, 2, QImage::Format_RGB32);
  small.fill(Qt::red);
  const QByteArray png = encoded(small, "PNG");
  // 78 bytes: a text chunk that claims 1.5 GB.
  const QByteArray bomb = kSignature + ihdr(1, 1) + chunk("tEXt", QByteArray("Comment\0xxxxxxxxxxxxx", 21), 1500000000) +
                          chunk("IEND", {});
  ASSERT_EQ(bomb.size(), 78);
  struct Case {
    const char *name;
    QByteArray bytes;
    QSize size;  // empty: refused
  };
  const Case cases[] = {
      {"png", png, QSize(3, 2)},
      {"jpeg named .png", encoded(small, "JPG"), QSize(3, 2)},
      {"text chunk claiming 1.5 GB", bomb, QSize()},
      {"chunk past the end", png.left(png.size() - 20), QSize()},
      {"no end chunk", png.left(png.size() - 12), QSize()},
      {"60000 x 60000 header", kSignature + ihdr(60000, 60000) + chunk("IDAT", QByteArray(20, 0)) + chunk("IEND", {}),
       QSize()},
      {"bmp of 3 x 65500", tallBmp(65500), QSize(3, 65500)},
      {"bmp of 3 x 65501", tallBmp(65501), QSize()},  // no real picture, nor any JPEG, is longer
      {"not a picture", "Bonjour", QSize()},
      {"empty", QByteArray(), QSize()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = ReadPictureFile(writeFile(QStringLiteral("p.png"), c.bytes));
    if (c.size.isValid()) {
      EXPECT_EQ(image.size(), c.size);
    } else {
      EXPECT_TRUE(image.isNull());
    }
  }
  EXPECT_TRUE(ReadPictureFile(test::home() + QStringLiteral("/absent.png")).isNull());
  EXPECT_TRUE(ReadPictureFile(QString()).isNull());
}

// A picture that failed is not decoded again, until the file changes.
TEST(ReadPictureFile, APictureThatFailedIsNotDecodedAgainUntilItChanges) {
  ForgetPictureFailures();
  const QString path = writeFile(QStringLiteral("affiche.jpg"), "pas une image");
  const int before = PictureDecodes();
  EXPECT_TRUE(ReadPictureFile(path).isNull());
  EXPECT_TRUE(ReadPictureFile(path).isNull());
  EXPECT_TRUE(ReadPictureFile(path).isNull());
  EXPECT_EQ(PictureDecodes() - before, 1);

  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  writeFile(QStringLiteral("affiche.jpg"), encoded(picture, "JPG"));
  EXPECT_EQ(ReadPictureFile(path).size(), QSize(4, 4));
  EXPECT_EQ(ReadPictureFile(path).size(), QSize(4, 4));
  EXPECT_EQ(PictureDecodes() - before, 3);
}

// A small picture takes little memory to read: the reader once asked Qt for a buffer the
// size of its 64 MB cap for every file. The child may grow by 32 MB only.
TEST(ReadPictureFile, ASmallPictureIsReadWithinLittleMemory) {
  QImage picture(120, 180, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QString path = writeFile(QStringLiteral("affiche.jpg"), encoded(picture, "JPG"));
  ForgetPictureFailures();
  EXPECT_EQ(ReadPictureFile(path).size(), QSize(120, 180));  // the decoder is loaded before
  ForgetPictureFailures();
  EXPECT_TRUE(test::runWithinMemory(
      [&] {
        for (int i = 0; i < 5; ++i)
          if (ReadPictureFile(path).size() != QSize(120, 180)) return false;
        return true;
      },
      32L << 20));
}

}  // namespace
}  // namespace tn
