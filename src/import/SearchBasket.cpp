/*
 * Shared parts of the online search windows: functions that create the buttons, the result label
 * and the film lists at given places, and the basket logic that copies chosen results into the
 * selection list. Each item keeps its record tag in the UserRole data of column 0, and items are
 * compared by that tag rather than by their text. ServiceSearchWindow gives these dialogs a fixed
 * size, basket slots that do nothing while busy_ is set, the import confirmation and the final
 * refresh of the main window. wireBasket needs cmdAdd, ListFilms, cmdRemove and cmdRemoveAll to
 * exist already.
 */
#include "import/SearchBasket.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "core/CatchErrors.h"
#include "core/Numbers.h"
#include "core/StartupArtwork.h"
#include "design/ToolWidgets.h"
#include "import/ImportLook.h"
#include "platform/Prompts.h"

namespace tn {
namespace {
constexpr int kTagRole = Qt::UserRole;
}  // namespace

QPushButton *SearchButton(QWidget *parent, const QString &name, const QString &text, const QRect &place, bool bold) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setFont(ToolFont(bold));
  // With auto-default off, the button does not become the dialog's default when it gets focus, so
  // Enter does not press it.
  b->setAutoDefault(false);
  return b;
}

QLabel *ResultCountLabel(QWidget *parent, const QRect &place) {
  auto *l = new QLabel(ResultCountText(0), parent);
  l->setObjectName(QStringLiteral("lblResult"));
  l->setGeometry(place);
  l->setAlignment(Qt::AlignCenter);
  QFont tahoma;
  // DejaVu Sans is used where Tahoma is not installed.
  tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  tahoma.setPointSizeF(8.25);
  l->setFont(tahoma);
  return l;
}

QString ResultCountText(int films) { return QString::number(films) + QStringLiteral(" film(s) trouvé(s)"); }

QTreeWidget *FilmList(QWidget *parent, const QString &name, const QRect &place) {
  auto *l = new QTreeWidget(parent);
  l->setObjectName(name);
  l->setGeometry(place);
  l->setColumnCount(1);
  l->setHeaderLabels({QStringLiteral("Film")});
  l->setRootIsDecorated(false);
  l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  l->setFont(ToolFont());
  l->header()->setStretchLastSection(true);
  return l;
}

// The list takes ownership of the item and appends it at the end.
QTreeWidgetItem *AddFilmItem(QTreeWidget *list, const QString &text, const QString &tag) {
  auto *item = new QTreeWidgetItem(list, {text});
  item->setData(0, kTagRole, tag);
  item->setIcon(0, FilmItemIcon());
  return item;
}

QString FilmItemTag(const QTreeWidgetItem *item) { return item->data(0, kTagRole).toString(); }

void AddToBasket(QTreeWidget *results, QTreeWidget *basket, QWidget *owner) {
  const QList<QTreeWidgetItem *> selected = results->selectedItems();
  // A selection that is too large adds nothing at all.
  if (selected.size() > kMaxFilmsPerAdd) {
    MsgBox(QStringLiteral("Vous ne pouvez pas importer plus de 50 films à la fois !"), int(mb::OkOnly) + mb::Exclamation,
           kAppTitle, owner);
    return;
  }
  WaitCursor wait;
  // Walking the results in list order, rather than selection order, keeps the basket in the same
  // order as the results.
  for (int i = 0; i < results->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *result = results->topLevelItem(i);
    if (!result->isSelected()) continue;
    bool inBasket = false;
    for (int j = 0; j < basket->topLevelItemCount() && !inBasket; ++j)
      inBasket = FilmItemTag(basket->topLevelItem(j)).compare(FilmItemTag(result), Qt::CaseInsensitive) == 0;
    if (!inBasket) basket->scrollToItem(AddFilmItem(basket, result->text(0), FilmItemTag(result)));
  }
}

ServiceSearchWindow::ServiceSearchWindow(QWidget *owner, const QString &name, const QString &caption, int widthTwips,
                                         int heightTwips)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(name);
  setWindowTitle(caption);
  // Width and height are given in twips and converted to pixels, and the dialog cannot be resized.
  setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  MakeWhite(this);
}

void ServiceSearchWindow::wireBasket() {
  connect(cmdAdd, &QPushButton::clicked, this, &ServiceSearchWindow::cmdAdd_Click);
  connect(ListFilms, &QTreeWidget::itemDoubleClicked, this, &ServiceSearchWindow::cmdAdd_Click);
  connect(cmdRemove, &QPushButton::clicked, this, &ServiceSearchWindow::cmdRemove_Click);
  connect(cmdRemoveAll, &QPushButton::clicked, this, &ServiceSearchWindow::cmdRemoveAll_Click);
}

void ServiceSearchWindow::cmdAdd_Click() {
  // While busy_ is set, clicks and double-clicks are ignored.
  if (!busy_) AddToBasket(ListFilms, ListSelect, this);
}

void ServiceSearchWindow::cmdRemove_Click() {
  // Deleting a QTreeWidgetItem also removes it from its tree.
  if (!busy_) qDeleteAll(ListSelect->selectedItems());
}

void ServiceSearchWindow::cmdRemoveAll_Click() {
  if (!busy_) ListSelect->clear();
}

void ServiceSearchWindow::reject() {
  // While busy_ is set, Esc and the close button do not close the window.
  if (!busy_) QDialog::reject();
}

bool ServiceSearchWindow::confirmImport() {
  const int count = ListSelect->topLevelItemCount();
  if (count == 0) {
    MsgBox(QStringLiteral("Veuillez sélectionner au moins un film à importer."), int(mb::OkOnly) + mb::Exclamation,
           kAppTitle, this);
    return false;
  }
  const QString question = count == 1 ? QStringLiteral("Importer les informations sur ce film ?")
                                      : QStringLiteral("Importer les informations sur ces %1 films ?").arg(count);
  // True only when the user answers Yes.
  return MsgBox(question, int(mb::YesNo) + mb::Question, kAppTitle, this) == mb::Yes;
}

void ServiceSearchWindow::reportBrokenAnswer(const QString &object) {
  // Only object varies; the error number, text and procedure name are fixed.
  CatchErrors(object, QStringLiteral("5"), QStringLiteral("Argument ou appel de procédure incorrect"),
              QStringLiteral("btFind_Click"));
}

void ServiceSearchWindow::showImported() {
  if (frmMain *main = FindMainWindow(parentWidget())) {
    QStringList keys = importFilter_;
    keys.removeAll(QString());
    // The choice is made on importFilter_ before empty entries are removed: an empty filter shows
    // every film by title, and any other filter shows the films with its non-empty keys.
    main->LastReq = importFilter_.isEmpty() ? ListQuery::allByTitle() : ListQuery::films(keys);
    main->RefreshView(true);
  }
  // The window is accepted even when no main window is found.
  accept();
}

}  // namespace tn
