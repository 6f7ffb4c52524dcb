// The web poster finder against result pages served on 127.0.0.1.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/Registry.h"
#include "imaging/PictureFile.h"
#include "import/WebPosterSearch.h"
#include "import/frmFindPoster.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace tn::test {
namespace {

// Each test gets its own local server. SetUp stores that server's host and port as the poster
// search server. It then serves three decodable JPEG posters of fixed sizes, plus error.jpg, which
// is an HTML body under a picture name.
class FindPosterTest : public ::testing::Test {
 protected:
  FixtureHttpServer server;
  QString root;

  void SetUp() override {
    // root ends in "/", so result() can append "p/<picture>" and "x" straight to it;
    // QUrl(root).authority() keeps only the host and port for the setting.
    root = server.url(QStringLiteral("/"));
    SetParamInRegistry(kPosterSearchServerSetting, QUrl(root).authority());
    server.serve(QStringLiteral("/p/portrait.jpg"), JpegPoster(500, 750));
    server.serve(QStringLiteral("/p/small.jpg"), JpegPoster(300, 450));
    server.serve(QStringLiteral("/p/wide.jpg"), JpegPoster(800, 600));
    // A missing picture answered 200 with a page: it must never pass for a poster.
    server.serve(QStringLiteral("/p/error.jpg"), "<html><body>Erreur 500</body></html>");
  }

  // Builds one result link as it appears in HTML, with &amp; between parameters. arg(root,
  // picture) fills %1 and %2, then h and w fill %3 and %4, so result("small.jpg", 300, 450)
  // carries h=450&w=300.
  QString result(const QString &picture, int w, int h) const {
    return QStringLiteral("<a href=\"/imgres?imgurl=%1p/%2&amp;imgrefurl=%1x&amp;h=%3&amp;w=%4&amp;sz=9\">i</a>")
        .arg(root, picture)
        .arg(h)
        .arg(w);
  }
  // The result page at offset start (0 = the first page) holds these links.
  void page(int start, const QString &links) {
    QString path = QStringLiteral("/images?svnum=10&hl=fr&lr=&q=Le+Film");
    if (start > 0) path += QStringLiteral("&start=%1").arg(start);
    const QByteArray body = ("<html><body><a href=\"/aide\">Aide</a>" + links + "</body></html>").toUtf8();
    server.serve(path, body);
    // The first page is served both without and with &start=0, so the test holds whichever form
    // the window's first request takes.
    if (start == 0) server.serve(path + QStringLiteral("&start=0"), body);
  }
  static QSize handedOver(const frmFindPoster &w) {
    // An empty Taille means no picture is on display, so an empty QSize is returned without
    // reading FoundPictureFile.
    return w.Taille->text().isEmpty() ? QSize() : ReadPictureFile(frmFindPoster::FoundPictureFile()).size();
  }
};

TEST_F(FindPosterTest, WalksTheResultPages) {
  struct Step {
    bool find;  // "Chercher !" or "Continuer à chercher..."
    const char *size;
    const char *message;  // "" when none
  };
  const struct {
    const char *name;
    int pageWithPictures;  // -1: none anywhere
    std::vector<Step> steps;
  } cases[] = {
      {"on the first page",
       0,
       {{true, "500x750", ""}, {false, "300x450", ""}, {false, "300x450", "Recherche terminée. Pas d'autres résultats, désolé."},
        {true, "500x750", ""}}},
      {"on the third page only", 20, {{true, "500x750", ""}, {false, "300x450", ""}}},
      {"nowhere", -1, {{true, "", "Recherche terminée. Aucun résultat, désolé."}}},
  };
  // In "on the first page", Find skips error.jpg and shows portrait.jpg (500x750), and Continue
  // shows small.jpg. The next Continue reaches only the undecodable 400x600 error.jpg, so it ends
  // with the no-more-results message while 300x450 stays shown. Find then starts over at 500x750.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (int start = 0; start <= kLastPageStart; start += 10) {
      // Only the page with pictures has candidates; every page has links that are not.
      QString links = result(QStringLiteral("wide.jpg"), 800, 600) + result(QStringLiteral("portrait.png"), 500, 750);
      if (start == c.pageWithPictures)
        links += result(QStringLiteral("error.jpg"), 500, 750) + result(QStringLiteral("portrait.jpg"), 500, 750) +
                 result(QStringLiteral("small.jpg"), 300, 450) + result(QStringLiteral("error.jpg"), 400, 600);
      page(start, links);
    }
    frmFindPoster window;
    window.Title = QStringLiteral("Le Film");
    window.show();
    EXPECT_EQ(window.txtToFind->text(), "Le Film");
    for (const Step &s : c.steps) {
      testPrompts().shown.clear();
      // An Ok answer is queued only for the steps that expect a message.
      if (*s.message) testPrompts().answers.push_back(mb::Ok);
      // Continue is driven by emitting LinkContinue's linkActivated signal, as clicking its link
      // would.
      if (s.find)
        window.cmdFind->click();
      else
        emit window.LinkContinue->linkActivated(QStringLiteral("#"));
      EXPECT_EQ(window.Taille->text(), s.size);
      // ASSERT stops the case on a wrong prompt count, so shown[0] below is only read when exactly
      // one prompt exists.
      ASSERT_EQ(testPrompts().shown.size(), *s.message ? 1u : 0u);
      if (*s.message) {
        EXPECT_EQ(testPrompts().shown[0].text, s.message);
      }
      // What "Valider" would hand over is the picture on display, never the error page.
      if (*s.size) {
        const QSize size = handedOver(window);
        EXPECT_EQ(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), s.size);
      }
      // After every step, including the one that ends the search, cmdFind is enabled again and
      // PicInfo is hidden.
      EXPECT_TRUE(window.cmdFind->isEnabled());
      EXPECT_TRUE(window.PicInfo->isHidden());
    }
  }
}

