/*
 * Reads ZDX record files in memory and turns them into a record, a preview or a new database film.
 * ReadZDXRecord is the one reader: readEntries restores the archive's first byte on a copy, checks
 * every entry name and reads the content and optional poster under size caps; recordLines splits
 * the Windows-1252 text; and the list helpers split directors, countries and actors.
 * ImportZDXRecord and LoadZDXPreview both read the whole record before changing anything, so a bad
 * file leaves the database, the poster files and the window untouched.
 */
#include "import/ZDXFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

#include "core/Captions.h"
#include "core/FilmDatabase.h"
#include "core/PosterPath.h"
#include "core/SafeFiles.h"
#include "import/frmKEVPreview.h"
#include "platform/Win1252.h"

namespace tn {
namespace {

const char kContentEntry[] = "content.dat";
const char kPosterEntry[] = "poster.img";
// The title is the third line (index 2), so three lines suffice for it; the actors are the
// thirteenth (index 12).
constexpr int kTitleLines = 3;
constexpr int kRecordLines = 13;

bool writeFirstByte(const QString &path, char byte) {
  QFile file(path);
  // An existing file only, changed in place.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
  // The single byte overwrites offset 0 of the opened file; the flush makes a failed write show in
  // the result.
  return file.write(&byte, 1) == 1 && file.flush();
}

// A name that extraction would place outside its folder, or that only a hand-made archive holds.
bool isHostileName(const QByteArray &name) {
  // Example: "/etc/x", "a\b", "C:x" and "a/../b" are refused, while "poster.img" and "dir/a" pass.
  if (name.isEmpty() || name.startsWith('/') || name.contains('\\')) return true;
  if (name.size() >= 2 && name.at(1) == ':') return true;  // a drive
  for (const QByteArray &part : name.split('/'))
    if (part == "..") return true;
  return false;
}

struct ZipCloser {
  // Discards the archive, writing nothing back.
  void operator()(zip_t *archive) const { zip_discard(archive); }
};

struct ZipFileCloser {
  void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// One entry's bytes, at most `cap` of them; nullopt when it holds more, is encrypted, is a
// link or does not read back whole.
std::optional<QByteArray> readEntry(zip_t *archive, zip_uint64_t index, qint64 cap) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) return std::nullopt;
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) return std::nullopt;
  // The declared size is checked first, so an oversized entry is refused before any decompression.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(cap)) return std::nullopt;
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  // A Unix symbolic link keeps its file type in the high 16 bits of the external attributes; such
  // an entry is refused rather than read as text.
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX &&
      ((attributes >> 16) & S_IFMT) == S_IFLNK)
    return std::nullopt;
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) return std::nullopt;
  QByteArray data;
  char block[65536];
  for (;;) {
    // The declared size may lie: the cap holds for what really comes out.
    const zip_int64_t n = zip_fread(file.get(), block, sizeof block);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    // Tested before each append, so data never grows past cap even when the stream gives more than
    // the declared size.
    if (data.size() + n > cap) return std::nullopt;
    data.append(block, static_cast<qsizetype>(n));
  }
  return data;
}

struct ZdxEntries {
  QByteArray content;
  std::optional<QByteArray> poster;
};

std::optional<ZdxEntries> readEntries(const QString &path) {
  const QFileInfo info(path);
  // An empty file, or one over kMaxZdxFileBytes, is refused before it is read into memory.
  if (!info.isFile() || info.size() < 1 || info.size() > kMaxZdxFileBytes) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  file.close();
  if (bytes.isEmpty()) return std::nullopt;
  // Only the in-memory copy gets "P" back, so libzip sees the "PK" signature while the file on
  // disk keeps its stored byte.
  bytes[0] = 'P';  // the archive's own first byte, on the copy only

  zip_error_t error;
  zip_error_init(&error);
  // The source reads bytes without owning them (freep 0); bytes is declared before archive, so it
  // outlives the archive that reads through it.
  zip_source_t *source = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return std::nullopt;
  }
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    // The source is freed here only because opening failed; once the archive is open, it holds the
    // source.
    zip_source_free(source);
    return std::nullopt;
  }

  ZdxEntries entries;
  bool haveContent = false;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char *raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!raw) return std::nullopt;
    const QByteArray name(raw);
    // Every name is checked, including entries that are never read, so one hostile name anywhere
    // refuses the whole file.
    if (isHostileName(name)) return std::nullopt;
    const bool isContent = name == kContentEntry;
    const bool isPoster = name == kPosterEntry;
    if (!isContent && !isPoster) continue;  // never read, never written
    // Two entries of one name: which one extraction would keep is anybody's guess.
    if ((isContent && haveContent) || (isPoster && entries.poster)) return std::nullopt;
    // The content and the poster have separate caps, 1 MiB and 32 MiB.
    auto data = readEntry(archive.get(), static_cast<zip_uint64_t>(i),
                          isContent ? kMaxZdxContentBytes : kMaxZdxPosterBytes);
    if (!data) return std::nullopt;
    if (isContent) {
      entries.content = std::move(*data);
      haveContent = true;
    } else {
      entries.poster = std::move(*data);
    }
  }
  // An archive with only a poster, or with neither entry, is unreadable.
  if (!haveContent) return std::nullopt;
  return entries;
}

