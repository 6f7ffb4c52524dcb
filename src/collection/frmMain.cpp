/*
 * Builds the main window: the explorer bar of commands on the left, the film list on the right,
 * and the poster preview hosted in the bar's AFFICHE group. The constructor lays out the widgets,
 * the start-up timer and the view menu, wires the list's signals, and then calls load, which
 * builds the bars and fills the list. The LIST bar's item keys encode their query
 * ("LIST:<letter>", "LIST:GENRE_<genre>" and two "all" keys), and runListItem turns a key back
 * into a ListQuery. It fills the list and records the query in LastReq and the key in
 * currentListKey_. justFilled_ remembers the last successful fill, so load and RefreshView skip
 * reading the same query twice when createListBar has just run it. Database failures are reported
 * through CatchErrors with the database's last error.
 */
#include "collection/frmMain.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "collection/CollectionWindows.h"
#include "collection/CommandIcons.h"
#include "collection/FilmFiles.h"
#include "collection/FilmListView.h"
#include "collection/PosterCommands.h"
#include "controls/ExplorerBar.h"
#include "core/Captions.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/IcoManager.h"
#include "core/MakerSite.h"
#include "core/Startup.h"
#include "core/StartupArtwork.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Object name given to CatchErrors for every error this window reports.
const QString kObject = QStringLiteral("FrmMain");
// Both "all" keys share a prefix with the item keys: "LIST:_ALL_" starts with "LIST:", and
// "LIST:GENRE_ALL_" starts with "LIST:GENRE_". Every genre key also starts with "LIST:", so
// runListItem tests the genre prefix first, and runCommand sends every "LIST:" key to runListItem.
const QString kAllByTitleKey = QStringLiteral("LIST:_ALL_");
const QString kAllByGenreKey = QStringLiteral("LIST:GENRE_ALL_");
const QString kGenrePrefix = QStringLiteral("LIST:GENRE_");
const QString kListPrefix = QStringLiteral("LIST:");
// The two values listMode_ takes; RefreshView rebuilds the LIST bar in whichever view is stored
// there.
const QString kAlpha = QStringLiteral("ALPHA");
const QString kGenre = QStringLiteral("GENRE");

constexpr int kListIcon = 23;
constexpr int kBarWidth = 290;  // 4350 twips

// "mailto:<support>?subject=<subject>", the subject percent-encoded.
QString supportMail(const QString &subject) {
  // FullyEncoded percent-encodes the subject, so a space in the title becomes %20 in the mailto
  // address.
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(SupportAddress());
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), subject);
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace

