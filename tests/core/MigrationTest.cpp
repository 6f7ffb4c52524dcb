/*
 * Tests the migration assistant: `MigrationWanted`, which decides whether to offer it, and the
 * `frmTransfert` window, which carries a former installation's database, posters and settings into
 * the current data folder. The fixture only builds paths, and each test writes the former files it
 * needs. `start()` queues a single Ok answer and clicks the start button; the test then reads the
 * outcome. Once the click returns, each test checks the message shown, the files in the data
 * folder, the settings and the marker file. The helpers read results back: the imported title, a
 * folder's exact listing, and the step label shown in bold.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

#include "core/FilmDatabase.h"
#include "core/Migration.h"
#include "core/Paths.h"
#include "core/Registry.h"
#include "core/Startup.h"
#include "core/frmTransfert.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace tn {
namespace {

// Opens read-only so the check cannot change the file. When the open fails it returns "<no
// database>" rather than an empty text, so a failed open never matches an expected title.
QString titleIn(const QString &path) {
  auto db = Database::open(path, Database::Mode::ReadOnly);
  if (!db) return QStringLiteral("<no database>");
  const auto t = db->scalar(QStringLiteral("SELECT TITRE FROM IMPORTS"));
  return t ? t->toString() : QString();
}

// The listing includes hidden and system entries, sorted by name, so a hidden file or link copied
// by mistake shows up in the comparison.
QStringList entries(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns the 1-based number of the first bold step label, or 0 when none is bold. This is how the
// progress hook sees which step the window is marking.
int boldStep(const frmTransfert &w) {
  const QLabel *steps[] = {w.Step1, w.Step2, w.Step3};
  for (int i = 0; i < 3; ++i)
    if (steps[i]->font().bold()) return i + 1;
  return 0;
}

// A temporary tree with a current data folder and a former installation, either beside a
// program folder ".../Tavrin/Norvane" or in a folder the setting names.
class MigrationAssistant : public ::testing::Test {
 protected:
  // Only the data folder is created here. The former installations, beside the program or in the
  // named folder, are written by each test as needed.
  void SetUp() override {
    data = test::home() + QStringLiteral("/Documents/Tavrin/Norvane");
    QDir().mkpath(data);
    program = test::home() + QStringLiteral("/opt/Tavrin/Norvane");
    besideProgram = test::home() + QStringLiteral("/opt/Morvek/Morvek Norvane");
    named = test::home() + QStringLiteral("/usr/share/ancien norvane");
  }
  // Closes the shared database so the next test can delete or replace files under the same home.
  void TearDown() override { DBClose(); }

  // Runs the transfer as the user does: "Démarrer", then the answer to its message.
  frmTransfert::Outcome start(frmTransfert &w) {
    // Exactly one answer is queued, for the single message shown at the end. The outcome is read
    // right after the click, so these tests rely on the transfer having finished by the time the
    // click returns.
    test::testPrompts().answers = {mb::Ok};
    w.show();
    w.cmdStart->click();
    return w.outcome();
  }

  QString data, program, besideProgram, named;
};

TEST_F(MigrationAssistant, IsOfferedForEitherLayoutOnlyWithAFormerDatabaseAndNoMarker) {
  // The rows show that a non-empty setting replaces the search beside the program. It makes the
  // program folder's name irrelevant, and it disables the beside-program database even when one
  // exists. A setting that names the data folder itself offers nothing.
  struct Case {
    const char *name;
    QString programFolder;
    QString setting;
    QString formerDatabase;  // created before the check, when not empty
    bool marker;
    bool offered;
  } cases[] = {
      {"beside the program", program, {}, besideProgram + "/norvane.cdb", false, true},
      {"path in another case", test::home() + "/opt/TAVRIN/norvane", {}, besideProgram + "/norvane.cdb", false, true},
      {"database name in another case", program, {}, besideProgram + "/NORVANE.CDB", false, true},
      {"no former database", program, {}, {}, false, false},
      {"marker present", program, {}, besideProgram + "/norvane.cdb", true, false},
      {"program folder of another name", test::home() + "/opt/Tavrin/Autre", {}, besideProgram + "/norvane.cdb", false, false},
      {"folder named by the setting", QStringLiteral("/usr/share/tavrin-norvane"), named, named + "/norvane.cdb", false, true},
      {"setting naming the data folder", program, data, data + "/norvane.cdb", false, false},
      {"setting naming a folder without database", program, named, besideProgram + "/norvane.cdb", false, false},
  };
  // Each case wipes both trees, the data database and the marker. It then recreates the named
  // folder, because removing the usr tree deleted it.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QDir(test::home() + QStringLiteral("/opt")).removeRecursively();
    QDir(test::home() + QStringLiteral("/usr")).removeRecursively();
    QFile::remove(data + QStringLiteral("/norvane.cdb"));
    QFile::remove(data + QStringLiteral("/done.txt"));
    QDir().mkpath(named);
    // Written in every case, empty when the case has none, so one case's setting never carries
    // into the next.
    SetParamInRegistry(kFormerFolderSetting, c.setting);
    if (!c.formerDatabase.isEmpty()) test::writeFile(c.formerDatabase, "former");
    if (c.marker) test::writeFile(data + QStringLiteral("/done.txt"), "OK\r\n");
    EXPECT_EQ(MigrationWanted(c.programFolder, data), c.offered);
  }
}

TEST_F(MigrationAssistant, CarriesTheFilmsPostersAndSettingsOverAndKeepsTheCurrentDatabase) {
  SetParamInRegistry(kFormerFolderSetting, named);
  test::makeFilmDatabase(named + QStringLiteral("/norvane.cdb"), QStringLiteral("Le Film d'avant"));
  test::makeFilmDatabase(data + QStringLiteral("/norvane.cdb"), QStringLiteral("Le Film d'aujourd'hui"));
  const QByteArray current = test::fileBytes(data + QStringLiteral("/norvane.cdb"));
  const QString images = named + QStringLiteral("/Images");  // any case
  test::writeFile(images + QStringLiteral("/__a.jpg"), "poster a");
  test::writeFile(images + QStringLiteral("/__b.jpg"), "poster b");
  // The hidden file, the file in a subfolder and the link (next line) all point out of reach, and
  // none may arrive: only __a and __b are copied, giving "2 sur 2" below.
  test::writeFile(images + QStringLiteral("/.cache.jpg"), "hidden");
  test::writeFile(images + QStringLiteral("/sub/__c.jpg"), "in a folder");
  test::writeFile(test::home() + QStringLiteral("/secret.txt"), "not a poster");
  ASSERT_TRUE(QFile::link(test::home() + QStringLiteral("/secret.txt"), images + QStringLiteral("/__link.jpg")));
  // The data folder already holds an older __b, which the former poster overwrites, and a poster
  // of its own, __mine, which stays.
  test::writeFile(data + QStringLiteral("/Images/__b.jpg"), "older b");
  test::writeFile(data + QStringLiteral("/Images/__mine.jpg"), "mine");
  // The former settings file, as another program wrote it: names in their own case.
  test::writeFile(OldSettingsFilePath(),
            "[General]\nStatText=Texte de jadis\nDVDSlimDecX=\"2,5\"\ndecy=-1\nTipDblClick=False\nAutre=x\n");
  SetParamInRegistry(QStringLiteral("Infos"), QStringLiteral("0"));

  // Before the start button is pressed, only the start frame is meant to show, not the transfer
  // frame.
  frmTransfert w(program, data);
  EXPECT_FALSE(w.FrameTransfert->isVisibleTo(&w));
  std::vector<int> marked;
  QString progress;
  // Runs at each event pump during the transfer. It records each change of the bold step (ignoring
  // repeats) and keeps the last progress text containing "sur". It also tries to close the window,
  // which must not interrupt the run.
  test::testPump().onDoEvents = [&] {
    if (marked.empty() || marked.back() != boldStep(w)) marked.push_back(boldStep(w));
    if (w.Step1Details->isVisibleTo(&w) && w.Step1Details->text().contains(QStringLiteral("sur")))
      progress = w.Step1Details->text();
    w.close();  // refused while the transfer runs
  };
  EXPECT_EQ(start(w), frmTransfert::Outcome::Migrated);
  test::testPump().onDoEvents = {};

  ASSERT_EQ(test::testPrompts().shown.size(), 1u);
  EXPECT_EQ(test::testPrompts().shown[0].text, QStringLiteral("Le transfert s'est terminé avec succès."));
  EXPECT_EQ(test::testPrompts().shown[0].style, mb::Information);
  EXPECT_EQ(test::testPrompts().shown[0].title, QStringLiteral("Tavrin Norvane"));
  EXPECT_FALSE(w.isVisible());
  // Step 1 and then step 2 are seen bold, and no label is bold by the end, so the third step is
  // never bold at any pump.
  EXPECT_EQ(marked, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(progress, QStringLiteral("En cours... (affiche 2 sur 2)"));
  EXPECT_EQ(test::testPump().slept, 6000);

  // The former film replaces the current one, and the current file is kept aside byte for byte as
  // norvane_avant_migration.cdb.
  EXPECT_EQ(titleIn(data + QStringLiteral("/norvane.cdb")), QStringLiteral("Le Film d'avant"));
  EXPECT_EQ(test::fileBytes(data + QStringLiteral("/norvane_avant_migration.cdb")), current);
  EXPECT_EQ(entries(data + QStringLiteral("/Images")),
            (QStringList{"__a.jpg", "__b.jpg", "__mine.jpg"}));
  EXPECT_EQ(test::fileBytes(data + QStringLiteral("/Images/__b.jpg")), "poster b");

  // Indexed like `MigratedSettings()`. Reading the former file ignores key case, so "decy" and
  // "DVDSlimDecX" match, and the quotes around "2,5" are dropped. "Autre" is not in the list and
  // is not carried.
  const QStringList expected{"", "-1", "False", "", "Texte de jadis", "", "", "", "", "2,5", "", "", "", "", ""};
  for (int i = 0; i < MigratedSettings().size(); ++i)
    EXPECT_EQ(GetParamInRegistry(MigratedSettings()[i]), expected[i]) << MigratedSettings()[i].toStdString();
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("DVDSLIMDecX")), QStringLiteral("2,5"));
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("Autre")), QString());

  // The marker starts with "OK " and ends with CRLF; once it exists, migration is no longer
  // offered.
  const QByteArray marker = test::fileBytes(data + QStringLiteral("/done.txt"));
  EXPECT_TRUE(marker.startsWith("OK ")) << marker.toStdString();
  EXPECT_TRUE(marker.endsWith("\r\n"));
  EXPECT_FALSE(MigrationWanted(program, data));
  // The former installation is left as it was.
  EXPECT_EQ(entries(images).size(), 5);
}

TEST_F(MigrationAssistant, ADatabaseWithoutPostersAndWithoutFormerSettings) {
  test::makeFilmDatabase(besideProgram + QStringLiteral("/norvane.cdb"), QStringLiteral("Seul"));
  QDir(data + QStringLiteral("/Images")).removeRecursively();
  // Each listed setting is given a current value first, to prove the transfer overwrites it even
  // with nothing to bring.
  for (const QString &name : MigratedSettings()) SetParamInRegistry(name, QStringLiteral("réglage actuel"));

  frmTransfert w(program, data);
  EXPECT_EQ(start(w), frmTransfert::Outcome::Migrated);
  EXPECT_EQ(titleIn(data + QStringLiteral("/norvane.cdb")), QStringLiteral("Seul"));
  // With no current database and no posters, nothing is set aside and no Images folder is made:
  // only the database and the marker remain.
  EXPECT_EQ(entries(data), (QStringList{"done.txt", "norvane.cdb"}));
  // Every setting of the list is written, with the empty text when the former one is missing.
  const QSettings written(SettingsFilePath(), QSettings::IniFormat);
  for (const QString &name : MigratedSettings()) {
    EXPECT_TRUE(written.contains(name.toLower())) << name.toStdString();
    EXPECT_EQ(GetParamInRegistry(name), QString()) << name.toStdString();
  }
}

// Each case makes a different step fail. Every failure must end the program with one exclamation
// message and no marker, and must leave the current films either in place or copied aside.
TEST_F(MigrationAssistant, AFailureStopsTheTransferEndsTheProgramAndWritesNoMarker) {
  struct Case {
    const char *name;
    std::function<void()> prepare;
    QString inMessage;
    QStringList postersAfter;
    bool databaseReplaced;
  } cases[] = {
      {"former database in another format",
       [&] { test::writeFile(besideProgram + QStringLiteral("/norvane.cdb"), QByteArray("Standard Jet DB\0\0", 17) + QByteArray(4000, 'j')); },
       QDir::toNativeSeparators(besideProgram + QStringLiteral("/norvane.cdb")) +
           QStringLiteral(" » n'est pas une base de données SQLite"),
       {},
       false},
      {"a poster that cannot be copied",
       [&] {
         // Posters sit in a lower-case "images" folder here. A folder blocks __b, so __a is
         // copied, __b fails, and __c is never reached, since the copy stops at the first failure.
         test::makeFilmDatabase(besideProgram + QStringLiteral("/norvane.cdb"), QStringLiteral("Avant"));
         for (const char *name : {"/images/__a.jpg", "/images/__b.jpg", "/images/__c.jpg"})
           test::writeFile(besideProgram + QLatin1String(name), name);
         QDir().mkpath(data + QStringLiteral("/Images/__b.jpg"));  // a folder in its place
       },
       QStringLiteral("__b.jpg"),
       {"__a.jpg", "__b.jpg"},
       true},
      {"settings that cannot be written",
       [&] {
         test::makeFilmDatabase(besideProgram + QStringLiteral("/norvane.cdb"), QStringLiteral("Avant"));
         // A folder in place of the settings file makes writing fail; the expected message names
         // the DecX setting.
         QDir().mkpath(SettingsFilePath());
       },
       QStringLiteral("« DecX »"),
       {},
       true},
      {"a marker that cannot be written",
       [&] {
         test::makeFilmDatabase(besideProgram + QStringLiteral("/norvane.cdb"), QStringLiteral("Avant"));
         // A folder in place of the marker makes the final step fail after the database and
         // settings were carried.
         QDir().mkpath(data + QStringLiteral("/done.txt"));
       },
       QStringLiteral("done.txt"),
       {},
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same state: no former tree, no settings file, and a fresh current
    // database titled "Actuel".
    QDir(test::home() + QStringLiteral("/opt")).removeRecursively();
    QDir(data).removeRecursively();
    QDir(SettingsFilePath()).removeRecursively();
    test::makeFilmDatabase(data + QStringLiteral("/norvane.cdb"), QStringLiteral("Actuel"));
    const QByteArray current = test::fileBytes(data + QStringLiteral("/norvane.cdb"));
    c.prepare();
    // Cleared so that the single-message check only sees this case's message.
    test::testPrompts().shown.clear();

    frmTransfert w(program, data);
    EXPECT_EQ(start(w), frmTransfert::Outcome::EndProgram);
    ASSERT_EQ(test::testPrompts().shown.size(), 1u);
    const test::ShownPrompt p = test::testPrompts().shown[0];
    EXPECT_TRUE(p.text.startsWith(QStringLiteral("Erreur durant le transfert des paramètres : "))) << p.text.toStdString();
    EXPECT_TRUE(p.text.endsWith(QStringLiteral("\r\nContactez le support technique.")));
    EXPECT_TRUE(p.text.contains(c.inMessage)) << p.text.toStdString();
    EXPECT_EQ(p.style, mb::Exclamation);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(QFileInfo(data + QStringLiteral("/done.txt")).isFile());
    // The current films are never lost: kept in place, or copied aside before the former ones.
    if (c.databaseReplaced) {
      EXPECT_EQ(titleIn(data + QStringLiteral("/norvane.cdb")), QStringLiteral("Avant"));
      EXPECT_EQ(test::fileBytes(data + QStringLiteral("/norvane_avant_migration.cdb")), current);
    } else {
      EXPECT_EQ(test::fileBytes(data + QStringLiteral("/norvane.cdb")), current);
      EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/norvane_avant_migration.cdb")));
    }
    if (!c.postersAfter.isEmpty()) {
      EXPECT_EQ(entries(data + QStringLiteral("/Images")), c.postersAfter);
    }
    QFile::remove(OldSettingsFilePath());
  }
}

// Neither way out touches anything: the close box gives Closed and the cancel button (`Command1`)
// gives EndProgram. With no message and no file written, the offer stays open.
TEST_F(MigrationAssistant, ClosingReturnsWithoutMigratingAndCancellingEndsTheProgram) {
  test::makeFilmDatabase(besideProgram + QStringLiteral("/norvane.cdb"), QStringLiteral("Avant"));
  {
    frmTransfert w(program, data);
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.outcome(), frmTransfert::Outcome::Closed);
  }
  {
    frmTransfert w(program, data);
    w.show();
    w.Command1->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.outcome(), frmTransfert::Outcome::EndProgram);
  }
  // Empty because `SetUp` only created the data folder and neither window wrote into it.
  EXPECT_EQ(entries(data), QStringList());
  EXPECT_TRUE(MigrationWanted(program, data));
  EXPECT_TRUE(test::testPrompts().shown.empty());
}

// What the offscreen platform cannot show: a fixed window with only a close box.
TEST_F(MigrationAssistant, WindowIsFixedWithACloseBoxOnly) {
  frmTransfert w(program, data);
  // The fixed size of 397 by 306 and equal minimum and maximum sizes keep the window from being
  // resized.
  EXPECT_EQ(w.size(), QSize(397, 306));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  w.show();
  EXPECT_TRUE(w.FrameStart->isVisible());
  EXPECT_FALSE(w.FrameTransfert->isVisible());
  // Setting TN_SHOT saves a picture of the window to that path.
  if (qEnvironmentVariableIsSet("TN_SHOT")) w.grab().save(qEnvironmentVariable("TN_SHOT"));
}

}  // namespace
}  // namespace tn
