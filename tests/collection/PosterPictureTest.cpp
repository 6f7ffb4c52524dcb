// A picture made the film's poster: a JPEG of its size, or nothing changed for a picture that
// cannot become one.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "collection/CollectionFixture.h"
#include "collection/PosterCommands.h"
#include "imaging/PictureFile.h"

namespace tn {
namespace {

class PosterPicture : public test::CollectionTest {};

// 65500 pixels is the widest a JPEG can be: a wider picture is refused as a picture (the film
// sheet says nothing, as for any unreadable file), never reported as a disk that failed. (The
// picture reader refuses it already; the poster writer does not count on that.)
TEST_F(PosterPicture, APictureNoJpegCanHoldIsRefusedAsAPicture) {
  const struct {
    QSize size;
    bool written;
  } cases[] = {{QSize(65500, 1), true}, {QSize(65501, 1), false}, {QSize(1, 65501), false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.size.width() * 100000 + c.size.height());
    QImage picture(c.size, QImage::Format_Mono);
    picture.fill(1);
    const QString file = test::home() + QStringLiteral("/large.bmp");
    ASSERT_TRUE(picture.save(file, "BMP"));
    if (c.written) {
      ASSERT_EQ(ReadPictureFile(file).size(), c.size);
    }
    const QString poster = posterOf(QStringLiteral("K1"));
    {
      QFile f(poster);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("ancienne affiche");
    }
    bool writeFailed = true;
    EXPECT_EQ(WritePosterFromPicture(QStringLiteral("K1"), file, &writeFailed), c.written);
    EXPECT_FALSE(writeFailed);
    if (c.written) {
      EXPECT_EQ(ReadPictureFile(poster).size(), c.size);
    } else {
      QFile f(poster);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), QByteArray("ancienne affiche"));
    }
  }
}

}  // namespace
}  // namespace tn
