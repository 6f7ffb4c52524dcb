/*
 * Tests the Database wrapper over SQLite and its TEXTCI collation. Most tests start from makeDb,
 * which leaves table N with a TEXTCI column and an index on it. The checks cover several points.
 * compareTextCI, textSortKey, the UTF-8 comparison and SQL, with and without the index, must agree
 * on a French order that folds case but keeps accents. A file indexed under another TEXTCI rule
 * must be reindexed when opened for writing. Binding, nested transactions, a commit refused by a
 * lock, snapshots and refused files must behave as expected.
 */
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "platform/Database.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

// Test files live under the directory from test::home(). With no name given the file is t.db,
// which makeDb and several tests share.
QString dbPath(const char *name = "t.db") { return test::home() + QLatin1Char('/') + QLatin1String(name); }

// Builds the schema through Database::create, then drops that handle and reopens the file with
// Database::open. Tests therefore use a handle from the normal opening path, and the reindex test
// relies on this to see user_version 1 on a new file.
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

// Returns the whole file, or an empty array when it cannot be opened. It is used to check that a
// refused file was left byte for byte unchanged.
QByteArray bytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each pair is compared twice, through SQL with COLLATE TEXTCI and through compareTextCI, and both
// results must match the expected equality. Case differences are folded, accented capitals
// included. Accents, ß against SS, and different lengths still keep strings apart.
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
    // SQLite yields 1 for a true comparison, so toInt() == 1 turns the result into a bool.
    EXPECT_EQ(eq->toInt() == 1, c.equal);
    EXPECT_EQ(compareTextCI(QString::fromUtf8(c.a), QString::fromUtf8(c.b)) == 0, c.equal);
  }
}

TEST(TextCI, GroupingAndOrderFollowTheCollationThroughAnIndex) {
  auto db = makeDb();
  // Ten names: two spellings for each of five TEXTCI values.
  for (const char *n : {"émile", "Zoé", "Émile", "EMILE", "emile", "zoé", "Ève", "bruno", "Bruno", "ève"})
    ASSERT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {QString::fromUtf8(n)}), 1);
  // GROUP BY uses the column's collation, so each group holds both spellings and count(*) is 2.
  const auto groups = db->query(QStringLiteral("SELECT count(*) FROM N GROUP BY NAME ORDER BY NAME"));
  ASSERT_TRUE(groups);
  // bruno, emile, émile, ève, zoé (2 each): case folded, accents kept apart.
  ASSERT_EQ(groups->size(), 5u);
  for (const auto &row : groups->rows) EXPECT_EQ(row[0].toInt(), 2);
  // The index answers look-ups with the same rule as a scan.
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM N WHERE NAME = ?"), {QStringLiteral("ÉMILE")})->toInt(), 2);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM N NOT INDEXED WHERE NAME = ?"), {QStringLiteral("ÉMILE")})->toInt(), 2);
  const auto order = db->query(QStringLiteral("SELECT NAME FROM N GROUP BY NAME ORDER BY NAME"));
  QStringList names;
  // The names are lowercased because GROUP BY may return either spelling as a group's NAME.
  for (const auto &row : order->rows) names << row[0].toString().toLower();
  EXPECT_EQ(names, (QStringList{QStringLiteral("bruno"), QStringLiteral("emile"), QStringLiteral("émile"),
                                QStringLiteral("ève"), QStringLiteral("zoé")}));
}