// The first `needed` lines of the text: a line ends at CR LF or at a lone CR, while a lone
// LF stays inside its line. nullopt when the text ends before them.
std::optional<QStringList> recordLines(const QByteArray &content, int needed) {
  // Example: "a\r\nb\rc\nd" gives "a", "b" and "c\nd"; text after the last CR counts as a final
  // line.
  const QString text = decodeWin1252(content);
  QStringList lines;
  qsizetype pos = 0;
  while (lines.size() < needed) {
    // Text that runs out before the needed lines, including text that ends just after its last CR
    // LF, gives nullopt.
    if (pos >= text.size()) return std::nullopt;
    const qsizetype cr = text.indexOf(QLatin1Char('\r'), pos);
    if (cr < 0) {
      lines << text.mid(pos);
      pos = text.size();
    } else {
      lines << text.mid(pos, cr - pos);
      pos = cr + 1;
      if (pos < text.size() && text.at(pos) == QLatin1Char('\n')) ++pos;
    }
  }
  return lines;
}

// The items of a list: the text before each separator; what follows the last one is dropped.
QStringList listItems(const QString &line) {
  QStringList items;
  qsizetype pos = 0;
  // Example: "A||*||B||*||C" gives A and B; C has no separator after it and is dropped, and a line
  // with no separator gives no item.
  for (qsizetype sep; (sep = line.indexOf(kZdxSeparator, pos)) >= 0; pos = sep + kZdxSeparator.size())
    items << line.mid(pos, sep - pos);
  return items;
}

// Name and role pairs; nullopt when a name's role is not closed by a separator.
std::optional<std::vector<ZDXActor>> actorPairs(const QString &line) {
  std::vector<ZDXActor> actors;
  qsizetype pos = 0;
  // Each pair is "name||*||role||*||": "Jean||*||Max||*||Paul||*||" reads Jean as Max, then finds
  // Paul's role unclosed and fails the whole line; trailing text with no separator at all is
  // ignored.
  for (qsizetype sep; (sep = line.indexOf(kZdxSeparator, pos)) >= 0;) {
    const qsizetype roleStart = sep + kZdxSeparator.size();
    const qsizetype roleEnd = line.indexOf(kZdxSeparator, roleStart);
    if (roleEnd < 0) return std::nullopt;
    actors.push_back({line.mid(pos, sep - pos), line.mid(roleStart, roleEnd - roleStart)});
    pos = roleEnd + kZdxSeparator.size();
  }
  return actors;
}

QString upper(const QString &text) { return QLocale().toUpper(text); }

QString withLineBreaks(QString summary) { return summary.replace(kZdxSeparator, QStringLiteral("\r\n")); }

bool writePoster(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    // Cancelling before the commit leaves any file already at path as it was; the commit then only
    // ends the write, and false is returned.
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

}  // namespace

bool ZDXToZip(const QString &path) { return writeFirstByte(path, 0x50); }
bool ZipToZDX(const QString &path) { return writeFirstByte(path, 0x0A); }

std::optional<ZDXRecord> ReadZDXRecord(const QString &path) {
  const auto entries = readEntries(path);
  if (!entries) return std::nullopt;
  const auto lines = recordLines(entries->content, kRecordLines);
  if (!lines) return std::nullopt;
  // An unreadable actor line refuses the whole record, so a preview or an import never shows a
  // partial cast.
  auto actors = actorPairs(lines->at(12));
  if (!actors) return std::nullopt;
  // Indexes 0, 1, 7 and 9 are split but not kept.
  ZDXRecord record;
  record.title = lines->at(2);
  record.originalTitle = lines->at(3);
  record.genre = lines->at(4);
  record.duration = lines->at(5);
  record.year = lines->at(6);
  record.summary = lines->at(8);
  record.directors = listItems(lines->at(10));
  record.countries = listItems(lines->at(11));
  record.actors = std::move(*actors);
  record.poster = entries->poster;
  return record;
}

