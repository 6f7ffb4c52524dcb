/*
 * Drives the main collection window end to end on the CollectionTest fixture. Films are put in the
 * fixture's database with addFilm and its relatives before a frmMain is built, or before
 * RefreshView is called, so that the window's queries see them. Actions go in through runCommand
 * keys such as "LIST:A" or "TRI:1", through RefreshView and header clicks, and through synthetic
 * key and mouse events. The helpers read the results back from the explorer bar groups and the
 * list model. Fixture state is shared across steps: the windows recorder's calls, the queue of
 * prompt answers with the prompts already shown, and the caught errors, which some tests clear
 * between phases.
 */
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>

#include "collection/FilmListView.h"
#include "collection/frmMain.h"
#include "controls/ExplorerBar.h"
#include "core/Registry.h"
#include "collection/CollectionFixture.h"

namespace tn {
namespace {

using test::CollectionTest;

// The LIST bar as "text|bold" lines.
QStringList listBar(const frmMain &w) {
  // Each item becomes one entry in display order, with "|b" appended when it is bold. An expected
  // list such as {"Tous les films|b", "A (2)"} therefore states both the texts and which item
  // marks the current filter.
  QStringList out;
  ExplorerBarGroup *list = w.expBar()->bar(QStringLiteral("LIST"));
  for (int i = 0; i < list->itemCount(); ++i)
    out << list->item(i)->text() + (list->item(i)->bold() ? QStringLiteral("|b") : QString());
  return out;
}

// Titles come in the model's row order, which is the order after any header sort, so a comparison
// checks the sort as well as the content.
QStringList shownTitles(const frmMain &w) {
  QStringList out;
  const FilmListModel *m = w.listFilms()->model();
  for (int r = 0; r < m->rowCount(); ++r) out << m->row(r).title;
  return out;
}

// Produces one "KEY+" or "KEY-" per group in bar index order: "+" for Expanded and "-" for any
// other state. With films, the startup gives {"MAIN-", "FIND-", "TRIERPAR-", "LIST+", "AFFICHE-"}.
QStringList barStates(const frmMain &w) {
  QStringList out;
  for (int i = 0; i < w.expBar()->barCount(); ++i) {
    ExplorerBarGroup *g = w.expBar()->bar(i);
    out << g->key() + (g->state() == ExplorerBarState::Expanded ? QStringLiteral("+") : QStringLiteral("-"));
  }
  return out;
}

// The key goes through sendEvent, which is synchronous, so the handler has run and any prompt has
// been answered before the caller's next check.
void press(QWidget *w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The point is passed both local and mapped to global. On a release the set of held buttons is
// empty, as a real release reports; for any other type it holds the pressed button.
void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Rows whose idmc is in keys are selected in model order; keys absent from the model are skipped.
// The first match passes false and every later match passes true, so the first row starts the
// selection and the rest are added to it.
void selectKeys(frmMain &w, const QStringList &keys) {
  const FilmListModel *m = w.listFilms()->model();
  bool first = true;
  for (int r = 0; r < m->rowCount(); ++r)
    if (keys.contains(m->row(r).idmc)) {
      w.listFilms()->selectRow(r, !first);
      first = false;
    }
}

// Two of the three titles differ only in case and give letter A a count of 2, so letter grouping
// ignores case. At startup all films are listed, LIST is the only expanded group and the
// evaluation timer is running.
TEST_F(CollectionTest, LettersCountTitlesWithoutRegardToCaseAndFilter) {
  addFilm(QStringLiteral("K1"), QStringLiteral("A"));
  addFilm(QStringLiteral("K2"), QStringLiteral("a"));
  addFilm(QStringLiteral("K3"), QStringLiteral("B"));
  frmMain w(windows);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavrin Norvane"));
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "A (2)", "B (1)"}));
  EXPECT_EQ(w.LastReq, ListQuery::allByTitle());
  EXPECT_EQ(w.listFilms()->model()->rowCount(), 3);
  EXPECT_EQ(barStates(w), (QStringList{"MAIN-", "FIND-", "TRIERPAR-", "LIST+", "AFFICHE-"}));
  EXPECT_TRUE(w.timerEval()->isActive());

  // Choosing a letter moves the bold from the "all" item to that letter and narrows the rows to
  // its titles, in the query's order.
  w.runCommand(QStringLiteral("LIST:A"));
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films", "A (2)|b", "B (1)"}));
  EXPECT_EQ(w.currentListKey(), QStringLiteral("LIST:A"));
  EXPECT_EQ(w.LastReq, ListQuery::letter(QStringLiteral("A")));
  EXPECT_EQ(shownTitles(w), (QStringList{"A", "a"}));

