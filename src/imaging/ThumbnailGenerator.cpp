#include "imaging/ThumbnailGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <dirent.h>

#include <cerrno>
#include <cstring>

namespace tn {
namespace {

// Pictures are decoded within this budget.
constexpr int kPictureAllocationLimitMb = 256;
constexpr int kMaxPictureSide = 65500;

// The folder part of a path: what lies before its last "/", the root for a file directly in
// it, nothing for a path without a "/". The name part: what follows the last "/".
QString FolderPart(const QString &path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return {};
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NamePart(const QString &path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.mid(slash + 1);
}

std::unique_ptr<pcMemDC> Fail(ImagingError *error, int number, const QString &description,
                              const char *module = "cThumbnailGenerator") {
  if (error) *error = {number, ImagingErrorSource(QString::fromLatin1(module)), description};
  return nullptr;
}

enum class Listed { Yes, No, Unreadable };

// Whether the folder lists a visible entry of exactly that name (case counts; names starting
// with "." are hidden).
Listed IsListed(const QString &folder, const QString &name) {
  DIR *dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return Listed::Unreadable;
  const QByteArray wanted = QFile::encodeName(name);
  bool found = false;
  while (const dirent *entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    if (wanted == entry->d_name) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found ? Listed::Yes : Listed::No;
}

// The picture over white, on a surface without transparency.
QImage OverWhite(const QImage &picture) {
  if (!picture.hasAlphaChannel()) return picture;
  QImage flat(picture.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter p(&flat);
  p.drawImage(QPoint(0, 0), picture);
  return flat;
}

}  // namespace

std::unique_ptr<pcMemDC> cThumbnailGenerator::GetThumbnail(ImagingError *error) const {
  if (error) *error = {};
  const QString folder = FolderPart(fileName_);
  if (folder.isEmpty())
    return Fail(error, 45001, QString::fromLocal8Bit(std::strerror(ENOENT)), "cThumbnailImage");
  const QFileInfo folderInfo(folder);
  if (folderInfo.isRelative() || !folderInfo.exists())
    return Fail(error, 45002, QStringLiteral("Unable to locate the folder '%1'").arg(folder));
  if (!folderInfo.isDir())
    return Fail(error, 45003, QStringLiteral("Unable to bind to the folder '%1'").arg(folder));
  switch (IsListed(folder, NamePart(fileName_))) {
    case Listed::Unreadable:
      return Fail(error, 45004, QStringLiteral("Unable to read the contents of the folder '%1'").arg(folder));
    case Listed::No:
      return nullptr;
    case Listed::Yes:
      break;
  }

  const QString failed = QStringLiteral("ExtractImage on %1 failed.").arg(fileName_);
  QFile file(fileName_);
  const QFileInfo info(fileName_);
  const QByteArray suffix = info.suffix().toLower().toLatin1();
  if (!info.isFile())
    return Fail(error, 45005, QStringLiteral("The object %1 does not support thumbnails").arg(fileName_));
  if (!file.open(QIODevice::ReadOnly)) return Fail(error, 45006, failed);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  // A picture is what a reader recognises by its content, or what its name says it is.
  if (reader.format().isEmpty() && !QImageReader::supportedImageFormats().contains(suffix))
    return Fail(error, 45005, QStringLiteral("The object %1 does not support thumbnails").arg(fileName_));
  if (width_ <= 0 || height_ <= 0) return Fail(error, 45008, QStringLiteral("No Thumbnail was provided."));

  QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
  const QSize box(width_, height_);
  const QSize full = reader.size();
  // As the picture reader: no real picture is longer on a side, whatever its header says.
  if (full.isValid() && (full.width() > kMaxPictureSide || full.height() > kMaxPictureSide))
    return Fail(error, 45007, failed);
  // Decoding straight at the thumbnail's size spares memory and time on large pictures.
  if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
    reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  QImage picture = reader.read();
  if (picture.isNull()) return Fail(error, 45007, failed);
  if (picture.width() > box.width() || picture.height() > box.height())
    picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);

  auto surface = std::make_unique<pcMemDC>();
  surface->CreateFromHBitmap(OverWhite(picture));
  if (surface->Width() != picture.width() || surface->Height() != picture.height())
    return Fail(error, 45008, QStringLiteral("No Thumbnail was provided."));
  return surface;
}

}  // namespace tn