QString GetZDXTitle(const QString &path) {
  const auto entries = readEntries(path);
  if (!entries) return {};
  // Only three lines are split, so a file whose later lines are missing still gives its title
  // here, even though ReadZDXRecord would refuse it.
  const auto lines = recordLines(entries->content, kTitleLines);
  return lines ? lines->at(2) : QString();
}

ZDXImportResult ImportZDXRecord(const QString &path, QString *keyOut) {
  // keyOut is cleared first, so every failing return leaves it empty.
  if (keyOut) keyOut->clear();
  // Everything is read before anything is written.
  const auto record = ReadZDXRecord(path);
  if (!record) return ZDXImportResult::Unreadable;
  Database *db = AppDatabase();
  if (!db) return ZDXImportResult::Failed;

  // Every database write below runs in this transaction; each early return leaves it uncommitted.
  Transaction tx(*db);
  if (!tx.active()) return ZDXImportResult::Failed;
  bool exhausted = false;
  // exhausted is tested before the key, so running out of numbers is reported as its own result
  // rather than as a plain failure with an empty key.
  const QString key = InsertNewPersoFilm(&exhausted);
  if (exhausted) return ZDXImportResult::KeysExhausted;
  if (key.isEmpty()) return ZDXImportResult::Failed;
  // The update must touch exactly one row, the one just inserted; titles are stored upper-cased
  // and the summary with real line breaks.
  if (ExecuteSQL(QStringLiteral("UPDATE IMPORTS SET TITRE=?, TITREORIGINAL=?, GENRE=?, DUREE=?, ANNEE=?, RESUME=? "
                                "WHERE IDMC=?"),
                 {upper(record->title), upper(record->originalTitle), record->genre, record->duration, record->year,
                  withLineBreaks(record->summary), key}) != 1)
    return ZDXImportResult::Failed;
  for (const QString &name : record->directors)
    if (!AddRealisator(key, name)) return ZDXImportResult::Failed;
  for (const QString &name : record->countries)
    if (!AddCountry(key, name)) return ZDXImportResult::Failed;
  for (const ZDXActor &actor : record->actors)
    if (!AddActor(key, actor.name, actor.role)) return ZDXImportResult::Failed;

  // A poster file left under the new key by a film deleted long ago is not this film's.
  const QString poster = PosterFile(key);
  if (poster.isEmpty()) return ZDXImportResult::Failed;
  // The former poster file is moved aside first so it can be put back if the new poster or the
  // commit fails; when the record has no poster it simply stays aside and is discarded on success.
  FileAside former(poster, QStringLiteral(".remplacement"));
  if (!former.setAside()) return ZDXImportResult::Failed;
  // The poster is written before the commit, so a failed commit also restores the former file.
  if ((record->poster && !writePoster(poster, *record->poster)) || !tx.commit()) {
    former.restore();
    return ZDXImportResult::Failed;
  }
  former.discard();
  if (keyOut) *keyOut = key;
  return ZDXImportResult::Imported;
}

QString ImportZDXFile(const QString &path) {
  QString key;
  // The result code is dropped; only the key, empty on failure, tells whether the import
  // succeeded.
  ImportZDXRecord(path, &key);
  return key;
}

bool LoadZDXPreview(const QString &path, frmKEVPreview &window) {
  const auto record = ReadZDXRecord(path);
  if (!record) return false;
  QImage poster;
  // The poster is decoded before any control is touched, so a picture that does not decode leaves
  // the window as it was.
  if (record->poster && !poster.loadFromData(*record->poster)) return false;

  window.TITRE->setText(upper(DoubleAmp(record->title)));
  window.TITREORIGINAL->setText(upper(DoubleAmp(record->originalTitle)));
  window.GENRE->setText(DoubleAmp(record->genre));
  window.DUREE->setText(DoubleAmp(record->duration));
  window.ANNEE->setText(DoubleAmp(record->year));
  window.RESUME->setText(withLineBreaks(DoubleAmp(record->summary)));
  window.setPoster(poster);
  window.REALISATEURS->clear();
  window.REALISATEURS->addItems(record->directors);
  window.NATIONALITES->clear();
  window.NATIONALITES->addItems(record->countries);
  window.ACTEURS->clear();
  for (const ZDXActor &actor : record->actors)
    window.ACTEURS->addItem(actor.name + QStringLiteral(" (") +
                            (actor.role.isEmpty() ? QStringLiteral("Pas de rôle précisé") : actor.role) +
                            QLatin1Char(')'));
  // LINKS is only emptied; nothing from the record is put into it.
  window.LINKS->clear();
  return true;
}

}  // namespace tn
