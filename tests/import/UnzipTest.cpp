/*
 * Exercises cUnzip. After setZipFile, it extracts a zip archive into UnzipFolder, flattening every
 * entry to its base name. It can also list entries through Directory, with 1-based selection
 * flags. Tests build archives with test::WriteZip, sometimes alter their bytes afterwards, and
 * then check the folder's exact contents. A refused archive must leave nothing written, inside the
 * folder or beside it, and a cancel through the Cancel callback must leave the folder empty too.
 */
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include "import/cUnzip.h"
#include "support/TestFiles.h"
#include "support/ZipBuilder.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

using test::ZipEntry;

// Sorted names of every entry in a folder, hidden and system ones included, so no stray file
// escapes the comparison. A missing folder gives an empty list. Sorting compares UTF-16 units, so
// 'Été...' (É is 0xC9) sorts after 'top.txt'.
QStringList contents(const QString &folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

// Swaps byte strings of equal length throughout an archive, so the offsets and sizes recorded in
// it stay valid. Fails the test if the marker is absent. The ASSERTs return only from this helper.
void replaceAll(QByteArray &bytes, const QByteArray &from, const QByteArray &to) {
  ASSERT_EQ(from.size(), to.size());
  qsizetype at = bytes.indexOf(from);
  ASSERT_GE(at, 0) << from.constData();
  for (; at >= 0; at = bytes.indexOf(from, at + 1)) bytes.replace(at, from.size(), to);
}

TEST(Unzip, PutsEveryFileUnderItsBaseNameInTheFolder) {
  const QString zip = test::home() + QStringLiteral("/a.zip");
  // The folder entry yields no file, and the nested readme lands directly in the target folder.
  // The 70000-byte entry with an accented name covers both a larger body and a non-ASCII name.
  ASSERT_TRUE(test::WriteZip(zip, {{QStringLiteral("docs/"), {}, ZipEntry::Kind::Folder},
                                   {QStringLiteral("docs/sub/readme.txt"), "lisez-moi"},
                                   {QStringLiteral("top.txt"), "nouveau"},
                                   {QStringLiteral("empty.txt"), ""},
                                   {QStringLiteral("Été à l'affiche.film"), QByteArray(70000, 'x')}}));
  const QString folder = test::home() + QStringLiteral("/out/deeper");
  ASSERT_TRUE(QDir().mkpath(folder));
  // A longer file already exists under one of the names. It must be replaced entirely, not
  // overwritten in place with its old tail left behind.
  test::writeFile(folder + QStringLiteral("/top.txt"), "ancien contenu, plus long");

  cUnzip unzip;
  unzip.setZipFile(zip);
  unzip.UnzipFolder = folder;
  ASSERT_TRUE(unzip.Unzip()) << unzip.lastError().toStdString();
  EXPECT_EQ(contents(folder), (QStringList{QStringLiteral("empty.txt"), QStringLiteral("readme.txt"),
                                           QStringLiteral("top.txt"), QStringLiteral("Été à l'affiche.film")}));
  EXPECT_EQ(test::fileBytes(folder + QStringLiteral("/readme.txt")), "lisez-moi");
  EXPECT_EQ(test::fileBytes(folder + QStringLiteral("/top.txt")), "nouveau");
  EXPECT_EQ(test::fileBytes(folder + QStringLiteral("/Été à l'affiche.film")).size(), 70000);

  // A folder that does not exist yet is made.
  unzip.UnzipFolder = test::home() + QStringLiteral("/new/folder");
  // The same object can extract again, and the missing two-level folder is created.
  EXPECT_TRUE(unzip.Unzip());
  EXPECT_EQ(contents(unzip.UnzipFolder).size(), 4);

  // No archive was set, so extraction fails.
  cUnzip nothing;
  nothing.UnzipFolder = folder;
  EXPECT_FALSE(nothing.Unzip());
}

TEST(Unzip, ListsTheFilesAndExtractsOnlyTheSelectedOnes) {
  const QString zip = test::home() + QStringLiteral("/a.zip");
  ASSERT_TRUE(test::WriteZip(zip, {{QStringLiteral("docs/"), {}, ZipEntry::Kind::Folder},
                                   {QStringLiteral("docs/sub/readme.txt"), "r"},
                                   {QStringLiteral("one.txt"), "1"},
                                   {QStringLiteral("two.txt"), "22"}}));
  cUnzip unzip;
  unzip.setZipFile(zip);
  // Directory lists only the three files; the folder entry is not counted.
  ASSERT_TRUE(unzip.Directory());
  ASSERT_EQ(unzip.FileCount(), 3);
  EXPECT_EQ(unzip.FILENAME(1), QStringLiteral("readme.txt"));
  // Folders are reported with backslashes and no trailing separator. A top-level entry has none.
  EXPECT_EQ(unzip.FileDirectory(1), QStringLiteral("docs\\sub"));
  EXPECT_EQ(unzip.FILENAME(3), QStringLiteral("two.txt"));
  EXPECT_EQ(unzip.FileDirectory(3), QString());
  EXPECT_EQ(unzip.FileSize(3), 2);
  EXPECT_TRUE(unzip.FileSelected(2));
  // Indices are 1-based. Both 0 and one past the count give an empty name rather than failing.
  EXPECT_EQ(unzip.FILENAME(0), QString());
  EXPECT_EQ(unzip.FILENAME(4), QString());

  struct Case {
    const char *what;
    std::vector<bool> selected;
    QStringList expected;
  };
  // Selection flags for entries 1 to 3 (readme, one, two). Each case extracts into a fresh folder,
  // out1 to out4, so cases do not mix. When nothing is selected, everything is extracted.
  const Case cases[] = {
      {"one left out", {true, false, true}, {QStringLiteral("readme.txt"), QStringLiteral("two.txt")}},
      {"only the nested one", {true, false, false}, {QStringLiteral("readme.txt")}},
      {"all", {true, true, true}, {QStringLiteral("one.txt"), QStringLiteral("readme.txt"), QStringLiteral("two.txt")}},
      {"none means all", {false, false, false},
       {QStringLiteral("one.txt"), QStringLiteral("readme.txt"), QStringLiteral("two.txt")}},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) unzip.setFileSelected(i + 1, c.selected[static_cast<std::size_t>(i)]);
    unzip.UnzipFolder = test::home() + QStringLiteral("/out%1").arg(++n);
    ASSERT_TRUE(unzip.Unzip());
    EXPECT_EQ(contents(unzip.UnzipFolder), c.expected);
  }

  // A second Directory call appends to the list instead of replacing it, so the count doubles to
  // 6. setZipFile clears it back to 0.
  ASSERT_TRUE(unzip.Directory());
  EXPECT_EQ(unzip.FileCount(), 6);
  unzip.setZipFile(zip);
  EXPECT_EQ(unzip.FileCount(), 0);
}

