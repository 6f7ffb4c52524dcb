#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/Database.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

QString dbPath(const char *name = "t.db") { return test::home() + QLatin1Char('/') + QLatin1String(name); }

std::unique_ptr<Database> makeDb() {
  auto created = Database::create(dbPath());
  EXPECT_TRUE(created);
  EXPECT_TRUE(created->runScript(QStringLiteral("CREATE TABLE N (NAME TEXT COLLATE TEXTCI);"
                                                "CREATE INDEX IX_N ON N(NAME);")));
  created.reset();
  auto db = Database::open(dbPath());
  EXPECT_TRUE(db);
  return db;
}

QByteArray bytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TextCI, EqualityIgnoresCaseButNotAccents) {
  auto db = makeDb();
  struct Case {
    const char *a;
    const char *b;
    bool equal;
  } cases[] = {
      {"a", "A", true},
      {"Émile", "émile", true},
      {"ÉCRAN", "écran", true},
      {"Noël", "NOËL", true},
      {"Straße", "STRASSE", false},
      {"é", "e", false},
      {"Émile", "Emile", false},
      {"cote", "côte", false},
      {"Ångström", "ångström", true},
      {"abc", "abcd", false},
      {"", "", true},
      {"L'Été", "l'été", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const auto eq = db->scalar(QStringLiteral("SELECT ? = ? COLLATE TEXTCI"),
                               {QString::fromUtf8(c.a), QString::fromUtf8(c.b)});
    ASSERT_TRUE(eq);
    EXPECT_EQ(eq->toInt() == 1, c.equal);
    EXPECT_EQ(compareTextCI(QString::fromUtf8(c.a), QString::fromUtf8(c.b)) == 0, c.equal);
  }
}

TEST(TextCI, GroupingAndOrderFollowTheCollationThroughAnIndex) {
  auto db = makeDb();
  for (const char *n : {"émile", "Zoé", "Émile", "EMILE", "emile", "zoé", "Ève", "bruno", "Bruno", "ève"})
    ASSERT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {QString::fromUtf8(n)}), 1);
  const auto groups = db->query(QStringLiteral("SELECT count(*) FROM N GROUP BY NAME ORDER BY NAME"));
  ASSERT_TRUE(groups);
  // bruno, emile, zoé, ève, émile (2 each): case folded, accents kept apart.
  ASSERT_EQ(groups->size(), 5u);
  for (const auto &row : groups->rows) EXPECT_EQ(row[0].toInt(), 2);
  // The index answers look-ups with the same rule as a scan.
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM N WHERE NAME = ?"), {QStringLiteral("ÉMILE")})->toInt(), 2);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM N NOT INDEXED WHERE NAME = ?"), {QStringLiteral("ÉMILE")})->toInt(), 2);
  const auto order = db->query(QStringLiteral("SELECT NAME FROM N GROUP BY NAME ORDER BY NAME"));
  QStringList names;
  for (const auto &row : order->rows) names << row[0].toString().toLower();
  EXPECT_EQ(names, (QStringList{QStringLiteral("bruno"), QStringLiteral("emile"), QStringLiteral("zoé"),
                                QStringLiteral("ève"), QStringLiteral("émile")}));
}

// Text comes back as it went in, a leading U+FEFF included.
TEST(Database, TextComesBackWhole) {
  auto db = makeDb();
  const QString texts[] = {QStringLiteral("\uFEFFTitre"), QStringLiteral("\uFEFF"), QStringLiteral("\uFEFF\uFEFFx"),
                           QStringLiteral("a\uFEFF"), QStringLiteral("\uFEFFÉté")};
  for (const QString &text : texts) {
    SCOPED_TRACE(text.toStdString());
    ASSERT_EQ(db->execute(QStringLiteral("DELETE FROM N")), db->scalar(QStringLiteral("SELECT COUNT(*) FROM N"))->toInt());
    ASSERT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {text}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM N"))->toString(), text);
    EXPECT_EQ(db->query(QStringLiteral("SELECT NAME FROM N"))->rows.at(0).at(0).toString(), text);
  }
  // Nor does the collation pass over it.
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT ? = ? COLLATE TEXTCI"), {QStringLiteral("\uFEFFé"), QStringLiteral("é")})->toInt(), 0);
}

