/*
 * Tests cThumbnailGenerator and the pcMemDC surface it returns. The folder test fills a temporary
 * folder with pictures, hidden and suffix-less files, non-pictures, a broken JPEG and an overlong
 * BMP, then runs GetThumbnail over a table of paths and desired sizes. For each path it checks the
 * error number, description and source and the surface's size, then the scaled pixels, the
 * flattening of transparency, and the rights errors met only by a user who is not root. The MemDC
 * tests check that the surface only grows, that a smaller bitmap lands in its top-left corner, and
 * that Picture and PaintPicture clip to the surface and leave results that outlast it.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <optional>

#include "imaging/MemDC.h"
#include "imaging/ThumbnailGenerator.h"

namespace tn {
namespace {

// Source composition makes a transparent left colour replace the right fill instead of blending
// over it.
QImage halves(int w, int h, QColor left, QColor right, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  img.fill(right);
  QPainter p(&img);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(0, 0, w / 2, h, left);
  p.end();
  return img;
}

// Each channel may differ by less than 24, room for JPEG loss.
bool near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) < 24 && std::abs(qGreen(a) - b.green()) < 24 && std::abs(qBlue(a) - b.blue()) < 24;
}

TEST(Thumbnail, ANewGeneratorAsksFor200By200) {
  const cThumbnailGenerator thumbs;
  EXPECT_EQ(thumbs.Options(), 296);
  EXPECT_EQ(thumbs.DesiredWidth(), 200);
  EXPECT_EQ(thumbs.DesiredHeight(), 200);
  EXPECT_TRUE(thumbs.FILENAME().isEmpty());
}

TEST(Thumbnail, FilesOfAFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString d = dir.path();
  ASSERT_TRUE(halves(400, 300, Qt::red, Qt::blue).save(d + "/affiche.jpg", "JPEG", 95));
  ASSERT_TRUE(halves(50, 40, Qt::green, Qt::yellow).save(d + "/Petit.png"));
  ASSERT_TRUE(halves(90, 60, Qt::transparent, Qt::black, QImage::Format_ARGB32).save(d + "/transparent.png"));
  ASSERT_TRUE(halves(50, 40, Qt::green, Qt::yellow).save(d + "/.cache.png"));
  // No suffix, yet the case table expects a thumbnail, so the file type comes from its content.
  ASSERT_TRUE(halves(50, 40, Qt::green, Qt::yellow).save(d + "/sans_suffixe", "PNG"));
  for (const auto &[name, bytes] : {std::pair{"notes.txt", "pas une image\n"}, std::pair{"abime.jpg", "\xFF\xD8\xFF garbage"}}) {
    QFile f(d + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  ASSERT_TRUE(QDir(d).mkdir("dossier"));
  {
    // A 3 x 2 BMP whose header says it is 70000 pixels high.
    QByteArray tall;
    {
      QBuffer buffer(&tall);
      buffer.open(QIODevice::WriteOnly);
      ASSERT_TRUE(halves(3, 2, Qt::red, Qt::blue).save(&buffer, "BMP"));
    }
    // Writes 70000 into the four little-endian bytes of the BMP height field at offset 22.
    for (int i = 0; i < 4; ++i) tall[22 + i] = char(70000 >> (8 * i));
    QFile f(d + "/haute.bmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tall);
  }

  struct Case {
    QString file;
    int width, height;   // desired size
    int error;           // 0: no error
    QSize size;          // invalid: no thumbnail
    QString description;
  };
  const QString failed = QStringLiteral("ExtractImage on %1 failed.");
  const QString noSupport = QStringLiteral("The object %1 does not support thumbnails");
  // 400 x 300 into 200 x 200 scales by min(0.5, 0.667) = 0.5, giving 200 x 150; into 300 x 100 it
  // scales by min(0.75, 0.333), giving 133 x 100.
  const Case cases[] = {
      {d + "/affiche.jpg", 200, 200, 0, {200, 150}, {}},
      {d + "/affiche.jpg", 300, 100, 0, {133, 100}, {}},
      {d + "/Petit.png", 200, 200, 0, {50, 40}, {}},  // never enlarged
      {d + "/sans_suffixe", 200, 200, 0, {50, 40}, {}},
      {d + "/petit.png", 200, 200, 0, {}, {}},      // the name differs in case
      {d + "/.cache.png", 200, 200, 0, {}, {}},     // hidden
      {d + "/absente.jpg", 200, 200, 0, {}, {}},
      {d + "/", 200, 200, 0, {}, {}},
      {d + "/notes.txt", 200, 200, 45005, {}, noSupport.arg(d + "/notes.txt")},
      {d + "/dossier", 200, 200, 45005, {}, noSupport.arg(d + "/dossier")},
      {d + "/abime.jpg", 200, 200, 45007, {}, failed.arg(d + "/abime.jpg")},
      {d + "/haute.bmp", 200, 200, 45007, {}, failed.arg(d + "/haute.bmp")},  // longer than any picture
      {d + "/affiche.jpg", 0, 200, 45008, {}, "No Thumbnail was provided."},
      {d + "/manque/affiche.jpg", 200, 200, 45002, {}, "Unable to locate the folder '" + d + "/manque'"},
      {"manque/affiche.jpg", 200, 200, 45002, {}, "Unable to locate the folder 'manque'"},
      {d + "/affiche.jpg/x.jpg", 200, 200, 45003, {}, "Unable to bind to the folder '" + d + "/affiche.jpg'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    cThumbnailGenerator thumbs;
    thumbs.setFILENAME(c.file);
    thumbs.setDesiredWidth(c.width);
    thumbs.setDesiredHeight(c.height);
    // Filled with -1 and "former", so a success must reset the number to 0 and the description to
    // empty.
    ImagingError error{-1, "former", "former"};
    const std::unique_ptr<pcMemDC> surface = thumbs.GetThumbnail(&error);
    EXPECT_EQ(error.number, c.error);
    EXPECT_EQ(error.description, c.description);
    if (c.error) {
      // The source is the executable's base name followed by ".cThumbnailGenerator".
      EXPECT_EQ(error.source, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                  ".cThumbnailGenerator");
    }
    // A surface comes back exactly when the case expects a size.
    ASSERT_EQ(surface != nullptr, c.size.isValid());
    if (surface) {
      EXPECT_EQ(QSize(surface->Width(), surface->Height()), c.size);
      EXPECT_EQ(surface->Picture().size(), c.size);
    }
  }

  // The picture itself, scaled whole: red on the left, blue on the right.
  cThumbnailGenerator thumbs;
  thumbs.setFILENAME(d + "/affiche.jpg");
  const QImage thumb = thumbs.GetThumbnail()->Picture(0, 0, -1, -1);
  // In the 200 x 150 thumbnail, x = 10 lies in the red half and x = 190 in the blue half.
  EXPECT_TRUE(near(thumb.pixel(10, 75), Qt::red));
  EXPECT_TRUE(near(thumb.pixel(190, 75), Qt::blue));
  // Transparent parts come out white.
  thumbs.setFILENAME(d + "/transparent.png");
  const QImage flat = thumbs.GetThumbnail()->Picture();
  // The 90 x 60 picture is not enlarged, so x = 80 lies in its black half, and its transparent
  // half reads as white.
  EXPECT_EQ(flat.pixel(5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(flat.pixel(80, 5), qRgb(0, 0, 0));

  // A path without a folder.
  thumbs.setFILENAME("affiche.jpg");
  ImagingError error;
  EXPECT_EQ(thumbs.GetThumbnail(&error), nullptr);
  EXPECT_EQ(error.number, 45001);
  // A bare file name fails in another part, named ".cThumbnailImage".
  EXPECT_TRUE(error.source.endsWith(".cThumbnailImage"));
  EXPECT_FALSE(error.description.isEmpty());

  // What only a user without rights meets (the super-user reads everything).
  if (geteuid() != 0) {
    // With no rights on the picture, the error becomes 45006.
    ASSERT_TRUE(QFile::setPermissions(d + "/affiche.jpg", QFileDevice::Permissions()));
    thumbs.setFILENAME(d + "/affiche.jpg");
    EXPECT_EQ(thumbs.GetThumbnail(&error), nullptr);
    EXPECT_EQ(error.number, 45006);
    // A folder without rights cannot be listed, giving 45004.
    ASSERT_TRUE(QFile::setPermissions(d + "/dossier", QFileDevice::Permissions()));
    thumbs.setFILENAME(d + "/dossier/x.jpg");
    EXPECT_EQ(thumbs.GetThumbnail(&error), nullptr);
    EXPECT_EQ(error.number, 45004);
    EXPECT_EQ(error.description, "Unable to read the contents of the folder '" + d + "/dossier'");
    QFile::setPermissions(d + "/dossier", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
}

TEST(MemDC, GrowsOnlyAndKeepsItsCorner) {
  pcMemDC dc;
  EXPECT_EQ(dc.Width(), 0);
  EXPECT_EQ(dc.Height(), 0);
  EXPECT_EQ(dc.hdc(), nullptr);
  EXPECT_TRUE(dc.Picture().isNull());

  dc.setWidth(100);  // no height yet: a surface without pixels, which keeps its width
  EXPECT_EQ(dc.Width(), 100);
  dc.setHeight(80);
  // A surface exists only once both sides are set.
  ASSERT_NE(dc.hdc(), nullptr);
  EXPECT_EQ(dc.hdc()->size(), QSize(100, 80));
  dc.hdc()->fill(qRgb(9, 99, 199));

  dc.setWidth(50);  // not larger: nothing changes
  EXPECT_EQ(dc.Width(), 100);
  EXPECT_EQ(dc.hdc()->pixel(99, 79), qRgb(9, 99, 199));

  // A smaller bitmap lands in the corner; the rest keeps its content.
  QImage small(40, 30, QImage::Format_RGB32);
  small.fill(qRgb(200, 10, 10));
  // 40 x 30 into 100 x 80: pixel (39, 29) takes the bitmap, while (40, 29) and (39, 30) keep the
  // former fill.
  dc.CreateFromHBitmap(small);
  EXPECT_EQ(QSize(dc.Width(), dc.Height()), QSize(100, 80));
  const QImage whole = dc.Picture(0, 0, -1, -1);
  EXPECT_EQ(whole.size(), QSize(100, 80));
  EXPECT_EQ(whole.pixel(39, 29), qRgb(200, 10, 10));
  EXPECT_EQ(whole.pixel(40, 29), qRgb(9, 99, 199));
  EXPECT_EQ(whole.pixel(39, 30), qRgb(9, 99, 199));
  EXPECT_EQ(small.pixel(0, 0), qRgb(200, 10, 10));  // the bitmap stays the caller's

  // Growing discards the content.
  dc.setWidth(120);
  EXPECT_EQ(QSize(dc.Width(), dc.Height()), QSize(120, 80));
  EXPECT_EQ(dc.Picture().pixel(0, 0), qRgb(0, 0, 0));

  // A larger bitmap grows the surface.
  dc.CreateFromPicture(QImage(130, 20, QImage::Format_RGB32));
  EXPECT_EQ(QSize(dc.Width(), dc.Height()), QSize(130, 80));
}

TEST(MemDC, PicturesAndPaintingOutlastTheSurface) {
  QImage picture;
  QImage target(300, 200, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    pcMemDC dc;
    dc.CreateFromHBitmap(halves(200, 150, Qt::red, Qt::blue));
    picture = dc.Picture(0, 0, -1, -1);
    // A rectangle reaching past the surface: the outside is black.
    const QImage corner = dc.Picture(190, 140, 20, 20);
    EXPECT_EQ(corner.size(), QSize(20, 20));
    EXPECT_EQ(corner.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(corner.pixel(15, 15), qRgb(0, 0, 0));
    // A zero width gives a null image.
    EXPECT_TRUE(dc.Picture(0, 0, 0, 10).isNull());

    QPainter p(&target);
    // The whole 200 x 150 surface covers target x 10 to 209 and y 20 to 169.
    dc.PaintPicture(p, 10, 20, -1, -1);           // the whole surface
    // Source x 150 is in the blue half; the 40 x 30 piece ends at target (289, 29).
    dc.PaintPicture(p, 250, 0, 40, 30, 150, 0);   // a part of its right half
    // Source x 180 leaves only 20 columns inside the 200-wide surface, so target x 0 to 19 turns
    // blue and x = 20 stays white.
    dc.PaintPicture(p, 0, 180, 50, 50, 180, 0);   // only what lies inside the surface
  }
  // Taken before the surface was destroyed, the picture is still whole.
  EXPECT_EQ(picture.size(), QSize(200, 150));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(199, 149), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(10, 20), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(209, 169), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(9, 19), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(210, 170), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(250, 0), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(289, 29), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(290, 29), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(19, 199), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(20, 199), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tn
