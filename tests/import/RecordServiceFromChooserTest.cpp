// The record-service buttons of the source chooser open the real search window through the
// program's own windows: the main window's command, the chooser, then the search window over
// the main window, filled from the service on 127.0.0.1.
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "collection/frmMain.h"
#include "controls/chameleonButton.h"
#include "import/PartnerSiteFixture.h"
#include "import/ProgramWindows.h"
#include "import/frmKEVSearch.h"
#include "import/frmSelectWebSite.h"

namespace tn::test {
namespace {

QStringList comboItems(const QComboBox *combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// Acts on each new modal window of type W for as long as it lives, however long the service
// takes to answer first: a window that comes late is still closed, so the test cannot hang.
template <class W>
class OnModal {
 public:
  explicit OnModal(std::function<void(W *)> act) {
    QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
      auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
      if (!window || window == last_) return;
      last_ = window;
      act(window);
    });
    poll_.start(10);
  }

 private:
  QTimer poll_;
  QPointer<W> last_;
};

class RecordServiceFromChooser : public PartnerSiteTest {};

TEST_F(RecordServiceFromChooser, EachButtonOpensTheSearchWindowOverTheMainWindow) {
  resetSourceOpeners();  // the program's own openers, none swapped
  server.serve(QStringLiteral("/outils/produits/zdx/listegenres.php"), "Drame<br>Western<br>");
  server.serve(QStringLiteral("/outils/produits/zdx/listenationalites.php"), "France<br>");
  ProgramWindows program;
  frmMain main(program);
  main.show();
  // The start-up windows (welcome, tips) come a second after the main window; not ours here.
  QTimer *startup = main.findChild<QTimer *>(QStringLiteral("TimerEval"));
  ASSERT_NE(startup, nullptr);
  startup->stop();

  const struct {
    const char *button;
    bool restricted;
  } cases[] = {{"cmdKevora", false}, {"cmdKevora2", false}, {"cmdKevoraX", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    struct {
      QString name, title;
      QWidget *parent = nullptr;
      bool restricted = false, chooserShown = true, modal = false;
      QStringList genres, countries;
    } seen;
    OnModal<frmKEVSearch> closeSearch([&](frmKEVSearch *search) {
      seen.name = search->objectName();
      seen.title = search->windowTitle();
      seen.parent = search->parentWidget();
      seen.restricted = search->ShowInterdit;
      seen.modal = search->isModal();
      seen.genres = comboItems(search->Genre);
      seen.countries = comboItems(search->Pays);
      seen.chooserShown = false;
      for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSelectWebSite *>(w) && w->isVisible()) seen.chooserShown = true;
      search->cmdCancel->click();
    });
    OnModal<frmSelectWebSite> clickSource(
        [&](frmSelectWebSite *chooser) { chooser->button(QString::fromLatin1(c.button))->click(); });
    main.runCommand(QStringLiteral("FINDWEB"));

    EXPECT_EQ(seen.name, "frmKEVSearch");
    EXPECT_EQ(seen.title, "Importer depuis internet (Kevora)");
    EXPECT_EQ(seen.parent, &main);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.restricted, c.restricted);
    EXPECT_FALSE(seen.chooserShown);
    EXPECT_EQ(seen.genres, (QStringList{QStringLiteral("Drame"), QStringLiteral("Western")}));
    EXPECT_EQ(seen.countries, QStringList{QStringLiteral("France")});
    // Closed, the window is gone and the main window is back in front.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<frmKEVSearch *>(w), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_TRUE(testPrompts().shown.empty());
}

}  // namespace
}  // namespace tn::test
