/*
 * Tests the small windows shown at start: the About box, the tip window, the first-run welcome,
 * and the settings that give the maker's addresses. `test::onNextModal` registers an action run
 * inside the next modal window, standing in for the user's click. The tip and welcome windows
 * appear only while their setting is missing or empty, and only their own OK button (and Escape
 * for the tip) stores the "don't show again" choice. `ShowTipWindow` and `ShowFirstRunWindow`
 * return whether the window was shown.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

#include "core/About.h"
#include "core/ClickLabel.h"
#include "core/MakerSite.h"
#include "core/Registry.h"
#include "core/frmFirstRun.h"
#include "core/frmTip.h"
#include "support/TestEnvironment.h"
#include "support/UserActions.h"

namespace tn {
namespace {

// A setting's value for a case: none = never written.
void setOrLeave(const QString &name, const std::optional<QString> &value) {
  // A missing value writes nothing, so the setting keeps whatever an earlier case left. Callers
  // therefore put the missing case first.
  if (value) {
    ASSERT_EQ(SetParamInRegistry(name, *value), -1);
  }
}

TEST(About, ShowsTheProgramVersionAndCloses) {
  About about;
  EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version 1.4.1"));
  EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(about.cmdOK->text(), QStringLiteral("Fermer"));
  bool closedByButton = false;
  test::onNextModal([&](QWidget *w) {
    closedByButton = w == &about;
    about.cmdOK->click();
  });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
  EXPECT_TRUE(closedByButton);
}

// Any text in the setting switches the window off; only a missing or empty one shows it.
TEST(TipWindow, SwitchedOffByAnyTextInTheSetting) {
  // "missing" comes first, while the setting has never been written; later values overwrite each
  // other.
  const std::optional<QString> values[] = {std::nullopt, QString(), QStringLiteral("False"), QStringLiteral("True"),
                                           QStringLiteral("0")};
  for (const auto &value : values) {
    SCOPED_TRACE(value ? value->toStdString() : "missing");
    setOrLeave(QStringLiteral("TipDblClick"), value);
    // Shown only when the setting is missing or empty, whatever text it holds otherwise.
    const bool expectShown = !value || value->isEmpty();
    bool seen = false;
    if (expectShown)
      test::onNextModal([&](QWidget *w) {
        seen = w->objectName() == QLatin1String("frmTip");
        w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
      });
    EXPECT_EQ(ShowTipWindow(nullptr), expectShown);
    EXPECT_EQ(seen, expectShown);
  }
}

TEST(TipWindow, OnlyOkStoresTheChoice) {
  struct Case {
    const char *how;
    bool ticked;
    QString stored;
  };
  const Case cases[] = {
      {"ok", true, QStringLiteral("False")},   {"ok", false, QString()},
      {"escape", true, QStringLiteral("False")},  // OK is the cancel button too
      {"close box", true, QString()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.how);
    // Cleared each case so `load` starts from a window that is allowed to show.
    SetParamInRegistry(QStringLiteral("TipDblClick"), QString());
    frmTip tip;
    ASSERT_TRUE(tip.load());
    tip.show();
    tip.ChkDontShow->setChecked(c.ticked);
    const QString how = QString::fromLatin1(c.how);
    if (how == QLatin1String("ok")) {
      tip.cmdOK->click();
    } else if (how == QLatin1String("escape")) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&tip, &escape);
    } else {
      tip.close();
    }
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(GetParamInRegistry(QStringLiteral("TipDblClick")), c.stored);
    // `load` is true exactly when nothing was stored, which is when the window would show next
    // time.
    EXPECT_EQ(tip.load(), c.stored.isEmpty());
  }
}

TEST(FirstRunWindow, SwitchedOffByAnyTextInTheSetting) {
  const std::optional<QString> values[] = {std::nullopt, QString(), QStringLiteral("1"), QStringLiteral("0")};
  for (const auto &value : values) {
    SCOPED_TRACE(value ? value->toStdString() : "missing");
    setOrLeave(QStringLiteral("FirstRun"), value);
    const bool expectShown = !value || value->isEmpty();
    if (expectShown)
      test::onNextModal([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); });
    EXPECT_EQ(ShowFirstRunWindow(nullptr, {}), expectShown);
  }
}

TEST(FirstRunWindow, TextsAndTheMakersSite) {
  // Records the addresses the welcome would open, instead of opening them.
  test::UrlRecorder browser;
  frmFirstRun welcome;
  ASSERT_TRUE(welcome.load());
  EXPECT_EQ(welcome.windowTitle(), QStringLiteral("Bienvenue !"));
  EXPECT_EQ(welcome.lblWeb->text(),
            QStringLiteral("Vous désirez consulter la gamme des produits Tavrin ? Acheter ce logiciel ou nous "
                           "contacter ? Devenir partenaire de Tavrin ?"));
  EXPECT_EQ(welcome.LinkUrl->text(), QStringLiteral(">> www.tavrin.example"));
  welcome.LinkUrl_Click();
  EXPECT_EQ(browser.opened, QStringList{kMakerProductPageDefault});

  // The site is a setting; one that is no web address gives way to the maker's own.
  SetParamInRegistry(kMakerProductPageSetting, QStringLiteral("https://produits.exemple.test/norvane"));
  // A setting with a web address is used, and its host is what `MakerSiteHost` returns.
  EXPECT_EQ(MakerSiteHost(), QStringLiteral("produits.exemple.test"));
  SetParamInRegistry(kMakerProductPageSetting, QStringLiteral("file:///etc/passwd"));
  EXPECT_EQ(MakerProductPage(), kMakerProductPageDefault);
}

// The links close the welcome before their window opens, and store nothing whatever the box
// says; "&Fermer" stores "1" when ticked.
TEST(FirstRunWindow, LinksCloseFirstAndOnlyTheButtonStores) {
  struct Case {
    const char *how;
    bool ticked;
    QString expectedCall;
    QString stored;
  };
  const Case cases[] = {
      {"import", true, QStringLiteral("import"), QString()},
      {"new", true, QStringLiteral("new"), QString()},
      {"close", true, QString(), QStringLiteral("1")},
      {"close", false, QString(), QString()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.how);
    SetParamInRegistry(QStringLiteral("FirstRun"), QString());
    QStringList calls;
    frmFirstRun *self = nullptr;
    // Notes whether the welcome is still visible when a link's action runs. The expected calls
    // carry no such suffix, so the window must already be hidden.
    auto record = [&](const QString &what) {
      calls << what + (self->isVisible() ? QStringLiteral(" (welcome open)") : QString());
    };
    // The two actions are given in this order: import, then new.
    frmFirstRun welcome(nullptr, {[&] { record(QStringLiteral("import")); }, [&] { record(QStringLiteral("new")); }});
    self = &welcome;
    ASSERT_TRUE(welcome.load());
    // Runs inside the modal loop: it ticks or unticks the box, then uses a link or the close
    // button.
    test::onNextModal([&](QWidget *) {
      welcome.ChkDontShow->setChecked(c.ticked);
      const QString how = QString::fromLatin1(c.how);
      if (how == QLatin1String("import")) static_cast<ClickLabel *>(welcome.LinkImport)->click();
      else if (how == QLatin1String("new")) static_cast<ClickLabel *>(welcome.LinkNew)->click();
      else welcome.cmdOK->click();
    });
    welcome.exec();
    EXPECT_EQ(calls, c.expectedCall.isEmpty() ? QStringList() : QStringList{c.expectedCall});
    EXPECT_EQ(GetParamInRegistry(QStringLiteral("FirstRun")), c.stored);
  }
}

TEST(MakerSite, ServerAddressesComeFromTheSetting) {
  // With no server setting, the default host is used; the path and query are appended as given.
  EXPECT_EQ(MakerServerUrl(QStringLiteral("/a?b=1")), QStringLiteral("http://www.tavrin.example/a?b=1"));
  EXPECT_EQ(ProductQuery(false), QStringLiteral("productid=norvane&version=1.4"));
  // Passing true adds "build=1" to the product query.
  EXPECT_EQ(ProductQuery(true), QStringLiteral("productid=norvane&version=1.4&build=1"));
  SetParamInRegistry(kMakerServerSetting, QStringLiteral("127.0.0.1:8080"));
  EXPECT_EQ(MakerServerUrl(QStringLiteral("/x")), QStringLiteral("http://127.0.0.1:8080/x"));
  // Nothing but a host and a port: no user, no path, no other scheme slipped in.
  for (const char *bad : {"file:///etc", "evil.test/path?", "user@evil.test", "a b", "host:port"}) {
    SetParamInRegistry(kMakerServerSetting, QString::fromLatin1(bad));
    EXPECT_EQ(MakerServerUrl(QStringLiteral("/x")), QString()) << bad;
  }
}

}  // namespace
}  // namespace tn
