#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <QStackedWidget>
#include <QStringList>

#include <vector>

#include "collection/ListQuery.h"

class QItemSelectionModel;
class QListView;
class QTreeView;

namespace tn {

// The films of the main list, four columns: "Film", "Genre", "Date de sortie", "Durée".
// Keeps its sort column and order across refills.
class FilmListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kKeyRole = Qt::UserRole + 1;

  explicit FilmListModel(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Replaces every row (sorted again when a column was chosen).
  void setRows(std::vector<FilmRow> rows);
  const FilmRow &row(int r) const { return rows_[static_cast<std::size_t>(r)]; }

  // Sorts by a column's texts in the database's text order; the rows stay sorted so through
  // refills.
  void sortBy(int column, Qt::SortOrder order);
  bool sorted() const { return sortColumn_ >= 0; }
  int sortColumn() const { return sortColumn_; }
  Qt::SortOrder sortOrder() const { return sortOrder_; }

 private:
  void applySort();
  std::vector<int> sortedOrder() const;
  void reorder(const std::vector<int> &order);

  std::vector<FilmRow> rows_;
  QIcon icon_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// The film list: one model shown as a table (report mode) or as large icons with titles
// (icon mode), one selection shared by both.
class FilmListView final : public QStackedWidget {
  Q_OBJECT
 public:
  enum class Mode { Icon = 0, Report = 3 };

  explicit FilmListView(QWidget *parent = nullptr);

  FilmListModel *model() const { return model_; }
  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  QTreeView *reportView() const { return report_; }
  QListView *iconView() const { return icons_; }

  // The list's text order: a click on a column header flips one order shared by every
  // column (ascending before the first click) and sorts by that column.
  void headerClicked(int column);

  // Keys of the selected rows, in the list's order.
  QStringList selectedKeys() const;
  // Title text of the selected rows, in the list's order.
  QStringList selectedTitles() const;
  // The key of the row the user last clicked or moved to; empty when none is selected.
  QString currentKey() const;
  void selectRow(int row, bool add = false);

 signals:
  void rowClicked();                 // a row was clicked
  void selectionMoved();             // the selected rows changed (keyboard, mouse or program)
  void openRequested();              // double click or Enter
  void deleteRequested();            // the Delete key
  void popupRequested(QPoint globalPos);  // right button down

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  std::vector<int> selectedRows() const;  // in the list's order
  FilmListModel *model_;
  QItemSelectionModel *selection_;
  QTreeView *report_;
  QListView *icons_;
  Mode mode_ = Mode::Report;
};

}  // namespace tn
