/*
 * Checks the pure text helpers behind the partner film import and the web poster search, each fed
 * fixed strings and compared with exact expected values. The helpers cut film fields out of a page
 * body, decide which addresses are film pages, and derive film keys, poster ids and poster
 * addresses. Others turn browser progress into a percent label, build search terms and result-page
 * addresses, judge which result links are poster candidates, and extract links from HTML. Most
 * tests are case tables run under SCOPED_TRACE or with the input streamed, so a failing row names
 * itself. The only shared data are the constants kRoot, kFilmAddress and kPage, which each page
 * case copies before editing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "import/PartnerFilmPage.h"
#include "import/WebPosterSearch.h"

namespace tn::test {
namespace {

// kRoot is the site every parser is told to accept; kFilmAddress is a film page on it whose IDfilm
// 4521 yields the key CINEMOVIES4521.
const QString kRoot = QStringLiteral("http://films.test/");
const QString kFilmAddress = QStringLiteral("http://films.test/fiche_film.php?IDfilm=4521&rub=2");

// A film page as the browser gives its body: every field present.
const QString kPage = QStringLiteral(
    "<div><a href=\"index.php\">Accueil</a>"
    "<h1><a href=\"fiche_film.php?IDfilm=4521\">Tom &amp; Jerry</a></h1>"
    "<a href=\"calendrier_2004.php\"><b>Sortie 2004</b></a>"
    "Titre original: <i>Tom&nbsp;and Jerry</i><br>"
    "Genre: <a href=\"genre.php\"><b> Animation &amp; famille </b></a><br>"
    "Durée: 1h&nbsp;30<br>"
    "Pays: France, Italie<br>"
    "<b>Réalisé par:</b> <a href=\"p1\">Jean&nbsp;Dupont</a>, <a href=\"p2\">Luc Martin</a>"
    "<b>Avec:</b> <a href=\"a1\">Anne Roy</a> <a href=\"a2\">Paul <i>Vidal</i></a></td></tr>"
    "<tr><td align=\"justify\">Un chat.<BR>Une souris &amp; un&nbsp;chien.<P>Fin</P></td></tr>"
    "<a href=\"x\">Pied de page</a></div>");

// Each case edits its own copy of kPage by at most one replacement, where an empty to deletes the
// from text, then check runs on the parse result.
struct PageCase {
  const char *name;
  const char *from, *to;  // one replacement made in kPage ("" = none)
  std::function<void(const PartnerPage &)> check;
};

TEST(PartnerFilmPage, CutsEachFieldPresentOrMissing) {
  const PageCase cases[] = {
      {"all fields", "", "",
       [](const PartnerPage &p) {
         // The parser's error is streamed so a failed parse shows why, and ASSERT stops before
         // fields of a non-film result are read.
         ASSERT_EQ(p.outcome, PartnerPage::Film) << p.error.toStdString();
         const PartnerFilm &f = p.film;
         EXPECT_EQ(f.key, "CINEMOVIES4521");
         // Title and original title are upper-cased, with &amp; decoded and &nbsp; turned into a
         // space. In the duration, &nbsp; is dropped instead, giving 1h30, and the genre comes out
         // trimmed.
         EXPECT_EQ(f.title, "TOM & JERRY");
         EXPECT_EQ(f.year, "2004");
         EXPECT_EQ(f.originalTitle, "TOM AND JERRY");
         EXPECT_EQ(f.genre, "Animation & famille");
         EXPECT_EQ(f.duration, "1h30");
         EXPECT_EQ(f.country, "France, Italie");
         EXPECT_EQ(f.directors, QStringList({"Jean Dupont", "Luc Martin"}));
         // Names keep inline markup such as <i>, and an &nbsp; inside a name becomes a space.
         EXPECT_EQ(f.actors, QStringList({"Anne Roy", "Paul <i>Vidal</i>"}));
         // In the summary, <BR> becomes \r\n, <P> and </P> vanish without a break, and entities
         // are decoded.
         EXPECT_EQ(f.summary, "Un chat.\r\nUne souris & un chien.Fin");
       }},
      {"no year", "<a href=\"calendrier_2004.php\"><b>Sortie 2004</b></a>", "",
       [](const PartnerPage &p) { EXPECT_EQ(p.film.year, "?"); }},
      {"no original title", "Titre original: <i>Tom&nbsp;and Jerry</i>", "",
       [](const PartnerPage &p) { EXPECT_EQ(p.film.originalTitle, "TOM & JERRY"); }},
      {"no genre", "Genre: <a href=\"genre.php\"><b> Animation &amp; famille </b></a>", "",
       [](const PartnerPage &p) { EXPECT_EQ(p.film.genre, "?"); }},
      {"no duration", "Durée: 1h&nbsp;30", "", [](const PartnerPage &p) { EXPECT_EQ(p.film.duration, ""); }},
      {"no country", "Pays: France, Italie", "",
       [](const PartnerPage &p) {
         // Without the Pays line, country is empty and both directors after it are still found.
         EXPECT_EQ(p.film.country, "");
         EXPECT_EQ(p.film.directors.size(), 2);
       }},
      {"accented title", "Tom &amp; Jerry</a></h1>", "La vérité</a></h1>",
       [](const PartnerPage &p) { EXPECT_EQ(p.film.title, "LA VERITE"); }},
      {"apostrophe kept", "1h&nbsp;30", "1h30'", [](const PartnerPage &p) { EXPECT_EQ(p.film.duration, "1h30'"); }},
      {"markers in other case", "<BR>", "<br>",
       [](const PartnerPage &p) { EXPECT_EQ(p.film.summary, "Un chat.\r\nUne souris & un chien.Fin"); }},
      {"no directors", "<b>Réalisé par:</b>", "<b>Scénario:</b>",
       [](const PartnerPage &p) {
         // Renaming the Réalisé par: marker leaves directors empty yet both actors are read.
         // Losing the summary, the Avec: marker or the closing </td></tr> instead makes the page
         // Broken.
         EXPECT_TRUE(p.film.directors.isEmpty());
         EXPECT_EQ(p.film.actors.size(), 2);
       }},
      {"no summary", "justify", "left", [](const PartnerPage &p) { EXPECT_EQ(p.outcome, PartnerPage::Broken); }},
      {"no cast", "<b>Avec:</b>", "", [](const PartnerPage &p) { EXPECT_EQ(p.outcome, PartnerPage::Broken); }},
      {"summary cut short", "<P>Fin</P></td></tr>", "<P>Fin</P>",
       [](const PartnerPage &p) { EXPECT_EQ(p.outcome, PartnerPage::Broken); }},
  };
  for (const PageCase &c : cases) {
    SCOPED_TRACE(c.name);
    QString page = kPage;
    if (*c.from) {
      // The ASSERT makes sure each from text really occurs in kPage, so no case passes on an
      // unchanged page.
      ASSERT_TRUE(page.contains(QString::fromUtf8(c.from)));
      page.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    }
    c.check(ParsePartnerFilmPage(kRoot, kFilmAddress, page));
  }
}

// A film page needs both the site of kRoot and the fiche_film.php path; scheme, host, path and the
// IDfilm name are matched without regard to case.
TEST(PartnerFilmPage, OnlyFilmPagesOfTheSiteAreRead) {
  EXPECT_EQ(ParsePartnerFilmPage(kRoot, QStringLiteral("http://films.test/films_france.php"), kPage).outcome,
            PartnerPage::NotAFilmPage);
  EXPECT_EQ(ParsePartnerFilmPage(kRoot, QStringLiteral("http://other.test/fiche_film.php?IDfilm=4521"), kPage).outcome,
            PartnerPage::NotAFilmPage);
  EXPECT_TRUE(IsPartnerFilmPage(kRoot, QStringLiteral("HTTP://FILMS.TEST/FICHE_FILM.PHP?idfilm=1")));
  EXPECT_EQ(kNotAFilmPage, QStringLiteral("Ce n'est pas une fiche de film."));
}

TEST(PartnerFilmPage, FilmKeys) {
  const struct {
    const char *address, *id, *key;
  } cases[] = {
      {"http://films.test/fiche_film.php?IDfilm=4521&rub=2", "4521", "CINEMOVIES4521"},
      {"http://films.test/fiche_film.php?IDfilm=4521", "4521", "CINEMOVIES4521"},
      {"http://films.test/fiche_film.php?idfilm=a:b/c*d?e<f>g|h\\i", "a:b/c*d?e<f>g|h\\i", "CINEMOVIESa_b_c_d_e_f_g_h_i"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(PartnerFilmId(QString::fromUtf8(c.address)), c.id);
    EXPECT_EQ(PartnerPageFilmKey(PartnerFilmId(QString::fromUtf8(c.address))), c.key);
  }
}

TEST(PartnerFilmPage, PosterPages) {
  // The poster id is read from popaff.php?IDaffiche= inside the popup link; a page without one
  // gives an empty id.
  EXPECT_EQ(PartnerPosterId(QStringLiteral("<a href=\"JavaScript:PopupCentrer('popaff.php?IDaffiche=77','x')\">")), "77");
  EXPECT_EQ(PartnerPosterId(QStringLiteral("<p>Aucune affiche</p>")), "");
  // Only an img with border="0" whose src starts with affiches/, in any case, gives an address,
  // joined to kRoot with the src's case kept. A pub/ src or an img without border gives none.
  const struct {
    const char *page, *address;
  } cases[] = {
      {"<img border=\"0\" src=\"affiches/77.jpg\">", "http://films.test/affiches/77.jpg"},
      {"<IMG BORDER=\"0\" SRC=\"Affiches/77.jpg\">", "http://films.test/Affiches/77.jpg"},
      {"<img border=\"0\" src=\"pub/bandeau.jpg\">", ""},
      {"<img src=\"affiches/77.jpg\">", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(PartnerPosterAddress(kRoot, QString::fromUtf8(c.page)), c.address) << c.page;
}

// A negative progress or one over the maximum is clamped to the maximum, 100 %, and a zero maximum
// reports no change. 1/8 and 3/8 give 12 % and 38 %, so the half cases 12.5 and 37.5 go to the
// even percent.
TEST(PartnerFilmPage, LoadingProgress) {
  const struct {
    qint64 progress, maximum;
    bool changed;
    int value;
    const char *label;
  } cases[] = {
      {50, 200, true, 50, "25 %"}, {-1, 200, true, 200, "100 %"}, {300, 200, true, 200, "100 %"},
      {10, 0, false, 0, ""},       {1, 8, true, 1, "12 %"},        {3, 8, true, 3, "38 %"},
  };
  for (const auto &c : cases) {
    const LoadProgress p = BrowserProgress(c.progress, c.maximum);
    EXPECT_EQ(p.changed, c.changed) << c.progress << "/" << c.maximum;
    EXPECT_EQ(p.value, c.value) << c.progress << "/" << c.maximum;
    EXPECT_EQ(p.label, c.label) << c.progress << "/" << c.maximum;
  }
}

// Accented letters lose their accent, and accented capitals also become lower case ("ÉTÉ" gives
// "eTe"). Spaces become +, & and # are percent-encoded, and the apostrophe stays.
TEST(WebPosterSearch, SearchTerms) {
  const struct {
    const char *title, *terms;
  } cases[] = {
      {"Le Fabuleux Destin d'Amélie Poulain", "Le+Fabuleux+Destin+d'Amelie+Poulain"},
      {"ÉTÉ À Noël", "eTe+a+Noel"},
      {"Forêt où Ève", "Foret+ou+eve"},
      {"Tom & Jerry #2", "Tom+%26+Jerry+%232"},
  };
  for (const auto &c : cases) EXPECT_EQ(PosterSearchTerms(QString::fromUtf8(c.title)), c.terms) << c.title;
  const QString root = SiteRoot(QStringLiteral("img.test:8080"));
  // The start parameter is appended only when the third argument is true.
  EXPECT_EQ(PosterSearchPage(root, "a+b", false, 0), "http://img.test:8080/images?svnum=10&hl=fr&lr=&q=a+b");
  EXPECT_EQ(PosterSearchPage(root, "a+b", true, 20), "http://img.test:8080/images?svnum=10&hl=fr&lr=&q=a+b&start=20");
}

// A link is a result link when its path is /imgres on the root's host, in any case. It is a
// candidate only for a .jpg or .jpeg image with numeric h and w: the accepted 300x450 and 500x750
// are both 1.5 times as high as wide. Refused are 450x450, 300x400, a png, a gif, a missing h, an
// empty or file: imgurl, and the row without sz.
TEST(WebPosterSearch, CandidateRule) {
  const QString root = QStringLiteral("http://img.test/");
  const struct {
    const char *href;
    bool resultLink, candidate;
  } cases[] = {
      {"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&h=450&w=300&sz=1", true, true},
      {"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&h=450&w=450&sz=1", true, false},
      {"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&h=400&w=300&sz=1", true, false},
      {"HTTP://IMG.TEST/IMGRES?imgurl=http://a.test/p.JPEG&imgrefurl=x&H=750&W=500&sz=1", true, true},
      {"http://img.test/imgres?imgurl=http://a.test/p.png&imgrefurl=x&h=750&w=500&sz=1", true, false},
      {"http://img.test/imgres?imgurl=http://a.test/p.gif&imgrefurl=x&h=750&w=500&sz=1", true, false},
      {"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&w=500&sz=1", true, false},
      {"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&h=7x0&w=500&sz=1", true, false},
      {"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&w=500&h=750", true, false},
      {"http://img.test/imgres?imgurl=&imgrefurl=x&h=750&w=500&sz=1", true, false},
      {"http://img.test/imgres?imgurl=file:///etc/p.jpg&imgrefurl=x&h=750&w=500&sz=1", true, false},
      {"http://img.test/search?imgurl=http://a.test/p.jpg&imgrefurl=x&h=750&w=500&sz=1", false, false},
  };
  for (const auto &c : cases) {
    const PosterLink link = ReadPosterLink(root, QString::fromUtf8(c.href));
    EXPECT_EQ(link.resultLink, c.resultLink) << c.href;
    EXPECT_EQ(link.candidate, c.candidate) << c.href;
  }
  const PosterLink link = ReadPosterLink(root, QStringLiteral("http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&h=750&w=500&sz=1"));
  EXPECT_EQ(link.width, 500);
  EXPECT_EQ(link.height, 750);
  EXPECT_EQ(link.imageUrl, "http://a.test/p.jpg");
}

}  // namespace
}  // namespace tn::test

namespace tn::test {
namespace {

// Links are read as a browser would: anchors in scripts, comments and escaped text are ignored,
// and tag and attribute names match in any case. Quoting may be double, single or absent, &amp; in
// an href is decoded, and a > inside a quoted attribute does not end the tag. Relative addresses
// resolve against the page address, anchors without href are skipped, and document order is kept.
TEST(WebPosterSearch, PageLinksAreReadLikeABrowser) {
  const QString page = QStringLiteral(
      "<html><head><script>var s = '<a href=\"http://img.test/imgres?no=script\">';</script></head><body>"
      "<!-- <a href=\"http://img.test/imgres?no=comment\"> -->"
      "<A class=r HREF=\"/imgres?imgurl=http://a.test/p.jpg&amp;imgrefurl=x&amp;h=750&amp;w=500&amp;sz=1\">"
      "<img src=\"t.jpg\" alt=\"a > b\"></A>"
      "<a href='http://img.test/imgres?imgurl=http://a.test/q.jpg&imgrefurl=y&h=600&w=400&'>q</a>"
      "<a href=page2.htm>suite</a><a name=top>ancre</a>"
      "<p>texte &lt;a href=\"http://img.test/imgres?no=text\"&gt;</p></body></html>");
  EXPECT_EQ(PageLinks(page, QStringLiteral("http://img.test/images?q=x")),
            QStringList({"http://img.test/imgres?imgurl=http://a.test/p.jpg&imgrefurl=x&h=750&w=500&sz=1",
                         "http://img.test/imgres?imgurl=http://a.test/q.jpg&imgrefurl=y&h=600&w=400&",
                         "http://img.test/page2.htm"}));
}

}  // namespace
}  // namespace tn::test