TEST(Database, BoundValuesKeepApostrophesAndRefuseSecondStatements) {
  auto db = makeDb();
  const QString tricky = QStringLiteral("O'Brien'); DROP TABLE N; --");
  EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {tricky}), 1);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM N"))->toString(), tricky);
  EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM N; DROP TABLE N")), -1);
  EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {}), -1);  // value missing
  EXPECT_EQ(db->execute(QStringLiteral("SELECT * FROM N")), 0);
  EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {QVariant()}), 1);
  const auto rows = db->query(QStringLiteral("SELECT NAME FROM N ORDER BY rowid"));
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_TRUE(rows->rows[1][0].isNull());
  EXPECT_EQ(rows->value(0, QStringLiteral("name")).toString(), tricky);
}

TEST(Database, TransactionsRollBackUnlessCommittedAndNest) {
  auto db = makeDb();
  {
    Transaction outer(*db);
    ASSERT_TRUE(outer.active());
    db->execute(QStringLiteral("INSERT INTO N VALUES('kept')"));
    {
      Transaction inner(*db);
      db->execute(QStringLiteral("INSERT INTO N VALUES('dropped')"));
    }  // inner rolled back
    EXPECT_TRUE(outer.commit());
  }
  {
    Transaction lost(*db);
    db->execute(QStringLiteral("INSERT INTO N VALUES('lost')"));
  }
  const auto rows = db->query(QStringLiteral("SELECT NAME FROM N"));
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->rows[0][0].toString(), QStringLiteral("kept"));
}

TEST(Database, ACommitRefusedByALockLeavesNoTransactionOpen) {
  auto db = makeDb();
  // Another program reading the file holds its lock through our commit.
  sqlite3 *reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM N;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Transaction refused(*db);
    ASSERT_TRUE(refused.active());
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES('refused')")), 1);
    EXPECT_FALSE(refused.commit());
  }
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  {
    Transaction next(*db);
    ASSERT_TRUE(next.active());
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES('next')")), 1);
    EXPECT_TRUE(next.commit());
  }
  // Written to the file, not held in a transaction that closing would throw away.
  db.reset();
  auto reopened = Database::open(dbPath());
  ASSERT_TRUE(reopened);
  const auto rows = reopened->query(QStringLiteral("SELECT NAME FROM N"));
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->rows[0][0].toString(), QStringLiteral("next"));
}

TEST(Database, ASnapshotDoesNotChangeWithTheTable) {
  auto db = makeDb();
  db->execute(QStringLiteral("INSERT INTO N VALUES('one')"));
  const auto snap = db->query(QStringLiteral("SELECT * FROM N"));
  db->execute(QStringLiteral("DELETE FROM N"));
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->size(), 1u);
  EXPECT_EQ(snap->value(0, QStringLiteral("NAME")).toString(), QStringLiteral("one"));
}

TEST(Database, OpenRefusesWhatIsNotAWritableDatabaseAndLeavesItUntouched) {
  makeDb().reset();
  struct Case {
    const char *name;
    QByteArray content;
    bool readOnly;
  } cases[] = {
      {"garbage.db", QByteArray("not a database at all, just some text\n").repeated(200), false},
      {"other-engine.db", QByteArray("\0\1\0\0Other DB engine\0", 20) + QByteArray(4096, '\x7f'), false},
      {"read-only.db", bytes(dbPath()), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dbPath(c.name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    f.close();
    if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    QString why;
    EXPECT_FALSE(Database::open(path, Database::Mode::ReadWrite, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(bytes(path), c.content);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
  }
  EXPECT_FALSE(Database::open(dbPath("missing.db")));
  EXPECT_FALSE(QFileInfo::exists(dbPath("missing.db")));
  // Read-only mode is for files that may not be written.
  EXPECT_TRUE(Database::open(dbPath("read-only.db"), Database::Mode::ReadOnly));
}

}  // namespace
}  // namespace tn