  // A refresh keeps the filter and marks its item again.
  addFilm(QStringLiteral("K4"), QStringLiteral("ab"));
  // RefreshView(false) re-runs LastReq, so the count becomes 3 from K1, K2 and the new "ab", and
  // only those three rows are shown.
  w.RefreshView(false);
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films", "A (3)|b", "B (1)"}));
  EXPECT_EQ(shownTitles(w).size(), 3);
  // No error reached the fixture's error catcher at any step of this test.
  EXPECT_TRUE(test::caughtErrors().empty());
}

// Each title begins with a character that is a wildcard or special character in SQL LIKE or glob
// patterns. Each one must form its own letter and select only its own film, so the letter filter
// has to match the first character literally.
TEST_F(CollectionTest, TitlesStartingWithPatternCharactersAreLettersLikeAnyOther) {
  const QStringList titles{"%pour cent", "_souligné", "*étoile", "[crochet", "?question", "#dièse", "Étoile", "étang"};
  for (int i = 0; i < titles.size(); ++i) addFilm(QStringLiteral("K%1").arg(i), titles[i]);
  frmMain w(windows);
  const QStringList bar = listBar(w);
  // "Étoile" and "étang" fold into one letter with a count of 2, since case is ignored even on
  // accented capitals.
  for (const char *item : {"% (1)", "_ (1)", "* (1)", "[ (1)", "? (1)", "# (1)", "É (2)"})
    EXPECT_TRUE(bar.contains(QString::fromUtf8(item))) << item << " in " << bar.join(',').toStdString();
  for (const char *letter : {"%", "_", "*", "[", "?", "#"}) {
    SCOPED_TRACE(letter);
    w.runCommand(QStringLiteral("LIST:") + QString::fromUtf8(letter));
    ASSERT_EQ(shownTitles(w).size(), 1);
    EXPECT_TRUE(shownTitles(w).first().startsWith(QString::fromUtf8(letter)));
  }
  // The É filter returns both titles in query order, whatever the case of their first character.
  w.runCommand(QStringLiteral("LIST:É"));
  EXPECT_EQ(shownTitles(w), (QStringList{"Étoile", "étang"}));
}

// Genres that differ only in case share one item, shown here as "Film d'horreur" with 2. The film
// without a genre still counts among the four rows but has no genre item.
TEST_F(CollectionTest, GenreViewWithAnApostropheAndTheViewItems) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Zombies"), QStringLiteral("Film d'horreur"));
  addFilm(QStringLiteral("K2"), QStringLiteral("Amour"), QStringLiteral("Drame"));
  addFilm(QStringLiteral("K3"), QStringLiteral("Cris"), QStringLiteral("film D'HORREUR"));
  addFilm(QStringLiteral("K4"), QStringLiteral("Sans genre"), QVariant());
  frmMain w(windows);
  // TRI:1 switches to genre mode. It reruns with the all-by-genre query, resets the bold to the
  // "all" item and moves the bold in the sort bar to TRI:1.
  w.runCommand(QStringLiteral("TRI:1"));
  EXPECT_EQ(w.listMode(), QStringLiteral("GENRE"));
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "Drame (1)", "Film d'horreur (2)"}));
  EXPECT_EQ(w.LastReq, ListQuery::allByGenre());
  EXPECT_EQ(shownTitles(w).size(), 4);
  ExplorerBarGroup *sort = w.expBar()->bar(QStringLiteral("TRIERPAR"));
  EXPECT_TRUE(sort->item(QStringLiteral("TRI:1"))->bold());
  EXPECT_FALSE(sort->item(QStringLiteral("TRI:2"))->bold());

  // The item key carries the genre with its apostrophe. Filtering on it returns both spellings'
  // films, so the quote must not break the query.
  w.runCommand(QStringLiteral("LIST:GENRE_Film d'horreur"));
  EXPECT_EQ(shownTitles(w), (QStringList{"Zombies", "Cris"}));
  EXPECT_EQ(w.listFilms()->model()->row(0).genre, QStringLiteral("Film d'horreur"));

  // Back in title mode, letters replace genres and all four films are shown again, so the genre
  // filter is not kept across a mode change.
  w.runCommand(QStringLiteral("TRI:2"));
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "A (1)", "C (1)", "S (1)", "Z (1)"}));
  EXPECT_EQ(shownTitles(w), (QStringList{"Amour", "Cris", "Sans genre", "Zombies"}));
  EXPECT_TRUE(sort->item(QStringLiteral("TRI:2"))->bold());
  EXPECT_FALSE(sort->item(QStringLiteral("TRI:1"))->bold());
}

