/*
 * Checks the small platform helpers one at a time. These cover settings read and written without
 * regard to case in an INI file, the former installation's settings, the documents folder and
 * version naming from given facts. The rest cover window icons from resource files, half-even
 * rounding, caption ampersands, colour values, the temporary and resources folders and the seeded
 * random generator. Settings and folders live under test::home(), and several tests end by
 * checking that nothing was reported.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/ApiSpecialFolders.h"
#include "core/Captions.h"
#include "core/Colors.h"
#include "core/IcoManager.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Registry.h"
#include "core/SysVer.h"
#include "platform/Random.h"
#include "support/TestEnvironment.h"

namespace tn {
namespace {

// A name never written reads as empty. Each step writes under one capitalisation and reads under
// another; the values cover an apostrophe, an accent, an ampersand, a comma, a minus sign and an
// empty text. -1 means the write succeeded.
TEST(Settings, ReadsWhatWasWrittenWhateverTheCase) {
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("FirstRun")), QString());
  struct Step {
    const char *writeName;
    QString value;
    const char *readName;
  };
  const Step steps[] = {
      {"StatText", QStringLiteral("Champ d'été & co"), "stattext"},
      {"DVD172DecX", QStringLiteral("-1,5"), "DVD172DECX"},
      {"DVDSlimDecY", QStringLiteral("2"), "DVDSLIMDecY"},
      {"email", QStringLiteral("a, b"), "EMAIL"},
      {"Infos", QString(), "infos"},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.writeName);
    EXPECT_EQ(SetParamInRegistry(QString::fromUtf8(s.writeName), s.value), -1);
    EXPECT_EQ(GetParamInRegistry(QString::fromUtf8(s.readName)), s.value);
  }
  // The empty value exists, and still reads as "".
  QSettings raw(SettingsFilePath(), QSettings::IniFormat);
  // The key is stored in lower case, whatever capitals the write used.
  EXPECT_TRUE(raw.contains(QStringLiteral("infos")));
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("Missing")), QString());
  EXPECT_TRUE(test::caughtErrors().empty());
}

// Both keys are written in lower case straight through QSettings, one as a list and one as a size;
// GetParamInRegistry finds them under other capitals but gives an empty text for each.
TEST(Settings, AValueThatIsNotATextReadsAsEmpty) {
  QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
  {
    QSettings raw(SettingsFilePath(), QSettings::IniFormat);
    raw.setValue(QStringLiteral("decx"), QStringList{QStringLiteral("1"), QStringLiteral("2")});
    raw.setValue(QStringLiteral("decy"), QVariant::fromValue(QSize(3, 4)));
  }
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("DecX")), QString());
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("DecY")), QString());
}

TEST(Settings, ARefusedWriteIsAFailureAndKeepsNothing) {
  // A folder where the settings file should be: no user, root included, can write it.
  ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
  EXPECT_EQ(SetParamInRegistry(QStringLiteral("StatText"), QStringLiteral("x")), 0);
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("StatText")), QString());
}

// The current and former files hold different values under the same key; each getter reads only
// its own file, matching the key without case.
TEST(Settings, TheFormerInstallationsSettingsAreReadApart) {
  SetParamInRegistry(QStringLiteral("Infos"), QStringLiteral("new"));
  QDir().mkpath(QFileInfo(OldSettingsFilePath()).absolutePath());
  QSettings(OldSettingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("infos"), QStringLiteral("0"));
  EXPECT_EQ(GetParamInRegistryOld(QStringLiteral("INFOS")), QStringLiteral("0"));
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("Infos")), QStringLiteral("new"));
}

TEST(SpecialFolders, DocumentsFolderEndsWithOneSeparatorAndExists) {
  // Removing the folder first shows that GetSpecialFolder creates it; rmdir removes only an empty
  // directory.
  QDir(test::home()).rmdir(QStringLiteral("Documents"));
  const QString docs = GetSpecialFolder(CSIDL_PERSONAL);
  EXPECT_EQ(docs, test::home() + QStringLiteral("/Documents/"));
  EXPECT_TRUE(QFileInfo(docs).isDir());
  // An identifier it does not know gives an empty text.
  EXPECT_EQ(GetSpecialFolder(0x1234), QString());
  // A path already ending in the separator is not given a second one.
  EXPECT_EQ(withTrailingSeparator(QStringLiteral("/")), QStringLiteral("/"));
  EXPECT_EQ(withTrailingSeparator(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
}

// Each row is a set of facts fed straight to windowsVersionName; rows that match no entry of its
// table, or lack a needed optional field, must give an empty name.
TEST(SysVer, NamesTheVersionsOfTheTable) {
  struct Case {
    VersionFacts facts;
    const char *name;
  };
  const Case cases[] = {
      {{1, 4, 0, 950, {}, {}}, "Windows 95"},
      {{1, 4, 0, 1111, {}, {}}, "Windows 95 OSR-2"},
      {{1, 4, 10, 2222, {}, {}}, "Windows 98"},
      {{1, 4, 10, 2000, {}, {}}, ""},
      {{1, 4, 90, 3000, {}, {}}, "Windows Millenium"},
      {{2, 4, 0, 1381, 1, {}}, "Windows NT 4 Workstation"},
      {{2, 4, 0, 1381, 2, {}}, "Windows NT 4 Server"},
      {{2, 4, 0, 1381, std::nullopt, {}}, ""},
      {{2, 5, 0, 2195, 1, {}}, "Windows 2000 Professionnel"},
      {{2, 5, 0, 2195, 3, {}}, "Windows 2000 Serveur"},
      {{2, 5, 0, 2195, 2, {}}, ""},
      {{2, 5, 1, 2600, 1, 0x0000u}, "Windows XP Professionnel"},
      {{2, 5, 1, 2600, 1, 0x0200u}, "Windows XP édition familial"},
      {{2, 5, 2, 3790, 3, {}}, "Windows 2003 (.net) Serveur"},
      {{2, 6, 0, 6000, 1, 0u}, ""},
      {{0, 6, 1, 0, {}, {}}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windowsVersionName(c.facts), QString::fromUtf8(c.name));
  }
  // Here no row can match: the report still names the real system.
  EXPECT_FALSE(GetWindowsVersionName().isEmpty());
}

TEST(IcoManager, SetsTheIconWhenTheFileHoldsOne) {
  QWidget w;
  // "kzm" names a resource file in the resources folder; -1 when an icon was set, 0 when the file
  // is absent.
  EXPECT_EQ(SetFormIconRes(&w, QStringLiteral("kzm")), -1);
  EXPECT_FALSE(w.windowIcon().isNull());
  EXPECT_EQ(SetFormIconRes(&w, QStringLiteral("absent")), 0);

  const QString notAnIcon = test::home() + QStringLiteral("/x.res");
  QFile f(notAnIcon);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  QWidget plain;
  // A file that is not a picture gives 0, leaves the icon null and makes no report.
  EXPECT_EQ(SetFormIcon(&plain, notAnIcon), 0);
  EXPECT_TRUE(plain.windowIcon().isNull());
  EXPECT_TRUE(test::caughtErrors().empty());
}

// Exact halves go to the even neighbour in both signs, e.g. 12.5 gives 12 and 13.5 gives 14;
// anything below a half, such as 2.4999, rounds down.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, std::int64_t> cases[] = {
      {281.5, 282}, {12.5, 12}, {13.5, 14}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-3.5, -4}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Captions, AmpersandsAreDoubledForCaptionsAndUndoubledForDisplay) {
  EXPECT_EQ(DoubleAmp(QStringLiteral("Tom & Jerry")), QStringLiteral("Tom && Jerry"));
  EXPECT_EQ(UndoubleAmp(QStringLiteral("Tom && Jerry")), QStringLiteral("Tom & Jerry"));
  // Doubling then undoubling gives back the original, even for a run of ampersands.
  EXPECT_EQ(UndoubleAmp(DoubleAmp(QStringLiteral("&&&"))), QStringLiteral("&&&"));
}

TEST(Colors, SystemColoursResolveThroughOneTable) {
  // A plain colour passes unchanged; the system values are looked up in one table, and a value
  // past its entries gives 0.
  EXPECT_EQ(resolveColor(0x00123456u), 0x00123456u);
  EXPECT_EQ(resolveColor(systemColor(ButtonFace)), rgb(212, 208, 200));
  EXPECT_EQ(resolveColor(0x80000005u), 0x00FFFFFFu);
  EXPECT_EQ(resolveColor(0x80000008u), 0u);
  EXPECT_EQ(resolveColor(0x800000FFu), 0u);
  // The lowest byte is red: 0x00336699 splits into red 0x99, green 0x66 and blue 0x33, and
  // fromQColor packs the same way.
  const RgbParts p = splitColor(0x00336699u);
  EXPECT_EQ(p.r, 0x99);
  EXPECT_EQ(p.g, 0x66);
  EXPECT_EQ(p.b, 0x33);
  EXPECT_EQ(toQColor(0x000000FFu), QColor(255, 0, 0));
  EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 0x00030201u);
}

TEST(Paths, TempFolderIsPrivateAndRessourcesAreBesideTheProgram) {
  const QString temp = TempFolder();
  ASSERT_FALSE(temp.isEmpty());
  EXPECT_TRUE(temp.startsWith(test::home()));
  // No group read and no read or write for others on the temporary folder.
  EXPECT_EQ(QFile::permissions(temp) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
  EXPECT_TRUE(QFileInfo(RessourcesFolder() + QStringLiteral("kzm.res")).isFile());
}

TEST(Random, ASeededGeneratorRepeatsAndStaysBelowOne) {
  // Reseeding with the same value must replay the same thousand values, each in [0, 1).
  seedRandom(7);
  std::vector<float> a;
  for (int i = 0; i < 1000; ++i) a.push_back(Rnd());
  seedRandom(7);
  for (int i = 0; i < 1000; ++i) {
    const float v = Rnd();
    EXPECT_EQ(v, a[static_cast<std::size_t>(i)]);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
  }
}

}  // namespace
}  // namespace tn
