/*
 * Builds zip archives with libzip from an ordered list of entries, then builds record files on top
 * of them. WriteRecord encodes the record lines into content.dat and adds a poster when one is
 * given. WriteZdx writes the archive and then overwrites its first byte.
 */
#include "support/ZipBuilder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include "platform/Win1252.h"

namespace tn::test {

bool WriteZip(const QString &path, const std::vector<ZipEntry> &entries) {
  int error = 0;
  // ZIP_TRUNCATE replaces any archive already at the path; on failure libzip leaves its error code
  // in error.
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    ADD_FAILURE() << "zip_open " << error;
    return false;
  }
  auto refuse = [archive](const char *what) {
    ADD_FAILURE() << what << ' ' << zip_strerror(archive);
    // The archive is discarded unwritten and freed, so it must not be touched once refuse has run.
    zip_discard(archive);
    return false;
  };
  for (const ZipEntry &e : entries) {
    const QByteArray name = e.name.toUtf8();
    zip_int64_t index = -1;
    if (e.kind == ZipEntry::Kind::Folder) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // The buffers live in `entries` until zip_close has read them.
      zip_source_t *source =
          zip_source_buffer(archive, e.data.constData(), static_cast<zip_uint64_t>(e.data.size()), 0);
      index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
      // zip_file_add takes ownership of the source only when it succeeds; after a failure the
      // source is still ours to free.
      if (index < 0 && source) zip_source_free(source);
    }
    if (index < 0) return refuse("zip_file_add");
    const auto i = static_cast<zip_uint64_t>(index);
    if (e.stored && zip_set_file_compression(archive, i, ZIP_CM_STORE, 0) != 0) return refuse("zip_set_file_compression");
    if (e.kind == ZipEntry::Kind::Encrypted && zip_file_set_encryption(archive, i, ZIP_EM_TRAD_PKWARE, "secret") != 0)
      return refuse("zip_file_set_encryption");
    if (e.kind == ZipEntry::Kind::Link &&
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16) != 0)
      return refuse("zip_file_set_external_attributes");
  }
  if (zip_close(archive) != 0) return refuse("zip_close");
  return true;
}

bool WriteZdx(const QString &path, const std::vector<ZipEntry> &entries) {
  if (!WriteZip(path, entries)) return false;
  QFile file(path);
  // ReadWrite opens at offset 0 without truncating, so this single byte replaces the archive's
  // first byte and the rest stays as written.
  return file.open(QIODevice::ReadWrite) && file.write("\x0A", 1) == 1;
}

QStringList RecordLines::lines() const {
  return {QStringLiteral("ZDX"), QStringLiteral("1"), title, originalTitle, genre, duration, year,
          QStringLiteral("kev-0001"), summary, QString(), directors, countries, actors};
}

QByteArray RecordContent(const QStringList &lines) {
  QByteArray content;
  for (const QString &line : lines) content += encodeWin1252(line) + "\r\n";
  return content;
}

bool WriteRecord(const QString &path, const RecordLines &record, const QByteArray &poster) {
  std::vector<ZipEntry> entries{{QStringLiteral("content.dat"), RecordContent(record.lines())}};
  if (!poster.isEmpty()) entries.push_back({QStringLiteral("poster.img"), poster});
  return WriteZdx(path, entries);
}

}  // namespace tn::test
