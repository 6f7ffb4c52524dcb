// The CD front and back inserts: the fills from a film, the pair of windows and how the
// format chooser opens them.
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <map>

#include "cd/CdInsertPair.h"
#include "cd/CdInserts.h"
#include "controls/ExplorerBar.h"
#include "design/CoverDesigner.h"
#include "design/DesignFixture.h"
#include "design/ToolWidgets.h"
#include "design/frmVurodIelectFormat.h"

namespace tn::test {
namespace {

// The CD insert designers are registered before each test, so OpenDesigner and the format chooser
// can open kCoverCdFront.
class CdInsertsTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    RegisterCdInsertDesigners();
  }
  // Returns the caption as the cover model stores it, before any drawing.
  static QString caption(const CoverDesigner &d, const QString &name) { return d.cover().find(name)->caption; }
  // Returns the first visible top-level window with that object name. A pair window that exists
  // but is hidden counts as not shown and gives null.
  static CoverDesigner *shown(const char *window) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(window) && w->isVisible()) return qobject_cast<CoverDesigner *>(w);
    return nullptr;
  }
  // Finds the tool by name and clicks it as a button, as a user would.
  static void click(CoverDesigner &d, const char *button) {
    qobject_cast<QAbstractButton *>(d.tool(QLatin1String(button)))->click();
  }
};

TEST_F(CdInsertsTest, BackFillsItsTextsFromTheFilm) {
  // A = three directors, two actors, "&" everywhere; B = one director, no actor, no
  // country; C = no director, a null summary; Z has no film row.
  addFilm(QStringLiteral("L'A"), QStringLiteral("Ciel & Terre"), QStringLiteral("1999"), QStringLiteral("Drame & Guerre"),
          QStringLiteral("1H40"), QStringLiteral("Un résumé."));
  link("FILMSNATIONALITES", "NATIONALITE", QStringLiteral("L'A"), QStringLiteral("Belge & Suisse"));
  link("FILMSNATIONALITES", "NATIONALITE", QStringLiteral("L'A"), QStringLiteral("Italien"));
  for (const char *r : {"Xavier", "Yves", "Zoé & Co"}) link("FILMSREALISATEURS", "REALISATEUR", QStringLiteral("L'A"), QString::fromUtf8(r));
  for (const char *a : {"Anne", "Bruno"}) link("FILMSACTEURS", "ACTEUR", QStringLiteral("L'A"), QLatin1String(a));
  // B passes a null fourth field. The summary "Un résumé." and the duration "1H52" that B expects
  // come from addFilm's own values.
  addFilm(QStringLiteral("B"), QStringLiteral("Seul"), QStringLiteral("2001"), QVariant(QMetaType(QMetaType::QString)));
  link("FILMSREALISATEURS", "REALISATEUR", QStringLiteral("B"), QStringLiteral("Solo"));
  addFilm(QStringLiteral("C"), QStringLiteral("Muet"), QStringLiteral("1920"), QStringLiteral("Comédie"),
          QStringLiteral("0H50"), QVariant(QMetaType(QMetaType::QString)));

  // The captions double every "&", so a label shows it literally. The window title keeps a single
  // "&".
  struct Case {
    const char *key;
    std::map<int, QString> texts;  // CovBackText1 to 9
    QString spines, window;
  } cases[] = {
      {"L'A",
       {{1, "Ciel && Terre"}, {2, "Un film réalisé par Xavier, Yves, Zoé && Co"}, {3, "Avec"}, {4, "Anne, Bruno"},
        {5, "Un résumé."}, {6, "1999"}, {7, "Belge && Suisse  "}, {8, "Drame && Guerre  "}, {9, "1H40"}},
       "Ciel && Terre", "Ciel & Terre (face arrière)"},
      {"B",
       {{1, "Seul"}, {2, "Un film réalisé par Solo"}, {3, "Avec"}, {4, ""}, {5, "Un résumé."}, {6, "2001"}, {7, "  "},
        {8, "  "}, {9, "1H52"}},
       "Seul", "Seul (face arrière)"},
      {"C",
       {{1, "Muet"}, {2, ""}, {3, "Avec"}, {4, ""}, {5, ""}, {6, "1920"}, {7, "  "}, {8, "Comédie  "}, {9, "0H50"}},
       "Muet", "Muet (face arrière)"},
      {"Z", {{1, ""}, {2, ""}, {3, "Avec"}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}}, "", " (face arrière)"},
  };
  // A fresh designer is loaded for each case, so no text carries over from the previous film.
  for (const Case &c : cases) {
    CoverDesigner back(CdBackRecord());
    back.IDMC = QString::fromUtf8(c.key);
    ASSERT_TRUE(back.load());
    for (const auto &[n, text] : c.texts)
      EXPECT_EQ(caption(back, QStringLiteral("CovBackText%1").arg(n)), text) << c.key << " text " << n;
    EXPECT_EQ(caption(back, QStringLiteral("CovTrancheTitle")), c.spines) << c.key;
    EXPECT_EQ(caption(back, QStringLiteral("CovTrancheTitle2")), c.spines) << c.key;
    // For Z the empty title still takes the " (face arrière)" suffix.
    EXPECT_EQ(back.windowTitle(), c.window) << c.key;
  }
  EXPECT_TRUE(caughtErrors().empty());
}

