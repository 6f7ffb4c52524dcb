/*
 * Names the source of imaging errors and saves a section's image as a JPEG through a QSaveFile.
 * The save runs in a fixed order: refuse an existing target that is read-only or not a file, note
 * its times and permissions, write and commit, then put those times and permissions back on the
 * new file. Every failure returns false and fills the caller's error only when one is given.
 */
#include "imaging/JpegWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "core/SafeFiles.h"

namespace tn {

QString ImagingErrorSource(const QString &module) {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
         QLatin1Char('.') + module;
}

namespace {

bool fail(ImagingError *error, int number, const QString &description) {
  // Always returns false, so each failure path can return it directly; a null error pointer is
  // simply not written.
  if (error) *error = {number, ImagingErrorSource(QStringLiteral("mIntelJPEGLibrary")), description};
  return false;
}

bool saveFailed(ImagingError *error, int code) {
  return fail(error, 26001, QStringLiteral("Failed to save to JPG ") + QString::number(code));
}

}  // namespace

bool SaveDIBToJPEG(const cDIBSection &dib, const QString &path, int quality,
                   ImagingError *error) {
  if (!QImageWriter::supportedImageFormats().contains("jpeg"))
    return fail(error, 26001,
                QStringLiteral("Failed to initialise the IJL library: ") +
                    QString::number(QImageWriter::UnsupportedFormatError));

  // A read-only file is not replaced: the owner's write bit decides, whoever runs us.
  const QFileInfo former(path);
  const bool existed = former.exists();
  // Replacing a file needs its folder's write permission too; owner bits, so it holds as root.
  const QFileInfo folder(former.absolutePath());
  if (existed && (!former.isFile() || !(former.permissions() & QFileDevice::WriteOwner) ||
                  !(folder.permissions() & QFileDevice::WriteOwner)))
    return fail(error, 75, QStringLiteral("Erreur d'accès au chemin/fichier"));
  // Read before writing, because after the commit the path holds the new file and these values of
  // the former one are gone.
  const QDateTime accessed = existed ? former.lastRead() : QDateTime();
  const QDateTime modified = existed ? former.lastModified() : QDateTime();
  const QFileDevice::Permissions permissions = existed ? former.permissions() : QFileDevice::Permissions();

  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return saveFailed(error, QImageWriter::DeviceError);
  QImageWriter writer(&out, "jpeg");
  writer.setQuality(quality);
  // A null image is refused before any encoding. cancelWriting drops the unfinished file, so the
  // target stays as it was.
  if (dib.hDib().isNull() || !writer.write(dib.hDib())) {
    out.cancelWriting();
    return saveFailed(error, dib.hDib().isNull() ? int(QImageWriter::InvalidImageError)
                                                 : int(writer.error()));
  }
  if (!CommitSaveFile(out)) return saveFailed(error, QImageWriter::DeviceError);

  // Times are set only when the new file opens for reading, while permissions are set either way.
  // A failure in any of these still returns true.
  if (existed) {
    QFile written(path);
    if (written.open(QIODevice::ReadOnly)) {
      written.setFileTime(accessed, QFileDevice::FileAccessTime);
      written.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    written.setPermissions(permissions);
  }
  return true;
}

}  // namespace tn