// French order: accents beside their base letter, case ignored, the first accent that differs
// deciding. The comparison, the sort keys and the database (through its index or not) agree.
TEST(TextCI, FrenchOrderTheSameEverywhere) {
  const QStringList expected = {"",      " espace", "1984",   "a",      "À bout de souffle", "Abbé", "Ça",
                                 "cerise", "Cote",   "coté",   "côte",   "côté",   "EcLAIR", "Éclair",
                                 "École", "Été",     "Île",    "ivre",   "Œil",    "Zèbre",  "zébu"};
  // Reversing and then swapping two entries gives an input that is neither the expected order nor
  // its exact reverse.
  QStringList shuffled = expected;
  std::reverse(shuffled.begin(), shuffled.end());
  std::swap(shuffled[3], shuffled[11]);

  QStringList byCompare = shuffled;
  // stable_sort keeps equal elements in their input order. A pair that compared equal would come
  // out in shuffled order and fail the check, so every listed name must be strictly ordered.
  std::stable_sort(byCompare.begin(), byCompare.end(),
                   [](const QString &a, const QString &b) { return compareTextCI(a, b) < 0; });
  QStringList byKey = shuffled;
  std::stable_sort(byKey.begin(), byKey.end(),
                   [](const QString &a, const QString &b) { return textSortKey(a) < textSortKey(b); });
  EXPECT_EQ(byCompare, expected);
  EXPECT_EQ(byKey, expected);

  // Keys and comparison agree on every pair, equality included.
  const QStringList more{"ÉCLAIR", "éclair", "Straße", "STRASSE", "oe", "OE", "Zoo", "zoo 2", "Zoo2", "zoo-2", "a1b", "A1B",
                         "ab", "aB", "a b", "a-b", "a.b", "9 semaines", "10 ans", "ab\u0301", "abé", "ABE", "ça", "CA"};
  // All 45 × 45 = 2025 ordered pairs of the 21 expected and 24 extra strings are checked, each
  // string against itself included. The sign of compareTextCI must match the byte order of the
  // keys. Swapping the arguments must negate the exact value. compareTextCIUtf8 on the UTF-8 bytes
  // must return that same value.
  for (const QString &a : expected + more)
    for (const QString &b : expected + more) {
      const int byCmp = compareTextCI(a, b);
      const QByteArray ka = textSortKey(a), kb = textSortKey(b);
      const int byKeys = ka < kb ? -1 : kb < ka ? 1 : 0;
      // Reduces byCmp to -1, 0 or 1, so only its sign is compared with the key order.
      EXPECT_EQ((byCmp > 0) - (byCmp < 0), byKeys) << a.toStdString() << " / " << b.toStdString();
      EXPECT_EQ(compareTextCI(b, a), -byCmp);
      const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
      EXPECT_EQ(compareTextCIUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())), byCmp);
    }

  auto db = makeDb();
  for (const QString &n : shuffled) ASSERT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {n}), 1);
  // Names are inserted in shuffled order and read back both through IX_N and by a table scan. Each
  // read must list them in expected order.
  for (const char *sql : {"SELECT NAME FROM N ORDER BY NAME", "SELECT NAME FROM N NOT INDEXED ORDER BY NAME"}) {
    SCOPED_TRACE(sql);
    const auto rows = db->query(QString::fromLatin1(sql));
    ASSERT_TRUE(rows);
    QStringList names;
    for (const auto &row : rows->rows) names << row[0].toString();
    EXPECT_EQ(names, expected);
  }
}

// A file whose index was built under the former order (case-folded code points: "Été" after
// "Zoé") is reindexed once when opened for writing; opened read-only it is left as it is.
TEST(TextCI, AFileIndexedUnderTheFormerOrderIsReindexedOnce) {
  const QString path = dbPath("ancien.db");
  // The file is built with raw SQLite so its index can be written under a TEXTCI rule other than
  // the one Database registers.
  sqlite3 *raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // The rule the index is built with: Qt's case-insensitive comparison of the decoded strings,
  // which orders by folded code points rather than in French order.
  auto former = [](void *, int n1, const void *p1, int n2, const void *p2) {
    return QString::compare(QString::fromUtf8(static_cast<const char *>(p1), n1),
                            QString::fromUtf8(static_cast<const char *>(p2), n2), Qt::CaseInsensitive);
  };
  sqlite3_create_collation(raw, "TEXTCI", SQLITE_UTF8, nullptr, former);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE N (NAME TEXT COLLATE TEXTCI); CREATE INDEX IX_N ON N(NAME);"
                         "INSERT INTO N VALUES ('Zoé'), ('Été'), ('abeille'), ('Ecole');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  // The current order of the four rows. Ecole and Été now sit beside their base letter E, ahead of
  // Zoé.
  const QStringList french{"abeille", "Ecole", "Été", "Zoé"};
  auto names = [](Database &db) {
    QStringList out;
    // INDEXED BY forces IX_N, so the result shows the order the index holds, not a fresh sort.
    const auto rows = db.query(QStringLiteral("SELECT NAME FROM N INDEXED BY IX_N ORDER BY NAME"));
    if (rows)
      for (const auto &row : rows->rows) out << row[0].toString();
    return out;
  };
  {
    auto reader = Database::open(path, Database::Mode::ReadOnly);
    ASSERT_TRUE(reader);
    // A read-only open must neither rebuild the index nor mark the file: the order stays wrong and
    // user_version stays 0.
    EXPECT_NE(names(*reader), french);  // the stale index still answers
    EXPECT_EQ(reader->scalar(QStringLiteral("PRAGMA user_version"))->toInt(), 0);
  }
  // The file is opened twice for writing. After the first opening user_version is 1, and the
  // second opening finds it already set. Both times the index gives the French order, passes
  // integrity_check, and finds Été for ÉTÉ.
  for (int opening = 0; opening < 2; ++opening) {
    auto db = Database::open(path);
    ASSERT_TRUE(db);
    EXPECT_EQ(names(*db), french);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA user_version"))->toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM N WHERE NAME = ?"), {QStringLiteral("ÉTÉ")})->toInt(), 1);
  }
  // A new file is written under the current order from the start.
  EXPECT_EQ(makeDb()->scalar(QStringLiteral("PRAGMA user_version"))->toInt(), 1);
}