// Error.jpg is the only result on page 0 and later pages are empty, so the search ends with a
// message (first Ok). Valider then shows kNoPictureSelected (second Ok), hands nothing over and
// leaves the window open.
TEST_F(FindPosterTest, ValiderHandsOverOnlyAShownPicture) {
  page(0, result(QStringLiteral("error.jpg"), 500, 750));
  for (int start = 10; start <= kLastPageStart; start += 10) page(start, QString());
  QStringList handed;
  frmFindPoster window;
  window.Title = QStringLiteral("Le Film");
  window.onValidate = [&](const QString &file) { handed << file; };
  window.show();
  testPrompts().answers = {mb::Ok, mb::Ok};
  window.cmdFind->click();
  window.cmdUpdate->click();
  ASSERT_EQ(testPrompts().shown.size(), 2u);
  EXPECT_EQ(testPrompts().shown[1].text, kNoPictureSelected);
  EXPECT_TRUE(handed.isEmpty());
  EXPECT_TRUE(window.isVisible());

  // Serving page 0 again replaces its body. A new search shows portrait.jpg, and Valider hands
  // FoundPictureFile over once, hides the window and empties Title.
  page(0, result(QStringLiteral("portrait.jpg"), 500, 750));
  window.cmdFind->click();
  window.cmdUpdate->click();
  EXPECT_EQ(handed, QStringList{frmFindPoster::FoundPictureFile()});
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.Title.isEmpty());
}

TEST_F(FindPosterTest, APageThatFailsEndsTheRunWithAMessage) {
  // No page is served: the first one answers 404.
  frmFindPoster window;
  window.Title = QStringLiteral("Le Film");
  window.show();
  testPrompts().answers = {mb::Ok};
  window.cmdFind->click();
  // One prompt only: the run stops at the failed page, and cmdFind is enabled again afterwards.
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, kSearchPageFailed);
  EXPECT_TRUE(window.cmdFind->isEnabled());
  // "Annuler" always closes.
  window.cmdCancel->click();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tn::test
