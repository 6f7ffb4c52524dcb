/*
 * Lists and unpacks a zip archive for cUnzip. Directory fills the entry list that the 1-based
 * File* accessors and setFileSelected read, and Unzip extracts the selected entries, or all of
 * them, flat into UnzipFolder under the last step of each path. Before writing, Unzip checks every
 * entry of the archive against limits, refusedPath and the NUL test. It unpacks into a temporary
 * folder inside the target and renames files into place only once each one is whole. Each failure
 * stores its reason through fail and returns false.
 */
#include "import/cUnzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tn {
namespace {

struct ZipCloser {
  void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle openArchive(const QString &path, QString *error) {
  int code = 0;
  // ZIP_CHECKCONS has libzip check the archive's consistency on opening, so some damaged archives
  // fail here rather than during reading.
  zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *error = QStringLiteral("archive illisible : ") + QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
  }
  return ZipHandle(z);
}

std::uint32_t le(const char *p, int bytes) {
  std::uint32_t v = 0;
  // Example: the four bytes 0x50 0x4B 0x05 0x06 read as 0x06054B50, the last byte being the most
  // significant.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// Whether a name in the central directory holds a NUL byte. libzip turns such a byte into a
// blank, which would let a name cut short by a NUL pass for an ordinary one.
bool namesHoldNul(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const qint64 size = f.size();
  // The end record is 22 bytes and may be followed by a comment of up to 0xFFFF bytes, so it lies
  // within this tail; the last match is taken.
  const qint64 tail = std::min<qint64>(size, 22 + 0xFFFF);
  if (!f.seek(size - tail)) return false;
  const QByteArray end = f.read(tail);
  const qsizetype eocd = end.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
  if (eocd < 0 || end.size() - eocd < 22) return false;
  const char *e = end.constData() + eocd;
  // The end record holds the entry count at offset 10, the directory's size at 12 and its offset
  // at 16.
  const std::uint32_t entries = le(e + 10, 2), cdSize = le(e + 12, 4), cdOffset = le(e + 16, 4);
  // A zip64 archive keeps its directory elsewhere; libzip's own reading covers it.
  if (entries == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) return false;
  // A directory that would reach past the end of the file is left to libzip; false here means only
  // that no NUL was found.
  if (static_cast<qint64>(cdOffset) + cdSize > size || !f.seek(cdOffset)) return false;
  const QByteArray cd = f.read(cdSize);
  qsizetype at = 0;
  for (std::uint32_t n = 0; n < entries && at + 46 <= cd.size(); ++n) {
    const char *h = cd.constData() + at;
    // Each central header has 46 fixed bytes followed by the name, the extra field and the
    // comment, whose lengths sit at offsets 28, 30 and 32; an unexpected signature stops the scan
    // with false.
    if (le(h, 4) != 0x02014b50) return false;
    const std::uint32_t nameLength = le(h + 28, 2), extra = le(h + 30, 2), comment = le(h + 32, 2);
    if (at + 46 + nameLength > static_cast<std::uint32_t>(cd.size())) return false;
    // Example: a stored name "a.txt\0../x" holds a NUL within its declared length and is reported.
    if (std::memchr(h + 46, 0, nameLength)) return true;
    at += 46 + nameLength + extra + comment;
  }
  return false;
}

// What the archive says about one entry.
struct RawEntry {
  QString path;  // as stored, "/" separated
  std::int64_t size = 0;
  std::int64_t packedSize = 0;
  QDateTime date;
  std::uint32_t crc = 0;
  bool encrypted = false;
  bool folder = false;      // the path ends with "/"
  bool notAFile = false;    // a link, a device, a pipe...
};

bool readEntry(zip_t *z, zip_uint64_t index, RawEntry *out) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return false;
  // ZIP_FL_ENC_GUESS above has libzip give the name as UTF-8 whatever its stored encoding, hence
  // fromUtf8.
  out->path = QString::fromUtf8(st.name);
  out->size = (st.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(st.size) : 0;
  out->packedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? static_cast<std::int64_t>(st.comp_size) : 0;
  if (st.valid & ZIP_STAT_MTIME) out->date = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(st.mtime));
  if (st.valid & ZIP_STAT_CRC) out->crc = st.crc;
  out->encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
  out->folder = out->path.endsWith(QLatin1Char('/'));
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
    const auto type = (attributes >> 16) & S_IFMT;
    // A Unix regular file, a folder entry of directory type, or an entry with no type bits passes;
    // a link, a device, or a directory type on a name without a trailing "/" is notAFile. Entries
    // made on other systems are never marked.
    out->notAFile = type != 0 && type != S_IFREG && !(out->folder && type == S_IFDIR);
  }
  return true;
}

