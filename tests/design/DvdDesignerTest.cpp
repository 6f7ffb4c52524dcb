// The DVD designers: the fill from a film, the static text, the poster and its thumbnail.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>

#include "DesignFixture.h"
#include "core/Registry.h"
#include "design/CoverDesigner.h"
#include "design/ToolWidgets.h"

namespace tn::test {
namespace {

class DvdDesignerTest : public DesignTest {
 protected:
  // Each helper reads an element by name from the designer's cover and uses what find returns
  // without a null check, so every name passed in must exist in that designer's format.
  static QString caption(CoverDesigner &d, const QString &name) { return d.cover().find(name)->caption; }
  static QString text(CoverDesigner &d, int n) { return caption(d, QStringLiteral("CovBackText%1").arg(n)); }
  static bool visible(CoverDesigner &d, const QString &name) { return d.cover().find(name)->visible; }
  // findChild gives nullptr when no child has that name, which is how the slim format shows below
  // that it has no thumbnail box.
  static QCheckBox *check(CoverDesigner &d, const char *name) { return d.findChild<QCheckBox *>(QLatin1String(name)); }
  static bool effectsEnabled(CoverDesigner &d) {
    return d.findChild<ToolFrame *>(QStringLiteral("FrameEffects"))->isEnabled();
  }
};

// The three DVD formats that most tests below loop over; only the slim one lacks the spine
// thumbnail.
const CoverType kModels[] = {kCoverDvd272x182, kCoverDvd275x185, kCoverDvdSlim};

TEST_F(DvdDesignerTest, FillsEveryTextFromTheFilmInEveryFormat) {
  // The key mixes an apostrophe, an ampersand and an accented letter, and every field holds an
  // ampersand, so the same load checks both the lookup by key and the doubling of each '&' in the
  // captions.
  const QString key = QStringLiteral("L'Île & co");
  addFilm(key, QStringLiteral("Rouge & Noir"), QStringLiteral("1999"), QStringLiteral("Drame & Guerre"),
          QStringLiteral("1H40"), QStringLiteral("Tom & Léa partent."));
  link("FILMSNATIONALITES", "NATIONALITE", key, QStringLiteral("Belge & Suisse"));
  // Only membership and the count of ", " separators are checked for the actors at the end of the
  // loop, so their order is left open; the directors, by contrast, are expected as "Xavier, Yves".
  for (const char *a : {"Anne", "Bruno & fils", "Chloé"}) link("FILMSACTEURS", "ACTEUR", key, QString::fromUtf8(a));
  for (const char *r : {"Xavier", "Yves"}) link("FILMSREALISATEURS", "REALISATEUR", key, QLatin1String(r));
  writePoster(key);
  for (CoverType m : kModels) {
    CoverDesigner d(m);
    d.IDMC = key;
    ASSERT_TRUE(d.load());
    // Captions carry each '&' doubled, while the window title checked at the end of the loop keeps
    // the single one: "Rouge & Noir" becomes "Rouge && Noir" only in the texts.
    EXPECT_EQ(text(d, 1), QStringLiteral("Rouge && Noir"));
    EXPECT_EQ(caption(d, QStringLiteral("CovTrancheTitle")), QStringLiteral("Rouge && Noir"));
    EXPECT_EQ(text(d, 2), QStringLiteral("Un film réalisé par Xavier, Yves"));
    EXPECT_EQ(text(d, 3), QStringLiteral("Avec"));
    EXPECT_EQ(text(d, 5), QStringLiteral("Tom && Léa partent."));
    EXPECT_EQ(text(d, 6), QStringLiteral("1999"));
    EXPECT_EQ(text(d, 7), QStringLiteral("Belge && Suisse"));
    EXPECT_EQ(text(d, 8), QStringLiteral("Drame && Guerre"));
    EXPECT_EQ(text(d, 9), QStringLiteral("1H40"));
    EXPECT_TRUE(text(d, 4).contains(QStringLiteral("Bruno && fils")));
    EXPECT_EQ(text(d, 4).count(QStringLiteral(", ")), 2);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Rouge & Noir (aperçu)"));
    // The poster is on the front, the front title hidden.
    const CoverElement *front = d.cover().find(QStringLiteral("CovFrontImg"));
    // The poster loaded, so the front image holds a picture tagged with the poster's path and the
    // front title is hidden.
    ASSERT_TRUE(front->picture);
    EXPECT_EQ(front->tag, PosterFile(key));
    EXPECT_FALSE(visible(d, QStringLiteral("CovFrontTitle")));
    EXPECT_TRUE(effectsEnabled(d));
    // The slim format has neither the thumbnail check box nor a spine image; the two larger ones
    // tick the box and show the spine container with the poster in it.
    if (m == kCoverDvdSlim) {
      EXPECT_EQ(check(d, "CheckVignette"), nullptr);
      EXPECT_FALSE(d.cover().contains(QStringLiteral("CovTrancheImg")));
    } else {
      EXPECT_TRUE(check(d, "CheckVignette")->isChecked());
      EXPECT_TRUE(visible(d, QStringLiteral("CovTrancheImgContainer")));
      EXPECT_TRUE(d.cover().find(QStringLiteral("CovTrancheImg"))->picture);
    }
  }
  // caughtErrors collects the errors the code reports; an empty list means no load in the loop
  // reported one.
  EXPECT_TRUE(caughtErrors().empty());
}

// A poster file with no IMPORTS row: the poster is not loaded, every film text except the fixed
// "Avec" stays empty, and the front keeps its design placeholder. Unlike an unreadable poster
// further down, effects and the thumbnail box stay enabled here.
TEST_F(DvdDesignerTest, AFilmWithoutRowKeepsTheDesignTextsAndLoadsNoPoster) {
  writePoster(QStringLiteral("GHOST"));  // a poster file without its film
  CoverDesigner d(kCoverDvd272x182);
  d.IDMC = QStringLiteral("GHOST");
  ASSERT_TRUE(d.load());
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(text(d, n).isEmpty()) << n;
  EXPECT_TRUE(caption(d, QStringLiteral("CovTrancheTitle")).isEmpty());
  EXPECT_EQ(text(d, 3), QStringLiteral("Avec"));
  EXPECT_EQ(caption(d, QStringLiteral("CovFrontTitle")), QStringLiteral("TITRE DU FILM"));
  EXPECT_TRUE(visible(d, QStringLiteral("CovFrontTitle")));
  EXPECT_FALSE(d.cover().find(QStringLiteral("CovFrontImg"))->picture);
  EXPECT_TRUE(effectsEnabled(d));
  EXPECT_TRUE(visible(d, QStringLiteral("CovTrancheImgContainer")));
  EXPECT_FALSE(check(d, "CheckVignette")->isChecked());
  EXPECT_TRUE(check(d, "CheckVignette")->isEnabled());
  // The title is the empty film title followed by the format's suffix.
  EXPECT_EQ(d.windowTitle(), QStringLiteral(" (aperçu)"));
}

TEST_F(DvdDesignerTest, AKeyWithoutFilmRowTakesNoActorsOrDirectors) {
  // Links left behind by a film whose row is gone belong to no jacket.
  link("FILMSACTEURS", "ACTEUR", QStringLiteral("GONE"), QStringLiteral("Anne"));
  link("FILMSREALISATEURS", "REALISATEUR", QStringLiteral("GONE"), QStringLiteral("Xavier"));
  link("FILMSNATIONALITES", "NATIONALITE", QStringLiteral("GONE"), QStringLiteral("Belge"));
  for (CoverType m : kModels) {
    CoverDesigner d(m);
    d.IDMC = QStringLiteral("GONE");
    ASSERT_TRUE(d.load());
    for (int n : {2, 4, 7}) EXPECT_TRUE(text(d, n).isEmpty()) << n;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" (aperçu)"));
  }
  EXPECT_TRUE(caughtErrors().empty());
}