// Text comes back as it went in, a leading U+FEFF included.
TEST(Database, TextComesBackWhole) {
  auto db = makeDb();
  // U+FEFF at the start, alone, doubled, at the end, and before accented text. Each must be stored
  // and read back unchanged through both scalar and query.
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
  // A value shaped to break out of a quoted string. Bound as a parameter, it is stored as plain
  // text and the table survives.
  const QString tricky = QStringLiteral("O'Brien'); DROP TABLE N; --");
  EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {tricky}), 1);
  EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM N"))->toString(), tricky);
  // execute takes a single statement. Text with a second statement is refused with -1 and neither
  // part runs, which is why two rows remain below.
  EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM N; DROP TABLE N")), -1);
  // A placeholder with no bound value is also refused with -1.
  EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {}), -1);  // value missing
  // execute returns the number of changed rows, so a SELECT gives 0.
  EXPECT_EQ(db->execute(QStringLiteral("SELECT * FROM N")), 0);
  // A null QVariant binds SQL NULL, which reads back as a null value in the second row.
  EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES(?)"), {QVariant()}), 1);
  const auto rows = db->query(QStringLiteral("SELECT NAME FROM N ORDER BY rowid"));
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_TRUE(rows->rows[1][0].isNull());
  // The lowercase column name still finds NAME.
  EXPECT_EQ(rows->value(0, QStringLiteral("name")).toString(), tricky);
}

TEST(Database, TransactionsRollBackUnlessCommittedAndNest) {
  auto db = makeDb();
  {
    // A Transaction destroyed without commit() rolls back. Nested inside another one, it undoes
    // only its own work, so 'dropped' goes while outer commits 'kept'.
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
    // This transaction is never committed, so its insert is rolled back when it leaves scope and
    // only 'kept' remains.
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
  // A second, independent connection to the same file.
  ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // Its open read transaction holds a lock that stops this connection's commit from writing.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM N;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Transaction refused(*db);
    ASSERT_TRUE(refused.active());
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO N VALUES('refused')")), 1);
    // The commit fails. Leaving the scope must then end the transaction rather than leave it open
    // on the connection.
    EXPECT_FALSE(refused.commit());
  }
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  {
    // Once the reader lets go, a new transaction must start, commit, and reach the file.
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
  // The returned object holds its rows, so deleting the table's rows afterwards leaves them as
  // they were.
  const auto snap = db->query(QStringLiteral("SELECT * FROM N"));
  db->execute(QStringLiteral("DELETE FROM N"));
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->size(), 1u);
  EXPECT_EQ(snap->value(0, QStringLiteral("NAME")).toString(), QStringLiteral("one"));
}

TEST(Database, OpenRefusesWhatIsNotAWritableDatabaseAndLeavesItUntouched) {
  // Creates t.db before the cases are built, so the read-only case can copy a valid database's
  // bytes.
  makeDb().reset();
  // Three files: plain text, a file with a foreign header, and a valid database the user may not
  // write.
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
    // Read permission only, so opening it for writing must fail.
    if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    QString why;
    // Each refusal must give a reason, leave the bytes unchanged, and create no -journal file
    // beside the database.
    EXPECT_FALSE(Database::open(path, Database::Mode::ReadWrite, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(bytes(path), c.content);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
  }
  // Opening a missing file fails without creating it.
  EXPECT_FALSE(Database::open(dbPath("missing.db")));
  EXPECT_FALSE(QFileInfo::exists(dbPath("missing.db")));
  // Read-only mode is for files that may not be written.
  EXPECT_TRUE(Database::open(dbPath("read-only.db"), Database::Mode::ReadOnly));
}

}  // namespace
}  // namespace tn