// Why an entry path may not be unpacked; empty when it may. `base` gets its last step.
QString refusedPath(const QString &path, bool folder, QString *base) {
  if (path.isEmpty()) return QStringLiteral("nom vide");
  if (path.startsWith(QLatin1Char('/'))) return QStringLiteral("nom absolu");
  // A ":" as the second character is read as a drive letter, as in "C:x.txt".
  if (path.size() >= 2 && path[1] == QLatin1Char(':')) return QStringLiteral("nom absolu");
  for (const QChar c : path) {
    if (c == QLatin1Char('\\')) return QStringLiteral("séparateur \\");
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QStringLiteral("caractère de contrôle");
  }
  QStringList steps = path.split(QLatin1Char('/'));
  // A folder path ends with "/", so its split ends with an empty step, which is dropped before the
  // steps are checked: "docs/sub/" gives "docs" and "sub", with base "sub".
  if (folder) steps.removeLast();
  for (const QString &s : steps)
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..")) return QStringLiteral("étape « %1 »").arg(s);
  *base = steps.last();
  // The base is measured in the file system's encoding, where one accented letter may take two
  // bytes.
  if (QFile::encodeName(*base).size() > 255) return QStringLiteral("nom trop long");
  return {};
}

}  // namespace

const cUnzip::Entry *cUnzip::entry(int index) const {
  // Indexes start at 1, so index 1 is entries_[0]; 0, a negative index or one past FileCount gives
  // null, and every accessor then returns its empty value.
  if (index < 1 || index > FileCount()) return nullptr;
  return &entries_[static_cast<std::size_t>(index - 1)];
}

QString cUnzip::FILENAME(int index) const { return entry(index) ? entry(index)->name : QString(); }
QString cUnzip::FileDirectory(int index) const { return entry(index) ? entry(index)->folder : QString(); }
std::int64_t cUnzip::FileSize(int index) const { return entry(index) ? entry(index)->size : 0; }
std::int64_t cUnzip::FilePackedSize(int index) const { return entry(index) ? entry(index)->packedSize : 0; }
QDateTime cUnzip::FileDate(int index) const { return entry(index) ? entry(index)->date : QDateTime(); }
std::uint32_t cUnzip::FileCRC(int index) const { return entry(index) ? entry(index)->crc : 0; }
bool cUnzip::FileEncrypted(int index) const { return entry(index) && entry(index)->encrypted; }
bool cUnzip::FileSelected(int index) const { return entry(index) && entry(index)->selected; }

void cUnzip::setFileSelected(int index, bool selected) {
  if (index >= 1 && index <= FileCount()) entries_[static_cast<std::size_t>(index - 1)].selected = selected;
}

bool cUnzip::fail(const QString &why) {
  lastError_ = why;
  return false;
}

bool cUnzip::Directory() {
  lastError_.clear();
  if (zipFile_.isEmpty()) return fail(QStringLiteral("aucune archive"));
  QString error;
  const ZipHandle z = openArchive(zipFile_, &error);
  if (!z) return fail(error);
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    RawEntry raw;
    if (!readEntry(z.get(), static_cast<zip_uint64_t>(i), &raw)) return fail(QStringLiteral("entrée illisible"));
    // Folder entries are not listed; their files appear with their folder path.
    if (raw.folder) continue;
    Entry e;
    const qsizetype slash = raw.path.lastIndexOf(QLatin1Char('/'));
    e.name = raw.path.mid(slash + 1);
    // Example: "docs/sub/a.txt" gives name "a.txt" and folder "docs\sub", while "a.txt" or
    // "/a.txt" gives an empty folder.
    e.folder = slash > 0 ? raw.path.left(slash).replace(QLatin1Char('/'), QLatin1Char('\\')) : QString();
    // An entry with an empty path is skipped.
    if (e.name.isEmpty()) continue;
    e.size = raw.size;
    e.packedSize = raw.packedSize;
    e.date = raw.date;
    e.crc = raw.crc;
    e.encrypted = raw.encrypted;
    entries_.push_back(std::move(e));
  }
  return true;
}