// Every hostile archive is refused as a whole: nothing is written, in the folder or outside it.
TEST(Unzip, RefusesHostileArchivesWritingNothing) {
  const QString home = test::home();
  const QByteArray payload = "CRC-PAYLOAD-0123456789-abcdefghijklmnopqrstuvwxyz";
  struct Case {
    const char *what;
    std::vector<ZipEntry> items;
    // Applied to the written archive bytes, for damage WriteZip cannot produce.
    std::function<void(QByteArray &)> damage = {};
    // Default limits, unless the case tightens them.
    cUnzip::Limits limits = {};
  };
  // The NUL cases write a placeholder Z, then swap it for a real NUL byte of the same length. In
  // the limit cases good.txt is counted too, so the three files there make four entries. The CRC
  // case needs the payload to appear verbatim in the archive, so that one byte of it can be
  // changed.
  const std::vector<Case> cases = {
      {"parent step", {{QStringLiteral("../evil.txt"), "x"}}},
      {"parent step inside", {{QStringLiteral("a/../../evil.txt"), "x"}}},
      {"absolute", {{home + QStringLiteral("/evil.txt"), "x"}}},
      {"drive letter", {{QStringLiteral("C:/evil.txt"), "x"}}},
      {"backslash", {{QStringLiteral("..\\evil.txt"), "x"}}},
      {"dot", {{QStringLiteral("."), "x"}}},
      {"dot dot", {{QStringLiteral(".."), "x"}}},
      {"dot step", {{QStringLiteral("./evil.txt"), "x"}}},
      {"control character", {{QStringLiteral("evil\n.txt"), "x"}}},
      {"NUL", {{QStringLiteral("nulZ/../evil.txt"), "x"}}, [](QByteArray &b) { replaceAll(b, "nulZ", QByteArray("nul\0", 4)); }},
      {"NUL in a plain name", {{QStringLiteral("evilZname.txt"), "x"}},
       [](QByteArray &b) { replaceAll(b, "evilZname", QByteArray("evil\0name", 9)); }},
      {"symbolic link", {{QStringLiteral("evil.txt"), "../../etc/passwd", ZipEntry::Kind::Link}}},
      {"encrypted", {{QStringLiteral("evil.txt"), "x", ZipEntry::Kind::Encrypted}}},
      {"two files of one base name", {{QStringLiteral("a/evil.txt"), "1"}, {QStringLiteral("b/evil.txt"), "2"}}},
      {"too many entries",
       {{QStringLiteral("1.txt"), "1"}, {QStringLiteral("2.txt"), "2"}, {QStringLiteral("3.txt"), "3"}},
       {},
       {3, 512 * 1024 * 1024}},
      {"bomb", {{QStringLiteral("evil.txt"), QByteArray(4 * 1024 * 1024, '\0')}}, {}, {4096, 1024 * 1024}},
      {"CRC error", {{QStringLiteral("evil.txt"), payload, ZipEntry::Kind::File, true}},
       [&](QByteArray &b) { b[b.indexOf(payload) + 20] = 'X'; }},
      {"truncated", {{QStringLiteral("evil.txt"), QByteArray(20000, 'z')}}, [](QByteArray &b) { b.chop(b.size() / 2); }},
      {"not a zip", {}, [](QByteArray &b) { b = "<html><body>404 Introuvable</body></html>"; }},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const QString zip = home + QStringLiteral("/hostile%1.zip").arg(++n);
    // Every archive starts with a valid good.txt. A refusal must therefore come before any entry
    // is written, not only when the bad entry is reached.
    std::vector<ZipEntry> items{{QStringLiteral("good.txt"), "bien"}};
    items.insert(items.end(), c.items.begin(), c.items.end());
    ASSERT_TRUE(test::WriteZip(zip, items));
    if (c.damage) {
      QByteArray bytes = test::fileBytes(zip);
      c.damage(bytes);
      test::writeFile(zip, bytes);
    }
    // The target is nested inside out<n>, so a write beside the folder would show up in out<n>.
    const QString folder = home + QStringLiteral("/out%1/target").arg(n);
    ASSERT_TRUE(QDir().mkpath(folder));
    // A file already present must survive unchanged.
    test::writeFile(folder + QStringLiteral("/keep.txt"), "déjà là");

    cUnzip unzip;
    unzip.setZipFile(zip);
    unzip.UnzipFolder = folder;
    unzip.limits = c.limits;
    EXPECT_FALSE(unzip.Unzip());
    EXPECT_FALSE(unzip.lastError().isEmpty());
    EXPECT_EQ(contents(folder), QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(test::fileBytes(folder + QStringLiteral("/keep.txt")), "déjà là");
    // Nothing was written next to the target.
    EXPECT_EQ(contents(home + QStringLiteral("/out%1").arg(n)), QStringList{QStringLiteral("target")});
    // Paths the escaping names would reach: evil.txt in home, where the absolute case points, and
    // an etc folder from the link's target.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/etc")));
  }
}

TEST(Unzip, ReplacesALinkInTheFolderWithoutFollowingIt) {
  const QString outside = test::home() + QStringLiteral("/outside.jpg");
  test::writeFile(outside, "original");
  const QString folder = test::home() + QStringLiteral("/out");
  ASSERT_TRUE(QDir().mkpath(folder));
  // poster.jpg in the folder is a symbolic link to a file outside it.
  ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/poster.jpg")));
  const QString zip = test::home() + QStringLiteral("/a.zip");
  ASSERT_TRUE(test::WriteZip(zip, {{QStringLiteral("poster.jpg"), "from the archive"}}));

  cUnzip unzip;
  unzip.setZipFile(zip);
  unzip.UnzipFolder = folder;
  ASSERT_TRUE(unzip.Unzip());
  // The link itself is replaced by a regular file, and the file it pointed to keeps its bytes.
  EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/poster.jpg")).isSymLink());
  EXPECT_EQ(test::fileBytes(folder + QStringLiteral("/poster.jpg")), "from the archive");
  EXPECT_EQ(test::fileBytes(outside), "original");
}

TEST(Unzip, ACancelLeavesNothing) {
  const QString zip = test::home() + QStringLiteral("/a.zip");
  ASSERT_TRUE(test::WriteZip(zip, {{QStringLiteral("one.txt"), "1"}, {QStringLiteral("big.txt"), QByteArray(300000, 'b')}}));
  const QString folder = test::home() + QStringLiteral("/out");
  cUnzip unzip;
  unzip.setZipFile(zip);
  unzip.UnzipFolder = folder;
  int asked = 0;
  // Cancel answers no three times and yes from the fourth call on, so extraction is told to stop
  // on the fourth check.
  unzip.Cancel = [&] { return ++asked > 3; };
  EXPECT_FALSE(unzip.Unzip());
  EXPECT_GT(asked, 3);
  // Files written before the cancel are not left behind: the folder is empty or was never created.
  EXPECT_EQ(contents(folder), QStringList());
}

}  // namespace
}  // namespace tn