// Accented first letters, titles and genres sit beside their base letter, in the bars, the
// list and its column sort alike.
TEST_F(CollectionTest, FrenchOrderInTheBarsTheListAndItsSort) {
  // Eleven films mix case, accents and a ligature in both titles and genres. The loop bound below
  // must stay equal to this array's length.
  const char *films[][2] = {{"Tulipe", "Western"},  {"Vent", "drame"},      {"Été", "Épouvante"},
                            {"Ça", "Comédie"},      {"Île", "Aventure"},    {"Œil", "Épouvante"},
                            {"cerise", "comédie"},  {"Ecran", "Western"},   {"zèbre", "Drame"},
                            {"Abeille", "Aventure"}, {"ça bouge", "Comédie"}};
  for (int i = 0; i < 11; ++i)
    addFilm(QStringLiteral("K%1").arg(i), QString::fromUtf8(films[i][0]), QString::fromUtf8(films[i][1]));
  frmMain w(windows);
  // Letters differ by accent but not by case: "Ça" and "ça bouge" share Ç, while "cerise" keeps
  // its own c and "Ecran" and "Été" stay apart. The items themselves follow French order, so Ç
  // comes right after c and Œ after Î.
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "A (1)", "c (1)", "Ç (2)", "E (1)", "É (1)", "Î (1)",
                                     "Œ (1)", "T (1)", "V (1)", "z (1)"}));
  // Titles sort with each accented letter beside its base letter and case ignored. "Ça" and "ça
  // bouge" precede "cerise" because ç sorts as c and "ça" < "ce".
  const QStringList byTitle{"Abeille", "Ça", "ça bouge", "cerise", "Ecran", "Été", "Île", "Œil", "Tulipe", "Vent", "zèbre"};
  EXPECT_EQ(shownTitles(w), byTitle);
  w.runCommand(QStringLiteral("LIST:Ç"));
  EXPECT_EQ(shownTitles(w), (QStringList{"Ça", "ça bouge"}));

  // The column sort agrees with the database, both ways.
  w.runCommand(QStringLiteral("LIST:_ALL_"));
  // The first click on a column sorts descending, the exact reverse of the database order here.
  // The second click sorts ascending and must equal the database order.
  w.listFilms()->headerClicked(0);  // descending first
  QStringList descending = byTitle;
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(shownTitles(w), descending);
  w.listFilms()->headerClicked(0);
  EXPECT_EQ(shownTitles(w), byTitle);

  // Genre items also follow French order, with Épouvante after Drame, and case variants merge:
  // "drame" and "Drame" give 2, "Comédie" and "comédie" give 3.
  w.runCommand(QStringLiteral("TRI:1"));
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "Aventure (2)", "Comédie (3)", "Drame (2)", "Épouvante (2)",
                                     "Western (2)"}));
}

// Neither film has a genre: one is null and one is an empty string, which counts the same.
// Switching to genre mode under the U filter therefore empties the LIST bar, while LastReq and the
// rows keep the letter filter.
TEST_F(CollectionTest, GenreViewWithoutAnyGenreLeavesTheListAsItWas) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Un"), QVariant());
  addFilm(QStringLiteral("K2"), QStringLiteral("Deux"), QString());
  frmMain w(windows);
  w.runCommand(QStringLiteral("LIST:U"));
  w.runCommand(QStringLiteral("TRI:1"));
  EXPECT_TRUE(listBar(w).isEmpty());
  EXPECT_EQ(w.LastReq, ListQuery::letter(QStringLiteral("U")));
  EXPECT_EQ(shownTitles(w), QStringList{"Un"});
}

// With no film, LIST holds a single plain-text placeholder item, FIND is the expanded group, and
// no query has run yet.
TEST_F(CollectionTest, EmptyDatabaseThenTheFirstFilm) {
  frmMain w(windows);
  ExplorerBarGroup *list = w.expBar()->bar(QStringLiteral("LIST"));
  ASSERT_EQ(list->itemCount(), 1);
  EXPECT_EQ(list->item(0)->key(), QStringLiteral("AUCUNFILM"));
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Aucun film pour le moment"));
  EXPECT_EQ(list->item(0)->kind(), ExplorerItemKind::Text);
  EXPECT_EQ(barStates(w), (QStringList{"MAIN-", "FIND+", "TRIERPAR-", "LIST-", "AFFICHE-"}));
  EXPECT_TRUE(w.LastReq.isNone());
  EXPECT_TRUE(w.timerEval()->isActive());

  w.RefreshView(false);  // still empty: the default query
  EXPECT_EQ(w.LastReq, ListQuery::allByTitle());
  EXPECT_EQ(barStates(w), (QStringList{"MAIN-", "FIND+", "TRIERPAR-", "LIST-", "AFFICHE-"}));

  // Once a film exists, a refresh rebuilds the letter items and expands LIST.
  addFilm(QStringLiteral("__PERSO__00001"), QStringLiteral("Premier"));
  w.RefreshView(false);
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "P (1)"}));
  EXPECT_EQ(shownTitles(w), QStringList{"Premier"});
  EXPECT_EQ(w.expBar()->bar(QStringLiteral("LIST"))->state(), ExplorerBarState::Expanded);
}

