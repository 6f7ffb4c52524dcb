/*
 * Exercises the explorer bar through a small fixture that owns two image lists and a bar sized 290
 * by 500. Groups are added by key and title and filled with link, text and control items. The
 * tests then check order, exact-key lookups, removal, the itemClicked signal, collapsing by a
 * title click or by setState, Alt access keys on titles, and the hosting of an outside widget.
 * Clicks are synthetic press and release events sent straight to a widget, so only the access-key
 * test needs an active window.
 */
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/ExplorerBar.h"
#include "controls/ImageList.h"

namespace tn {
namespace {

// Sends a left press and then a release at pos, with the global point mapped from the widget, so
// the receiver sees a whole click. The release carries NoButton as the held buttons because none
// is still down after it.
void clickAt(QWidget *w, QPoint pos) {
  const QPointF local(pos);
  const QPointF global(w->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// The image lists are declared before the bar, so they are built first and destroyed after it.
// This keeps the pointers given to setItemImages and setTitleImages valid for as long as the bar
// lives.
struct Pane {
  ImageList icons;
  ImageList titles{QSize(24, 24)};
  ExplorerBar bar;
  Pane() {
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    // Only one picture is ever added to the item list, and the title list stays empty.
    icons.add(QIcon(pm));
    bar.setItemImages(&icons);
    bar.setTitleImages(&titles);
    // A fixed size gives groups and items a known width to lay out in.
    bar.resize(290, 500);
  }
};

TEST(ExplorerBar, BarsAndItemsKeepTheirOrderKeysAndKinds) {
  Pane pane;
  ExplorerBarGroup *main = pane.bar.addBar(QStringLiteral("MAIN"), QStringLiteral(" Titre"));
  ExplorerBarGroup *list = pane.bar.addBar(QStringLiteral("LIST"), QStringLiteral("Liste"));
  EXPECT_EQ(pane.bar.barCount(), 2);
  EXPECT_EQ(pane.bar.bar(QStringLiteral("LIST")), list);
  EXPECT_EQ(pane.bar.bar(0), main);
  EXPECT_EQ(pane.bar.bar(QStringLiteral("list")), nullptr);  // keys are exact

  // Items are appended in call order, and a call without a kind argument makes a link, as the
  // click test relies on.
  list->addItem(QStringLiteral("A"), QStringLiteral("A (2)"), 1);
  list->addItem(QStringLiteral("B"), QStringLiteral("B (1)"), 1);
  list->addItem(QStringLiteral("NONE"), QStringLiteral("Rien"), 0, ExplorerItemKind::Text);
  ASSERT_EQ(list->itemCount(), 3);
  EXPECT_EQ(list->item(2)->kind(), ExplorerItemKind::Text);
  EXPECT_EQ(list->item(QStringLiteral("B"))->text(), QStringLiteral("B (1)"));

  // Removing index 0 shifts the rest down, so "B" becomes item 0.
  list->removeItem(0);
  ASSERT_EQ(list->itemCount(), 2);
  EXPECT_EQ(list->item(0)->key(), QStringLiteral("B"));
  list->removeItem(5);  // out of range: nothing
  EXPECT_EQ(list->itemCount(), 2);
  list->clearItems();
  EXPECT_EQ(list->itemCount(), 0);
  // A lookup on an empty group gives nullptr rather than failing.
  EXPECT_EQ(list->item(0), nullptr);
}

TEST(ExplorerBar, LinksSignalTheirKeyAndOtherKindsStaySilent) {
  Pane pane;
  ExplorerBarGroup *g = pane.bar.addBar(QStringLiteral("G"), QStringLiteral("Groupe"));
  ExplorerBarItem *link = g->addItem(QStringLiteral("LIST:A"), QStringLiteral("&Lien"), 1);
  ExplorerBarItem *text = g->addItem(QStringLiteral("AUCUN"), QStringLiteral("Texte"), 0, ExplorerItemKind::Text);
  pane.bar.show();
  QStringList clicked;
  // The lambda captures clicked by reference and is connected before any click, so every emission
  // is recorded.
  QObject::connect(&pane.bar, &ExplorerBar::itemClicked, [&](const QString &key) { clicked << key; });
  clickAt(link, QPoint(5, 5));
  // A click on the text item must add nothing: the expected list holds the link's key only twice,
  // once from the mouse and once from click().
  clickAt(text, QPoint(5, 5));
  link->click();
  EXPECT_EQ(clicked, (QStringList{QStringLiteral("LIST:A"), QStringLiteral("LIST:A")}));
}

TEST(ExplorerBar, TitleClickCollapsesAndExpands) {
  Pane pane;
  ExplorerBarGroup *g = pane.bar.addBar(QStringLiteral("G"), QStringLiteral("Groupe"));
  ExplorerBarItem *item = g->addItem(QStringLiteral("K"), QStringLiteral("Commande"), 1);
  pane.bar.show();
  EXPECT_EQ(g->state(), ExplorerBarState::Expanded);
  EXPECT_TRUE(item->isVisible());
  // Half the title height falls inside the title strip, and x = 20 keeps the click off the left
  // edge; a click there toggles the group.
  clickAt(g, QPoint(20, ExplorerBarGroup::titleHeight() / 2));
  EXPECT_EQ(g->state(), ExplorerBarState::Collapsed);
  EXPECT_FALSE(item->isVisible());
  clickAt(g, QPoint(20, ExplorerBarGroup::titleHeight() / 2));
  EXPECT_EQ(g->state(), ExplorerBarState::Expanded);
  EXPECT_TRUE(item->isVisible());
  // setState hides the items just as a title click does.
  g->setState(ExplorerBarState::Collapsed);
  EXPECT_FALSE(item->isVisible());
}

// Alt and the underlined letter of a bar's title open the bar and put the focus on its first
// command, so that Enter runs it; "&&" is an ampersand, not an access key.
TEST(ExplorerBar, TitleAccessKeysOpenTheBarOnItsFirstCommand) {
  Pane pane;
  ExplorerBarGroup *dvd = pane.bar.addBar(QStringLiteral("DVD"), QStringLiteral("Format &DVD"));
  ExplorerBarGroup *other = pane.bar.addBar(QStringLiteral("AUTRES"), QStringLiteral("&Autres && cetera"));
  ExplorerBarGroup *plain = pane.bar.addBar(QStringLiteral("P"), QStringLiteral("Tom && Léa"));
  dvd->addItem(QStringLiteral("NOTE"), QStringLiteral("Choisissez :"), 0, ExplorerItemKind::Text);
  ExplorerBarItem *first = dvd->addItem(QStringLiteral("FORMATDVD_1"), QStringLiteral("272x182 mm"), 1);
  dvd->addItem(QStringLiteral("FORMATDVD_2"), QStringLiteral("275x185 mm"), 1);
  ExplorerBarItem *label = other->addItem(QStringLiteral("CDLABEL"), QStringLiteral("Etiquette de CD"), 1);
  plain->addItem(QStringLiteral("X"), QStringLiteral("x"), 1);
  QStringList clicked;
  QObject::connect(&pane.bar, &ExplorerBar::itemClicked, [&](const QString &key) { clicked << key; });
  pane.bar.show();
  // QTest key clicks need an active window, and the assert stops the test if focus could never
  // move.
  QApplication::setActiveWindow(&pane.bar);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&pane.bar));
  // Every group starts collapsed, so only the Alt keys can open them.
  for (ExplorerBarGroup *g : {dvd, other, plain}) g->setState(ExplorerBarState::Collapsed);

  // Alt+D matches the letter after the single ampersand; focus skips the Text item and lands on
  // the first command.
  QTest::keyClick(&pane.bar, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(dvd->state(), ExplorerBarState::Expanded);
  EXPECT_EQ(QApplication::focusWidget(), first);
  // Return on the focused command emits its key, which is the only click expected at the end.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(&pane.bar, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(other->state(), ExplorerBarState::Expanded);
  EXPECT_EQ(QApplication::focusWidget(), label);
  QTest::keyClick(&pane.bar, Qt::Key_T, Qt::AltModifier);  // "Tom && Léa" has none
  EXPECT_EQ(plain->state(), ExplorerBarState::Collapsed);
  EXPECT_EQ(clicked, QStringList{QStringLiteral("FORMATDVD_1")});
  // The accessible name drops the access-key ampersand.
  EXPECT_EQ(dvd->accessibleName(), QStringLiteral("Format DVD"));
}

TEST(ExplorerBar, BoldMarksAndHostedWidget) {
  Pane pane;
  ExplorerBarGroup *g = pane.bar.addBar(QStringLiteral("G"), QStringLiteral("Groupe"));
  ExplorerBarItem *a = g->addItem(QStringLiteral("A"), QStringLiteral("A"), 1);
  a->setBold(true);
  EXPECT_TRUE(a->bold());
  // Marking bold does not change the room an item takes.
  const QSize hint = a->sizeHint();
  a->setBold(false);
  EXPECT_EQ(a->sizeHint(), hint);

  // The panel starts without a parent; setControl reparents it into the host item.
  auto *panel = new QLabel(QStringLiteral("panneau"));
  panel->setFixedSize(248, 177);
  ExplorerBarItem *host = g->addItem(QStringLiteral("PANEL"), QString(), 0, ExplorerItemKind::Control);
  host->setControl(panel);
  pane.bar.show();
  EXPECT_EQ(panel->parentWidget(), host);
  EXPECT_TRUE(panel->isVisible());
  // The host grows to at least the fixed height of the widget it holds.
  EXPECT_GE(host->sizeHint().height(), 177);
  // A hosted widget survives the removal of its placeholder.
  g->removeItem(1);
  // Once unparented, the panel is no longer owned by the bar, so the test deletes it itself.
  EXPECT_EQ(panel->parentWidget(), nullptr);
  delete panel;
}

}  // namespace
}  // namespace tn
