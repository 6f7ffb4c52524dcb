// A picture from outside (a download, a record file, a file the user picks) through the
// program's loaders: the reader, the JPEG poster made from it and the thumbnail. A picture
// the reader takes becomes a JPEG poster of its size; one it refuses leaves the former
// poster as it was; a thumbnail is never larger than asked.
#include <QFile>

#include "FuzzSupport.h"
#include "collection/PosterCommands.h"
#include "core/PosterPath.h"
#include "imaging/PictureFile.h"
#include "imaging/ThumbnailGenerator.h"

namespace {

const char kTarget[] = "poster_picture";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  tn::fuzz::Seams seams(tn::mb::Ok);
  tn::fuzz::openFilmDatabase();
  // Failures are remembered by size and time: two inputs may share both.
  tn::ForgetPictureFailures();
  const QString path = tn::fuzz::scratchFile(QStringLiteral("affiche.jpg"), data, size);
  const QImage picture = tn::ReadPictureFile(path);

  const QString key = QStringLiteral("FUZZ");
  const QString poster = tn::PosterFile(key);
  const QByteArray former("former poster");
  {
    QFile f(poster);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) tn::fuzz::fail(kTarget, QStringLiteral("cannot write ") + poster);
    f.write(former);
  }
  bool writeFailed = true;
  const bool written = tn::WritePosterFromPicture(key, path, &writeFailed);
  TN_FUZZ_CHECK(kTarget, !writeFailed, QStringLiteral("the poster could not be written"));
  TN_FUZZ_CHECK(kTarget, written == !picture.isNull(),
                written ? QStringLiteral("a poster made from a picture the reader refuses")
                        : QStringLiteral("no poster from a picture the reader takes"));
  if (written) {
    const QByteArray jpeg = tn::fuzz::fileBytes(poster);
    TN_FUZZ_CHECK(kTarget, jpeg.startsWith("\xFF\xD8\xFF"), QStringLiteral("the poster is no JPEG"));
    const QImage back = tn::ReadPictureFile(poster);
    TN_FUZZ_CHECK(kTarget, back.size() == picture.size(),
                  QStringLiteral("poster of %1x%2 from a picture of %3x%4")
                      .arg(back.width()).arg(back.height()).arg(picture.width()).arg(picture.height()));
  } else {
    TN_FUZZ_CHECK(kTarget, tn::fuzz::fileBytes(poster) == former, QStringLiteral("a refused picture changed the poster"));
  }
  QFile::remove(poster);

  tn::cThumbnailGenerator thumbnails;
  thumbnails.setFILENAME(path);
  tn::ImagingError error;
  const std::unique_ptr<tn::pcMemDC> thumbnail = thumbnails.GetThumbnail(&error);
  if (thumbnail) {
    TN_FUZZ_CHECK(kTarget, thumbnail->Width() >= 1 && thumbnail->Width() <= 200 && thumbnail->Height() >= 1 &&
                               thumbnail->Height() <= 200,
                  QStringLiteral("a thumbnail of %1x%2").arg(thumbnail->Width()).arg(thumbnail->Height()));
  } else {
    TN_FUZZ_CHECK(kTarget, error.number >= 45005 && error.number <= 45007,
                  QStringLiteral("a picture refused with error %1").arg(error.number));
  }
  return 0;
}
