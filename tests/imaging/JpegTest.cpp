/*
 * Tests the cDIBSection pixel buffer and SaveDIBToJPEG, which writes a section as a JPEG file. The
 * first test checks row padding, blue-green-red byte order, partial and whole copies, and what
 * ClearUp and bad sizes keep. The JpegWriter tests build sections from quarters() pictures through
 * sectionOf, save them under test::home() and read them back with Qt. They check orientation,
 * colours and quality, that a replaced file keeps its time and permissions, and that every failure
 * reports its number, description and source while leaving the former file's bytes as they were.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/DIBSection.h"
#include "imaging/JpegWriter.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

TEST(DIBSection, LayoutSizeAndClearUp) {
  cDIBSection dib;
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
  // Each row takes 3 bytes per pixel, rounded up to a multiple of 4: width 3 gives 9, so 12; width
  // 5 gives 15, so 16.
  const int widths[] = {1, 2, 3, 4, 5};
  const int expected[] = {4, 8, 12, 12, 16};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(widths[i]);
    ASSERT_TRUE(dib.Create(widths[i], 3));
    EXPECT_EQ(dib.BytesPerScanLine(), expected[i]);
    EXPECT_EQ(dib.hDib().bytesPerLine(), expected[i]);
  }

  // Blue, green, red bytes from the picture.
  QImage pic(5, 2, QImage::Format_ARGB32);
  pic.fill(qRgb(1, 2, 3));
  pic.setPixel(4, 1, qRgb(200, 100, 50));
  dib.CreateFromPicture(pic);
  ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
  // Pixel (4, 1) is the second stored row plus 4 pixels of 3 bytes: 16 + 12 = 28 bytes in, so rows
  // are stored top first.
  const uchar *last = dib.DIBSectionBitsPtr() + dib.BytesPerScanLine() + 4 * 3;
  // qRgb(200, 100, 50) is stored blue first, then green, then red.
  EXPECT_EQ(last[0], 50);
  EXPECT_EQ(last[1], 100);
  EXPECT_EQ(last[2], 200);
  // The first byte is the blue of qRgb(1, 2, 3), the picture's top-left pixel.
  EXPECT_EQ(dib.DIBSectionBitsPtr()[0], 3);

  // A copy of size 0 copies nothing; -1 stands for the whole section.
  QImage white(5, 2, QImage::Format_RGB32);
  white.fill(Qt::white);
  dib.LoadPictureBlt(white, 0, 0, 0, 0);
  // Still 3 and not white's 255, so the empty copy changed no byte.
  EXPECT_EQ(dib.DIBSectionBitsPtr()[0], 3);
  dib.LoadPictureBlt(white, 0, 0, -1, -1);
  EXPECT_EQ(dib.hDib().pixel(4, 1), qRgb(255, 255, 255));

  // ClearUp drops the image and its bits pointer but keeps the last size.
  dib.ClearUp();
  EXPECT_TRUE(dib.hDib().isNull());
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.Height(), 2);

  // No picture, or no size: no section, the size asked for is kept.
  dib.CreateFromPicture(QImage());
  EXPECT_TRUE(dib.hDib().isNull());
  // A negative width fails, yet Width still reports the value asked for.
  EXPECT_FALSE(dib.Create(-3, 4));
  EXPECT_EQ(dib.Width(), -3);
  EXPECT_TRUE(dib.hDib().isNull());
}

// Four coloured quarters: flipped rows or swapped channels show at once.
QImage quarters(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // For 64 x 48 the seams fall at x = 32 and y = 24, where the colour jumps.
      const bool right = x >= w / 2, bottom = y >= h / 2;
      img.setPixel(x, y, !bottom ? (right ? qRgb(20, 200, 40) : qRgb(220, 30, 20))
                                 : (right ? qRgb(240, 240, 230) : qRgb(30, 40, 210)));
    }
  return img;
}

// Each call builds a fresh section, so no case shares pixels with another.
cDIBSection sectionOf(const QImage &img) {
  cDIBSection dib;
  dib.CreateFromPicture(img);
  return dib;
}

// An unopenable file gives an empty array, which never equals the former content.
QByteArray contents(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(JpegWriter, RoundTripKeepsOrientationAndColours) {
  const QImage img = quarters(64, 48);
  const QString path = test::home() + QStringLiteral("/affiche.jpg");
  ImagingError error;
  ASSERT_TRUE(SaveDIBToJPEG(sectionOf(img), path, 90, &error)) << error.description.toStdString();
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), "jpeg");
  const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(back.size(), img.size());
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Away from the seams, where the encoder blurs the edge.
      if (std::abs(x - 32) < 3 || std::abs(y - 24) < 3) continue;
      const QRgb a = img.pixel(x, y), b = back.pixel(x, y);
      // The sum of the three channel gaps must stay within 24; swapped channels turn red (220, 30,
      // 20) into (20, 30, 220), a gap of 400, and flipped rows put blue (30, 40, 210) there, a gap
      // of 390.
      ASSERT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 24)
          << "pixel " << x << "," << y;
    }
  // The quality is the one asked for: a lower one makes a smaller file.
  const QString low = test::home() + QStringLiteral("/bas.jpg");
  // Quality 10 against the 90 above, with the same picture.
  ASSERT_TRUE(SaveDIBToJPEG(sectionOf(img), low, 10));
  EXPECT_LT(QFileInfo(low).size(), QFileInfo(path).size());
}

TEST(JpegWriter, ReplacesAFileKeepingItsTimesAndPermissions) {
  // The leading dot hides the file, which is why the folder listing below asks for hidden files
  // too.
  const QString path = test::home() + QStringLiteral("/.etiquette.jpg");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancien contenu");
  }
  const QDateTime past(QDate(2019, 3, 4), QTime(5, 6, 7), Qt::UTC);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Setting the file time needs the file open.
    ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
  }
  const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, perms));

  ASSERT_TRUE(SaveDIBToJPEG(sectionOf(quarters(8, 8)), path, 90));
  const QFileInfo info(path);
  EXPECT_EQ(QImageReader(path).format(), "jpeg");
  EXPECT_EQ(info.lastModified().toUTC(), past);
  const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);  // not the "user" bits
  // The mask compares owner, group and other bits only.
  EXPECT_EQ(info.permissions() & ownerGroupOther, perms);
  // Nothing left beside it.
  EXPECT_EQ(QDir(test::home()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(JpegWriter, FailuresLeaveTheFormerFile) {
  const QString path = test::home() + QStringLiteral("/garde.jpg");
  auto writeFormer = [&] {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancien contenu");
  };
  writeFormer();
  // The owner loses write, which makes the first case below fail with an access error.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

  struct Case {
    const char *what;
    QString target;
    cDIBSection dib;
    int number;
    QString description;
  };
  // Each case pairs a target with the error number and description it must give; all three use a
  // valid section.
  const Case cases[] = {
      {"read-only target", path, sectionOf(quarters(8, 8)), 75,
       QStringLiteral("Erreur d'accès au chemin/fichier")},
      {"folder missing", test::home() + QStringLiteral("/absent/x.jpg"), sectionOf(quarters(8, 8)),
       26001, QStringLiteral("Failed to save to JPG 1")},
      {"a folder as target", test::home(), sectionOf(quarters(8, 8)), 75,
       QStringLiteral("Erreur d'accès au chemin/fichier")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ImagingError error;
    EXPECT_FALSE(SaveDIBToJPEG(c.dib, c.target, 90, &error));
    EXPECT_EQ(error.number, c.number);
    EXPECT_EQ(error.description, c.description);
    EXPECT_TRUE(error.source.endsWith(QStringLiteral(".mIntelJPEGLibrary")));
    // Each case checks garde.jpg, including those aimed at another path, so no failure touches it.
    EXPECT_EQ(contents(path), "ancien contenu");
  }

  // An empty section over a writable file: the write fails and the file stays.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ImagingError error;
  // A default section has no pixels, so the save itself fails with 26001 and not with an access
  // error.
  EXPECT_FALSE(SaveDIBToJPEG(cDIBSection(), path, 90, &error));
  EXPECT_EQ(error.number, 26001);
  EXPECT_TRUE(error.description.startsWith(QStringLiteral("Failed to save to JPG ")));
  EXPECT_EQ(contents(path), "ancien contenu");
  // The listing has no Hidden flag, and one file means no other visible file is left beside
  // garde.jpg.
  EXPECT_EQ(QDir(test::home()).entryList(QDir::Files).size(), 1);

  // A writable file in a folder that cannot be written: it cannot be replaced.
  const QString lockedDir = test::home() + QStringLiteral("/verrou");
  ASSERT_TRUE(QDir().mkpath(lockedDir));
  const QString inLocked = lockedDir + QStringLiteral("/a.jpg");
  {
    QFile f(inLocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancien");
  }
  // The file stays writable and only the folder loses write; the expected failure shows the save
  // needs write access to the folder as well as to the file.
  ASSERT_TRUE(QFile::setPermissions(lockedDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  ImagingError folderError;
  EXPECT_FALSE(SaveDIBToJPEG(sectionOf(quarters(8, 8)), inLocked, 90, &folderError));
  EXPECT_EQ(folderError.number, 75);
  EXPECT_EQ(contents(inLocked), "ancien");
  // Gives write back to the folder, without which the file in it could not be removed later.
  QFile::setPermissions(lockedDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace tn
