#pragma once
// ZDX record files: one film record and its poster, as the maker's record service delivers
// them. A ZDX file is a zip archive whose first byte 0x50 ("P" of "PK") is stored as 0x0A.
// The archive holds "content.dat" (required: the record's lines, Windows-1252, ending at
// CR LF or at a lone CR) and "poster.img" (optional: the poster picture, in any format).
//
// The readers work on an in-memory copy of the file: they never change it and write no
// working files. Only the two root entries are read; an archive with a name that could
// leave its folder, a link, an encrypted or oversized entry is refused as unreadable.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tn {

class frmKEVPreview;

// The separator of list items and of the summary's lines.
inline const QString kZdxSeparator = QStringLiteral("||*||");
// What an entry may weigh once uncompressed, and the whole file.
constexpr qint64 kMaxZdxContentBytes = qint64(1) << 20;
constexpr qint64 kMaxZdxPosterBytes = qint64(32) << 20;
constexpr qint64 kMaxZdxFileBytes = qint64(64) << 20;

struct ZDXActor {
  QString name;
  QString role;
  bool operator==(const ZDXActor &) const = default;
};

// The fields of one record, as the file holds them (nothing upper-cased or replaced).
struct ZDXRecord {
  QString title;          // line 3
  QString originalTitle;  // line 4
  QString genre;          // line 5
  QString duration;       // line 6
  QString year;           // line 7
  QString summary;        // line 9, separators standing for line breaks
  QStringList directors;  // line 11
  QStringList countries;  // line 12
  std::vector<ZDXActor> actors;  // line 13
  std::optional<QByteArray> poster;  // "poster.img", unread
};

// Put back, or take away, the archive's own first byte, in place: the rest of the file is
// untouched and no file is created. False when the file cannot be opened or written.
bool ZDXToZip(const QString &path);
bool ZipToZDX(const QString &path);

// The record's whole content; nullopt when the file is missing or unreadable, or when its
// content lacks one of the thirteen lines or holds an actor without a closed role.
std::optional<ZDXRecord> ReadZDXRecord(const QString &path);

// Line 3 of the record, unchanged; empty on any failure (only three lines are needed).
QString GetZDXTitle(const QString &path);

enum class ZDXImportResult {
  Imported,
  Unreadable,     // the file or its content: nothing written
  KeysExhausted,  // every "__PERSO__" number is taken: nothing written
  Failed,         // the database or the poster file refused a write: nothing kept
};

// Stores the record as a new film of the user's own ("__PERSO__" and five digits): its row,
// its directors, countries and actors, and its poster copied byte for byte to its poster
// file (an older file of that name goes, even when the record has no poster). All or
// nothing: after a failure the database and the posters are as they were.
ZDXImportResult ImportZDXRecord(const QString &path, QString *key);
// The same; the new film's key, empty on any failure.
QString ImportZDXFile(const QString &path);

// Fills the preview window from the record. False on any failure, a poster that does not
// decode included; the window is then left as it was.
bool LoadZDXPreview(const QString &path, frmKEVPreview &window);

}  // namespace tn