// Rows with null values and rows with empty strings alike show the space-padded placeholder texts
// in all four columns. K3 is skipped by key because the order of the blank rows is not asserted,
// and blank confirms that both were checked.
TEST_F(CollectionTest, EmptyValuesShowTheirTexts) {
  addFilm(QStringLiteral("K1"), QVariant(), QVariant(), QVariant(), QVariant());
  addFilm(QStringLiteral("K2"), QString(), QString(), QString(), QString());
  addFilm(QStringLiteral("K3"), QStringLiteral("Titre & co"), QStringLiteral("Action & aventure"));
  frmMain w(windows);
  const FilmListModel *m = w.listFilms()->model();
  ASSERT_EQ(m->rowCount(), 3);
  int blank = 0;
  for (int r = 0; r < 3; ++r) {
    if (m->row(r).idmc == QLatin1String("K3")) continue;
    ++blank;
    EXPECT_EQ(m->data(m->index(r, 0), Qt::DisplayRole).toString(), QStringLiteral(" (Pas de titre) "));
    EXPECT_EQ(m->data(m->index(r, 1), Qt::DisplayRole).toString(), QStringLiteral(" (Pas de genre) "));
    EXPECT_EQ(m->data(m->index(r, 2), Qt::DisplayRole).toString(), QStringLiteral(" (Pas d'année) "));
    EXPECT_EQ(m->data(m->index(r, 3), Qt::DisplayRole).toString(), QStringLiteral(" (Pas de durée) "));
  }
  EXPECT_EQ(blank, 2);
  // Films without a title have no letter; an "&" is shown as itself in the bar.
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "T (1)"}));
  w.runCommand(QStringLiteral("TRI:1"));
  // In the genre bar a single "&" is stored doubled, which is how Qt item text escapes a mnemonic
  // marker, so it displays as itself.
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "Action && aventure (1)"}));
}

// All header clicks share one sort order. Clicking a new column flips the current direction
// instead of resetting it: after descending titles, a click on genre gives ascending.
TEST_F(CollectionTest, HeaderClicksShareOneOrderThatSurvivesRefills) {
  addFilm(QStringLiteral("K1"), QStringLiteral("beta"), QStringLiteral("Drame"), QStringLiteral("1999"));
  addFilm(QStringLiteral("K2"), QStringLiteral("Alpha"), QStringLiteral("Western"), QStringLiteral("2010"));
  addFilm(QStringLiteral("K3"), QStringLiteral("Gamma"), QStringLiteral("comédie"), QStringLiteral("1985"));
  frmMain w(windows);
  FilmListView *list = w.listFilms();
  EXPECT_EQ(shownTitles(w), (QStringList{"Alpha", "beta", "Gamma"}));
  list->headerClicked(0);
  EXPECT_EQ(shownTitles(w), (QStringList{"Gamma", "beta", "Alpha"}));
  list->headerClicked(0);
  EXPECT_EQ(shownTitles(w), (QStringList{"Alpha", "beta", "Gamma"}));
  list->headerClicked(0);  // descending
  list->headerClicked(1);  // the shared order flips: genre ascending, case ignored
  // Genres ascending with case ignored (comédie, Drame, Western) put the rows as Gamma, beta,
  // Alpha.
  EXPECT_EQ(shownTitles(w), (QStringList{"Gamma", "beta", "Alpha"}));
  EXPECT_EQ(list->model()->sortColumn(), 1);
  EXPECT_EQ(list->model()->sortOrder(), Qt::AscendingOrder);

  // The selection follows its film through a sort.
  selectKeys(w, {QStringLiteral("K2")});
  // Years descending as text (2010, 1999, 1985) give Alpha, beta, Gamma. K2 moves from the last
  // row to the first and stays selected.
  list->headerClicked(2);  // years as text, descending
  EXPECT_EQ(shownTitles(w), (QStringList{"Alpha", "beta", "Gamma"}));
  EXPECT_EQ(list->selectedKeys(), QStringList{"K2"});

  // A refill whose query orders by title stays in the chosen order.
  w.runCommand(QStringLiteral("TRI:2"));
  EXPECT_EQ(shownTitles(w), (QStringList{"Alpha", "beta", "Gamma"}));
  // This click flips to years ascending (1985, 1999, 2010). The following refresh keeps that order
  // although its query orders by title.
  list->headerClicked(2);
  w.RefreshView(false);
  EXPECT_EQ(shownTitles(w), (QStringList{"Gamma", "beta", "Alpha"}));
}

