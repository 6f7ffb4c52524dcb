// The partner film-page window: a fixture page loaded in the real web view and imported.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QUrl>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "controls/chameleonButton.h"
#include "core/PosterPath.h"
#include "imaging/PictureFile.h"
#include "import/PartnerSiteFixture.h"
#include "import/frmCineMoviesSearch.h"

namespace tn::test {
namespace {

// Handles events until done() holds or ms passes; the final check counts a condition met right at
// the deadline.
bool waitFor(const std::function<bool()> &done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class CineMoviesSearchTest : public PartnerSiteTest {
 protected:
  void SetUp() override {
    PartnerSiteTest::SetUp();
    // Points the window at the fixture server, whose host the window reads from the registry.
    SetParamInRegistry(kPartnerPagesServerSetting, serverHost());
    // A search page holding a link to the film and a script that opens an alert and a window.
    server.serve(QStringLiteral("/films_france.php"),
                 "<html><body><a href=\"fiche_film.php?IDfilm=4521\">Le film</a>"
                 "<script>alert('bonjour'); window.open('http://127.0.0.1:1/x');</script></body></html>");
    // The film page; the test expects the title upper-cased with its entities and accents
    // resolved, "LA VERITE & LE RESTE".
    server.serve(QStringLiteral("/fiche_film.php?IDfilm=4521"),
                 QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table><tr><td>"
                                "<a href=\"fiche_film.php?IDfilm=4521\">La v&eacute;rit&eacute; &amp; le reste</a>"
                                "<a href=\"calendrier_2004.php\"><b>2004</b></a>"
                                "Genre: <a href=\"g.php\">Drame</a> Dur&eacute;e: 1h30<br>Pays: France<br>"
                                "<b>R&eacute;alis&eacute; par:</b> <a href=\"p\">Jean Dupont</a>"
                                "<b>Avec:</b> <a href=\"a\">Anne Roy</a></td></tr>"
                                "<tr><td align=\"justify\">Un &eacute;t&eacute;.<br>Fin.</td></tr></table></body></html>")
                     .toUtf8());
    // These answers lead from the film's id to a 300 x 450 JPEG poster.
    server.serve(QStringLiteral("/fiche_affiches.php?IDfilm=4521"), "javascript:PopupCentrer('popaff.php?IDaffiche=77'");
    server.serve(QStringLiteral("/popmaff.php?IDaffiche=77"), "<img border=\"0\" src=\"affiches/77.jpg\">");
    server.serve(QStringLiteral("/affiches/77.jpg"), JpegPoster(300, 450));
  }
};

TEST_F(CineMoviesSearchTest, ImportsTheFilmPageOnDisplay) {
  frmCineMoviesSearch window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "Importer depuis internet (CineMovies)");
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  // Waits for the search page to load and its progress label to reach "100 %".
  ASSERT_TRUE(waitFor([&] { return window.WB->url().path() == QLatin1String("/films_france.php") && window.LabelPB->text() == "100 %"; }));
  // The import stays off on the search page and becomes available only on a film page.
  EXPECT_FALSE(window.cmdImportMovie->isEnabled());

  window.WB->setUrl(QUrl(window.siteRoot() + QStringLiteral("fiche_film.php?IDfilm=4521")));
  ASSERT_TRUE(waitFor([&] { return window.cmdImportMovie->isEnabled(); }));
  window.cmdImportMovie->click();
  // The key joins "CINEMOVIES" with the IDfilm of the page, 4521.
  ASSERT_EQ(window.importedKey(), "CINEMOVIES4521");
  const auto film = ReadFilm(QStringLiteral("CINEMOVIES4521"));
  ASSERT_TRUE(film.has_value());
  EXPECT_EQ(film->titre, "LA VERITE & LE RESTE");
  EXPECT_EQ(film->annee, "2004");
  // The <br> becomes "\r\n" and &eacute; becomes é in the stored summary.
  EXPECT_EQ(film->resume, "Un été.\r\nFin.");
  EXPECT_EQ(ReadPictureFile(PosterFile(QStringLiteral("CINEMOVIES4521"))).size(), QSize(300, 450));

  // 50 of 200 is 25 %.
  window.progress(50, 200);
  EXPECT_EQ(window.LabelPB->text(), "25 %");
}

TEST_F(CineMoviesSearchTest, TheSourceChooserOpensIt) {
  QWidget owner;
  QString shown;
  // The next modal window records its object name and is rejected, so OpenImportSource returns
  // instead of waiting.
  test::onNextModal([&](QWidget *w) {
    shown = w->objectName();
    static_cast<QDialog *>(w)->reject();
  });
  OpenImportSource(ImportSource::PartnerPages, &owner, false);
  EXPECT_EQ(shown, "frmCineMoviesSearch");
}

}  // namespace
}  // namespace tn::test
