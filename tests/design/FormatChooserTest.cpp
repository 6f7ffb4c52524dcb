// The format chooser against fake designers.
#include <QStringList>

#include "DesignFixture.h"
#include "controls/ExplorerBar.h"
#include "design/DesignerRecord.h"
#include "design/frmVurodIelectFormat.h"

namespace tn::test {
namespace {

// The designer window of each cover type.
QString windowOf(int type) {
  // The registered designer record is looked up first. The CD, CD label and two cassette types
  // fall back to a fixed table of window names. Any other type gives "?", so a wrong type shows up
  // as a mismatch in calls.
  if (const DesignerRecord *record = FindDesignerRecord(type)) return record->cover.windowName;
  const std::pair<int, const char *> others[] = {{kCoverCdFront, "frmCoverDesignCD"},
                                                 {kCoverCdLabel, "frmCoverDesignCDLabel"},
                                                 {kCoverK7274x195, "frmCoverDesignK7_274_195"},
                                                 {kCoverK7287x207, "frmCoverDesignK7_287_207"}};
  for (const auto &[t, window] : others)
    if (t == type) return QLatin1String(window);
  return QStringLiteral("?");
}

// Fixture that logs each window hook in order into calls: "tip" for the tip window and
// "window:idmc" for a designer. designersShow is what the designer hook returns; the tests treat
// that value as whether the designer stayed open.
class FormatChooserTest : public DesignTest {
 protected:
  QStringList calls;
  bool designersShow = true;  // false: every designer closes itself while loading

  void SetUp() override {
    DesignTest::SetUp();
    CoverWindowHooks &h = coverWindowHooks();
    h.frmTip = [this] { calls << QStringLiteral("tip"); };
    // Each designer call checks that its owner is the chooser itself, then logs the window and the
    // IDMC it was given. The unnamed last argument is ignored.
    h.designer = [this](QWidget *owner, int type, const QString &idmc, const QString &) {
      EXPECT_EQ(owner->objectName(), QStringLiteral("frmVurodIelectFormat"));
      calls << QStringLiteral("%1:%2").arg(windowOf(type), idmc);
      return designersShow;
    };
  }
};

TEST_F(FormatChooserTest, BarListsTheSevenFormatsInThreeGroups) {
  frmVurodIelectFormat chooser(QStringLiteral("K"));
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Sélectionnez le format désiré..."));
  ExplorerBar *bar = chooser.explorerBar();
  ASSERT_EQ(bar->barCount(), 3);
  struct Expected {
    const char *key;
    const char *title;
    int icon;
    QStringList items;
  } groups[] = {
      {"DVD", "Format &DVD", 3, {"FORMATDVD_1=272x182 mm", "FORMATDVD_2=275x185 mm", "FORMATDVD_3=Format slim (fin)"}},
      {"CD", "Format &CD", 2, {"FORMATCD_1=274x120 mm"}},
      {"AUTRES", "&Autres formats...", 1, {"CDLABEL=Etiquette de CD", "K7_1=K7 274x195 mm", "K7_2=K7 287x207 mm"}},
  };
  // For each group in order, this checks the key, the title, the title icon index, and that this
  // index gives a real image in the bar's title images. Each item is then compared as "key=text",
  // and every item must use icon 1.
  for (int g = 0; g < 3; ++g) {
    ExplorerBarGroup *group = bar->bar(g);
    EXPECT_EQ(group->key(), QLatin1String(groups[g].key));
    EXPECT_EQ(group->title(), QLatin1String(groups[g].title));
    EXPECT_EQ(group->titleIcon(), groups[g].icon);
    EXPECT_FALSE(bar->titleImages()->icon(group->titleIcon()).isNull());
    QStringList items;
    for (int i = 0; i < group->itemCount(); ++i) {
      items << group->item(i)->key() + QLatin1Char('=') + group->item(i)->text();
      EXPECT_EQ(group->item(i)->iconNumber(), 1);
    }
    EXPECT_EQ(items, groups[g].items);
  }
}

TEST_F(FormatChooserTest, EachKeyShowsTheTipThenItsDesignerAndClosesTheChooser) {
  const std::pair<const char *, const char *> keys[] = {
      {"FORMATDVD_1", "frmCoverDesignDVD_272_182"}, {"FORMATDVD_2", "frmCoverDesignDVD_275_185"},
      {"FORMATDVD_3", "frmCoverDesignDVD_Slim"},    {"FORMATCD_1", "frmCoverDesignCD"},
      {"CDLABEL", "frmCoverDesignCDLabel"},        {"K7_1", "frmCoverDesignK7_274_195"},
      {"K7_2", "frmCoverDesignK7_287_207"},
  };
  // All seven keys are run twice: once with designers that show, and once with designers that
  // close while loading. For example, with shows false, FORMATCD_1 logs {"tip",
  // "frmCoverDesignCD:L'Été"}, leaves the chooser visible and gives a Rejected result.
  for (bool shows : {true, false})
    for (const auto &[key, window] : keys) {
      designersShow = shows;
      calls.clear();
      // A title with an apostrophe and accents checks that the IDMC reaches the designer
      // unchanged.
      frmVurodIelectFormat chooser(QStringLiteral("L'Été"));
      chooser.show();
      chooser.explorerBar()->itemClicked(QLatin1String(key));
      EXPECT_EQ(calls, (QStringList{QStringLiteral("tip"), QLatin1String(window) + QStringLiteral(":L'Été")})) << key;
      // A designer that closed itself while loading leaves the chooser open.
      EXPECT_EQ(chooser.isVisible(), !shows) << key;
      EXPECT_EQ(chooser.result(), shows ? QDialog::Accepted : QDialog::Rejected) << key;
    }
  // None of the fourteen clicks may show a prompt.
  EXPECT_TRUE(testPrompts().shown.empty());
}

TEST_F(FormatChooserTest, AnUnknownKeySaysSoAndStaysOpen) {
  frmVurodIelectFormat chooser(QStringLiteral("K"));
  chooser.show();
  testPrompts().answers.push_back(mb::Ok);
  // A lowercase key matches no item, so the "Format incorrect !" prompt is answered by the Ok
  // queued just above.
  chooser.itemClick(QStringLiteral("formatdvd_1"));  // keys are compared with their case
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Format incorrect !"));
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::OkOnly));
  EXPECT_TRUE(chooser.isVisible());
  // The tip is logged even for an unknown key, so it comes before the key is checked, and no
  // designer call follows.
  EXPECT_EQ(calls, QStringList{QStringLiteral("tip")});
}

TEST_F(FormatChooserTest, WithoutItsWindowsTheCdAndCassetteItemsLeaveTheChooserOpen) {
  // With the fixture's hooks reset, the CD and cassette items are tested against the default
  // window lookup.
  resetCoverWindowHooks();
  frmVurodIelectFormat chooser(QStringLiteral("K"));
  chooser.show();
  for (const char *key : {"FORMATCD_1", "CDLABEL", "K7_1", "K7_2"}) {
    // One Ok is queued per click, since each click is expected to show exactly one prompt.
    testPrompts().answers.push_back(mb::Ok);
    chooser.itemClick(QLatin1String(key));
  }
  EXPECT_TRUE(chooser.isVisible());
  // Each says that its format has no designer yet.
  ASSERT_EQ(testPrompts().shown.size(), 4u);
  for (const auto &shown : testPrompts().shown) {
    EXPECT_EQ(shown.text, kNoDesignerYet);
    EXPECT_EQ(shown.title, QStringLiteral("Tavrin Norvane"));
  }
}

}  // namespace
}  // namespace tn::test
