#pragma once
// Unpacks a zip archive into a folder. Every importer receives its files as zip archives from
// servers we do not control, so extraction is safe by construction:
//  - each file lands under its base name directly in the target folder;
//  - an archive holding an entry named "", ".", "..", an absolute name, a "\" separator, a
//    control character, a ".." or "." step, a link or any other non-regular file, or an
//    encrypted entry is refused as a whole;
//  - the number of entries and the bytes unpacked are capped (counted as they come out, not
//    as the archive announces them);
//  - a CRC error, a truncated or damaged archive, a refusal or a cancel writes nothing: the
//    files are unpacked beside the folder first and moved in only when all of them are whole.
//
//   cUnzip zip;
//   zip.setZipFile(archive);
//   zip.UnzipFolder = folder;
//   if (zip.Unzip()) ...
//
// A caller that wants only some entries calls Directory() first, then FileSelected().

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace tn {

class cUnzip {
 public:
  struct Limits {
    int maxEntries = 4096;
    std::int64_t maxTotalBytes = std::int64_t(512) * 1024 * 1024;
  };

  // The folder into which Unzip extracts; made when missing.
  QString UnzipFolder;
  Limits limits;
  // Asked between blocks while unpacking; true stops the extraction (nothing is written).
  std::function<bool()> Cancel;

  // The archive's path. Setting it empties the entry list.
  const QString &zipFile() const { return zipFile_; }
  void setZipFile(const QString &path) {
    zipFile_ = path;
    entries_.clear();
  }

  // Lists the archive into the entry list (every entry selected); folders are not listed. The list
  // is not emptied first. False when the archive cannot be read.
  bool Directory();

  int FileCount() const { return static_cast<int>(entries_.size()); }
  // Entry accessors, index 1 to FileCount(); an index out of range gives an empty value.
  QString FILENAME(int index) const;       // the part after the last "/"
  QString FileDirectory(int index) const;  // the part before it, with "\" separators
  std::int64_t FileSize(int index) const;  // unpacked size, as the archive announces it
  std::int64_t FilePackedSize(int index) const;
  QDateTime FileDate(int index) const;
  std::uint32_t FileCRC(int index) const;
  bool FileEncrypted(int index) const;
  bool FileSelected(int index) const;
  void setFileSelected(int index, bool selected);

  // Extracts the selected entries (all of them when none was listed, or when every listed entry
  // or none is selected) into UnzipFolder. True when every one was written whole.
  bool Unzip();

  // Why the last Directory or Unzip failed (for reports and tests; never shown as is).
  QString lastError() const { return lastError_; }

 private:
  struct Entry {
    QString name;
    QString folder;
    std::int64_t size = 0;
    std::int64_t packedSize = 0;
    QDateTime date;
    std::uint32_t crc = 0;
    bool encrypted = false;
    bool selected = true;
  };
  const Entry *entry(int index) const;
  bool fail(const QString &why);

  QString zipFile_;
  std::vector<Entry> entries_;
  QString lastError_;
};

}  // namespace tn
