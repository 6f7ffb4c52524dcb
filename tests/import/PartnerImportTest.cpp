// The partner film import's poster chain and its all-or-nothing write, on a real database
// and pages served on 127.0.0.1.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "core/PosterPath.h"
#include "imaging/PictureFile.h"
#include "import/PartnerImport.h"
#include "import/PartnerSiteFixture.h"

namespace tn::test {
namespace {

// Adds to PartnerSiteTest a download target under home(), a full sample film keyed CINEMOVIES4521,
// and links(), which counts a table's rows for that key through IDMC.
class PartnerImportTest : public PartnerSiteTest {
 protected:
  QString temp() const { return home() + QStringLiteral("/cinemovies_tmp.jpg"); }
  PartnerFilm film() const {
    PartnerFilm f;
    f.key = QStringLiteral("CINEMOVIES4521");
    f.title = QStringLiteral("L'ETE");
    f.year = QStringLiteral("2004");
    f.genre = QStringLiteral("Drame");
    f.duration = QStringLiteral("1h30'");
    f.summary = QStringLiteral("Un\r\nété.");
    f.originalTitle = QStringLiteral("SUMMER");
    f.country = QStringLiteral("France, Italie");
    f.directors = {QStringLiteral("Jean Dupont")};
    f.actors = {QStringLiteral("Anne Roy"), QStringLiteral("Paul Vidal")};
    return f;
  }
  static std::int64_t links(const QString &table) {
    return CountRecords(QStringLiteral("*"), table, QStringLiteral("IDMC=?"), {QStringLiteral("CINEMOVIES4521")});
  }
};

// Each case serves the poster list for film 4521, the page for poster 77 and the picture at both
// affiches/ and pub/. It expects a poster only when the whole chain holds: a popup id, an
// affiches/ img and bytes that decode.
TEST_F(PartnerImportTest, PosterChain) {
  const QString root = server.url(QStringLiteral("/"));
  const struct {
    const char *name;
    QByteArray list, page, picture;
    bool poster;
  } cases[] = {
      {"a poster", "<a href=\"javascript:PopupCentrer('popaff.php?IDaffiche=77',400)\">", "<img border=\"0\" src=\"affiches/77.jpg\">",
       JpegPoster(300, 450), true},
      {"an error page in place of the picture", "javascript:PopupCentrer('popaff.php?IDaffiche=77'",
       "<img border=\"0\" src=\"affiches/77.jpg\">", "<html>Erreur</html>", false},
      {"no popup", "<p>aucune</p>", "<img border=\"0\" src=\"affiches/77.jpg\">", JpegPoster(300, 450), false},
      {"not a poster", "javascript:PopupCentrer('popaff.php?IDaffiche=77'", "<img border=\"0\" src=\"pub/77.jpg\">",
       JpegPoster(300, 450), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    server.serve(QStringLiteral("/fiche_affiches.php?IDfilm=4521"), c.list);
    server.serve(QStringLiteral("/popmaff.php?IDaffiche=77"), c.page);
    server.serve(QStringLiteral("/affiches/77.jpg"), c.picture);
    server.serve(QStringLiteral("/pub/77.jpg"), c.picture);
    // An earlier film's poster is never left for this one.
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(temp(), "JPG"));
    // The result and the file's presence agree: on success temp holds the 300x450 poster, on
    // failure temp is gone, stale picture included.
    EXPECT_EQ(FetchPartnerPoster(root, QStringLiteral("4521"), temp()), c.poster);
    EXPECT_EQ(QFile::exists(temp()), c.poster);
    if (c.poster) {
      EXPECT_EQ(ReadPictureFile(temp()).size(), QSize(300, 450));
    }
  }
}

TEST_F(PartnerImportTest, WritesTheFilmAtOnceOrNotAtAll) {
  QString error;
  ASSERT_TRUE(WritePartnerFilm(film(), false, &error)) << error.toStdString();
  const auto row = ReadFilm(QStringLiteral("CINEMOVIES4521"));
  ASSERT_TRUE(row.has_value());
  // The row keeps the duration's apostrophe and the \r\n in the summary as given.
  EXPECT_EQ(row->titre, "L'ETE");
  EXPECT_EQ(row->duree, "1h30'");
  EXPECT_EQ(row->resume, "Un\r\nété.");
  EXPECT_EQ(row->titreOriginal, "SUMMER");
  EXPECT_EQ(links(QStringLiteral("FILMSACTEURS")), 2);

  // An update rewrites the row and adds no link twice.
  PartnerFilm again = film();
  again.title = QStringLiteral("L'ETE 2");
  // With the update flag true, the same key is rewritten rather than inserted a second time.
  ASSERT_TRUE(WritePartnerFilm(again, true, &error)) << error.toStdString();
  EXPECT_EQ(ReadFilm(QStringLiteral("CINEMOVIES4521"))->titre, "L'ETE 2");
  EXPECT_EQ(links(QStringLiteral("FILMSACTEURS")), 2);

  // A refused row fails the whole import: nothing of the new film stays.
  ASSERT_GE(db().execute(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON FILMSACTEURS WHEN NEW.ACTEUR = 'Refus' "
                                        "BEGIN SELECT RAISE(ABORT, 'refus'); END")),
            0);
  // The trigger aborts only the insert of actor Refus, the third actor, so the write fails partway
  // through the film's rows, and none of them is left, film row or director link.
  PartnerFilm refused = film();
  refused.key = QStringLiteral("CINEMOVIES9");
  refused.actors << QStringLiteral("Refus");
  EXPECT_FALSE(WritePartnerFilm(refused, false, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(ReadFilm(QStringLiteral("CINEMOVIES9")).has_value());
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("FILMSREALISATEURS"), QStringLiteral("IDMC=?"),
                         {QStringLiteral("CINEMOVIES9")}),
            0);
}

// A 10x10 poster already stands at the film's poster path; installing the downloaded 300x450 file
// must overwrite it, as read back through PosterFile.
TEST_F(PartnerImportTest, ThePosterReplacesTheFilmsOwn) {
  ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(posterOf(QStringLiteral("CINEMOVIES4521")), "JPG"));
  QFile file(temp());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(JpegPoster(300, 450));
  file.close();
  EXPECT_TRUE(InstallPartnerPoster(QStringLiteral("CINEMOVIES4521"), temp()));
  EXPECT_EQ(ReadPictureFile(PosterFile(QStringLiteral("CINEMOVIES4521"))).size(), QSize(300, 450));
}

}  // namespace
}  // namespace tn::test
