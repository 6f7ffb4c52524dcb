/*
 * Writes zip archives for the import tests through libzip. Each item is a file, a folder or a Unix
 * symlink, and can be stored uncompressed or encrypted, so a test can build an odd or hostile
 * archive on disk. The two small file helpers read and write raw bytes so a test can check its
 * results.
 */
#pragma once
// Builds real zip archives for the tests with libzip, hostile ones included.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <list>
#include <vector>

namespace tn::test {

// One archive entry. For a File, data is the content; for a Link, it is the target path the link
// points to; for a Folder, it is not used.
struct ZipItem {
  enum class Kind { File, Folder, Link };
  QString name;
  QByteArray data;
  Kind kind = Kind::File;
  bool stored = false;       // no compression: the bytes stand as they are in the archive
  bool encrypted = false;
};

inline ZipItem folderItem(const QString &name) { return {name, {}, ZipItem::Kind::Folder}; }
inline ZipItem linkItem(const QString &name, const QByteArray &target) { return {name, target, ZipItem::Kind::Link}; }

// Writes the archive; false (with a test failure) when libzip refuses.
inline bool writeZip(const QString &path, const std::vector<ZipItem> &items) {
  int error = 0;
  zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) {
    ADD_FAILURE() << "zip_open " << error;
    return false;
  }
  // std::list never moves its elements, so each pointer passed to zip_source_buffer stays valid
  // until zip_close reads it. The final 0 tells libzip not to free that buffer.
  std::list<QByteArray> keep;  // libzip reads the buffers when it closes the archive
  for (const ZipItem &item : items) {
    const QByteArray name = item.name.toUtf8();
    zip_int64_t index = -1;
    if (item.kind == ZipItem::Kind::Folder) {
      index = zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      keep.push_back(item.data);
      zip_source_t *src = zip_source_buffer(z, keep.back().constData(), static_cast<zip_uint64_t>(keep.back().size()), 0);
      // With ZIP_FL_OVERWRITE, a repeated name replaces the earlier entry instead of failing.
      index = zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      // libzip leaves a source it could not add with the caller, so it is freed here.
      if (index < 0) zip_source_free(src);
    }
    if (index < 0) {
      ADD_FAILURE() << "zip_file_add " << zip_strerror(z);
      zip_discard(z);
      return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (item.stored) zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
    // Marks the entry as a symlink: the upper 16 bits of the external attributes hold the Unix
    // mode, here S_IFLNK with 0777, and the entry's data is read as the link target.
    if (item.kind == ZipItem::Kind::Link)
      zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    if (item.encrypted && zip_file_set_encryption(z, i, ZIP_EM_TRAD_PKWARE, "secret") != 0) {
      ADD_FAILURE() << "zip_file_set_encryption " << zip_strerror(z);
      zip_discard(z);
      return false;
    }
  }
  // When zip_close fails, the archive is still open, so it must still be discarded.
  if (zip_close(z) != 0) {
    ADD_FAILURE() << "zip_close " << zip_strerror(z);
    zip_discard(z);
    return false;
  }
  return true;
}

inline QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_* works only in a void function. A fatal failure here returns from this helper only; the
// calling test goes on.
inline void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace tn::test
