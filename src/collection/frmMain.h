#pragma once
#include <QMainWindow>
#include <QString>

#include "collection/ListQuery.h"
#include "controls/ImageList.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace tn {

class CollectionWindows;
class ExplorerBar;
class ExplorerBarGroup;
class FilmListView;

// The main window: the command bar on the left, the film list on the right.
class frmMain final : public QMainWindow {
  Q_OBJECT
 public:
  // Loads the window (bars, film list, start-up timer) from the open film database.
  // `windows` opens the other windows and must outlive this one.
  explicit frmMain(CollectionWindows &windows, QWidget *parent = nullptr);
  ~frmMain() override;

  // The query whose films the list shows. Importers set it to the films they brought
  // (ListQuery::films) and call RefreshView(true).
  ListQuery LastReq;

  // Refills the LIST bar in its present view and the film list from LastReq. With
  // doNotReloadListItem false, the bar's current item is selected again as a click would;
  // with true, no item is marked and LastReq is run as the caller left it.
  void RefreshView(bool doNotReloadListItem);

  // For the windows that read them, and for tests.
  ExplorerBar *expBar() const { return expBar_; }
  FilmListView *listFilms() const { return listFilms_; }
  QWidget *panelPreview() const { return panelPreview_; }
  QLabel *panelPreviewImg() const { return panelPreviewImg_; }
  QLabel *panelPreviewNoImg() const { return panelPreviewNoImg_; }
  QMenu *menuPopup() const { return menuPopup_; }
  QAction *menuList() const { return menuList_; }
  QAction *menuReport() const { return menuReport_; }
  QTimer *timerEval() const { return timerEval_; }
  QString listMode() const { return listMode_; }
  QString currentListKey() const { return currentListKey_; }

  // The command of a bar item, by its key (what a click on it runs).
  void runCommand(const QString &key);
  // What the list's events run.
  void previewSelectedFilm();
  void openSelectedFilm();
  void deleteSelectedFilms();

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  void load();
  void buildBars();
  void createListBar(const QString &mode, bool doNotReloadListItem);
  bool runListItem(const QString &key, const QString &procedure);
  void switchView(const QString &key);
  bool fillList(const ListQuery &query);
  void reportDatabaseError(const QString &procedure);
  void showNoPoster();
  void setEmptyTableStates();
  void setBarState(const QString &key, bool expanded);

  CollectionWindows &windows_;
  ImageList itemIcons_;
  ImageList titleIcons_;
  ExplorerBar *expBar_ = nullptr;
  FilmListView *listFilms_ = nullptr;
  QWidget *panelPreview_ = nullptr;
  QLabel *panelPreviewImg_ = nullptr;
  QLabel *panelPreviewNoImg_ = nullptr;
  QTimer *timerEval_ = nullptr;
  QMenu *menuPopup_ = nullptr;
  QAction *menuList_ = nullptr;
  QAction *menuReport_ = nullptr;

  QString listMode_;
  QString currentListKey_;
  // The query the list was last filled with, to spare a second identical fill in a row.
  std::optional<ListQuery> justFilled_;
};

}  // namespace tn
