#pragma once
// Real zip archives and record files for the tests, written with libzip.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "support/TestFiles.h"  // JpegPoster, for the records' posters

namespace tn::test {

struct ZipEntry {
  enum class Kind { File, Folder, Encrypted, Link };  // a link's data is its target
  QString name;
  QByteArray data;
  Kind kind = Kind::File;
  bool stored = false;  // no compression: the bytes stand as they are in the archive
};

// Writes the entries, in order, as a zip archive at `path`. False, with the reason as a test
// failure, when libzip refuses.
bool WriteZip(const QString &path, const std::vector<ZipEntry> &entries);
// The same archive as a record file: its first byte stored as 0x0A.
bool WriteZdx(const QString &path, const std::vector<ZipEntry> &entries);

// The record lines of "content.dat", in the order the file holds them.
struct RecordLines {
  QString title = QStringLiteral("Le Phare des Brumes");
  QString originalTitle = QStringLiteral("The Fog Lighthouse");
  QString genre = QStringLiteral("Drame");
  QString duration = QStringLiteral("1h42");
  QString year = QStringLiteral("2003");
  QString summary = QStringLiteral("Un gardien veille.||*||Une tempête arrive.");
  QString directors = QStringLiteral("Ana Lys||*||");
  QString countries = QStringLiteral("France||*||Belgique||*||");
  QString actors = QStringLiteral("Jean Mor||*||Le gardien||*||Léa Vint||*||||*||");
  // The thirteen lines (1, 2, 8 and 10 hold what the reader skips).
  QStringList lines() const;
};

// "content.dat" of these lines, each ended by CR LF, in Windows-1252.
QByteArray RecordContent(const QStringList &lines);
// A record file of these lines, with a poster when one is given.
bool WriteRecord(const QString &path, const RecordLines &record, const QByteArray &poster = {});

}  // namespace tn::test
