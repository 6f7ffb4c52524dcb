/*
 * Tests the ZDX record file: a zip archive whose first byte is 0x0A where a zip has 'P'. It holds
 * content.dat, made of separated text lines, and an optional poster.img. ZDXToZip and ZipToZDX
 * swap that byte in place. GetZDXTitle, ReadZDXRecord, ImportZDXFile/ImportZDXRecord and
 * LoadZDXPreview read the file without changing it. Import gives each film the next free __PERSO__
 * key and writes its rows and poster. A refused or failing import must leave database rows, poster
 * files and the archive as they were, which the tests check by comparing tables, folders and bytes
 * before and after.
 */
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>

#include "collection/CollectionFixture.h"
#include "core/FilmDatabase.h"
#include "core/Paths.h"
#include "import/ZDXFiles.h"
#include "import/frmKEVPreview.h"
#include "support/ZipBuilder.h"

namespace tn::test {
namespace {

// Whole file, or empty if it cannot be opened, so a missing file compares equal to an empty one.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites the file. A failed open ends only this helper, through its assertion.
void writeAll(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QStringList listTexts(const QListWidget *list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

class ZDXFilesTest : public CollectionTest {
 protected:
  QString zdx() const { return home() + QStringLiteral("/import.zdx"); }

  // Every file under the folder with its bytes: what a reader must leave alone.
  static QMap<QString, QByteArray> filesUnder(const QString &folder) {
    // Keys are paths relative to the starting folder, with '/' between levels. Recursion prefixes
    // each subfolder's name, giving for example sub/name.
    QMap<QString, QByteArray> files;
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
      files[name] = readAll(dir.filePath(name));
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
      for (auto [name, bytes] : filesUnder(dir.filePath(sub)).asKeyValueRange()) files[sub + '/' + name] = bytes;
    return files;
  }

  // Row count of a whole table.
  std::int64_t rows(const char *table) {
    return CountRecords(QStringLiteral("*"), QLatin1String(table));
  }
  // First column of each row of a query bound to one key, with nulls passed through Nz.
  QStringList column(const QString &sql, const QString &key) {
    QStringList values;
    const auto snap = QueryRows(sql, {key});
    for (const auto &row : snap->rows) values << Nz(row[0]);
    return values;
  }
};

TEST_F(ZDXFilesTest, FirstByteIsSwappedInPlaceAndReadersLeaveTheFileAsItWas) {
  // A record with an 8x8 poster. Its first byte, 0x0A, is the one ZDXToZip changes.
  ASSERT_TRUE(WriteRecord(zdx(), RecordLines{}, JpegPoster(8, 8)));
  const QByteArray original = readAll(zdx());
  ASSERT_EQ(original.at(0), '\x0A');

  // Only that byte changes; every following byte stays as it was.
  ASSERT_TRUE(ZDXToZip(zdx()));
  QByteArray asZip = readAll(zdx());
  EXPECT_EQ(asZip.at(0), 'P');
  EXPECT_EQ(asZip.mid(1), original.mid(1));
  // A plain zip archive now: the readers take it too.
  EXPECT_EQ(GetZDXTitle(zdx()), QStringLiteral("Le Phare des Brumes"));
  // Swapping back restores the file byte for byte.
  ASSERT_TRUE(ZipToZDX(zdx()));
  EXPECT_EQ(readAll(zdx()), original);

  // No reader changes the file, whatever it finds.
  frmKEVPreview preview;
  GetZDXTitle(zdx());
  ASSERT_FALSE(ImportZDXFile(zdx()).isEmpty());
  ASSERT_TRUE(LoadZDXPreview(zdx(), preview));
  EXPECT_EQ(readAll(zdx()), original);

  // A missing file is neither written nor created.
  const QString missing = home() + QStringLiteral("/absent.zdx");
  // Converting a missing file fails without creating it.
  EXPECT_FALSE(ZDXToZip(missing));
  EXPECT_FALSE(ZipToZDX(missing));
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ZDXFilesTest, ContentLinesAndLists) {
  const RecordLines base;
  auto linesWith = [&](int line, const QString &text) {
    QStringList lines = base.lines();
    lines[line - 1] = text;
    return RecordContent(lines);
  };
  // A line ends with CR LF or a lone CR. A lone LF stays part of the line, so LF-only content is a
  // single line and even the title is missing. Each list item ends with ||*||, and a trailing item
  // without it is dropped: 'Ana Lys||*||Bo Ren' gives only Ana Lys, and '||*||Chili||*||' gives an
  // empty name, then Chili. Three lines give a title but not a record. An actor whose role is not
  // closed makes the whole record unreadable.
  const struct Case {
    const char *what;
    QByteArray content;
    QString title;                       // empty: the title peek fails
    bool readable;                       // the whole record
    std::function<void(const ZDXRecord &)> check;
  } cases[] = {
      {"a whole record", RecordContent(base.lines()), base.title, true,
       [&](const ZDXRecord &r) {
         EXPECT_EQ(r.title, base.title);
         EXPECT_EQ(r.originalTitle, base.originalTitle);
         EXPECT_EQ(r.genre, QStringLiteral("Drame"));
         EXPECT_EQ(r.duration, QStringLiteral("1h42"));
         EXPECT_EQ(r.year, QStringLiteral("2003"));
         EXPECT_EQ(r.summary, base.summary);
         EXPECT_EQ(r.directors, QStringList{QStringLiteral("Ana Lys")});
         EXPECT_EQ(r.countries, (QStringList{QStringLiteral("France"), QStringLiteral("Belgique")}));
         EXPECT_EQ(r.actors, (std::vector<ZDXActor>{{QStringLiteral("Jean Mor"), QStringLiteral("Le gardien")},
                                                    {QStringLiteral("Léa Vint"), QString()}}));
       }},
      {"LF-only line ends make one line", RecordContent(base.lines()).replace("\r\n", "\n"), {}, false, {}},
      {"a lone CR ends a line; a lone LF stays inside it",
       RecordContent(base.lines()).replace("\r\n", "\r").replace("Le Phare", "Le\nPhare"),
       QStringLiteral("Le\nPhare des Brumes"), true, {}},
      {"three lines are enough for the title only", RecordContent(base.lines().mid(0, 3)), base.title, false, {}},
      {"a twelfth line without its end is the last", RecordContent(base.lines().mid(0, 11)) + "France||*||", base.title,
       false, {}},
      {"Windows-1252 text", linesWith(3, QStringLiteral("L'Été à Noël")), QStringLiteral("L'Été à Noël"), true, {}},
      {"an item not followed by the separator is dropped", linesWith(11, QStringLiteral("Ana Lys||*||Bo Ren")),
       base.title, true, [](const ZDXRecord &r) { EXPECT_EQ(r.directors, QStringList{QStringLiteral("Ana Lys")}); }},
      {"each item followed by the separator", linesWith(11, QStringLiteral("Ana Lys||*||Bo Ren||*||")), base.title,
       true,
       [](const ZDXRecord &r) {
         EXPECT_EQ(r.directors, (QStringList{QStringLiteral("Ana Lys"), QStringLiteral("Bo Ren")}));
       }},
      {"two separators in a row give an empty name; an empty line no name",
       linesWith(12, QStringLiteral("||*||Chili||*||")), base.title, true,
       [](const ZDXRecord &r) { EXPECT_EQ(r.countries, (QStringList{QString(), QStringLiteral("Chili")})); }},
      {"an actor whose role is not closed", linesWith(13, QStringLiteral("Jean Mor||*||Le gardien")), base.title,
       false, {}},
      {"an actor line of a name alone", linesWith(13, QStringLiteral("Jean Mor")), base.title, true,
       [](const ZDXRecord &r) { EXPECT_TRUE(r.actors.empty()); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites the archive with content.dat only, and no poster.
    ASSERT_TRUE(WriteZdx(zdx(), {{QStringLiteral("content.dat"), c.content}}));
    EXPECT_EQ(GetZDXTitle(zdx()), c.title);
    // Empty when the record cannot be read whole.
    const auto record = ReadZDXRecord(zdx());
    ASSERT_EQ(record.has_value(), c.readable);
    if (record && c.check) c.check(*record);
  }
}

TEST_F(ZDXFilesTest, ImportWritesTheFilmItsLinksAndItsPosterUnchanged) {
  RecordLines lines;
  // Lowercase letters, an accent and an ampersand, stored uppercased as L'ÉTÉ & CO with the
  // ampersand kept single.
  lines.title = QStringLiteral("l'été & co");
  // Poster bytes that are not an image; import copies them without decoding them.
  const QByteArray poster = "not even a picture: copied unread";
  ASSERT_TRUE(WriteRecord(zdx(), lines, poster));

  const QString key = ImportZDXFile(zdx());
  // The first import into an empty table takes number 00001.
  ASSERT_EQ(key, QStringLiteral("__PERSO__00001"));
  const auto film = ReadFilm(key);
  ASSERT_TRUE(film);
  EXPECT_EQ(film->titre, QStringLiteral("L'ÉTÉ & CO"));
  EXPECT_EQ(film->titreOriginal, QStringLiteral("THE FOG LIGHTHOUSE"));
  EXPECT_EQ(film->genre, QStringLiteral("Drame"));
  EXPECT_EQ(film->duree, QStringLiteral("1h42"));
  EXPECT_EQ(film->annee, QStringLiteral("2003"));
  EXPECT_EQ(film->resume, QStringLiteral("Un gardien veille.\r\nUne tempête arrive."));
  // No keyword row is written for the film.
  EXPECT_TRUE(LookupField(QStringLiteral("MOTSCLES"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {key}).isNull());
  EXPECT_EQ(column(QStringLiteral("SELECT REALISATEUR FROM FILMSREALISATEURS WHERE IDMC=?"), key),
            QStringList{QStringLiteral("Ana Lys")});
  // Countries and actors keep the record's order, checked through rowid.
  EXPECT_EQ(column(QStringLiteral("SELECT NATIONALITE FROM FILMSNATIONALITES WHERE IDMC=? ORDER BY rowid"), key),
            (QStringList{QStringLiteral("France"), QStringLiteral("Belgique")}));
  EXPECT_EQ(column(QStringLiteral("SELECT ACTEUR FROM FILMSACTEURS WHERE IDMC=? ORDER BY rowid"), key),
            (QStringList{QStringLiteral("Jean Mor"), QStringLiteral("Léa Vint")}));
  EXPECT_EQ(readAll(posterOf(key)), poster);

  // Without a poster, an old file left under the next key goes: the film has none.
  writeAll(posterOf(QStringLiteral("__PERSO__00002")), "an orphan");
  ASSERT_TRUE(WriteRecord(zdx(), RecordLines{}));
  ASSERT_EQ(ImportZDXFile(zdx()), QStringLiteral("__PERSO__00002"));
  // The record has no poster, so the stale file is removed instead of being adopted by the new
  // film.
  EXPECT_FALSE(QFile::exists(posterOf(QStringLiteral("__PERSO__00002"))));
  // Only the first film's poster is left in the poster folder.
  EXPECT_EQ(filesUnder(windows.folder + QStringLiteral("/Images")).keys(),
            QStringList{QStringLiteral("____PERSO__00001.jpg")});
}

TEST_F(ZDXFilesTest, KeyNumbering) {
  // The next key is the highest existing __PERSO__ number plus one, and other keys are ignored.
  // For example, 7, 41 and 3 give 42.
  const struct {
    QStringList existing;
    const char *next;
  } cases[] = {
      {{}, "__PERSO__00001"},
      {{"__PERSO__00007", "__PERSO__00041", "__PERSO__00003"}, "__PERSO__00042"},
      // Keys that only look like ours: "_" is no wildcard, the digits must be five.
      {{"SUPERSONI00077", "SUPERSONIC00077", "X_PERSO__00050", "__PERSO__12a45", "__PERSO__000900", "__PERSO__00002"},
       "__PERSO__00003"},
      {{"Le Phare des Brumes", "CINEMOVIES1234"}, "__PERSO__00001"},
  };
  // IMPORTS is emptied for each case. Under SQL LIKE, where _ matches any character,
  // SUPERSONI00077 would match the __PERSO__ prefix and give 78. Six digits (000900) and a letter
  // (12a45) are skipped as well, leaving 2 and so 3.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.next);
    ASSERT_GE(db().execute(QStringLiteral("DELETE FROM IMPORTS")), 0);
    for (const QString &key : c.existing) addFilm(key, QStringLiteral("Autre film"));
    ASSERT_TRUE(WriteRecord(zdx(), RecordLines{}));
    EXPECT_EQ(ImportZDXFile(zdx()), QLatin1String(c.next));
  }

  // Every number taken: refused, nothing written.
  addFilm(QStringLiteral("__PERSO__99999"), QStringLiteral("Le dernier"));
  const auto before = rows("IMPORTS");
  // Pre-filled, so the test can see that a refused import clears the key.
  QString key = QStringLiteral("stale");
  EXPECT_EQ(ImportZDXRecord(zdx(), &key), ZDXImportResult::KeysExhausted);
  EXPECT_TRUE(key.isEmpty());
  // No row was added.
  EXPECT_EQ(rows("IMPORTS"), before);
}

TEST_F(ZDXFilesTest, AFailingImportLeavesTheDatabaseAndThePostersAsTheyWere) {
  // An existing film with an actor, so the import's insertions meet rows already present.
  addFilm(QStringLiteral("__PERSO__00004"), QStringLiteral("Déjà là"));
  ASSERT_TRUE(AddActor(QStringLiteral("__PERSO__00004"), QStringLiteral("Jean Mor")));
  // A leftover poster at the key the next import takes. No failing case may overwrite or remove
  // it.
  const QString nextPoster = posterOf(QStringLiteral("__PERSO__00005"));
  writeAll(nextPoster, "a poster left by a film deleted long ago");

  // Each case either gives a record the reader refuses (Unreadable) or installs a trigger that
  // makes one step of the import fail (Failed).
  const struct {
    const char *what;
    const char *sql;  // the fault the database is given
    RecordLines record;
    ZDXImportResult result;
  } cases[] = {
      {"an actor without a closed role", nullptr,
       [] {
         RecordLines r;
         r.actors = QStringLiteral("Jean Mor||*||Le gardien");
         return r;
       }(),
       ZDXImportResult::Unreadable},
      {"a country refused", "CREATE TEMP TRIGGER fault BEFORE INSERT ON FILMSNATIONALITES "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END",
       RecordLines{}, ZDXImportResult::Failed},
      {"an actor refused", "CREATE TEMP TRIGGER fault BEFORE INSERT ON FILMSACTEURS "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
       RecordLines{}, ZDXImportResult::Failed},
      // Checked only when the whole import is committed: after the poster is written.
      {"the commit refused", "CREATE TEMP TRIGGER fault AFTER INSERT ON IMPORTS "
                             "BEGIN INSERT INTO guard VALUES('no such parent'); END",
       RecordLines{}, ZDXImportResult::Failed},
  };
  // Foreign keys are turned on, and the guard table's reference is checked only at commit. The
  // last case's trigger inserts a guard row with no parent. SQLite reports that only when the
  // transaction commits, after the poster has been written.
  ASSERT_GE(db().execute(QStringLiteral("PRAGMA foreign_keys = ON")), 0);
  ASSERT_GE(db().execute(QStringLiteral("CREATE TEMP TABLE parent (x TEXT PRIMARY KEY)")), 0);
  ASSERT_GE(db().execute(QStringLiteral(
                "CREATE TEMP TABLE guard (x TEXT REFERENCES parent(x) DEFERRABLE INITIALLY DEFERRED)")),
            0);

  // Row counts of every table an import writes, as name=count strings, so a mismatch is readable.
  auto state = [&] {
    QStringList s;
    for (const char *table : {"IMPORTS", "ACTEURS", "REALISATEURS", "NATIONALITES", "FILMSACTEURS",
                              "FILMSREALISATEURS", "FILMSNATIONALITES"})
      s << QStringLiteral("%1=%2").arg(QLatin1String(table)).arg(rows(table));
    return s;
  };
  const QStringList before = state();
  const auto images = filesUnder(windows.folder + QStringLiteral("/Images"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sql) {
      ASSERT_GE(db().execute(QLatin1String(c.sql)), 0);
    }
    // Each case brings a 6x9 poster, so the poster folder would change if a failure left the
    // poster written.
    ASSERT_TRUE(WriteRecord(zdx(), c.record, JpegPoster(6, 9)));
    QString key;
    EXPECT_EQ(ImportZDXRecord(zdx(), &key), c.result);
    // A failed import returns no key.
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(filesUnder(windows.folder + QStringLiteral("/Images")), images);
    // The trigger is dropped after each case, so the next case meets only its own failure.
    db().execute(QStringLiteral("DROP TRIGGER IF EXISTS fault"));
  }
  // The database took no harm: the next import goes through.
  ASSERT_TRUE(WriteRecord(zdx(), RecordLines{}));
  // With no trigger left, the import takes 00005, the key whose leftover poster path was kept.
  EXPECT_EQ(ImportZDXFile(zdx()), QStringLiteral("__PERSO__00005"));
}

TEST_F(ZDXFilesTest, HostileArchivesAreRefusedAndNothingIsWritten) {
  const QByteArray content = RecordContent(RecordLines{}.lines());
  const QByteArray poster = JpegPoster(4, 4);
  using K = ZipEntry::Kind;
  // Every reader must refuse each of these archives. content.dat counts only at the top level and
  // unencrypted, neither entry may be a link, both have size limits, and an extra entry with a
  // climbing or drive path rejects the whole archive, even beside a good record. The oversized
  // content has a block of the limit's own size added to the real lines, so it goes over.
  const struct {
    const char *what;
    std::vector<ZipEntry> entries;
  } cases[] = {
      {"content up a folder", {{"../content.dat", content}}},
      {"content at an absolute path", {{"/content.dat", content}}},
      {"content in a subfolder", {{"sub/content.dat", content}}},
      {"content behind a backslash", {{"..\\content.dat", content}}},
      {"a good record with an entry that climbs out", {{"content.dat", content}, {"a/../../evil.txt", "x"}}},
      {"a good record with an entry on a drive", {{"content.dat", content}, {"C:/evil.txt", "x"}}},
      {"an encrypted content", {{"content.dat", content, K::Encrypted}}},
      {"a content that is a link", {{"content.dat", "/etc/passwd", K::Link}}},
      {"a poster that is a link", {{"content.dat", content}, {"poster.img", "/etc/passwd", K::Link}}},
      {"an oversized content", {{"content.dat", content + QByteArray(kMaxZdxContentBytes, 'a')}}},
      {"an oversized poster", {{"content.dat", content}, {"poster.img", QByteArray(kMaxZdxPosterBytes + 1, '\0')}}},
      {"no content", {{"poster.img", poster}}},
  };
  // The temporary folder, the Documents folder and IMPORTS are recorded first, to show that no
  // reader left anything behind.
  const QString temp = TempFolder();
  ASSERT_FALSE(temp.isEmpty());
  const auto homeBefore = filesUnder(home() + QStringLiteral("/Documents"));
  const auto tempBefore = filesUnder(temp);
  const auto rowsBefore = rows("IMPORTS");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteZdx(zdx(), c.entries));
    const QByteArray file = readAll(zdx());
    frmKEVPreview preview;
    EXPECT_TRUE(GetZDXTitle(zdx()).isEmpty());
    EXPECT_FALSE(ReadZDXRecord(zdx()));
    EXPECT_TRUE(ImportZDXFile(zdx()).isEmpty());
    EXPECT_FALSE(LoadZDXPreview(zdx(), preview));
    // The archive is left byte for byte as it was.
    EXPECT_EQ(readAll(zdx()), file);
  }
  // Not archives at all.
  for (const QByteArray &bytes : {QByteArray(), QByteArray("\x0A" "K not a zip"), content}) {
    writeAll(zdx(), bytes);
    EXPECT_TRUE(GetZDXTitle(zdx()).isEmpty());
    EXPECT_TRUE(ImportZDXFile(zdx()).isEmpty());
  }
  EXPECT_EQ(filesUnder(home() + QStringLiteral("/Documents")), homeBefore);
  EXPECT_EQ(filesUnder(temp), tempBefore);
  EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/evil.txt")));
  EXPECT_EQ(rows("IMPORTS"), rowsBefore);

  // Other entries in subfolders are simply not read.
  ASSERT_TRUE(WriteZdx(zdx(), {{"content.dat", content}, {"notes/readme.txt", "x"}, {"poster.img", poster}}));
  EXPECT_EQ(GetZDXTitle(zdx()), QStringLiteral("Le Phare des Brumes"));
}

TEST_F(ZDXFilesTest, PreviewFields) {
  RecordLines lines;
  // Ampersands and lowercase letters exercise the preview's text rules.
  lines.title = QStringLiteral("Bonnie & l'été");
  lines.genre = QStringLiteral("Drame & Co");
  ASSERT_TRUE(WriteRecord(zdx(), lines, JpegPoster(300, 420)));
  frmKEVPreview preview;
  preview.ZDXFile = zdx();
  ASSERT_TRUE(preview.load());
  // Texts keep "&" doubled, as captions do: the label shows one.
  EXPECT_EQ(preview.TITRE->text(), QStringLiteral("BONNIE && L'ÉTÉ"));
  EXPECT_EQ(preview.TITREORIGINAL->text(), QStringLiteral("THE FOG LIGHTHOUSE"));
  EXPECT_EQ(preview.GENRE->text(), QStringLiteral("Drame && Co"));
  EXPECT_EQ(preview.DUREE->text(), QStringLiteral("1h42"));
  EXPECT_EQ(preview.ANNEE->text(), QStringLiteral("2003"));
  EXPECT_EQ(preview.RESUME->text(), QStringLiteral("Un gardien veille.\r\nUne tempête arrive."));
  // An actor without a role shows a fixed placeholder in parentheses.
  EXPECT_EQ(listTexts(preview.ACTEURS),
            (QStringList{QStringLiteral("Jean Mor (Le gardien)"), QStringLiteral("Léa Vint (Pas de rôle précisé)")}));
  EXPECT_EQ(listTexts(preview.REALISATEURS), QStringList{QStringLiteral("Ana Lys")});
  EXPECT_EQ(listTexts(preview.NATIONALITES), (QStringList{QStringLiteral("France"), QStringLiteral("Belgique")}));
  EXPECT_EQ(preview.LINKS->count(), 0);
  // The picture's own size, not its stretched box's.
  EXPECT_EQ(preview.TAILLEIMAGE->text(), QStringLiteral("300x420"));
  // The picture widget takes its size from the layout, not from the picture.
  EXPECT_NE(preview.FilmImage->size(), QSize(300, 420));

  // Reloading the same preview with a record that has no poster clears the previous picture.
  ASSERT_TRUE(WriteRecord(zdx(), RecordLines{}));
  ASSERT_TRUE(preview.load());
  EXPECT_EQ(preview.TAILLEIMAGE->text(), QStringLiteral("0x0"));
  EXPECT_TRUE(preview.FilmImage->pixmap().isNull());

  // Nothing to show: the window never opens.
  RecordLines noActors;
  // Only twelve lines and no actors line, so the record cannot be read.
  ASSERT_TRUE(WriteZdx(zdx(), {{"content.dat", RecordContent(noActors.lines().mid(0, 12))}}));
  frmKEVPreview refused;
  refused.ZDXFile = zdx();
  EXPECT_FALSE(refused.showModal());
  // After a refused load the title shows the no-film text.
  EXPECT_EQ(refused.TITRE->text(), QStringLiteral("(Aucun film)"));
  // A poster that is not an image also keeps the window from opening.
  ASSERT_TRUE(WriteRecord(zdx(), RecordLines{}, "damaged picture"));
  EXPECT_FALSE(refused.showModal());
  // A missing file and an empty path are refused the same way.
  refused.ZDXFile = home() + QStringLiteral("/absent.zdx");
  EXPECT_FALSE(refused.showModal());
  refused.ZDXFile.clear();
  EXPECT_FALSE(refused.showModal());
  // None of the four refusals left the window shown.
  EXPECT_FALSE(refused.isVisible());
}

}  // namespace
}  // namespace tn::test
