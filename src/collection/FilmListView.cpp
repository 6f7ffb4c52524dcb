/*
 * Shows the films of the main list as a sortable table model and a stacked widget with two views
 * of it. FilmListModel keeps its rows in display order: sorting builds a permutation from one sort
 * key per row and rearranges rows_ itself, so row(r) always reads the row shown at r. FilmListView
 * puts a QTreeView (report) and a QListView (icons) on the one model and one QItemSelectionModel,
 * so a switch of mode keeps the selection and current row. An event filter on both views and their
 * viewports turns Enter, Delete, a right press and a double click into signals, and the selection
 * queries map selected rows back to FilmRow values.
 */
#include "collection/FilmListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

#include <algorithm>
#include <numeric>

#include "collection/CommandIcons.h"
#include "platform/TextOrder.h"

namespace tn {
namespace {

// Column 0 and any column outside 1 to 3 give the title; the reference points into the row, so it
// is good only while that row lives.
const QString &cell(const FilmRow &r, int column) {
  switch (column) {
    case 1: return r.genre;
    case 2: return r.year;
    case 3: return r.duration;
    default: return r.title;
  }
}

}  // namespace

// ---------------------------------------------------------------- model

FilmListModel::FilmListModel(QObject *parent) : QAbstractTableModel(parent), icon_(filmRowIcon()) {}

int FilmListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FilmListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

QVariant FilmListModel::data(const QModelIndex &index, int role) const {
  // row() does not check its index, so a row past the end is refused here.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FilmRow &r = row(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return cell(r, index.column());
    case Qt::DecorationRole:
      // Only the first column carries the icon, which is also the column the icon view shows.
      return index.column() == 0 ? QVariant(icon_) : QVariant();
    case kKeyRole:
      return r.idmc;
    default:
      return {};
  }
}

QVariant FilmListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QString titles[] = {QStringLiteral("Film"), QStringLiteral("Genre"),
                                   QStringLiteral("Date de sortie"), QStringLiteral("Durée")};
  // Any section outside 0 to 3 has no header text.
  return section >= 0 && section < 4 ? titles[section] : QVariant();
}

void FilmListModel::setRows(std::vector<FilmRow> rows) {
  // applySort runs inside the reset, so views never see the new rows unsorted; a reset drops the
  // selection.
  beginResetModel();
  rows_ = std::move(rows);
  applySort();
  endResetModel();
}

void FilmListModel::sortBy(int column, Qt::SortOrder order) {
  // A column out of range is clamped: 7 sorts by column 3, -1 by column 0.
  sortColumn_ = std::clamp(column, 0, 3);
  sortOrder_ = order;
  // Announced before any row moves, so the views record their persistent indexes against the old
  // order.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const std::vector<int> perm = sortedOrder();
  std::vector<int> newRowOf(rows_.size());
  // newRowOf inverts the permutation: perm[i] is the old row shown at new row i. With perm {2, 0,
  // 1}, newRowOf becomes {1, 2, 0}.
  for (std::size_t i = 0; i < perm.size(); ++i) newRowOf[static_cast<std::size_t>(perm[i])] = static_cast<int>(i);
  reorder(perm);
  // The selection and the current row follow their films.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  // Each persistent index moves to its film's new row, keeping its column.
  for (const QModelIndex &i : before) after << index(newRowOf[static_cast<std::size_t>(i.row())], i.column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FilmListModel::applySort() {
  // Before the first header click no column is chosen and rows stay in the order given.
  if (sortColumn_ >= 0) reorder(sortedOrder());
}

std::vector<int> FilmListModel::sortedOrder() const {
  // The database's text order (French, case ignored), through one sort key a row; ties keep
  // their order.
  std::vector<QByteArray> keys;
  keys.reserve(rows_.size());
  // Keys are built once per row, not once per comparison.
  for (const FilmRow &r : rows_) keys.push_back(textSortKey(cell(r, sortColumn_)));
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  if (sortOrder_ == Qt::AscendingOrder)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  else
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[b] < keys[a]; });
  return order;
}

void FilmListModel::reorder(const std::vector<int> &order) {
  std::vector<FilmRow> sortedRows;
  sortedRows.reserve(rows_.size());
  // order must name each old row exactly once; the rows are moved, not copied, into the new
  // vector.
  for (int i : order) sortedRows.push_back(std::move(rows_[static_cast<std::size_t>(i)]));
  rows_ = std::move(sortedRows);
}

// ---------------------------------------------------------------- view

