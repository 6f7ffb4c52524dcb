/*
 * Checks the partner list import from list line to database. List lines become film names and file
 * keys, names become download addresses built from the registry's server setting, and the
 * last-download text becomes a date. A Win1252 list refills MOVIES and can be searched, and an
 * eleven-line film record is read and imported with its people and poster. The first tests are
 * pure function tables; the PartnerDatabase ones run on the CollectionTest fixture's database and
 * files. Triggers that RAISE(ABORT) on one chosen row force failures partway through, so the tests
 * can check that a failed refill or import leaves the former data as it was.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "collection/CollectionFixture.h"
#include "core/Registry.h"
#include "import/PartnerList.h"
#include "import/RecordService.h"
#include "support/TestFiles.h"
#include "support/ZipBuilder.h"
#include "platform/Win1252.h"

namespace tn {
namespace {

// A trailing article in parentheses, (Le), (La) or (L'), moves to the front, L' with no space and
// extra spaces dropped. Other parentheses, one not at the end, or one with nothing before it stay
// as they are.
TEST(PartnerList, NameRules) {
  const struct {
    QString line, name;
  } cases[] = {
      {QStringLiteral("Grand Bleu (Le)"), QStringLiteral("Le Grand Bleu")},
      {QStringLiteral("Aventure (L')"), QStringLiteral("L'Aventure")},
      {QStringLiteral("Aventure (L' )"), QStringLiteral("L'Aventure")},
      {QStringLiteral("Film (1999)"), QStringLiteral("Film (1999)")},
      {QStringLiteral("Film (2,5)"), QStringLiteral("Film (2,5)")},
      {QStringLiteral("Film (Les Dents)"), QStringLiteral("Film (Les Dents)")},
      {QStringLiteral("(Le)"), QStringLiteral("(Le)")},
      {QStringLiteral("Film ()"), QStringLiteral("Film ()")},
      {QStringLiteral("Nuit  (La)"), QStringLiteral("La Nuit")},
      {QStringLiteral("Film (Le) suite"), QStringLiteral("Film (Le) suite")},
      {QStringLiteral("Rock %26 Roll"), QStringLiteral("Rock & Roll")},
      {QStringLiteral("100%252b"), QStringLiteral("100+")},
      {QStringLiteral("100%2B"), QStringLiteral("100%2B")},
      {QStringLiteral("N%b5"), QStringLiteral("N°5")},
      {QStringLiteral("Pacte (Le) %26 co"), QStringLiteral("Pacte (Le) & co")},
      {QStringLiteral("Homme d'ici (L')"), QStringLiteral("L'Homme d'ici")},
      {QString(), QString()},
  };
  // Percent escapes are decoded only as the rows pin down: %26 gives & and 100%252b gives 100+,
  // while 100%2B is kept as written.
  for (const auto &c : cases) EXPECT_EQ(MovieNameFromLine(c.line), c.name) << c.line.toStdString();

  EXPECT_EQ(PartnerFilmKey(QStringLiteral("Alien: Le huitième passager")), QStringLiteral("Alien_ Le huitième passager"));
  EXPECT_EQ(PartnerFilmKey(QStringLiteral("a\\b/c*d?e<f>g|h")), QStringLiteral("a_b_c_d_e_f_g_h"));
}

TEST(PartnerList, RecordAddressEncoding) {
  // The URL helpers read the server from the registry, so it is set before they are called.
  SetParamInRegistry(kPartnerListServerSetting, QStringLiteral("127.0.0.1:8080"));
  const struct {
    QString name, path;
  } cases[] = {
      {QStringLiteral("Rock & Roll"), QStringLiteral("Rock%20%26%20Roll")},
      {QStringLiteral("100% + 1"), QStringLiteral("100%25%20%2b%201")},
      {QStringLiteral("N°5"), QStringLiteral("N%b5")},
      {QStringLiteral("L'été"), QStringLiteral("L'%E9t%E9")},
      {QStringLiteral("Qui ? #1"), QStringLiteral("Qui%20%3F%20%231")},
      {QStringLiteral("Cœur"), QStringLiteral("C%9Cur")},
      {QStringLiteral("a\tb"), QStringLiteral("a%09b")},
      {QStringLiteral("Alien_ Le huitième passager"), QStringLiteral("Alien_%20Le%20huiti%E8me%20passager")},
  };
  // Space, &, %, +, ?, # and tab become escapes, + as lowercase %2b, and an accented letter
  // becomes one byte escape, as é gives %E9. The apostrophe and _ are kept.
  for (const auto &c : cases) {
    EXPECT_EQ(EncodeRecordName(c.name), c.path) << c.name.toStdString();
    // A record address is the server, getzip.html/, the encoded name and .zip.
    EXPECT_EQ(PartnerListRecordUrl(c.name), QStringLiteral("http://127.0.0.1:8080/getzip.html/") + c.path + QStringLiteral(".zip"));
  }
  EXPECT_EQ(PartnerListUrl(), QStringLiteral("http://127.0.0.1:8080/DATA/movies.zip"));
  // A server setting that is not a bare host and port makes the list URL empty.
  SetParamInRegistry(kPartnerListServerSetting, QStringLiteral("evil.example/x?"));
  EXPECT_EQ(PartnerListUrl(), QString());
}

// Dates are read as yyyy-MM-dd, trimmed, or as dd/MM/yyyy. Empty text, an impossible day, a word
// or a month-first date give no date.
TEST(PartnerList, LastDownloadDays) {
  const struct {
    QString text;
    std::optional<QDate> day;
  } cases[] = {
      {QString(), std::nullopt},
      {QStringLiteral("2026-12-12"), QDate(2026, 12, 12)},
      {QStringLiteral(" 2026-01-31 "), QDate(2026, 1, 31)},
      {QStringLiteral("31/01/2026"), QDate(2026, 1, 31)},
      {QStringLiteral("2026-02-30"), std::nullopt},
      {QStringLiteral("hier"), std::nullopt},
      {QStringLiteral("12/31/2026"), std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(ParseLastDownload(c.text), c.day) << c.text.toStdString();
}

// movies() returns IDMC values ordered by rowid; count() counts all rows of a table.
class PartnerDatabase : public test::CollectionTest {
 protected:
  QStringList movies() {
    QStringList names;
    const auto rows = db().query(QStringLiteral("SELECT IDMC FROM MOVIES ORDER BY rowid"));
    for (const auto &row : rows->rows) names << row[0].toString();
    return names;
  }
  std::int64_t count(const QString &table) { return CountRecords(QStringLiteral("*"), table); }
};

TEST_F(PartnerDatabase, RefillReplacesTheListInOneGo) {
  // After the header, lines end at \r\n, \r or \n, so the list gives Grand Bleu (Le), L'été, Rock
  // %26 Roll, an empty line and Dernier. That is five lines counted and reported to the callback,
  // with four names stored after the name rules.
  const QByteArray list = encodeWin1252(QStringLiteral("EN-TÊTE %26 (ignoré)\r\nGrand Bleu (Le)\r\nL'été\rRock %26 Roll\n\r\nDernier"));
  std::vector<std::int64_t> told;
  const RefillResult r = RefillMovies(db(), list, [&](std::int64_t n) {
    told.push_back(n);
    return true;
  });
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.lines, 5);
  EXPECT_EQ(told.back(), 5);
  EXPECT_EQ(movies(), (QStringList{QStringLiteral("Le Grand Bleu"), QStringLiteral("L'été"),
                                   QStringLiteral("Rock & Roll"), QStringLiteral("Dernier")}));

  // A header-only list succeeds and leaves MOVIES empty, so a refill replaces the list rather than
  // adding to it.
  const RefillResult headerOnly = RefillMovies(db(), "Films\r\n");
  EXPECT_TRUE(headerOnly.ok);
  EXPECT_EQ(headerOnly.lines, 0);
  EXPECT_EQ(count(QStringLiteral("MOVIES")), 0);
}

TEST_F(PartnerDatabase, AFailedOrCancelledRefillKeepsTheFormerList) {
  ASSERT_TRUE(RefillMovies(db(), "h\r\nUn\r\nDeux").ok);
  QByteArray big = "h\r\n";
  // 3000 lines carry the run past 2000, where the callback starts returning false, and past Film
  // 2500, the row the trigger refuses.
  for (int i = 0; i < 3000; ++i) big += "Film " + QByteArray::number(i) + "\r\n";

  const RefillResult empty = RefillMovies(db(), QByteArray());
  EXPECT_FALSE(empty.ok);

  const RefillResult cancelled = RefillMovies(db(), big, [](std::int64_t n) { return n < 2000; });
  EXPECT_FALSE(cancelled.ok);
  EXPECT_TRUE(cancelled.cancelled);

  ASSERT_TRUE(db().runScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MOVIES WHEN NEW.IDMC='Film 2500' "
                                            "BEGIN SELECT RAISE(ABORT, 'refusé'); END;")));
  const RefillResult refused = RefillMovies(db(), big);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.error.isEmpty());

  // Un and Deux, from the first refill, must survive all three failed runs, including the ones
  // stopped after thousands of inserts.
  EXPECT_EQ(movies(), (QStringList{QStringLiteral("Un"), QStringLiteral("Deux")}));
}

// Search compares folded text: FoldSearchText upper-cases and drops accents, so L'été, L'ETE and
// l'Ete all match L'ETE.
TEST_F(PartnerDatabase, SearchFoldsCaseAndAccentsAndTakesWildcardsAsText) {
  ASSERT_TRUE(RefillMovies(db(), encodeWin1252(QStringLiteral(
                                     "h\r\nL'été meurtrier\r\nL'ETE\r\nBelle de jour\r\n100%_pur\r\n100 pour cent\r\n"
                                     "Été indien\r\nÇa\r\nl'Ete")))
                  .ok);
  EXPECT_EQ(FoldSearchText(QStringLiteral("l'été")), QStringLiteral("L'ETE"));
  EXPECT_EQ(FoldSearchText(QStringLiteral("ça Ébène âme")), QStringLiteral("CA EBENE AME"));

  const struct {
    QString text;
    bool exact;
    QStringList found;
  } cases[] = {
      {QString(), false, {}},  // every name
      {QStringLiteral("L'ETE"), false,
       {QStringLiteral("L'ETE"), QStringLiteral("l'Ete"), QStringLiteral("L'été meurtrier")}},
      {QStringLiteral("L'ETE"), true, {QStringLiteral("L'ETE"), QStringLiteral("l'Ete")}},
      {QStringLiteral("ETE"), false,
       {QStringLiteral("Été indien"), QStringLiteral("L'ETE"), QStringLiteral("l'Ete"), QStringLiteral("L'été meurtrier")}},
      {QStringLiteral("%"), false, {QStringLiteral("100%_pur")}},
      {QStringLiteral("0_P"), false, {}},
      {QStringLiteral("%_"), false, {QStringLiteral("100%_pur")}},
      {QStringLiteral("CA"), true, {QStringLiteral("Ça")}},
      {QStringLiteral("BELLE"), true, {}},
  };
  // Without exact, a name matches when it contains the text; with exact, the whole folded name
  // must equal it. % and _ count as plain characters, so 0_P finds nothing: 100%_pur folds to
  // 100%_PUR, where 0 is followed by %.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const auto found = SearchMovies(c.text, c.exact);
    ASSERT_TRUE(found);
    // An empty text returns all eight names; only the count is checked.
    if (c.text.isEmpty()) {
      EXPECT_EQ(found->size(), 8);
      continue;
    }
    // Both lists are sorted before comparing, so only which names are found counts here.
    QStringList sorted = *found;
    QStringList expected = c.found;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
  }
  // In the list's order.
  const auto all = SearchMovies(QString(), false);
  // The unfiltered result puts 100 pour cent, fifth in the refill, first, and Belle de jour ahead
  // of L'ETE.
  EXPECT_EQ(all->first(), QStringLiteral("100 pour cent"));
  EXPECT_LT(all->indexOf(QStringLiteral("Belle de jour")), all->indexOf(QStringLiteral("L'ETE")));
}

// Joins the lines with \r\n, ends with one more, and encodes the text as Win1252.
QByteArray filmText(const QStringList &lines) { return encodeWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// Yields the eleven lines of a film record. The import test reads the title at 0, directors at 1
// split on /, the year at 2 and countries at 3 split on /. It reads actors at 6 split on ;, the
// summary at 7, the original title at 9 and keywords at 10.
QStringList record(const QString &title, const QString &directors, const QString &actors) {
  return {title,          directors,       QStringLiteral("1988"), QStringLiteral("France/Italie"),
          QStringLiteral("Aventure"), QStringLiteral("2h12"), actors, QStringLiteral("Sous la mer, l'été."),
          QStringLiteral("ignorée"), QStringLiteral("The Big Blue"), QStringLiteral("mer;plongée")};
}

TEST_F(PartnerDatabase, ReadsTheElevenLinesOfARecord) {
  const QString path = test::home() + QStringLiteral("/f.film");
  const QStringList lines = record(QStringLiteral("Le Grand Bleu"), QStringLiteral(" A / B "), QStringLiteral("X;Y"));
  QString error;
  test::writeFile(path, filmText(lines + QStringList{QStringLiteral("ligne 12")}));
  // A twelfth line is dropped from the result.
  EXPECT_EQ(ReadFilmFile(path, &error), lines);

  // Ten lines joined by bare \r are refused, with an error that mentions 10.
  test::writeFile(path, encodeWin1252(lines.mid(0, 10).join(QStringLiteral("\r"))));
  EXPECT_EQ(ReadFilmFile(path, &error), std::nullopt);
  EXPECT_TRUE(error.contains(QStringLiteral("10"))) << error.toStdString();

  // An empty last line still counts.
  test::writeFile(path, encodeWin1252(lines.mid(0, 10).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")));
  const auto withEmptyLast = ReadFilmFile(path, &error);
  ASSERT_TRUE(withEmptyLast);
  EXPECT_EQ(withEmptyLast->at(10), QString());

  // A missing file also gives no lines.
  EXPECT_EQ(ReadFilmFile(test::home() + QStringLiteral("/missing.film"), &error), std::nullopt);
}

TEST_F(PartnerDatabase, ImportInsertsThenUpdatesAFilmWithItsPeople) {
  const QString jpg = test::home() + QStringLiteral("/p.jpg");
  QImage picture(8, 12, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(jpg, "JPG"));
  const QString key = QStringLiteral("L'Aventure");
  QString error;
  ASSERT_TRUE(ImportFilmRecord(key, record(QStringLiteral("L'Aventure"), QStringLiteral("Ann Roy / Bob Lee"),
                                           QStringLiteral("Cid;;Dan")),
                               false, jpg, &error))
      << error.toStdString();
  auto film = ReadFilm(key);
  ASSERT_TRUE(film);
  EXPECT_EQ(film->titre, QStringLiteral("L'Aventure"));
  EXPECT_EQ(film->annee, QStringLiteral("1988"));
  EXPECT_EQ(film->resume, QStringLiteral("Sous la mer, l'été."));
  EXPECT_EQ(film->titreOriginal, QStringLiteral("The Big Blue"));
  EXPECT_EQ(film->motsCles, QStringLiteral("mer;plongée"));
  auto links = [&](const QString &table, const QString &column) {
    QStringList names;
    const auto rows = db().query(QStringLiteral("SELECT %1 FROM %2 WHERE IDMC=? ORDER BY rowid").arg(column, table), {key});
    for (const auto &row : rows->rows) names << row[0].toString();
    return names;
  };
  // Directors are split on / without trimming, keeping Ann Roy's trailing and Bob Lee's leading
  // space, and Cid;;Dan keeps an empty actor between the two.
  EXPECT_EQ(links(QStringLiteral("FILMSREALISATEURS"), QStringLiteral("REALISATEUR")),
            (QStringList{QStringLiteral("Ann Roy "), QStringLiteral(" Bob Lee")}));
  EXPECT_EQ(links(QStringLiteral("FILMSNATIONALITES"), QStringLiteral("NATIONALITE")),
            (QStringList{QStringLiteral("France"), QStringLiteral("Italie")}));
  EXPECT_EQ(links(QStringLiteral("FILMSACTEURS"), QStringLiteral("ACTEUR")),
            (QStringList{QStringLiteral("Cid"), QString(), QStringLiteral("Dan")}));
  // The poster file is a byte-for-byte copy of the given JPEG.
  EXPECT_EQ(test::fileBytes(posterOf(key)), test::fileBytes(jpg));

  // The update rewrites the row, adds the new people, keeps the old links, and keeps the
  // poster when the new record brings none that decodes.
  const QString notAPicture = test::home() + QStringLiteral("/bad.jpg");
  test::writeFile(notAPicture, "<html>pas une image</html>");
  QStringList second = record(QStringLiteral("L'Aventure (version longue)"), QStringLiteral("Eve Sol"), QString());
  // The second record has an empty country line and no actors, so it adds only the director Eve
  // Sol.
  second[3] = QString();
  ASSERT_TRUE(ImportFilmRecord(key, second, true, notAPicture, &error)) << error.toStdString();
  EXPECT_EQ(ReadFilm(key)->titre, QStringLiteral("L'Aventure (version longue)"));
  // IMPORTS still holds one row, so the update rewrote the film rather than inserting a second
  // one.
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 1);
  EXPECT_EQ(links(QStringLiteral("FILMSREALISATEURS"), QStringLiteral("REALISATEUR")),
            (QStringList{QStringLiteral("Ann Roy "), QStringLiteral(" Bob Lee"), QStringLiteral("Eve Sol")}));
  // Three actor links remain: the update adds none and removes none.
  EXPECT_EQ(links(QStringLiteral("FILMSACTEURS"), QStringLiteral("ACTEUR")).size(), 3);
  EXPECT_EQ(test::fileBytes(posterOf(key)), test::fileBytes(jpg));
}

TEST_F(PartnerDatabase, ARefusedRowLeavesNoFilmNoLinksAndNoPoster) {
  const QString jpg = test::home() + QStringLiteral("/p.jpg");
  ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(jpg, "JPG"));
  // The trigger refuses only the second actor, so the import fails partway through the film's
  // rows.
  ASSERT_TRUE(db().runScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FILMSACTEURS WHEN NEW.ACTEUR='Refusé' "
                                            "BEGIN SELECT RAISE(ABORT, 'refusé'); END;")));
  QString error;
  EXPECT_FALSE(ImportFilmRecord(QStringLiteral("K"), record(QStringLiteral("T"), QStringLiteral("Ann"),
                                                            QStringLiteral("Cid;Refusé")),
                                false, jpg, &error));
  EXPECT_FALSE(error.isEmpty());
  // All six tables stay empty, the shared people tables included.
  for (const char *table : {"IMPORTS", "FILMSREALISATEURS", "FILMSNATIONALITES", "FILMSACTEURS", "REALISATEURS", "ACTEURS"})
    EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
  EXPECT_FALSE(QFileInfo::exists(posterOf(QStringLiteral("K"))));
  // The Images folder holds no file at all, hidden ones included, so no file of any name is left
  // there.
  EXPECT_EQ(QDir(windows.folder + QStringLiteral("/Images")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
}  // namespace tn