frmMain::frmMain(CollectionWindows &windows, QWidget *parent)
    : QMainWindow(parent), windows_(windows), titleIcons_(QSize(24, 24)) {
  setObjectName(QStringLiteral("frmMain"));
  resize(757, 451);  // 11355 x 6765 twips, before it is maximised
  // The resize sets the size the window returns to when it is restored from the maximised state.
  setWindowState(Qt::WindowMaximized);

  auto *central = new QWidget(this);
  auto *row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  expBar_ = new ExplorerBar(central);
  expBar_->setObjectName(QStringLiteral("ExpBar"));
  expBar_->setFixedWidth(kBarWidth);
  listFilms_ = new FilmListView(central);
  row->addWidget(expBar_);
  row->addWidget(listFilms_, 1);
  setCentralWidget(central);
  // Focus given to the main window passes on to the film list.
  setFocusProxy(listFilms_);

  // The poster preview, hosted by the AFFICHE bar: 3720 x 2655 twips, white.
  panelPreview_ = new QWidget;
  // The panel has no parent here: buildBars hands it to the AFFICHE bar's control item, and the
  // destructor deletes it if it is still unparented.
  panelPreview_->setObjectName(QStringLiteral("PanelPreview"));
  panelPreview_->setFixedSize(248, 177);
  MakeWhite(panelPreview_);
  panelPreviewImg_ = new QLabel(panelPreview_);
  panelPreviewImg_->setObjectName(QStringLiteral("PanelPreviewImg"));
  panelPreviewImg_->setGeometry(44, 2, 140, 171);
  panelPreviewImg_->setScaledContents(true);
  panelPreviewNoImg_ = new QLabel(QStringLiteral("Pas d'image disponible"), panelPreview_);
  panelPreviewNoImg_->setObjectName(QStringLiteral("PanelPreviewNoImg"));
  panelPreviewNoImg_->setGeometry(59, 74, 114, 32);
  panelPreviewNoImg_->setAlignment(Qt::AlignCenter);
  panelPreviewNoImg_->setWordWrap(true);
  QFont bold = panelPreviewNoImg_->font();
  bold.setBold(true);
  bold.setPointSizeF(8.25);
  panelPreviewNoImg_->setFont(bold);

  timerEval_ = new QTimer(this);
  timerEval_->setObjectName(QStringLiteral("TimerEval"));
  timerEval_->setInterval(1000);
  // The timer is started only at the end of a successful load, so a load that fails never runs the
  // start-up sequence.
  timerEval_->setSingleShot(true);  // the start-up sequence runs once per run
  connect(timerEval_, &QTimer::timeout, this, [this] { windows_.startupSequence(this); });

  menuPopup_ = new QMenu(QStringLiteral("MenuPopup"), this);
  menuPopup_->setObjectName(QStringLiteral("MenuPopup"));
  // The action group makes the two display modes exclusive. Report is checked to match the Report
  // mode that load sets on the list.
  auto *modes = new QActionGroup(this);
  menuList_ = menuPopup_->addAction(QStringLiteral("Afficher en liste"));
  menuList_->setObjectName(QStringLiteral("MenuList"));
  menuReport_ = menuPopup_->addAction(QStringLiteral("Afficher en tableau"));
  menuReport_->setObjectName(QStringLiteral("MenuReport"));
  for (QAction *a : {menuList_, menuReport_}) {
    a->setCheckable(true);
    modes->addAction(a);
  }
  menuReport_->setChecked(true);
  connect(menuList_, &QAction::triggered, this, [this] { listFilms_->setMode(FilmListView::Mode::Icon); });
  connect(menuReport_, &QAction::triggered, this, [this] { listFilms_->setMode(FilmListView::Mode::Report); });

  // Each bar click goes to runCommand with the clicked item's key.
  connect(expBar_, &ExplorerBar::itemClicked, this, &frmMain::runCommand);
  connect(listFilms_, &FilmListView::rowClicked, this, &frmMain::previewSelectedFilm);
  // Moving through the list with the keyboard previews as a click does.
  connect(listFilms_, &FilmListView::selectionMoved, this, &frmMain::previewSelectedFilm);
  connect(listFilms_, &FilmListView::openRequested, this, &frmMain::openSelectedFilm);
  connect(listFilms_, &FilmListView::deleteRequested, this, &frmMain::deleteSelectedFilms);
  connect(listFilms_, &FilmListView::popupRequested, this, [this](QPoint at) { menuPopup_->popup(at); });

  // The window is fully filled before the caller shows it; load is private and is not run again.
  load();
  listFilms_->setFocus();  // arrows, Enter and Delete work at once
}

frmMain::~frmMain() {
  // The preview panel belongs to the bar's placeholder item; make sure it goes with us.
  if (!panelPreview_->parent()) delete panelPreview_;
}