// One key holds a quote, so deleting K'2 checks that a quote in a key does not break the delete
// statements. Both films get an actor, a director, a country and a poster, so the checks can tell
// one film's removal from the other's.
TEST_F(CollectionTest, DeleteOneFilmWithItsLinksAndPoster) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Garder"));
  addFilm(QStringLiteral("K'2"), QStringLiteral("Effacer"));
  for (const QString &k : {QStringLiteral("K1"), QStringLiteral("K'2")}) {
    ASSERT_TRUE(AddActor(k, QStringLiteral("Ada Lune")));
    ASSERT_TRUE(AddRealisator(k, QStringLiteral("Réa Lisa")));
    ASSERT_TRUE(AddCountry(k, QStringLiteral("France")));
    QImage(10, 10, QImage::Format_RGB32).save(posterOf(k), "JPG");
  }
  frmMain w(windows);
  selectKeys(w, {QStringLiteral("K'2")});

  // No to the first prompt leaves both films in IMPORTS.
  test::testPrompts().answers = {mb::No};
  press(w.listFilms()->reportView(), Qt::Key_Delete);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 2);

  test::testPrompts().answers = {mb::Yes};
  press(w.listFilms()->reportView(), Qt::Key_Delete);
  // shown keeps every prompt, so index 1 is the one answered Yes. It names the film's title and
  // asks a Yes/No question.
  ASSERT_EQ(test::testPrompts().shown.size(), 2u);
  const test::ShownPrompt &q = test::testPrompts().shown[1];
  EXPECT_EQ(q.text, QStringLiteral("Désirez-vous vraiment supprimer la fiche de Effacer ?"));
  EXPECT_EQ(q.title, QStringLiteral("Tavrin Norvane"));
  EXPECT_EQ(q.style, int(mb::YesNo) + int(mb::Question));

  const SqlValues gone{QStringLiteral("K'2")};
  // Every table linked by IDMC loses K'2's rows and its poster file goes. K1's link rows and
  // poster remain, and the ACTEURS name table keeps its one shared name.
  for (const char *table : {"IMPORTS", "FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"})
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QString::fromLatin1(table), QStringLiteral("IDMC=?"), gone), 0) << table;
  EXPECT_FALSE(QFile::exists(posterOf(QStringLiteral("K'2"))));
  EXPECT_TRUE(QFile::exists(posterOf(QStringLiteral("K1"))));
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSACTEURS")), 1);
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("ACTEURS")), 1);  // names stay
  EXPECT_EQ(shownTitles(w), QStringList{"Garder"});
  EXPECT_EQ(listBar(w), (QStringList{"Tous les films|b", "G (1)"}));
}

// With two of three films selected, the plural question is asked. Yes removes both films, their
// actor links and their posters, leaving "Film 2".
TEST_F(CollectionTest, DeleteSeveralOrNoneAsksThePluralQuestion) {
  addFilmsWithPosters(3, [](const QString &k) { return AddActor(k, QStringLiteral("Acteur")); });
  frmMain w(windows);
  selectKeys(w, {QStringLiteral("K1"), QStringLiteral("K3")});
  test::testPrompts().answers = {mb::Yes};
  press(w.listFilms()->reportView(), Qt::Key_Delete);
  EXPECT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Désirez-vous supprimer les fiches sélectionnées ?"));
  EXPECT_EQ(shownTitles(w), QStringList{"Film 2"});
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSACTEURS")), 1);
  EXPECT_FALSE(QFile::exists(posterOf(QStringLiteral("K1"))));
  EXPECT_FALSE(QFile::exists(posterOf(QStringLiteral("K3"))));

  // Nothing selected: the same question, and Yes only refreshes.
  w.listFilms()->reportView()->clearSelection();
  addFilm(QStringLiteral("K9"), QStringLiteral("Nouveau"));
  test::testPrompts().answers = {mb::Yes};
  w.deleteSelectedFilms();
  EXPECT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Désirez-vous supprimer les fiches sélectionnées ?"));
  EXPECT_EQ(shownTitles(w), (QStringList{"Film 2", "Nouveau"}));
}

