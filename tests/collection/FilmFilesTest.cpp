#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "collection/FilmFiles.h"
#include "collection/CollectionFixture.h"

namespace tn {
namespace {

using test::CollectionTest;

TEST_F(CollectionTest, PosterFileNamesStayInTheImagesFolder) {
  const QString images = QFileInfo(windows.folder + QStringLiteral("/Images")).absoluteFilePath();
  struct Case {
    QString key;
    QString name;
  };
  const Case cases[] = {
      {QStringLiteral("__PERSO__00001"), QStringLiteral("____PERSO__00001.jpg")},
      {QStringLiteral("YO_12"), QStringLiteral("__YO_12.jpg")},
      {QStringLiteral("L'été"), QStringLiteral("__L'été.jpg")},
      {QStringLiteral("../../etc/x"), QStringLiteral("___._.._etc_x.jpg")},
      {QStringLiteral("a\\b/c"), QStringLiteral("__a_b_c.jpg")},
      {QStringLiteral("tab\there\nnl"), QStringLiteral("__tab_here_nl.jpg")},
      {QString(), QStringLiteral("__.jpg")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    const QFileInfo poster(PosterFile(c.key));
    EXPECT_EQ(poster.absolutePath(), images);
    EXPECT_EQ(poster.fileName(), c.name);
  }
}

TEST_F(CollectionTest, DeletingAFilmWithoutAPosterOrWithAStrangeKey) {
  addFilm(QStringLiteral("../secret"), QStringLiteral("Clé étrange"));
  QFile outside(windows.folder + QStringLiteral("/secret.jpg"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  EXPECT_TRUE(DeleteFilm(db(), QStringLiteral("../secret")));
  EXPECT_EQ(CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")), 0);
  EXPECT_TRUE(outside.exists());
  // A film that is not there: nothing to do, and no failure.
  EXPECT_TRUE(DeleteFilm(db(), QStringLiteral("absent")));
}

}  // namespace
}  // namespace tn
