#pragma once
// What the service search windows share: the result and basket lists, their buttons, the
// hourglass, and the rules that move films between the two lists.

#include <QApplication>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tn {

// The hourglass for as long as a command runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};

// The normal pointer while the user answers, even inside a command showing the hourglass.
class NormalPointer {
 public:
  NormalPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~NormalPointer() { QApplication::restoreOverrideCursor(); }
  NormalPointer(const NormalPointer &) = delete;
  NormalPointer &operator=(const NormalPointer &) = delete;
};

// At most this many results go to the basket in one move; the basket itself has no limit.
constexpr int kMaxFilmsPerAdd = 50;

// A push button of the windows' font that never takes Enter for itself.
QPushButton *SearchButton(QWidget *parent, const QString &name, const QString &text, const QRect &place, bool bold);

// The count under the results, "0 film(s) trouvé(s)" at first: centred, in Tahoma.
QLabel *ResultCountLabel(QWidget *parent, const QRect &place);
// "<n> film(s) trouvé(s)".
QString ResultCountText(int films);

// A list of films: one column "Film", several items can be selected.
QTreeWidget *FilmList(QWidget *parent, const QString &name, const QRect &place);

// A film of either list: its text, the film icon, and the tag that names it on the service.
QTreeWidgetItem *AddFilmItem(QTreeWidget *list, const QString &text, const QString &tag);
QString FilmItemTag(const QTreeWidgetItem *item);

// Adds the selected results to the basket, in the results' order, each scrolled into view; a
// result whose tag is already there (case ignored) is not added again. More than
// kMaxFilmsPerAdd selected: the limit message over `owner`, and nothing moves.
void AddToBasket(QTreeWidget *results, QTreeWidget *basket, QWidget *owner);

// A service's search window: a result list, a basket, and the commands between them. The
// window builds its own controls (at its own places) and then calls wireBasket.
class ServiceSearchWindow : public QDialog {
  Q_OBJECT
 public:
  // The section of films restricted to adults; set before the window shows.
  bool ShowInterdit = false;

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdRemoveAll_Click();

  // Closing is refused while a command waits for the service.
  void reject() override;

  // The keys of the films imported since the window loaded (an empty key for a film that
  // could not be imported, where a window goes on after one).
  QStringList importFilter() const { return importFilter_; }

  QTreeWidget *ListFilms = nullptr;
  QTreeWidget *ListSelect = nullptr;
  QLabel *lblResult = nullptr;
  QPushButton *cmdAdd = nullptr;
  QPushButton *cmdRemove = nullptr;
  QPushButton *cmdRemoveAll = nullptr;

 protected:
  // A fixed white dialog of that caption and size, without minimise or maximise box.
  ServiceSearchWindow(QWidget *owner, const QString &name, const QString &caption, int widthTwips, int heightTwips);

  // Connects the add (button and double-click) and remove commands.
  void wireBasket();
  // Asks whether to import the basket (or says it is empty): true to go on.
  bool confirmImport();
  // A search answer broke off: logged as an error of `object`'s search command.
  static void reportBrokenAnswer(const QString &object);
  // The main window lists the films imported (empty keys left out), or every film when
  // none was; then the window closes.
  void showImported();

  QStringList importFilter_;
  // A command is waiting for the service: the window stays live meanwhile, but runs no
  // other command.
  bool busy_ = false;
};

}  // namespace tn