TEST_F(CollectionTest, AFilmWhoseRowsCannotGoKeepsEverythingAndStopsTheDeletion) {
  addFilmsWithPosters(3, [](const QString &k) { return AddCountry(k, QStringLiteral("Italie")); });
  // The last statement of the second film is refused.
  ASSERT_GE(db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON FILMSNATIONALITES "
                                        "WHEN old.IDMC = 'K2' BEGIN SELECT RAISE(ABORT, 'refus'); END")),
            0);
  // Films are deleted one by one in selection order. K1 goes entirely; for K2 the trigger aborts
  // one statement and all of its rows and its poster stay; K3 is not attempted.
  frmMain w(windows);
  selectKeys(w, {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")});
  test::testPrompts().answers = {mb::Yes};
  w.deleteSelectedFilms();
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC='K1'")), 0);
  for (const char *k : {"K2", "K3"}) {
    const QString key = QString::fromLatin1(k);
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {key}), 1) << k;
    EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSNATIONALITES"), QStringLiteral("IDMC=?"), {key}), 1);
    EXPECT_TRUE(QFile::exists(posterOf(key))) << k;
  }
  EXPECT_FALSE(QFile::exists(posterOf(QStringLiteral("K1"))));
  // The user is told, and the list shows what is left.
  ASSERT_EQ(test::caughtErrors().size(), 1u);
  // A single error is reported, under the key handler's procedure name, even though the deletion
  // started from deleteSelectedFilms.
  EXPECT_EQ(test::caughtErrors()[0].object, QStringLiteral("FrmMain"));
  EXPECT_EQ(test::caughtErrors()[0].procedure, QStringLiteral("ListFilms_KeyDown"));
  EXPECT_EQ(test::caughtErrors()[0].description, QStringLiteral("La fiche n'a pas pu être supprimée ; elle reste entière."));
  EXPECT_EQ(shownTitles(w), (QStringList{"Film 2", "Film 3"}));
}

TEST_F(CollectionTest, RefreshWithAKeySetThenBackToTheWholeCollection) {
  for (int i = 1; i <= 4; ++i) addFilm(QStringLiteral("K%1").arg(i), QStringLiteral("Film %1").arg(i));
  frmMain w(windows);
  // A key set matches keys without regard to case: "k4" finds K4 and the absent key finds nothing,
  // giving "Film 2" and "Film 4".
  w.LastReq = ListQuery::films({QStringLiteral("K2"), QStringLiteral("k4"), QStringLiteral("absent")});
  // RefreshView(true) keeps LastReq as set, leaves every LIST item unbolded and reports the
  // all-films key as current.
  w.RefreshView(true);
  EXPECT_EQ(shownTitles(w), (QStringList{"Film 2", "Film 4"}));
  for (const QString &item : listBar(w)) EXPECT_FALSE(item.endsWith(QStringLiteral("|b"))) << item.toStdString();
  EXPECT_EQ(w.currentListKey(), QStringLiteral("LIST:_ALL_"));
  EXPECT_EQ(w.LastReq.kind, ListQuery::Kind::Keys);

  // RefreshView(false) drops the key set and returns to the all-by-title query.
  w.RefreshView(false);
  EXPECT_EQ(shownTitles(w).size(), 4);
  EXPECT_EQ(w.LastReq, ListQuery::allByTitle());
}