TEST_F(DvdDesignerTest, TheCdBackFillEndsCountryAndGenreWithTwoSpacesAndKeepsTheSameGate) {
  // A variant of the 272x182 record with the CD-back fill and its own suffix; it is static, so it
  // outlives each designer built from it.
  static const DesignerRecord record = [] {
    DesignerRecord r = DesignerRecordFor(kCoverDvd272x182);
    r.fill = FillKind::CdBack;
    r.captionSuffix = QStringLiteral(" (face arrière)");
    return r;
  }();
  addFilm(QStringLiteral("B1"), QStringLiteral("Dos & Face"), QStringLiteral("2001"), QStringLiteral("Drame"));
  link("FILMSNATIONALITES", "NATIONALITE", QStringLiteral("B1"), QStringLiteral("Belge"));
  link("FILMSACTEURS", "ACTEUR", QStringLiteral("B1"), QStringLiteral("Anne"));
  writePoster(QStringLiteral("B1"));
  link("FILMSACTEURS", "ACTEUR", QStringLiteral("GONE"), QStringLiteral("Anne"));
  link("FILMSREALISATEURS", "REALISATEUR", QStringLiteral("GONE"), QStringLiteral("Xavier"));
  struct Case {
    const char *key;
    const char *country, *genre, *actors, *directors, *caption;
  } cases[] = {{"B1", "Belge  ", "Drame  ", "Anne", "", "Dos & Face (face arrière)"},
               {"GONE", "", "", "", "", " (face arrière)"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    CoverDesigner d(record);
    d.IDMC = QLatin1String(c.key);
    ASSERT_TRUE(d.load());
    EXPECT_EQ(text(d, 7), QLatin1String(c.country));
    EXPECT_EQ(text(d, 8), QLatin1String(c.genre));
    EXPECT_EQ(text(d, 4), QLatin1String(c.actors));
    EXPECT_EQ(text(d, 2), QLatin1String(c.directors));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
    // B1 has a poster file, yet this fill puts no picture on the front.
    EXPECT_FALSE(d.cover().find(QStringLiteral("CovFrontImg"))->picture);  // no poster on a back
  }
  EXPECT_TRUE(caughtErrors().empty());
}

TEST_F(DvdDesignerTest, NullColumnsAndMissingPeopleLeaveTheirTextsEmpty) {
  // A raw insert, because addFilm would fill the other columns: here every column but IDMC and
  // TITRE is NULL.
  ASSERT_EQ(db().execute(QStringLiteral("INSERT INTO IMPORTS (IDMC, TITRE) VALUES ('N1', NULL)")), 1);
  // An empty name beside a real one, for both actors and directors.
  link("FILMSACTEURS", "ACTEUR", QStringLiteral("N1"), QString());
  link("FILMSACTEURS", "ACTEUR", QStringLiteral("N1"), QStringLiteral("Zoé"));
  link("FILMSREALISATEURS", "REALISATEUR", QStringLiteral("N1"), QString());
  link("FILMSREALISATEURS", "REALISATEUR", QStringLiteral("N1"), QStringLiteral("Yann"));
  CoverDesigner d(kCoverDvd275x185);
  d.IDMC = QStringLiteral("N1");
  ASSERT_TRUE(d.load());
  for (int n : {1, 5, 6, 7, 8, 9}) EXPECT_TRUE(text(d, n).isEmpty()) << n;
  // An empty first name leaves the list as if it had not been there.
  EXPECT_EQ(text(d, 4), QStringLiteral("Zoé"));
  EXPECT_EQ(text(d, 2), QStringLiteral("Un film réalisé par Yann"));
  EXPECT_EQ(d.windowTitle(), QStringLiteral(" (aperçu)"));
  EXPECT_TRUE(caughtErrors().empty());

  // A film with a row but no linked people: the directors text is empty, not the prefix on its
  // own.
  addFilm(QStringLiteral("N2"), QStringLiteral("Seul"));
  CoverDesigner alone(kCoverDvd272x182);
  alone.IDMC = QStringLiteral("N2");
  ASSERT_TRUE(alone.load());
  for (int n : {2, 4, 7}) EXPECT_TRUE(text(alone, n).isEmpty()) << n;
}

TEST_F(DvdDesignerTest, WithoutAReadablePosterTheFrontShowsTheTitle) {
  addFilm(QStringLiteral("NP"), QStringLiteral("Nu"));
  addFilm(QStringLiteral("BAD"), QStringLiteral("Cassé"));
  // NP has no poster file at all; BAD has one whose bytes are not an image. Both must end alike:
  // front title shown with text 1, no tag, effects disabled, and on the two larger formats the
  // spine container hidden and the thumbnail box unticked and disabled.
  QFile bad(PosterFile(QStringLiteral("BAD")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("pas une image");
  bad.close();
  for (const char *key : {"NP", "BAD"})
    for (CoverType m : kModels) {
      CoverDesigner d(m);
      d.IDMC = QLatin1String(key);
      ASSERT_TRUE(d.load());
      EXPECT_TRUE(visible(d, QStringLiteral("CovFrontTitle")));
      EXPECT_EQ(caption(d, QStringLiteral("CovFrontTitle")), text(d, 1));
      EXPECT_TRUE(d.cover().find(QStringLiteral("CovFrontImg"))->tag.isEmpty());
      EXPECT_FALSE(effectsEnabled(d));
      if (m != kCoverDvdSlim) {
        EXPECT_FALSE(visible(d, QStringLiteral("CovTrancheImgContainer")));
        EXPECT_FALSE(check(d, "CheckVignette")->isChecked());
        EXPECT_FALSE(check(d, "CheckVignette")->isEnabled());
      }
      EXPECT_FALSE(d.windowTitle().isEmpty());
    }
  EXPECT_TRUE(caughtErrors().empty());
}

// Each tool link keeps clear of its neighbours and of its frame's border, and a click on its
// icon is a click on it (nothing while it is disabled).
TEST_F(DvdDesignerTest, ToolLinksHaveRoomAndTheirIconsClickThem) {
  addFilm(QStringLiteral("NP"), QStringLiteral("Sans affiche"));
  for (CoverType m : kModels) {
    CoverDesigner d(m);
    d.IDMC = QStringLiteral("NP");
    ASSERT_TRUE(d.load());
    const QList<ToolLinkIcon *> icons = d.findChildren<ToolLinkIcon *>();
    // Twelve icons per format, as the count below the call lists; the loop then checks each
    // against its link.
    ASSERT_EQ(icons.size(), 12);  // 2 template, 3 format, 6 effects, "Rétablir"
    for (ToolLinkIcon *icon : icons) {
      ToolLink *link = icon->link();
      SCOPED_TRACE(link->objectName().toStdString());
      ASSERT_EQ(icon->parentWidget(), link->parentWidget());
      QWidget *frame = link->parentWidget();
      // The room leaves 3 pixels on each side of the frame, and each link, widened by 2 pixels
      // left and right, must fit inside it.
      const QRect room(3, 0, frame->width() - 6, frame->height());
      EXPECT_TRUE(room.contains(link->geometry().adjusted(-2, 0, 2, 0))) << frame->objectName().toStdString();
      // Every other visible direct child of the frame, the link and its own icon apart, must stay
      // clear of the widened link.
      for (QWidget *other : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other == link || other == icon || !other->isVisibleTo(&d)) continue;
        EXPECT_FALSE(link->geometry().adjusted(-2, 0, 2, 0).intersects(other->geometry()))
            << other->objectName().toStdString();
      }
      // Only the click is counted here: the commands have tests of their own.
      QObject::disconnect(link, &ToolLink::clicked, nullptr, nullptr);
      int clicks = 0;
      QObject::connect(link, &ToolLink::clicked, &d, [&clicks] { ++clicks; });
      // Press and release at (8, 8) in the icon's own coordinates, with the matching global point,
      // as a real click would send them.
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(8, 8), QPointF(icon->mapToGlobal(QPoint(8, 8))),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(8, 8), QPointF(icon->mapToGlobal(QPoint(8, 8))),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(icon, &press);
      QApplication::sendEvent(icon, &release);
      // Without a poster the effects are disabled: their icons do nothing either.
      EXPECT_EQ(clicks, link->isEnabled() ? 1 : 0);
      // The counting lambda holds a reference to clicks, which ends with this iteration, so it is
      // disconnected before that.
      QObject::disconnect(link, &ToolLink::clicked, &d, nullptr);
    }
  }
}

TEST_F(DvdDesignerTest, AnEmptyKeyOpensNothingAndAClosedDatabaseIsReported) {
  // A designer whose IDMC was never set does not load, and OpenDesigner given an empty key returns
  // false too.
  CoverDesigner d(kCoverDvd272x182);
  EXPECT_FALSE(d.load());
  EXPECT_FALSE(OpenDesigner(nullptr, kCoverDvdSlim, QString()));

  // With the database closed, load still returns true but reports exactly one error, named after
  // the slim form and its load procedure, and leaves the title empty.
  DBClose();
  CoverDesigner slim(kCoverDvdSlim);
  slim.IDMC = QStringLiteral("X");
  ASSERT_TRUE(slim.load());
  ASSERT_EQ(caughtErrors().size(), 1u);
  EXPECT_EQ(caughtErrors()[0].object, QStringLiteral("frmCoverDesignDVD_Slim"));
  EXPECT_EQ(caughtErrors()[0].procedure, QStringLiteral("Form_Load"));
  EXPECT_TRUE(slim.windowTitle().isEmpty());
}

TEST_F(DvdDesignerTest, StaticTextComesFromTheSettingAndShowsOnlyWhenTicked) {
  addFilm(QStringLiteral("S"), QStringLiteral("Stat"));
  struct Case {
    QString setting, expected;
  } cases[] = {{QString(), QStringLiteral("Champ statique : double cliquez ici !")},
               {QStringLiteral("Jaquette de Paul && Marie"), QStringLiteral("Jaquette de Paul && Marie")}};
  for (const Case &c : cases) {
    SetParamInRegistry(QStringLiteral("StatText"), c.setting);
    CoverDesigner d(kCoverDvd272x182);
    d.IDMC = QStringLiteral("S");
    ASSERT_TRUE(d.load());
    EXPECT_EQ(text(d, 10), c.expected);
    EXPECT_FALSE(visible(d, QStringLiteral("CovBackText10")));
    QCheckBox *stat = check(d, "CheckStat");
    EXPECT_FALSE(stat->isChecked());
    stat->click();
    EXPECT_TRUE(visible(d, QStringLiteral("CovBackText10")));
    // setChecked runs the same handler as a click, so unticking from code hides the text again.
    stat->setChecked(false);  // code changing the box runs its click too
    EXPECT_FALSE(visible(d, QStringLiteral("CovBackText10")));
    // The static text stays centred where the design put it.
    const CoverElement *e = d.cover().find(QStringLiteral("CovBackText10"));
    // The centre, left plus half the width, must stay within 8 twips of 1560 + 2550 / 2 = 2835.
    EXPECT_NEAR(e->left + e->width / 2, 1560 + 2550 / 2.0, 8);
  }

  CoverDesigner d(kCoverDvd275x185);
  d.IDMC = QStringLiteral("S");
  ASSERT_TRUE(d.load());
  // The Ok answer is queued before the click so the information prompt returns at once;
  // testPrompts then records what was shown.
  testPrompts().answers.push_back(mb::Ok);
  d.findChild<ToolLink *>(QStringLiteral("CmdStatInfo"))->click();
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::Information));
  EXPECT_EQ(testPrompts().shown[0].title, QStringLiteral("Tavrin Norvane"));
  // The message has four lines separated by CRLF.
  EXPECT_EQ(testPrompts().shown[0].text.split(QStringLiteral("\r\n")).size(), 4);
  EXPECT_TRUE(testPrompts().shown[0].text.endsWith(QStringLiteral("sur la jaquette.")));
}

}  // namespace
}  // namespace tn::test