FilmListView::FilmListView(QWidget *parent) : QStackedWidget(parent) {
  setObjectName(QStringLiteral("ListFilms"));
  model_ = new FilmListModel(this);
  selection_ = new QItemSelectionModel(model_, this);

  report_ = new QTreeView(this);
  report_->setObjectName(QStringLiteral("ListFilmsReport"));
  report_->setModel(model_);
  report_->setSelectionModel(selection_);
  report_->setRootIsDecorated(false);
  report_->setItemsExpandable(false);
  report_->setUniformRowHeights(true);
  report_->setAllColumnsShowFocus(true);
  report_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  report_->setSelectionBehavior(QAbstractItemView::SelectRows);
  report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  report_->setIconSize(QSize(16, 16));
  report_->setTextElideMode(Qt::ElideRight);
  QHeaderView *header = report_->header();
  header->setSectionsClickable(true);
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setSortIndicatorShown(false);
  // 2970, 2355, 1244 and 765 twips, or the header's text when wider; a duration
  // ("125 min") is never cut.
  const int widths[] = {198, 157, 83, 51};
  const QFontMetrics fm(header->font());
  const QFontMetrics rowFm(report_->font());
  for (int c = 0; c < 4; ++c) {
    int w = std::max(widths[c], fm.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 16);
    if (c == 3) w = std::max(w, rowFm.horizontalAdvance(QStringLiteral("000 min")) + 16);
    report_->setColumnWidth(c, w);
  }
  // The header draws no sort indicator until the first click.
  connect(header, &QHeaderView::sectionClicked, this, &FilmListView::headerClicked);

  icons_ = new QListView(this);
  icons_->setObjectName(QStringLiteral("ListFilmsIcons"));
  icons_->setModel(model_);
  icons_->setSelectionModel(selection_);
  icons_->setViewMode(QListView::IconMode);
  icons_->setMovement(QListView::Static);
  icons_->setResizeMode(QListView::Adjust);
  icons_->setWrapping(true);
  icons_->setWordWrap(true);
  icons_->setUniformItemSizes(true);
  icons_->setIconSize(QSize(32, 32));
  icons_->setGridSize(QSize(112, 76));
  icons_->setSpacing(2);
  icons_->setTextElideMode(Qt::ElideRight);
  // Long lists are laid out 2000 items at a time instead of all at once.
  icons_->setLayoutMode(QListView::Batched);
  icons_->setBatchSize(2000);
  icons_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  // Both views share selection_, so this one connection covers changes made in either view or by
  // the program.
  connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { emit selectionMoved(); });

  addWidget(icons_);
  // The icon view is page 0 and the report page 1; the report is shown first, matching mode_'s
  // starting value.
  addWidget(report_);
  setCurrentWidget(report_);
  setFocusProxy(report_);

  // Keys reach the view itself, but mouse events reach its viewport, so both are watched.
  for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(report_), static_cast<QAbstractItemView *>(icons_)}) {
    v->installEventFilter(this);
    v->viewport()->installEventFilter(this);
    connect(v, &QAbstractItemView::clicked, this, [this] { emit rowClicked(); });
  }
}

void FilmListView::setMode(Mode mode) {
  mode_ = mode;
  QAbstractItemView *shown = mode == Mode::Icon ? static_cast<QAbstractItemView *>(icons_)
                                                : static_cast<QAbstractItemView *>(report_);
  // Focus is noted before the switch and handed to the newly shown view only if the old one had
  // it.
  const bool focused = currentWidget() && currentWidget()->hasFocus();
  setCurrentWidget(shown);
  setFocusProxy(shown);
  // The current row may sit off screen in the view just shown, so it is scrolled into view.
  if (selection_->currentIndex().isValid()) shown->scrollTo(selection_->currentIndex());
  if (focused) shown->setFocus();
}

void FilmListView::headerClicked(int column) {
  // The order flips whatever the column: the first click on Genre sorts descending, then a click
  // on Durée sorts ascending.
  const Qt::SortOrder order =
      model_->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  model_->sortBy(column, order);
  report_->header()->setSortIndicatorShown(true);
  report_->header()->setSortIndicator(column, order);
}

std::vector<int> FilmListView::selectedRows() const {
  std::vector<int> rows;
  // Sorted so keys and titles come out in display order rather than in the order rows were
  // selected.
  for (const QModelIndex &i : selection_->selectedRows(0)) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

QStringList FilmListView::selectedKeys() const {
  QStringList keys;
  for (int r : selectedRows()) keys << model_->row(r).idmc;
  return keys;
}

QStringList FilmListView::selectedTitles() const {
  QStringList titles;
  for (int r : selectedRows()) titles << model_->row(r).title;
  return titles;
}

QString FilmListView::currentKey() const {
  const QModelIndex current = selection_->currentIndex();
  // The current row counts only while it is selected; otherwise the first selected row in display
  // order answers.
  if (current.isValid() && selection_->isRowSelected(current.row(), {}))
    return model_->row(current.row()).idmc;
  const QStringList keys = selectedKeys();
  return keys.isEmpty() ? QString() : keys.first();
}

void FilmListView::selectRow(int row, bool add) {
  const QModelIndex i = model_->index(row, 0);
  if (!i.isValid()) return;
  // The Rows flag selects the whole row; add keeps the rows already selected.
  selection_->setCurrentIndex(
      i, (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) | QItemSelectionModel::Rows);
}

bool FilmListView::eventFilter(QObject *watched, QEvent *event) {
  const bool isView = watched == report_ || watched == icons_;
  const bool isViewport = watched == report_->viewport() || watched == icons_->viewport();
  if (isView && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      emit openRequested();
      // Returning true consumes the key so the view does not act on it too.
      return true;
    }
    if (key->key() == Qt::Key_Delete) {
      emit deleteRequested();
      return true;
    }
  }
  if (isViewport && event->type() == QEvent::MouseButtonPress) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The press is not consumed: the view still handles it after the signal.
    if (mouse->button() == Qt::RightButton) emit popupRequested(mouse->globalPosition().toPoint());
  }
  if (isViewport && event->type() == QEvent::MouseButtonDblClick) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The press before it has already selected what is under the pointer.
    if (mouse->button() == Qt::LeftButton) emit openRequested();
  }
  // Everything not consumed above reaches the views as usual.
  return QStackedWidget::eventFilter(watched, event);
}

}  // namespace tn
