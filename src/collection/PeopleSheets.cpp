/*
 * Builds both the actor sheet and the director sheet from one PeopleSheet class. Its object name,
 * caption, link table, column, icon and height come from a pair of traits chosen by PeopleKind.
 * load lists the films linked to personName by joining the link table with IMPORTS, and each row
 * keeps its IDMC. Double-clicking a row points the loaded film sheet at that key, reloads it and
 * closes this sheet. ShowPeopleSheet makes the sheet of the right kind, sets its name and runs it
 * modally only when load returns true.
 */
#include "collection/PeopleSheets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "collection/CommandIcons.h"
#include "collection/FilmSave.h"
#include "collection/frmMovieDetail.h"
#include "core/FilmDatabase.h"

namespace tn {

namespace {

struct PeopleTraits {
  QString object, caption, nameLabel, linkTable, column;
  SheetIcon icon;
  int height;
};

// Both sets of traits are built once, on the first call, and returned by reference.
const PeopleTraits &traits(PeopleKind kind) {
  static const PeopleTraits actor{QStringLiteral("frmActorDetail"), QStringLiteral("Fiche d'acteur"),
                                  QStringLiteral("InfoActorName"), QStringLiteral("FILMSACTEURS"),
                                  QStringLiteral("ACTEUR"), SheetIcon::Actor, 200};
  static const PeopleTraits director{QStringLiteral("frmRealisatorDetail"), QStringLiteral("Fiche d'un réalisateur"),
                                     QStringLiteral("InfoRealisatorName"), QStringLiteral("FILMSREALISATEURS"),
                                     QStringLiteral("REALISATEUR"), SheetIcon::Director, 199};
  // Any kind other than Actor gets the director's traits.
  return kind == PeopleKind::Actor ? actor : director;
}

constexpr int kKeyRole = Qt::UserRole;

}  // namespace

PeopleSheet::PeopleSheet(PeopleKind kind, QWidget *owner) : QDialog(owner), kind_(kind) {
  const PeopleTraits &t = traits(kind);
  setObjectName(t.object);
  setWindowTitle(t.caption);
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(436, t.height);  // 6630 x 3360 (3345) twips with the frame
  QPalette bg = palette();
  bg.setColor(QPalette::Window, QColor(0xD6, 0xE3, 0xFC));
  setPalette(bg);
  setAutoFillBackground(true);

  auto *picture = new QLabel(this);
  picture->setGeometry(8, 8, 32, 32);
  picture->setPixmap(sheetIcon(t.icon).pixmap(32, 32));
  nameLabel_ = new QLabel(QStringLiteral("InfoActorName"), this);
  nameLabel_->setObjectName(t.nameLabel);
  nameLabel_->setTextFormat(Qt::PlainText);
  QFont big(QStringLiteral("Arial"), 12);
  big.setBold(true);
  nameLabel_->setFont(big);
  nameLabel_->setGeometry(48, 8, 380, 32);
  auto *caption = new QLabel(QStringLiteral("Ses films (dans votre base de données)"), this);
  caption->setGeometry(8, 46, 420, 18);
  listMovies_ = new QTreeWidget(this);
  listMovies_->setObjectName(QStringLiteral("ListMovies"));
  listMovies_->setHeaderLabels({QStringLiteral("Titre"), QStringLiteral("Année")});
  listMovies_->setRootIsDecorated(false);
  listMovies_->setIconSize(QSize(16, 16));
  // The list fills the height below the caption: 200 - 74 = 126 pixels for actors, 125 for
  // directors.
  listMovies_->setGeometry(8, 66, 420, t.height - 74);
  listMovies_->header()->setStretchLastSection(false);
  listMovies_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  listMovies_->header()->resizeSection(1, 70);
  // A double-click that brings no item passes -1, which openRow treats as no row.
  connect(listMovies_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { openRow(item ? listMovies_->indexOfTopLevelItem(item) : -1); });
}

bool PeopleSheet::load() {
  const PeopleTraits &t = traits(kind_);
  // The list is cleared first, so a reload never shows an earlier person's films.
  listMovies_->clear();
  // With no name there is no query, and ShowPeopleSheet then shows nothing.
  if (personName.isEmpty()) return false;
  // Only the table and column names come from the traits; the person's name is a bound value, as
  // in FILMSACTEURS.ACTEUR = ?.
  const auto rows = QueryRows(QStringLiteral("SELECT IMPORTS.* FROM %1 INNER JOIN IMPORTS ON %1.IDMC = IMPORTS.IDMC "
                                             "WHERE %1.%2 = ?")
                                  .arg(t.linkTable, t.column),
                              {personName});
  // A refused query is reported, and the sheet still counts as loaded with its list left empty.
  if (!rows) {
    ReportDatabaseError(t.object, QStringLiteral("Form_Load"));
    return true;
  }
  const QIcon icon = filmRowIcon();
  for (std::size_t r = 0; r < rows->size(); ++r) {
    auto *item = new QTreeWidgetItem(listMovies_, {Nz(rows->value(r, QStringLiteral("TITRE"))),
                                                   Nz(rows->value(r, QStringLiteral("ANNEE")))});
    item->setIcon(0, icon);
    // The film's key rides on the first column, and openRow reads it back from there.
    item->setData(0, kKeyRole, Nz(rows->value(r, QStringLiteral("IDMC"))));
  }
  // The label is set only once the rows are in.
  nameLabel_->setText(personName);
  return true;
}

void PeopleSheet::openRow(int row) {
  QTreeWidgetItem *item = listMovies_->topLevelItem(row);
  const QString key = item ? item->data(0, kKeyRole).toString() : QString();
  // A row without a key does nothing and leaves the sheet open.
  if (key.isEmpty()) return;
  // With no film sheet loaded, the key goes nowhere, but this sheet still closes.
  if (frmMovieDetail *sheet = frmMovieDetail::loaded()) {
    sheet->IDMC = key;
    sheet->Reload();
  }
  accept();
}

void ShowPeopleSheet(PeopleKind kind, const QString &name, QWidget *owner) {
  // A sheet whose load returns false is never shown.
  auto show = [](PeopleSheet &sheet) {
    if (sheet.load()) sheet.exec();
  };
  if (kind == PeopleKind::Actor) {
    frmActorDetail sheet(owner);
    sheet.ActorName = name;
    show(sheet);
  } else {
    frmRealisatorDetail sheet(owner);
    sheet.RealisatorName = name;
    show(sheet);
  }
}

}  // namespace tn
