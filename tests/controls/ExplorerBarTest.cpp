#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "controls/ExplorerBar.h"
#include "controls/ImageList.h"

namespace tn {
namespace {

void clickAt(QWidget *w, QPoint pos) {
  const QPointF local(pos);
  const QPointF global(w->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

struct Pane {
  ImageList icons;
  ImageList titles{QSize(24, 24)};
  ExplorerBar bar;
  Pane() {
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    icons.add(QIcon(pm));
    bar.setItemImages(&icons);
    bar.setTitleImages(&titles);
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

  list->addItem(QStringLiteral("A"), QStringLiteral("A (2)"), 1);
  list->addItem(QStringLiteral("B"), QStringLiteral("B (1)"), 1);
  list->addItem(QStringLiteral("NONE"), QStringLiteral("Rien"), 0, ExplorerItemKind::Text);
  ASSERT_EQ(list->itemCount(), 3);
  EXPECT_EQ(list->item(2)->kind(), ExplorerItemKind::Text);
  EXPECT_EQ(list->item(QStringLiteral("B"))->text(), QStringLiteral("B (1)"));

  list->removeItem(0);
  ASSERT_EQ(list->itemCount(), 2);
  EXPECT_EQ(list->item(0)->key(), QStringLiteral("B"));
  list->removeItem(5);  // out of range: nothing
  EXPECT_EQ(list->itemCount(), 2);
  list->clearItems();
  EXPECT_EQ(list->itemCount(), 0);
  EXPECT_EQ(list->item(0), nullptr);
}

TEST(ExplorerBar, LinksSignalTheirKeyAndOtherKindsStaySilent) {
  Pane pane;
  ExplorerBarGroup *g = pane.bar.addBar(QStringLiteral("G"), QStringLiteral("Groupe"));
  ExplorerBarItem *link = g->addItem(QStringLiteral("LIST:A"), QStringLiteral("&Lien"), 1);
  ExplorerBarItem *text = g->addItem(QStringLiteral("AUCUN"), QStringLiteral("Texte"), 0, ExplorerItemKind::Text);
  pane.bar.show();
  QStringList clicked;
  QObject::connect(&pane.bar, &ExplorerBar::itemClicked, [&](const QString &key) { clicked << key; });
  clickAt(link, QPoint(5, 5));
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
  clickAt(g, QPoint(20, ExplorerBarGroup::titleHeight() / 2));
  EXPECT_EQ(g->state(), ExplorerBarState::Collapsed);
  EXPECT_FALSE(item->isVisible());
  clickAt(g, QPoint(20, ExplorerBarGroup::titleHeight() / 2));
  EXPECT_EQ(g->state(), ExplorerBarState::Expanded);
  EXPECT_TRUE(item->isVisible());
  g->setState(ExplorerBarState::Collapsed);
  EXPECT_FALSE(item->isVisible());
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

  auto *panel = new QLabel(QStringLiteral("panneau"));
  panel->setFixedSize(248, 177);
  ExplorerBarItem *host = g->addItem(QStringLiteral("PANEL"), QString(), 0, ExplorerItemKind::Control);
  host->setControl(panel);
  pane.bar.show();
  EXPECT_EQ(panel->parentWidget(), host);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_GE(host->sizeHint().height(), 177);
  // A hosted widget survives the removal of its placeholder.
  g->removeItem(1);
  EXPECT_EQ(panel->parentWidget(), nullptr);
  delete panel;
}

}  // namespace
}  // namespace tn