// Covers the poster and the title of the front insert for three films: one with a poster, one
// without, and one key with no film row.
TEST_F(CdInsertsTest, FrontTakesThePosterTheTitleAndTheSheetsCaption) {
  addFilm(QStringLiteral("P"), QStringLiteral("Rouge & Noir"));
  addFilm(QStringLiteral("N"), QStringLiteral("Sans affiche"));
  writePoster(QStringLiteral("P"));
  struct Case {
    const char *key, *sheetTitle;
    bool poster;
    QString title, window;
  } cases[] = {
      {"P", "Rouge && Noir", true, "Rouge && Noir", "Rouge & Noir (face avant)"},
      {"N", "Un titre que la fiche a raccourci...", false, "Sans affiche", "Un titre que la fiche a raccourci... (face avant)"},
      {"Z", "", false, "TITRE DU FILM", " (face avant)"},
  };
  for (const Case &c : cases) {
    CoverDesigner front(CdFrontRecord());
    front.IDMC = QLatin1String(c.key);
    // The window title comes from captionSource, the sheet's possibly shortened title, while
    // CovTitle takes the film's title from the database.
    front.captionSource = QString::fromUtf8(c.sheetTitle);
    ASSERT_TRUE(front.load());
    const CoverElement *poster = front.cover().find(QStringLiteral("ImagePicture"));
    // Only P has a poster file. Without one, the picture stays null, the tag is empty and the
    // effects frame is disabled.
    EXPECT_EQ(poster->picture != nullptr, c.poster) << c.key;
    EXPECT_EQ(poster->tag, c.poster ? PosterFile(QLatin1String(c.key)) : QString()) << c.key;
    EXPECT_EQ(front.tool(QStringLiteral("FrameEffects"))->isEnabled(), c.poster) << c.key;
    // Z has no row, so CovTitle keeps "TITRE DU FILM"; in every case CovTitle stays hidden.
    EXPECT_EQ(caption(front, QStringLiteral("CovTitle")), c.title) << c.key;
    EXPECT_FALSE(front.cover().find(QStringLiteral("CovTitle"))->visible);
    EXPECT_EQ(front.windowTitle(), c.window) << c.key;
  }
}

// Each way the pair closes: the front's close box, or the back's after a few switches.
TEST_F(CdInsertsTest, PairShowsOneWindowAtATimeAndClosesTogether) {
  addFilm(QStringLiteral("K"), QStringLiteral("Duo"));
  // The first pass closes the pair on the front, the second on the back after its last switch.
  for (const bool closeOnBack : {false, true}) {
    int returns = 0;
    bool scripted = false;
    // This runs inside the pair's loop, which OpenDesigner enters and leaves only when the pair
    // closes. `scripted` proves that the script actually ran before that call returned.
    QTimer::singleShot(0, [&] {
      scripted = true;
      CoverDesigner *front = shown("frmCoverDesignCD");
      ASSERT_NE(front, nullptr);
      EXPECT_TRUE(front->isModal());
      EXPECT_EQ(shown("frmCoverDesignCDBack"), nullptr);
      // The loop level is recorded here, so each switch can be checked to run without entering a
      // nested event loop.
      const int level = QThread::currentThread()->loopLevel();
      // A QPointer is used because the back window may be deleted once the pair closes.
      QPointer<CoverDesigner> back;
      // Three round trips from front to back; in the close-on-back pass the third one stops on the
      // back.
      for (int i = 0; i < 3; ++i) {
        click(*front, "cmdBack");
        back = shown("frmCoverDesignCDBack");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(shown("frmCoverDesignCD"), nullptr);
        // No loop inside the switch: the pair runs in one.
        EXPECT_EQ(QThread::currentThread()->loopLevel(), level);
        EXPECT_EQ(back->windowTitle(), QStringLiteral("Duo (face arrière)"));
        if (closeOnBack && i == 2) break;
        click(*back, "cmdFront");
        EXPECT_EQ(shown("frmCoverDesignCD"), front);
        EXPECT_EQ(shown("frmCoverDesignCDBack"), nullptr);
      }
      (closeOnBack ? static_cast<QWidget *>(back) : front)->close();
      EXPECT_EQ(shown("frmCoverDesignCD"), nullptr);
      EXPECT_EQ(shown("frmCoverDesignCDBack"), nullptr);
    });
    // OpenDesigner returns true once, when the pair has closed; `returns` counts that single
    // return.
    if (OpenDesigner(nullptr, kCoverCdFront, QStringLiteral("K"), QStringLiteral("Duo"))) ++returns;
    EXPECT_TRUE(scripted);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(shown("frmCoverDesignCD"), nullptr);
  }
  // An empty key opens nothing.
  EXPECT_FALSE(OpenDesigner(nullptr, kCoverCdFront, QString()));
}

TEST_F(CdInsertsTest, ChoosersCdItemOpensThePair) {
  addFilm(QStringLiteral("K"), QStringLiteral("Duo"));
  QStringList seen;
  // Queued before the item click, because the item opens the pair modally and the check can only
  // run inside that loop.
  QTimer::singleShot(0, [&] {
    for (const char *w : {"frmCoverDesignCD", "frmCoverDesignCDBack"})
      if (shown(w)) seen << QLatin1String(w);
    if (CoverDesigner *front = shown("frmCoverDesignCD")) front->close();
  });
  // The chooser takes the film key, an owner (none here) and the title used in the designers'
  // captions.
  frmVurodIelectFormat chooser(QStringLiteral("K"), nullptr, QStringLiteral("Duo"));
  chooser.show();
  // FORMATCD_1 must open only the front of the pair and hide the chooser behind it.
  chooser.explorerBar()->itemClicked(QStringLiteral("FORMATCD_1"));
  EXPECT_EQ(seen, QStringList{QStringLiteral("frmCoverDesignCD")});
  EXPECT_FALSE(chooser.isVisible());
}

}  // namespace
}  // namespace tn::test
