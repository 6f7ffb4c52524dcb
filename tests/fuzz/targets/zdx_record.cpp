// A record file (ZDX) and its content.dat: read without changing the file or writing any,
// its title the same through both readers, previewed only when its poster decodes, and
// imported all or nothing: the film and its names as the record has them, or nothing.
#include <QDir>
#include <QImage>

#include "FuzzSupport.h"
#include "core/FilmDatabase.h"
#include "core/PosterPath.h"
#include "core/Startup.h"
#include "import/ZDXFiles.h"
#include "import/frmKEVPreview.h"

namespace {

const char kTarget[] = "zdx_record";

// Counts all rows of one table through CountRecords with "*" as the column.
std::int64_t rows(const char *table) { return tn::CountRecords(QStringLiteral("*"), QLatin1String(table)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  tn::fuzz::Seams seams(tn::mb::Ok);
  tn::fuzz::openFilmDatabase();
  const QString folder = tn::fuzz::freshFolder(QStringLiteral("zdx"));
  // The record is the folder's only file, so any other entry found later was written by a reader.
  const QString path = folder + QStringLiteral("/record.zdx");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) tn::fuzz::fail(kTarget, QStringLiteral("cannot write the input"));
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  // Kept to compare the file's bytes once both readers and the preview are done.
  const QByteArray input = tn::fuzz::bytes(data, size);

  const std::optional<tn::ZDXRecord> record = tn::ReadZDXRecord(path);
  const QString title = tn::GetZDXTitle(path);
  // The titles are compared only when ReadZDXRecord yields a record.
  if (record) TN_FUZZ_CHECK(kTarget, title == record->title, QStringLiteral("the two readers give two titles"));

  // One window for the whole run, as the program keeps its own while the user browses files.
  static tn::frmKEVPreview *preview = new tn::frmKEVPreview;
  const bool previewed = tn::LoadZDXPreview(path, *preview);
  // Expected: previewed exactly when the record reads and either has no poster or its poster bytes
  // decode through QImage::fromData.
  TN_FUZZ_CHECK(kTarget, previewed == (record && (!record->poster || !QImage::fromData(*record->poster).isNull())),
                QStringLiteral("previewed a record it cannot read, or refused one it can"));
  TN_FUZZ_CHECK(kTarget, tn::fuzz::tree(folder) == QStringList{QStringLiteral("record.zdx")} &&
                             tn::fuzz::fileBytes(path) == input,
                QStringLiteral("reading changed the file or wrote another"));

  // Rolled back at the end: every input meets the same empty database.
  tn::Transaction run(*tn::AppDatabase());
  // Without an active transaction the import would stay in the database and the next input would
  // not meet it empty.
  TN_FUZZ_CHECK(kTarget, run.active(), QStringLiteral("no transaction"));
  QString key;
  // key receives the key of the imported film, if any.
  const tn::ZDXImportResult result = tn::ImportZDXRecord(path, &key);
  const QString images = QDir(tn::DataFolder()).filePath(QStringLiteral("Images"));
  if (!record) {
    TN_FUZZ_CHECK(kTarget, result == tn::ZDXImportResult::Unreadable && key.isEmpty(),
                  QStringLiteral("imported a record it cannot read"));
    // The import tables and the Images folder must still be empty, since each run starts from the
    // same empty database.
    TN_FUZZ_CHECK(kTarget, rows("IMPORTS") == 0 && rows("ACTEURS") == 0 && rows("REALISATEURS") == 0 &&
                               rows("NATIONALITES") == 0 && tn::fuzz::tree(images).isEmpty(),
                  QStringLiteral("an unreadable record left something behind"));
    return 0;
  }
  TN_FUZZ_CHECK(kTarget, result == tn::ZDXImportResult::Imported && !key.isEmpty(),
                QStringLiteral("a readable record was not imported"));
  const std::optional<tn::FilmRecord> film = tn::ReadFilm(key);
  // The film's genre, duration and year must equal the record's.
  TN_FUZZ_CHECK(kTarget, film && film->genre == record->genre && film->duree == record->duration &&
                             film->annee == record->year,
                QStringLiteral("the film's row differs from its record"));
  // Each director and each actor of the record needs a link row for this key and that name.
  for (const QString &name : record->directors)
    TN_FUZZ_CHECK(kTarget, tn::CountRecords(QStringLiteral("*"), QStringLiteral("FILMSREALISATEURS"),
                                            QStringLiteral("IDMC=? AND REALISATEUR=?"), {key, name}) > 0,
                  QStringLiteral("director not linked: ") + name);
  for (const tn::ZDXActor &actor : record->actors)
    TN_FUZZ_CHECK(kTarget, tn::CountRecords(QStringLiteral("*"), QStringLiteral("FILMSACTEURS"),
                                            QStringLiteral("IDMC=? AND ACTEUR=?"), {key, actor.name}) > 0,
                  QStringLiteral("actor not linked: ") + actor.name);
  const QString poster = tn::PosterFile(key);
  // The poster file holds exactly the record's poster bytes, or is absent when the record has
  // none.
  TN_FUZZ_CHECK(kTarget, record->poster ? tn::fuzz::fileBytes(poster) == *record->poster : !QFile::exists(poster),
                QStringLiteral("the poster file is not the record's"));
  // The rollback undoes only the rows; the poster is a file on disk, so it is removed separately.
  run.rollback();
  QFile::remove(poster);
  return 0;
}