TEST_F(CollectionTest, PosterPreviewWithAndWithoutAPicture) {
  addFilm(QStringLiteral("AVEC"), QStringLiteral("Avec"));
  addFilm(QStringLiteral("SANS"), QStringLiteral("Sans"));
  addFilm(QStringLiteral("ABIME"), QStringLiteral("Abîmé"));
  QImage png(30, 40, QImage::Format_RGB32);
  png.fill(Qt::red);
  ASSERT_TRUE(png.save(posterOf(QStringLiteral("AVEC")), "PNG"));  // any picture, whatever the name says
  QFile broken(posterOf(QStringLiteral("ABIME")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("pas une image");
  broken.close();
  frmMain w(windows);
  w.show();
  struct Case {
    const char *key;
    bool picture;
  };
  // Each case selects one film and previews it. A readable picture shows the image label; a
  // missing or unreadable file shows the no-image label. AVEC comes again last, after the two
  // failures, to check that the image comes back.
  for (const Case &c : {Case{"AVEC", true}, Case{"SANS", false}, Case{"ABIME", false}, Case{"AVEC", true}}) {
    SCOPED_TRACE(c.key);
    selectKeys(w, {QString::fromLatin1(c.key)});
    w.previewSelectedFilm();
    EXPECT_EQ(w.panelPreviewImg()->isVisibleTo(w.panelPreview()), c.picture);
    EXPECT_EQ(w.panelPreviewNoImg()->isVisibleTo(w.panelPreview()), !c.picture);
    if (c.picture) {
      // Pixel (5,5) is red only if the poster's own content reached the label.
      EXPECT_EQ(w.panelPreviewImg()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    }
  }
  // The preview does not open the AFFICHE bar; a refresh clears it.
  EXPECT_EQ(w.expBar()->bar(QStringLiteral("AFFICHE"))->state(), ExplorerBarState::Collapsed);
  // A refresh hides the image and puts back the default no-image text.
  w.RefreshView(false);
  EXPECT_FALSE(w.panelPreviewImg()->isVisibleTo(w.panelPreview()));
  EXPECT_EQ(w.panelPreviewNoImg()->text(), QStringLiteral("Pas d'image disponible"));
}

// The arrows move the selection and the preview follows it, as a click makes it do.
TEST_F(CollectionTest, PosterPreviewFollowsTheKeyboard) {
  addFilm(QStringLiteral("AVEC"), QStringLiteral("Avec"));
  addFilm(QStringLiteral("SANS"), QStringLiteral("Sans"));
  QImage png(30, 40, QImage::Format_RGB32);
  png.fill(Qt::blue);
  ASSERT_TRUE(png.save(posterOf(QStringLiteral("AVEC")), "PNG"));
  frmMain w(windows);
  w.show();
  QTreeView *report = w.listFilms()->reportView();
  // Row 1 is "Sans", which sorts after "Avec". Making it current updates the preview before any
  // key is pressed.
  report->setCurrentIndex(w.listFilms()->model()->index(1, 0));  // "Sans"
  EXPECT_TRUE(w.panelPreviewNoImg()->isVisibleTo(w.panelPreview()));
  struct Step {
    int key;
    const char *film;
    bool picture;
  };
  // With two rows, Up, Down, Home and End each change the current film, and every move must update
  // the preview.
  for (const Step &s : {Step{Qt::Key_Up, "AVEC", true}, Step{Qt::Key_Down, "SANS", false},
                        Step{Qt::Key_Home, "AVEC", true}, Step{Qt::Key_End, "SANS", false}}) {
    SCOPED_TRACE(s.film);
    press(report, s.key);
    EXPECT_EQ(w.listFilms()->currentKey(), QLatin1String(s.film));
    EXPECT_EQ(w.panelPreviewImg()->isVisibleTo(w.panelPreview()), s.picture);
    EXPECT_EQ(w.panelPreviewNoImg()->isVisibleTo(w.panelPreview()), !s.picture);
    if (s.picture) {
      EXPECT_EQ(w.panelPreviewImg()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    }
  }
}

// Each command leaves at most one call on the windows recorder. AUCUNFILM, AFFPANEL and the
// lower-case "findweb" leave none, so the ten commands give seven calls and command keys are
// case-sensitive.
TEST_F(CollectionTest, CommandsOpenTheirWindowsAndPages) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Un"));
  frmMain w(windows);
  for (const char *key : {"FINDWEB", "MAINSUPPORT", "MAINFORUM", "MAINIDEE", "MAINUPDATE", "ADDNEW", "MAINABOUT",
                          "AUCUNFILM", "AFFPANEL", "findweb"})
    w.runCommand(QString::fromLatin1(key));
  ASSERT_EQ(windows.calls.size(), 7);
  EXPECT_EQ(windows.calls[0], QStringLiteral("sources"));
  // The support mail link carries the subject percent-encoded, with spaces as %20.
  EXPECT_EQ(windows.calls[1], QStringLiteral("open:mailto:support@tavrin.example?subject=Tavrin%20Norvane"));
  EXPECT_EQ(windows.calls[2], QStringLiteral("open:https://www.tavrin.example/forum/"));
  EXPECT_EQ(windows.calls[3],
            QStringLiteral("open:mailto:support@tavrin.example?subject=Suggestion%20pour%20Tavrin%20Norvane"));
  EXPECT_EQ(windows.calls.mid(4), (QStringList{"update", "editor:", "about"}));

  // The forum and the support mailbox are settings; a support setting that is not a plain
  // address (it would add recipients to the mail) gives way to the maker's.
  struct Setting {
    const char *forum;
    const char *support;
    const char *forumOpened;
    const char *mailOpened;
  } settings[] = {
      {"http://127.0.0.1:8080/forum/", "aide@miroir.example", "open:http://127.0.0.1:8080/forum/",
       "open:mailto:aide@miroir.example?subject=Tavrin%20Norvane"},
      {"file:///etc/passwd", "aide@miroir.example?cc=autre@ailleurs.example", "open:https://www.tavrin.example/forum/",
       "open:mailto:support@tavrin.example?subject=Tavrin%20Norvane"},
  };
  // An http forum setting is used as given, while a file URL falls back to the built-in forum
  // page. A plain support address is used, while one carrying a query part falls back to the
  // built-in address.
  for (const Setting &c : settings) {
    SCOPED_TRACE(c.support);
    SetParamInRegistry(QStringLiteral("MakerForumPage"), QString::fromUtf8(c.forum));
    SetParamInRegistry(QStringLiteral("SupportAddress"), QString::fromUtf8(c.support));
    windows.calls.clear();
    w.runCommand(QStringLiteral("MAINFORUM"));
    w.runCommand(QStringLiteral("MAINSUPPORT"));
    EXPECT_EQ(windows.calls, (QStringList{QString::fromUtf8(c.forumOpened), QString::fromUtf8(c.mailOpened)}));
  }

  // Enter opens the selected film; with nothing selected nothing opens.
  windows.calls.clear();
  press(w.listFilms()->reportView(), Qt::Key_Return);
  EXPECT_TRUE(windows.calls.isEmpty());
  selectKeys(w, {QStringLiteral("K1")});
  press(w.listFilms()->reportView(), Qt::Key_Return);
  // openSelectedFilm acts like Enter, so K1's sheet is opened twice.
  w.openSelectedFilm();
  EXPECT_EQ(windows.calls, (QStringList{"sheet:K1", "sheet:K1"}));

  // A double click on a row opens it too; the right button brings up the popup menu.
  windows.calls.clear();
  w.show();
  QTreeView *report = w.listFilms()->reportView();
  // The clicks land at the centre of the first row's cell. Press, release and double-click come in
  // the order a real double click produces, and only the double-click opens the sheet.
  const QPoint onRow = report->visualRect(w.listFilms()->model()->index(0, 0)).center();
  mouse(report->viewport(), QEvent::MouseButtonPress, Qt::LeftButton, onRow);
  mouse(report->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, onRow);
  mouse(report->viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, onRow);
  EXPECT_EQ(windows.calls, QStringList{"sheet:K1"});
  // A right press alone brings up the popup menu, which is hidden again before the window closes.
  mouse(report->viewport(), QEvent::MouseButtonPress, Qt::RightButton, onRow);
  EXPECT_TRUE(w.menuPopup()->isVisible());
  w.menuPopup()->hide();

  // Closing the main window records a backup as its final call.
  w.close();
  EXPECT_EQ(windows.calls.last(), QStringLiteral("backup"));
}

// Report mode is the starting mode. Each menu action sets its mode and leaves only its own entry
// checked, and the chosen mode survives a refresh.
TEST_F(CollectionTest, PopupMenuSwitchesModesThatRefillsKeep) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Un"));
  frmMain w(windows);
  FilmListView *list = w.listFilms();
  EXPECT_EQ(list->mode(), FilmListView::Mode::Report);
  EXPECT_TRUE(w.menuReport()->isChecked());
  w.menuList()->trigger();
  EXPECT_EQ(list->mode(), FilmListView::Mode::Icon);
  EXPECT_TRUE(w.menuList()->isChecked());
  EXPECT_FALSE(w.menuReport()->isChecked());
  w.RefreshView(false);
  EXPECT_EQ(list->mode(), FilmListView::Mode::Icon);
  w.menuReport()->trigger();
  EXPECT_EQ(list->mode(), FilmListView::Mode::Report);
  EXPECT_FALSE(w.menuList()->isChecked());
}

TEST_F(CollectionTest, ARefusedQueryLeavesTheListAndIsReported) {
  addFilm(QStringLiteral("K1"), QStringLiteral("Un"));
  addFilm(QStringLiteral("K2"), QStringLiteral("Deux"));
  frmMain w(windows);
  // Renaming IMPORTS makes every film query fail. The failed letter filter keeps the two rows and
  // the all-films key, and the error is reported under the bar's click handler.
  ASSERT_GE(db().execute(QStringLiteral("ALTER TABLE IMPORTS RENAME TO AUTRE")), 0);
  w.runCommand(QStringLiteral("LIST:U"));
  EXPECT_EQ(shownTitles(w).size(), 2);
  EXPECT_EQ(w.currentListKey(), QStringLiteral("LIST:_ALL_"));
  ASSERT_FALSE(test::caughtErrors().empty());
  EXPECT_EQ(test::caughtErrors().back().object, QStringLiteral("FrmMain"));
  EXPECT_EQ(test::caughtErrors().back().procedure, QStringLiteral("ExpBar_ItemClick"));

  // Clearing the caught errors isolates the next check: RefreshView(true) also fails, keeps the
  // rows and reports under its own procedure name.
  test::caughtErrors().clear();
  w.RefreshView(true);
  EXPECT_EQ(shownTitles(w).size(), 2);
  ASSERT_FALSE(test::caughtErrors().empty());
  EXPECT_EQ(test::caughtErrors().back().procedure, QStringLiteral("RefreshView"));
}

}  // namespace
}  // namespace tn
