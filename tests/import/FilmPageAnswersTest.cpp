// What the film-page window does when the user or the site says no: the update declined, a
// site that answers an error or a page it cannot read, a film the database refuses. The
// collection is a real database in the test's HOME; the site is served on 127.0.0.1.
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

#include "collection/CollectionFixture.h"
#include "controls/chameleonButton.h"
#include "core/PosterPath.h"
#include "core/Registry.h"
#include "imaging/PictureFile.h"
#include "import/ImportSources.h"
#include "import/PartnerImport.h"
#include "import/frmCineMoviesSearch.h"
#include "support/FixtureHttpServer.h"

namespace tn::test {
namespace {

const QString kKey = QStringLiteral("CINEMOVIES88");
const QString kFilmPath = QStringLiteral("/fiche_film.php?IDfilm=88");

// A film page as the site serves it; `summaryMarker` is the attribute the summary is found by.
QByteArray filmPage(const char *summaryMarker = "justify") {
  return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table><tr><td>"
                        "<a href=\"fiche_film.php?IDfilm=88\">Les Nouveaux Venus</a>"
                        "<a href=\"calendrier_2011.php\"><b>2011</b></a>"
                        "Genre: <a href=\"g.php\">Com&eacute;die</a> Dur&eacute;e: 1h42<br>Pays: Belgique<br>"
                        "<b>R&eacute;alis&eacute; par:</b> <a href=\"p\">Marc Lenoir</a>"
                        "<b>Avec:</b> <a href=\"a\">Ida Blanc</a> <a href=\"b\">Olaf Sorel</a></td></tr>"
                        "<tr><td align=\"%1\">Une rue.<br>Trois voisins.</td></tr></table></body></html>")
      .arg(QLatin1String(summaryMarker))
      .toUtf8();
}

QByteArray jpeg(int w, int h, Qt::GlobalColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

bool waitFor(const std::function<bool()> &done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class FilmPageAnswers : public CollectionTest {
 protected:
  FixtureHttpServer server;

  void SetUp() override {
    CollectionTest::SetUp();
    SetParamInRegistry(kPartnerPagesServerSetting, QUrl(server.url(QStringLiteral("/"))).authority());
    server.serve(QStringLiteral("/films_france.php"), "<html><body>Recherche</body></html>");
    server.serve(kFilmPath, filmPage());
    server.serve(QStringLiteral("/fiche_affiches.php?IDfilm=88"), "javascript:PopupCentrer('popaff.php?IDaffiche=5'");
    server.serve(QStringLiteral("/popmaff.php?IDaffiche=5"), "<img border=\"0\" src=\"affiches/5.jpg\">");
    server.serve(QStringLiteral("/affiches/5.jpg"), jpeg(200, 300, Qt::darkRed));
  }

  // Shows the film page in the window, once the search page it opens on has loaded, and
  // clicks "Importer le film".
  static void importFilmPage(frmCineMoviesSearch &window) {
    auto loads = std::make_shared<int>(0);
    QObject::connect(window.WB, &QWebEngineView::loadFinished, &window, [loads] { ++*loads; });
    window.show();
    ASSERT_TRUE(waitFor([&] { return *loads == 1; }));
    window.WB->setUrl(QUrl(window.siteRoot() + kFilmPath.mid(1)));
    ASSERT_TRUE(waitFor([&] { return *loads == 2; }));
    ASSERT_TRUE(window.cmdImportMovie->isEnabled());
    window.cmdImportMovie->click();
  }

  static void clearFilms() {
    for (const char *table : {"IMPORTS", "FILMSACTEURS", "FILMSREALISATEURS", "FILMSNATIONALITES"})
      db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    QFile::remove(PosterFile(kKey));
  }
  static std::int64_t rows(const QString &table) {
    return CountRecords(QStringLiteral("*"), table, QStringLiteral("IDMC=?"), {kKey});
  }
  static QString title() {
    const auto film = ReadFilm(kKey);
    return film ? film->titre : QString();
  }
};

// Importing a film already in the collection asks first; "Non" leaves the row, its links
// and its poster as they were, and the window open; "Oui" rewrites the row, adds the links
// it lacks and replaces the poster.
TEST_F(FilmPageAnswers, TheUpdateQuestion) {
  const struct {
    mb::Answer answer;
    const char *title;
    int actors;
    QSize poster;
    bool closed;
  } cases[] = {
      {mb::No, "ANCIEN TITRE", 0, QSize(40, 60), false},
      {mb::Yes, "LES NOUVEAUX VENUS", 2, QSize(200, 300), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer == mb::No ? "Non" : "Oui");
    clearFilms();
    addFilm(kKey, QStringLiteral("ANCIEN TITRE"));
    ASSERT_TRUE(QImage(40, 60, QImage::Format_RGB32).save(PosterFile(kKey), "JPG"));
    testPrompts().shown.clear();
    testPrompts().answers = {c.answer};

    frmCineMoviesSearch window;
    importFilmPage(window);
    ASSERT_EQ(testPrompts().shown.size(), 1u);
    EXPECT_EQ(testPrompts().shown[0].text, "Ce film a déjà été importé.\r\nDésirez-vous le mettre à jour ?");
    EXPECT_EQ(testPrompts().shown[0].style, int(mb::YesNo) + mb::Question);
    EXPECT_EQ(title(), c.title);
    EXPECT_EQ(rows(QStringLiteral("IMPORTS")), 1);
    EXPECT_EQ(rows(QStringLiteral("FILMSACTEURS")), c.actors);
    EXPECT_EQ(ReadPictureFile(PosterFile(kKey)).size(), c.poster);
    EXPECT_EQ(window.importedKey(), c.closed ? kKey : QString());
    EXPECT_EQ(window.isVisible(), !c.closed);
  }
}

// A page the import cannot read, or a film the database refuses: the French error message,
// and nothing of the film is written, neither row, links nor poster. The window stays open.
// A poster the site cannot give only leaves the film without one.
TEST_F(FilmPageAnswers, ErrorsLeaveNothingHalfImported) {
  const struct {
    const char *name;
    QByteArray page;
    int status;
    bool refuseActors, poster500, imported;
  } cases[] = {
      {"the site answers 500", "<html><body><h1>Erreur interne</h1></body></html>", 500, false, false, false},
      {"a page without its summary", filmPage("left"), 200, false, false, false},
      {"garbage", QByteArray("\x00\x01<<<>>\xff\xfe garbage", 21), 200, false, false, false},
      {"an actor refused by the database", filmPage(), 200, true, false, false},
      {"no poster from the site", filmPage(), 200, false, true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clearFilms();
    db().execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse_actor"));
    if (c.refuseActors) {
      ASSERT_GE(db().execute(QStringLiteral("CREATE TRIGGER refuse_actor BEFORE INSERT ON FILMSACTEURS "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                0);
    }
    server.serve(kFilmPath, c.page, c.status);
    server.serve(QStringLiteral("/affiches/5.jpg"), c.poster500 ? QByteArray("panne") : jpeg(200, 300, Qt::darkRed),
                 c.poster500 ? 500 : 200);
    testPrompts().shown.clear();
    testPrompts().answers.clear();
    if (!c.imported) testPrompts().answers = {mb::Ok};

    frmCineMoviesSearch window;
    importFilmPage(window);
    if (c.imported) {
      EXPECT_TRUE(testPrompts().shown.empty());
      EXPECT_EQ(window.importedKey(), kKey);
      EXPECT_EQ(title(), "LES NOUVEAUX VENUS");
      EXPECT_FALSE(QFile::exists(PosterFile(kKey)));
      continue;
    }
    ASSERT_EQ(testPrompts().shown.size(), 1u);
    const ShownPrompt &message = testPrompts().shown[0];
    EXPECT_TRUE(message.text.startsWith(kPartnerImportFailed + QStringLiteral("\r\n"))) << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith(QStringLiteral("\r\n") + kPartnerImportRetry)) << message.text.toStdString();
    EXPECT_EQ(message.style, int(mb::OkOnly) + mb::Exclamation);
    EXPECT_EQ(message.title, kAppTitle);
    EXPECT_EQ(rows(QStringLiteral("IMPORTS")), 0);
    EXPECT_EQ(rows(QStringLiteral("FILMSREALISATEURS")), 0);
    EXPECT_EQ(rows(QStringLiteral("FILMSNATIONALITES")), 0);
    EXPECT_EQ(rows(QStringLiteral("FILMSACTEURS")), 0);
    EXPECT_FALSE(QFile::exists(PosterFile(kKey)));
    EXPECT_TRUE(window.importedKey().isEmpty());
    EXPECT_TRUE(window.isVisible());
  }
  db().execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse_actor"));
}

// The bottom row at the window's smallest and at a large size: the hint is shown whole, and
// nothing of the row lies over the page or over another control of the row.
TEST_F(FilmPageAnswers, TheBottomRowShowsWhole) {
  frmCineMoviesSearch window;
  window.show();
  window.setWindowState(Qt::WindowNoState);
  for (const QSize size : {QSize(400, 300), QSize(685, 464), QSize(1280, 1000)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    QApplication::processEvents();
    EXPECT_GE(window.width(), 685);
    EXPECT_GE(window.height(), 464);
    EXPECT_LE(window.lblInfo->heightForWidth(window.lblInfo->width()), window.lblInfo->height());
    const QWidget *row[] = {window.FramePB, window.lblInfo, window.ImgFleche, window.cmdImportMovie, window.WB};
    for (const QWidget *a : row) {
      EXPECT_TRUE(window.rect().contains(a->geometry())) << a->objectName().toStdString();
      for (const QWidget *b : row)
        if (a < b) {
          EXPECT_FALSE(a->geometry().intersects(b->geometry()))
              << a->objectName().toStdString() << " over " << b->objectName().toStdString();
        }
    }
  }
}

// A site out of reach: the window says so in the page, in place of a blank page, and the
// import stays unavailable.
TEST_F(FilmPageAnswers, ASiteOutOfReachSaysSo) {
  QString gone;
  {
    FixtureHttpServer closed;
    gone = QUrl(closed.url(QStringLiteral("/"))).authority();
  }
  SetParamInRegistry(kPartnerPagesServerSetting, gone);
  frmCineMoviesSearch window;
  auto loads = std::make_shared<int>(0);
  QObject::connect(window.WB, &QWebEngineView::loadFinished, &window, [loads] { ++*loads; });
  window.show();
  ASSERT_TRUE(waitFor([&] { return *loads >= 1; }));
  auto text = std::make_shared<QString>();
  ASSERT_TRUE(waitFor([&] {
    window.WB->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                     [text](const QVariant &v) { *text = v.toString(); });
    return !text->trimmed().isEmpty();
  }));
  EXPECT_FALSE(window.cmdImportMovie->isEnabled());
}

}  // namespace
}  // namespace tn::test