void frmMain::load() {
  // Set before buildBars, so that createListBar, called with doNotReloadListItem false, runs the
  // "Tous les films" item. That run fills the list and leaves justFilled_ equal to allByTitle.
  currentListKey_ = kAllByTitleKey;
  SetFormIconRes(this, QStringLiteral("kzm"));
  itemIcons_ = makeCommandIcons();
  titleIcons_ = makeTitleIcons();
  expBar_->setRedraw(false);
  expBar_->setItemImages(&itemIcons_);
  expBar_->setTitleImages(&titleIcons_);
  buildBars();
  listFilms_->setMode(FilmListView::Mode::Report);
  // The LIST bar has already shown every film by title when there is one.
  if (justFilled_ != ListQuery::allByTitle() && !fillList(ListQuery::allByTitle())) {
    expBar_->setRedraw(true);
    return;  // a load that fails stops here: no start-up sequence
  }
  // Cleared once used, so a later RefreshView does not mistake this fill for its own.
  justFilled_.reset();
  expBar_->setRedraw(true);
  setWindowTitle(kAppTitle);
  // With no films, only the FIND bar, the one holding the import commands, is left open.
  if (CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")) == 0) setEmptyTableStates();
  timerEval_->start();
}

// Adds the bars in the order MAIN, FIND, TRIERPAR, LIST, AFFICHE. Each item's key is the string
// runCommand dispatches on.
void frmMain::buildBars() {
  struct Item {
    const char *key;
    QString text;
    int icon;
    QString tip;
  };
  ExplorerBarGroup *main = expBar_->addBar(QStringLiteral("MAIN"), QStringLiteral(" Tavrin Norvane"));
  main->setTitleIcon(2);
  main->setSpecialStyle(true);
  const Item mainItems[] = {
      {"MAINFORUM", QStringLiteral("&Forum en ligne..."), 32,
       QStringLiteral("Consultez le forum et rejoignez d'autres utilisateur de ce produit !")},
      {"MAINSUPPORT", QStringLiteral("&Contacter le support"), 29,
       QStringLiteral("Un problème, une question ? Contactez gratuitement notre support technique !")},
      {"MAINIDEE", QStringLiteral("&Proposer une idée"), 30,
       QStringLiteral("Aidez-nous à améliorer le logiciel en proposant une suggestion d'amélioration du produit !")},
      {"MAINUPDATE", QStringLiteral("&Mettre à jour !"), 31,
       QStringLiteral("Mettez à jour votre logiciel avec la toute dernière version (recherche sur internet)")},
      {"MAINABOUT", QStringLiteral("&A propos de..."), 27, {}},
  };
  for (const Item &i : mainItems)
    main->addItem(QString::fromLatin1(i.key), i.text, i.icon)->setToolTip(i.tip);
  main->setState(ExplorerBarState::Collapsed);

  ExplorerBarGroup *find = expBar_->addBar(QStringLiteral("FIND"), QStringLiteral(" Créer une pochette..."));
  find->setTitleIcon(3);
  find->setSpecialStyle(true);
  find->addItem(QStringLiteral("FINDWEB"), QStringLiteral("Importer depuis Internet"), 25);
  find->addItem(QStringLiteral("ADDNEW"), QStringLiteral("Saisie libre"), 28);
  find->setState(ExplorerBarState::Collapsed);

  ExplorerBarGroup *sort = expBar_->addBar(QStringLiteral("TRIERPAR"), QStringLiteral(" Visualiser \"Mes films\"..."));
  sort->setTitleIcon(4);
  sort->setToolTip(QStringLiteral("Comment souhaitez vous visualiser la liste \"Mes films\""));
  sort->addItem(QStringLiteral("TRI:1"), QStringLiteral("Par genre"), 24)->setBold(false);
  // The alphabetical item starts bold to match the alphabetical LIST bar built below.
  sort->addItem(QStringLiteral("TRI:2"), QStringLiteral("Par ordre alphabétique"), 24)->setBold(true);
  sort->setState(ExplorerBarState::Collapsed);

  ExplorerBarGroup *list = expBar_->addBar(QStringLiteral("LIST"), QStringLiteral("Mes films..."));
  list->setTitleIcon(5);
  list->setToolTip(QStringLiteral("Liste des films importés et créés"));
  // This call is where the first fill of the film list happens, through the "all by title" item.
  createListBar(kAlpha, false);

  ExplorerBarGroup *poster = expBar_->addBar(QStringLiteral("AFFICHE"), QStringLiteral("Affiche"));
  poster->setTitleIcon(6);
  poster->addItem(QStringLiteral("AFFPANEL"), QString(), 0, ExplorerItemKind::Control)->setControl(panelPreview_);
  // The preview starts on its "no picture" label until a row is chosen.
  showNoPoster();
  poster->setState(ExplorerBarState::Collapsed);
}

void frmMain::createListBar(const QString &mode, bool doNotReloadListItem) {
  // Rebuilds the LIST bar from nothing. With the alphabetical view and groups A (3 films) and B (1
  // film), the keys are "LIST:_ALL_", "LIST:A" labelled "A (3)" and "LIST:B" labelled "B (1)". No
  // database, an unknown mode, a failed read or no groups all leave the bar without group items.
  ExplorerBarGroup *list = expBar_->bar(QStringLiteral("LIST"));
  list->clearItems();
  Database *db = AppDatabase();
  const bool alpha = mode == kAlpha;
  if (db && (alpha || mode == kGenre)) {
    const auto groups = alpha ? ReadLetterGroups(*db) : ReadGenreGroups(*db);
    if (groups && !groups->empty()) {
      const QString allKey = alpha ? kAllByTitleKey : kAllByGenreKey;
      ExplorerBarItem *all = list->addItem(allKey, QStringLiteral("Tous les films"), kListIcon);
      // Only the "all" item is run again. A letter or genre key that is current is just made bold,
      // and the list keeps whatever the caller fills it with.
      if (!doNotReloadListItem && currentListKey_ == allKey) {
        runListItem(allKey, QStringLiteral("ExpBar_ItemClick"));
        all->setBold(true);
      } else {
        all->setBold(false);
      }
      const QString prefix = alpha ? kListPrefix : kGenrePrefix;
      for (const ListGroup &g : *groups) {
        const QString key = prefix + g.value;
        ExplorerBarItem *item =
            list->addItem(key, DoubleAmp(g.value) + QStringLiteral(" (") + QString::number(g.count) + QLatin1Char(')'),
                          kListIcon);
        item->setBold(!doNotReloadListItem && key == currentListKey_);
      }
    }
  }
  // The text item is added whenever IMPORTS is empty, whatever view is being built.
  if (CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")) == 0)
    list->addItem(QStringLiteral("AUCUNFILM"), QStringLiteral("Aucun film pour le moment"), 0, ExplorerItemKind::Text);
  listMode_ = mode;
}

bool frmMain::runListItem(const QString &key, const QString &procedure) {
  // For example, "LIST:GENRE_Policier" gives genre("Policier"), "LIST:GENRE_ALL_" gives
  // allByGenre(), and "LIST:B" gives letter("B").
  ListQuery query;
  if (key.startsWith(kGenrePrefix))
    query = key == kAllByGenreKey ? ListQuery::allByGenre() : ListQuery::genre(key.mid(kGenrePrefix.size()));
  else
    query = key == kAllByTitleKey ? ListQuery::allByTitle() : ListQuery::letter(key.mid(kListPrefix.size()));
  // On failure, LastReq, currentListKey_ and the bold marks stay as they were, and the error is
  // reported under the given procedure name.
  if (!fillList(query)) {
    reportDatabaseError(procedure);
    return false;
  }
  LastReq = query;
  ExplorerBarGroup *list = expBar_->bar(QStringLiteral("LIST"));
  // Exactly the clicked item becomes bold; every other item loses its bold.
  for (int i = 0; i < list->itemCount(); ++i) list->item(i)->setBold(list->item(i)->key() == key);
  currentListKey_ = key;
  return true;
}

void frmMain::switchView(const QString &key) {
  // Any key other than "TRI:1" is taken as the alphabetical view.
  const bool byGenre = key == QLatin1String("TRI:1");
  // The LIST bar is collapsed during the rebuild and opened again after it, with redraw off in
  // between.
  setBarState(QStringLiteral("LIST"), false);
  expBar_->setRedraw(false);
  // The matching "all" key is set before the rebuild, so that createListBar runs it and the list
  // shows every film in the new view.
  currentListKey_ = byGenre ? kAllByGenreKey : kAllByTitleKey;
  createListBar(byGenre ? kGenre : kAlpha, false);
  expBar_->setRedraw(true);
  setBarState(QStringLiteral("LIST"), true);
  ExplorerBarGroup *sort = expBar_->bar(QStringLiteral("TRIERPAR"));
  for (int i = 0; i < sort->itemCount(); ++i) sort->item(i)->setBold(sort->item(i)->key() == key);
}

void frmMain::RefreshView(bool doNotReloadListItem) {
  // Reset first: only a fill made by the createListBar call below may spare the fill from LastReq.
  justFilled_.reset();
  setBarState(QStringLiteral("LIST"), false);
  expBar_->setRedraw(false);
  createListBar(listMode_, doNotReloadListItem);
  expBar_->setRedraw(true);
  setBarState(QStringLiteral("LIST"), true);
  // A LastReq never set falls back to every film by title.
  if (LastReq.isNone()) LastReq = ListQuery::allByTitle();
  // With doNotReloadListItem true, createListBar runs nothing, so LastReq is always read here.
  // That is how an importer's ListQuery::films reaches the list.
  if (justFilled_ != LastReq && !fillList(LastReq)) {
    justFilled_.reset();
    reportDatabaseError(QStringLiteral("RefreshView"));
    return;
  }
  justFilled_.reset();
  // The fill drops the selection, so the preview is emptied and its bar is closed.
  showNoPoster();
  setBarState(QStringLiteral("AFFICHE"), false);
  if (CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS")) == 0) setEmptyTableStates();
}

bool frmMain::fillList(const ListQuery &query) {
  Database *db = AppDatabase();
  if (!db) return false;
  auto rows = ReadFilmRows(*db, query);
  if (!rows) return false;
  listFilms_->model()->setRows(std::move(*rows));
  // Recorded only after a successful read, so a failed fill is never skipped as already done.
  justFilled_ = query;
  return true;
}

void frmMain::reportDatabaseError(const QString &procedure) {
  Database *db = AppDatabase();
  // Without an open database a fixed code and message are reported, since there is no last error
  // to read.
  if (db)
    CatchErrors(kObject, QString::number(db->lastErrorCode()), db->lastError(), procedure);
  else
    CatchErrors(kObject, QStringLiteral("91"), QStringLiteral("La base de données n'est pas ouverte."), procedure);
}

void frmMain::runCommand(const QString &key) {
  // Exact keys are tested before the "LIST:" prefix. A key matching nothing, such as AFFPANEL or
  // AUCUNFILM, does nothing.
  if (key == QLatin1String("FINDWEB")) windows_.showSourceChooser(this);
  else if (key == QLatin1String("MAINSUPPORT")) windows_.openPage(supportMail(kAppTitle));
  else if (key == QLatin1String("MAINFORUM")) windows_.openPage(MakerForumPage());
  else if (key == QLatin1String("MAINIDEE")) windows_.openPage(supportMail(QStringLiteral("Suggestion pour ") + kAppTitle));
  else if (key == QLatin1String("MAINUPDATE")) windows_.checkForUpdate(this);
  else if (key == QLatin1String("ADDNEW")) windows_.showFilmEditor(this, QString());
  else if (key == QLatin1String("MAINABOUT")) windows_.showAbout(this);
  else if (key.startsWith(kListPrefix)) runListItem(key, QStringLiteral("ExpBar_ItemClick"));
  else if (key == QLatin1String("TRI:2") || key == QLatin1String("TRI:1")) switchView(key);
}

void frmMain::previewSelectedFilm() {
  // A row without a readable poster, including no current row, shows the "no picture" label.
  const QString poster = PosterFile(listFilms_->currentKey());
  const QImage image = LoadPicture(poster);  // whatever the extension says
  if (image.isNull()) {
    showNoPoster();
    return;
  }
  ShowStretched(panelPreviewImg_, image);
  panelPreviewImg_->show();
  panelPreviewNoImg_->hide();
}

void frmMain::showNoPoster() {
  panelPreviewImg_->clear();
  panelPreviewImg_->hide();
  panelPreviewNoImg_->show();
}

void frmMain::openSelectedFilm() {
  const QString key = listFilms_->currentKey();
  // With no current row, nothing opens.
  if (!key.isEmpty()) windows_.showFilmSheet(this, key);
}

void frmMain::deleteSelectedFilms() {
  const QStringList keys = listFilms_->selectedKeys();
  // A single selected row is named by its title. Any other count, including none, gets the plural
  // question.
  const QString question =
      keys.size() == 1
          ? QStringLiteral("Désirez-vous vraiment supprimer la fiche de ") + listFilms_->selectedTitles().first() +
                QStringLiteral(" ?")
          : QStringLiteral("Désirez-vous supprimer les fiches sélectionnées ?");
  if (MsgBox(question, int(mb::YesNo) + int(mb::Question), kAppTitle, this) != mb::Yes) return;
  // Each film goes whole or stays whole; the first one refused stops the deletion, the user is
  // told, and the list shows what is left.
  Database *db = AppDatabase();
  // Films are deleted one at a time. Those before a refused one are already gone, and the loop
  // stops at the refused one.
  for (const QString &key : keys) {
    if (!db || !DeleteFilm(*db, key)) {
      CatchErrors(kObject, QString::number(db ? db->lastErrorCode() : 91),
                  QStringLiteral("La fiche n'a pas pu être supprimée ; elle reste entière."),
                  QStringLiteral("ListFilms_KeyDown"));
      break;
    }
  }
  // Runs whether all, some or none were deleted, so the list and the bar counts match the
  // database.
  RefreshView(false);
}

void frmMain::setEmptyTableStates() {
  setBarState(QStringLiteral("MAIN"), false);
  setBarState(QStringLiteral("FIND"), true);
  setBarState(QStringLiteral("TRIERPAR"), false);
  setBarState(QStringLiteral("LIST"), false);
  setBarState(QStringLiteral("AFFICHE"), false);
}

void frmMain::setBarState(const QString &key, bool expanded) {
  // An unknown key is ignored.
  if (ExplorerBarGroup *g = expBar_->bar(key))
    g->setState(expanded ? ExplorerBarState::Expanded : ExplorerBarState::Collapsed);
}

void frmMain::closeEvent(QCloseEvent *event) {
  // The backup runs before the close is accepted; this handler never refuses the close.
  windows_.backupAndCompact();
  event->accept();
}

}  // namespace tn