bool cUnzip::Unzip() {
  lastError_.clear();
  if (zipFile_.isEmpty()) return fail(QStringLiteral("aucune archive"));
  if (UnzipFolder.isEmpty()) return fail(QStringLiteral("aucun dossier"));

  // The entries asked for, as the archive stores their paths; empty means all of them.
  QSet<QString> wanted;
  const auto selected = std::count_if(entries_.begin(), entries_.end(), [](const Entry &e) { return e.selected; });
  // Without a prior Directory, or with none or all selected, wanted stays empty and every file is
  // unpacked; otherwise each selected entry's path is rebuilt with "/" so that it matches raw.path
  // below.
  if (selected > 0 && selected < static_cast<qsizetype>(entries_.size()))
    for (const Entry &e : entries_)
      if (e.selected)
        wanted.insert(e.folder.isEmpty() ? e.name : QString(e.folder).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                                                        QLatin1Char('/') + e.name);

  QString error;
  const ZipHandle z = openArchive(zipFile_, &error);
  if (!z) return fail(error);
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  // A count below 0 is libzip's failure value.
  if (count < 0 || count > limits.maxEntries) return fail(QStringLiteral("trop d'entrées"));
  if (namesHoldNul(zipFile_)) return fail(QStringLiteral("entrée refusée (caractère NUL)"));

  // Every entry is checked before anything is written.
  struct Planned {
    zip_uint64_t index;
    QString base;
    std::int64_t size;
  };
  std::vector<Planned> plan;
  QSet<QString> bases;
  std::int64_t announced = 0;
  // All entries are checked, not only the wanted ones, so one bad name or link anywhere refuses
  // the whole archive; encryption, duplicate names and size are checked only for entries that will
  // be unpacked.
  for (zip_int64_t i = 0; i < count; ++i) {
    RawEntry raw;
    if (!readEntry(z.get(), static_cast<zip_uint64_t>(i), &raw)) return fail(QStringLiteral("entrée illisible"));
    QString base;
    const QString refused = refusedPath(raw.path, raw.folder, &base);
    if (!refused.isEmpty()) return fail(QStringLiteral("entrée refusée (%1)").arg(refused));
    if (raw.notAFile) return fail(QStringLiteral("entrée refusée (pas un fichier) : ") + raw.path);
    if (raw.folder) continue;
    if (!wanted.isEmpty() && !wanted.contains(raw.path)) continue;
    if (raw.encrypted) return fail(QStringLiteral("entrée chiffrée : ") + raw.path);
    // Files land flat in UnzipFolder under their base names, so "a/x.txt" and "b/x.txt" would
    // collide and are refused.
    if (bases.contains(base)) return fail(QStringLiteral("deux entrées du même nom : ") + base);
    bases.insert(base);
    announced += raw.size;
    // announced sums the declared sizes; the bytes actually read are capped again below, since a
    // declared size may be false.
    if (raw.size < 0 || announced > limits.maxTotalBytes) return fail(QStringLiteral("archive trop volumineuse"));
    plan.push_back({static_cast<zip_uint64_t>(i), base, raw.size});
  }

  const QDir folder(UnzipFolder);
  if (!QDir().mkpath(UnzipFolder)) return fail(QStringLiteral("dossier impossible à créer"));
  for (const Planned &p : plan)
    if (QFileInfo(folder.filePath(p.base)).isDir()) return fail(QStringLiteral("un dossier porte le nom ") + p.base);

  // Unpacked beside the others first; moved in only when every file is whole.
  QTemporaryDir staging(folder.filePath(QStringLiteral(".unzip-XXXXXX")));
  if (!staging.isValid()) return fail(QStringLiteral("dossier de travail impossible à créer"));
  std::int64_t total = 0;
  std::vector<char> buffer(64 * 1024);
  for (std::size_t n = 0; n < plan.size(); ++n) {
    const Planned &p = plan[n];
    // Staged files are named by their plan index, so entry names never reach the staging folder.
    QFile out(staging.filePath(QString::number(n)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fail(QStringLiteral("écriture impossible"));
    zip_file_t *in = zip_fopen_index(z.get(), p.index, 0);
    if (!in) return fail(QStringLiteral("entrée illisible : ") + QString::fromUtf8(zip_strerror(z.get())));
    std::int64_t written = 0;
    QString why;
    for (;;) {
      // Cancel, when set, is polled before each block, so a cancel takes effect within 64 KiB of
      // data.
      if (Cancel && Cancel()) {
        why = QStringLiteral("annulé");
        break;
      }
      const zip_int64_t got = zip_fread(in, buffer.data(), buffer.size());
      if (got < 0) {
        why = QStringLiteral("données endommagées : ") + QString::fromUtf8(zip_file_strerror(in));
        break;
      }
      if (got == 0) break;
      written += got;
      total += got;
      // Reading past the declared size or past the total limit stops at once: with size 100, a
      // stream that gives 101 bytes fails here.
      if (written > p.size || total > limits.maxTotalBytes) {
        why = QStringLiteral("archive trop volumineuse");
        break;
      }
      if (out.write(buffer.data(), got) != got) {
        why = QStringLiteral("écriture impossible");
        break;
      }
    }
    if (zip_fclose(in) != 0 && why.isEmpty()) why = QStringLiteral("données endommagées");
    // Fewer bytes than declared also fails, so each staged file holds exactly p.size bytes.
    if (why.isEmpty() && written != p.size) why = QStringLiteral("entrée tronquée : ") + p.base;
    if (why.isEmpty() && !out.flush()) why = QStringLiteral("écriture impossible");
    if (!why.isEmpty()) return fail(why);
  }
  // rename() replaces whatever stands at the name, a link included, without following it.
  for (std::size_t n = 0; n < plan.size(); ++n) {
    const QByteArray from = QFile::encodeName(staging.filePath(QString::number(n)));
    const QByteArray to = QFile::encodeName(folder.filePath(plan[n].base));
    // Renames run only after every file has been staged and flushed.
    if (std::rename(from.constData(), to.constData()) != 0) return fail(QStringLiteral("écriture impossible"));
  }
  return true;
}

}  // namespace tn
