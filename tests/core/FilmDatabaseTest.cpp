/*
 * Exercises the film database layer against a copy of the empty model file. Before each test the
 * fixture opens a fresh writable copy as the application database, and closes it after, so every
 * TEST_F starts with empty tables. The tests check the model's schema, the lookup and count
 * helpers, and the row counts ExecuteSQL returns. They also cover case-insensitive merging of
 * names and their links, values holding apostrophes, removal of unused names, allocation of
 * "__PERSO__" keys and accent removal. Several tests require failures to leave
 * test::caughtErrors() empty; the closed-database case expects exactly one report.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "core/FilmDatabase.h"
#include "core/Paths.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

// A fresh film database, copied from the generated model, open as AppDatabase.
class FilmDb : public ::testing::Test {
 protected:
  // QFile::copy keeps the source's permissions, so they are reset to owner read and write; the
  // model in the resources folder itself is never opened for writing here. DBOpen gives -1 on
  // success.
  void SetUp() override {
    path = test::home() + QStringLiteral("/norvane.cdb");
    ASSERT_TRUE(QFile::copy(RessourcesFolder() + QStringLiteral("cdb_vide.cdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(DBOpen(path), -1);
  }
  // One test already calls DBClose itself, so for that test this closes a database that is already
  // closed.
  void TearDown() override { DBClose(); }

  // Counts every row of the table, optionally filtered by a criteria whose ? placeholders are
  // bound in order from values; the tests expect 0, not an error, for a bad table or a wrong
  // number of values.
  static std::int64_t count(const char *table, const QString &criteria = {}, const SqlValues &values = {}) {
    return CountRecords(QStringLiteral("*"), QString::fromLatin1(table), criteria, values);
  }
  QString path;
};

// Opens the model file itself read-only, so the check does not depend on the fixture; it compares
// the set of tables, each column's name and order by cid, its declared type, and the number of
// COLLATE TEXTCI clauses in the stored CREATE statement.
TEST(EmptyModel, HasEveryTableWithItsColumnsInOrderAllTextCI) {
  auto db = Database::open(RessourcesFolder() + QStringLiteral("cdb_vide.cdb"), Database::Mode::ReadOnly);
  ASSERT_TRUE(db);
  const std::pair<const char *, QStringList> expected[] = {
      {"IMPORTS", {"IDMC", "TITRE", "ANNEE", "GENRE", "DUREE", "RESUME", "TITREORIGINAL", "MOTSCLES"}},
      {"ACTEURS", {"ACTEUR"}},
      {"REALISATEURS", {"REALISATEUR"}},
      {"NATIONALITES", {"NATIONALITE"}},
      {"FILMSACTEURS", {"IDMC", "ACTEUR"}},
      {"FILMSREALISATEURS", {"IDMC", "REALISATEUR"}},
      {"FILMSNATIONALITES", {"IDMC", "NATIONALITE"}},
      {"MOVIES", {"IDMC"}},
  };
  const auto tables = db->query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table'"));
  ASSERT_TRUE(tables);
  // Exactly these eight tables and no others; an extra table changes the size even when every
  // listed one is right.
  EXPECT_EQ(tables->size(), std::size(expected));
  for (const auto &[table, columns] : expected) {
    SCOPED_TRACE(table);
    const auto cols = db->query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"),
                                {QString::fromLatin1(table)});
    ASSERT_TRUE(cols);
    QStringList names;
    for (const auto &row : cols->rows) {
      names << row[0].toString();
      EXPECT_EQ(row[1].toString(), QStringLiteral("TEXT"));
    }
    EXPECT_EQ(names, columns);
    const QString sql = db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?"),
                                   {QString::fromLatin1(table)})->toString();
    // Counting the clause in the CREATE text gives one per column only when each column carries
    // it, e.g. IMPORTS must show it eight times.
    EXPECT_EQ(sql.count(QStringLiteral("COLLATE TEXTCI")), columns.size());
  }
  const auto rows = db->scalar(QStringLiteral("SELECT count(*) FROM IMPORTS"));
  EXPECT_EQ(rows->toInt(), 0);
}

TEST(Nz, GivesTheDefaultForNullAndEmptyOnly) {
  EXPECT_EQ(Nz(QVariant(), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(Nz(QString(), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(Nz(QStringLiteral(""), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(Nz(QStringLiteral("0"), QStringLiteral("d")), QStringLiteral("0"));
  EXPECT_EQ(Nz(QVariant()), QString());
}

TEST_F(FilmDb, LookupAndCountAnswerQuietly) {
  // On the fresh copy every table is empty, and a lookup with no matching row gives a null
  // QVariant rather than an empty string.
  EXPECT_EQ(count("IMPORTS"), 0);
  EXPECT_TRUE(LookupField(QStringLiteral("NATIONALITE"), QStringLiteral("FILMSNATIONALITES"),
                          QStringLiteral("IDMC=?"), {QStringLiteral("F1")}).isNull());
  for (const char *k : {"F1", "F2", "F3"})
    ASSERT_TRUE(InsertFilm({QString::fromLatin1(k), QStringLiteral("Titre ") + QLatin1String(k)}));
  EXPECT_EQ(count("IMPORTS"), 3);
  // "f2" matches the stored "F2" because the TEXTCI collation on IDMC compares without case.
  EXPECT_EQ(count("IMPORTS", QStringLiteral("IDMC=?"), {QStringLiteral("f2")}), 1);  // case ignored
  ASSERT_TRUE(AddCountry(QStringLiteral("F1"), QStringLiteral("Valdorie")));
  ASSERT_TRUE(AddCountry(QStringLiteral("F1"), QStringLiteral("Ostrane")));
  // With two countries linked to F1, LookupField gives the first row found, here the one inserted
  // first.
  EXPECT_EQ(LookupField(QStringLiteral("NATIONALITE"), QStringLiteral("FILMSNATIONALITES"), QStringLiteral("IDMC=?"),
                        {QStringLiteral("F1")}).toString(),
            QStringLiteral("Valdorie"));
  EXPECT_EQ(Nz(LookupField(QStringLiteral("NATIONALITE"), QStringLiteral("FILMSNATIONALITES"),
                           QStringLiteral("IDMC=?"), {QStringLiteral("F2")})),
            QString());
  // When the second argument is a whole SELECT, the field is read from the first row of that
  // query: with IDMC descending that is F3.
  EXPECT_EQ(LookupField(QStringLiteral("TITRE"), QStringLiteral("SELECT * FROM IMPORTS ORDER BY IDMC DESC"))
                .toString(),
            QStringLiteral("Titre F3"));
  // Failures: a wrong table, a wrong column, the wrong number of values.
  EXPECT_EQ(count("NOSUCHTABLE"), 0);
  EXPECT_TRUE(LookupField(QStringLiteral("NOPE"), QStringLiteral("IMPORTS")).isNull());
  // One placeholder and no value: the count fails and gives 0, and like the two calls above it
  // adds no report, as the check below requires.
  EXPECT_EQ(count("IMPORTS", QStringLiteral("IDMC=?")), 0);
  EXPECT_TRUE(test::caughtErrors().empty());
}

TEST_F(FilmDb, ExecuteSQLReturnsTheFullCountAndMinusOneOnlyOnFailure) {
  // 0 when nothing matches, as opposed to -1 when the statement cannot run.
  EXPECT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM IMPORTS WHERE IDMC=?"), {QStringLiteral("none")}), 0);
  EXPECT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM NOSUCHTABLE")), -1);
  // The recursive CTE inserts 40000 rows in one statement; the number is above 32767, so a count
  // held in 16 bits would not come back whole.
  EXPECT_EQ(ExecuteSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40000) "
                                      "INSERT INTO MOVIES SELECT 'Film ' || i FROM n")),
            40000);
  EXPECT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM MOVIES")), 40000);
  EXPECT_EQ(count("MOVIES"), 0);
}

TEST_F(FilmDb, AddingANameTwiceOrInOtherCapitalsKeepsOneNameAndOneLink) {
  const QString key = QStringLiteral("F1");
  ASSERT_TRUE(InsertFilm({key, QStringLiteral("Le Phare")}));
  // The same name twice and in two other capitalisations, including a capital accented letter,
  // must end as one name and one link per kind, so TEXTCI folds case for accented letters too.
  for (const char *name : {"Élodie Marchal", "Élodie Marchal", "ÉLODIE MARCHAL", "élodie marchal"}) {
    EXPECT_TRUE(AddActor(key, QString::fromUtf8(name), QStringLiteral("rôle")));
    EXPECT_TRUE(AddRealisator(key, QString::fromUtf8(name)));
    EXPECT_TRUE(AddCountry(key, QString::fromUtf8(name)));
  }
  for (const char *table : {"ACTEURS", "FILMSACTEURS", "REALISATEURS", "FILMSREALISATEURS", "NATIONALITES",
                            "FILMSNATIONALITES"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(count(table), 1);
  }
  // Accents stay distinct: another name.
  EXPECT_TRUE(AddActor(key, QStringLiteral("Elodie Marchal")));
  // Without the accent the text differs, so a second actor row appears.
  EXPECT_EQ(count("ACTEURS"), 2);
  // The spelling stored is the first one given; later variants do not overwrite it.
  EXPECT_EQ(LookupField(QStringLiteral("ACTEUR"), QStringLiteral("ACTEURS")).toString(),
            QStringLiteral("Élodie Marchal"));
}

TEST_F(FilmDb, AnApostropheInEveryKindOfValueIsStoredAsItIs) {
  // An apostrophe sits in each of the eight fields and the summary holds a CRLF, so any value
  // pasted into the SQL text instead of bound would break or alter the statement.
  const FilmRecord film{QStringLiteral("K'1"), QStringLiteral("L'Aube"), QStringLiteral("19'9"),
                        QStringLiteral("Drame d'auteur"), QStringLiteral("1h'30"),
                        QStringLiteral("Il s'en va.\r\nElle reste'"), QStringLiteral("Dawn's"),
                        QStringLiteral("mot'clé")};
  ASSERT_TRUE(InsertFilm(film));
  // A lower-case key finds the film through the case-insensitive IDMC.
  const auto back = ReadFilm(QStringLiteral("k'1"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->titre, film.titre);
  EXPECT_EQ(back->annee, film.annee);
  EXPECT_EQ(back->genre, film.genre);
  EXPECT_EQ(back->duree, film.duree);
  EXPECT_EQ(back->resume, film.resume);
  EXPECT_EQ(back->titreOriginal, film.titreOriginal);
  EXPECT_EQ(back->motsCles, film.motsCles);
  EXPECT_TRUE(AddActor(film.idmc, QStringLiteral("Jean d'Arvel")));
  EXPECT_TRUE(AddRealisator(film.idmc, QStringLiteral("Anne O'Malley")));
  EXPECT_TRUE(AddCountry(film.idmc, QStringLiteral("Côte d'Ivraie")));
  EXPECT_EQ(LookupField(QStringLiteral("REALISATEUR"), QStringLiteral("FILMSREALISATEURS"), QStringLiteral("IDMC=?"),
                        {film.idmc}).toString(),
            QStringLiteral("Anne O'Malley"));
  EXPECT_EQ(count("FILMSACTEURS", QStringLiteral("IDMC=? AND ACTEUR=?"), {film.idmc, QStringLiteral("Jean d'Arvel")}), 1);
  EXPECT_EQ(count("NATIONALITES", QStringLiteral("NATIONALITE=?"), {QStringLiteral("Côte d'Ivraie")}), 1);
}

TEST_F(FilmDb, CleanDatabaseRemovesOnlyNamesNoFilmUses) {
  for (const char *k : {"A", "B"}) ASSERT_TRUE(InsertFilm({QString::fromLatin1(k), QStringLiteral("t")}));
  AddActor(QStringLiteral("A"), QStringLiteral("Seul Ici"));
  AddActor(QStringLiteral("A"), QStringLiteral("Partout"));
  // Linked to film B in other capitals, so once A is gone this actor is still in use.
  AddActor(QStringLiteral("B"), QStringLiteral("PARTOUT"));
  AddRealisator(QStringLiteral("A"), QStringLiteral("Réal A"));
  AddCountry(QStringLiteral("A"), QStringLiteral("Pays A"));
  AddCountry(QStringLiteral("B"), QStringLiteral("Pays B"));
  // Delete film A the way the program does, then clean.
  for (const char *t : {"IMPORTS", "FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"})
    ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE IDMC=?").arg(QLatin1String(t)), {QStringLiteral("A")});
  // Only names with no link left are removed: one actor stays, the director used only by A goes,
  // country A goes and country B stays. -1 means success.
  EXPECT_EQ(CleanDatabase(), -1);
  EXPECT_EQ(count("ACTEURS"), 1);
  // The kept row still holds the spelling first stored, not the capitals used for B.
  EXPECT_EQ(Nz(LookupField(QStringLiteral("ACTEUR"), QStringLiteral("ACTEURS"))), QStringLiteral("Partout"));
  EXPECT_EQ(count("REALISATEURS"), 0);
  EXPECT_EQ(count("NATIONALITES"), 1);
  EXPECT_TRUE(test::caughtErrors().empty());

  // With the database closed it reports and gives 0.
  DBClose();
  // On a closed database CleanDatabase gives 0 and makes exactly one report, naming itself as the
  // procedure.
  EXPECT_EQ(CleanDatabase(), 0);
  ASSERT_EQ(test::caughtErrors().size(), 1u);
  EXPECT_EQ(test::caughtErrors()[0].procedure, QStringLiteral("CleanDatabase"));
  EXPECT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM IMPORTS")), -1);
  EXPECT_EQ(count("IMPORTS"), 0);
  EXPECT_FALSE(AddActor(QStringLiteral("B"), QStringLiteral("x")));
  bool exhausted = true;
  // exhausted starts true and must come back false: a closed database gives no key, but that is
  // not taken for a full key range.
  EXPECT_EQ(InsertNewPersoFilm(&exhausted), QString());
  EXPECT_FALSE(exhausted);
}

// Each case empties IMPORTS, inserts films holding only the listed keys, and expects NextPersoKey
// and InsertNewPersoFilm to agree. Only keys with the exact prefix, compared without case,
// followed by exactly five digits count. Letters, another prefix, or six or four digits are
// ignored, so the third case continues from 00003.
TEST_F(FilmDb, PersoKeysCountOnlyThePrefixAndFiveDigits) {
  struct Case {
    std::vector<const char *> keys;
    const char *next;  // "" when refused
  } cases[] = {
      {{}, "__PERSO__00001"},
      {{"__PERSO__00012", "__PERSO__00007"}, "__PERSO__00013"},
      {{"__PERSO__ABCDE", "xxPERSOxx00050", "__PERSO__000500", "__PERSO__0050", "__PERSO__00003"}, "__PERSO__00004"},
      {{"__perso__00020"}, "__PERSO__00021"},
      {{"__PERSO__99998"}, "__PERSO__99999"},
      {{"__PERSO__99999", "__PERSO__00001"}, ""},
  };
  // The last case shows the highest key decides: once 99999 is taken no key is given, even though
  // 00002 onward are free, and exhausted is set.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.next);
    ExecuteSQL(QStringLiteral("DELETE FROM IMPORTS"));
    for (const char *k : c.keys) ASSERT_TRUE(InsertFilm({QString::fromLatin1(k)}));
    bool exhausted = true;
    EXPECT_EQ(NextPersoKey(&exhausted), QString::fromLatin1(c.next));
    // exhausted is true exactly when no key is given.
    EXPECT_EQ(exhausted, *c.next == 0);
    // NextPersoKey only proposes a key; InsertNewPersoFilm also inserts the row, so the count
    // grows by one unless it was refused.
    const QString made = InsertNewPersoFilm(&exhausted);
    EXPECT_EQ(made, QString::fromLatin1(c.next));
    EXPECT_EQ(exhausted, *c.next == 0);
    EXPECT_EQ(count("IMPORTS"), static_cast<std::int64_t>(c.keys.size()) + (made.isEmpty() ? 0 : 1));
  }
}

// Only the accents in the function's list are replaced, each by its lower-case base letter even
// for a capital, so Ü gives u; Ç and Â are not in that list and stay. The argument is changed in
// place as well as returned.
TEST(RemoveAccents, ReplacesTheListedAccentsInAnyCaseAndLeavesTheRest) {
  QString text = QStringLiteral("Ébène à Noël, où ÇA gèle; Âme ÜBER");
  EXPECT_EQ(RemoveAccents(text), QStringLiteral("ebene a Noel, ou ÇA gele; Âme uBER"));
  EXPECT_EQ(text, QStringLiteral("ebene a Noel, ou ÇA gele; Âme uBER"));
}

}  // namespace
}  // namespace tn
