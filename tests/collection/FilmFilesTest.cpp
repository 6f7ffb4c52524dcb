#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "collection/FilmFiles.h"
#include "collection/CollectionFixture.h"

namespace tn {
namespace {

using test::CollectionTest;

// Plain keys keep the names their posters always had; any other key gets a name of its own
// that leads back to it, so that no two films share a poster.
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
      {QStringLiteral("a%2Fb"), QStringLiteral("__a%2Fb.jpg")},
      {QString(), QStringLiteral("__.jpg")},
      {QStringLiteral("../../etc/x"), QStringLiteral("__...%2F..%2Fetc%2Fx.jpg")},
      {QStringLiteral("a\\b/c"), QStringLiteral("__.a%5Cb%2Fc.jpg")},
      {QStringLiteral("tab\there\nnl"), QStringLiteral("__.tab%09here%0Anl.jpg")},
      {QStringLiteral("a/b%"), QStringLiteral("__.a%2Fb%25.jpg")},
      {QStringLiteral(".x"), QStringLiteral("__..x.jpg")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    const QFileInfo poster(PosterFile(c.key));
    EXPECT_EQ(poster.absolutePath(), images);
    EXPECT_EQ(poster.fileName(), c.name);
    EXPECT_EQ(PosterKey(c.name), c.key);
  }
  // Names the program does not make lead to no key.
  for (const char *name : {"__.a/b.jpg", "__.a%2fb.jpg", "__.ab.jpg", "__.a%2.jpg", "__a\x01.jpg", "a.jpg", "__a.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PosterKey(QString::fromLatin1(name)));
  }
}

// Keys that once shared a poster each have their own: deleting one film leaves the others'.
TEST_F(CollectionTest, CollidingKeysKeepTheirOwnPosters) {
  const QStringList keys = {QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a_b"),
                            QStringLiteral("a\x01b"), QStringLiteral("a\x7F" "b"), QStringLiteral(".a_b")};
  QSet<QString> names;
  for (const QString &key : keys) {
    addFilm(key, key);
    QFile poster(PosterFile(key));
    ASSERT_TRUE(poster.open(QIODevice::WriteOnly));
    poster.write(key.toUtf8());
    names.insert(poster.fileName());
  }
  EXPECT_EQ(names.size(), keys.size());
  ASSERT_TRUE(DeleteFilm(db(), QStringLiteral("a/b")));
  EXPECT_FALSE(QFile::exists(PosterFile(QStringLiteral("a/b"))));
  for (const QString &key : keys.mid(1)) {
    QFile poster(PosterFile(key));
    ASSERT_TRUE(poster.open(QIODevice::ReadOnly)) << key.toStdString();
    EXPECT_EQ(poster.readAll(), key.toUtf8());
  }
}

// Posters saved under the former names, where those characters became "_", take the new names,
// unless a film's own key is the former name.
TEST_F(CollectionTest, PostersUnderFormerNamesTakeTheirOwn) {
  const struct {
    QString key, former;
    bool ownedByAnother;
  } films[] = {{QStringLiteral("x/y"), QStringLiteral("__x_y.jpg"), false},
               {QStringLiteral(".cache"), QStringLiteral("___cache.jpg"), false},
               {QStringLiteral("a\\b"), QStringLiteral("__a_b.jpg"), true}};
  addFilm(QStringLiteral("a_b"), QStringLiteral("Le vrai a_b"));
  const QString images = windows.folder + QStringLiteral("/Images/");
  for (const auto &f : films) {
    addFilm(f.key, f.key);
    QFile poster(images + f.former);
    ASSERT_TRUE(poster.open(QIODevice::WriteOnly));
    poster.write(f.key.toUtf8());
  }
  DBClose();
  ASSERT_EQ(ConnectDatabase(windows.folder, RessourcesFolder() + QStringLiteral("cdb_vide.cdb")), -1);
  for (const auto &f : films) {
    SCOPED_TRACE(f.key.toStdString());
    EXPECT_EQ(QFile::exists(PosterFile(f.key)), !f.ownedByAnother);
    EXPECT_EQ(QFile::exists(images + f.former), f.ownedByAnother);
  }
  EXPECT_TRUE(QFile::exists(PosterFile(QStringLiteral("a_b"))));
}

// A deletion cut short leaves a poster aside; the next opening gives it back to a film that is
// still there and removes it for a film that is gone.
TEST_F(CollectionTest, PostersLeftAsideAreSettledWhenTheDatabaseOpens) {
  addFilmsWithPosters(2, [](const QString &) { return true; });
  const QString strange = QStringLiteral("x/y");
  addFilm(strange, QStringLiteral("Étrange"));
  for (const QString &key : {QStringLiteral("K1"), QStringLiteral("K2")})
    ASSERT_TRUE(QFile::rename(posterOf(key), PosterAside(key)));
  QFile strangeAside(PosterAside(strange));
  ASSERT_TRUE(strangeAside.open(QIODevice::WriteOnly));
  strangeAside.close();
  // K2's rows went before the cut; K1 and the strange key were still there.
  ASSERT_EQ(db().execute(QStringLiteral("DELETE FROM IMPORTS WHERE IDMC = 'K2'")), 1);
  QFile other(windows.folder + QStringLiteral("/Images/vacances.jpg.suppression"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  DBClose();
  ASSERT_EQ(ConnectDatabase(windows.folder, RessourcesFolder() + QStringLiteral("cdb_vide.cdb")), -1);
  EXPECT_TRUE(QFile::exists(posterOf(QStringLiteral("K1"))));
  EXPECT_TRUE(QFile::exists(PosterFile(strange)));
  EXPECT_FALSE(QFile::exists(posterOf(QStringLiteral("K2"))));
  const QStringList left = QDir(windows.folder + QStringLiteral("/Images")).entryList(QDir::Files);
  EXPECT_EQ(left, (QStringList{QStringLiteral("__.x%2Fy.jpg"), QStringLiteral("__K1.jpg"),
                               QStringLiteral("vacances.jpg.suppression")}));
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
