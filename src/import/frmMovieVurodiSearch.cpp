/*
 * Lets the user search a partner's film names and import one film at a time from its record
 * archive. btFind_Click folds the search text, asks SearchMovies and fills MovieNamesModel.
 * btImport_Click then works in these steps: download the selected name's archive to movies.zip in
 * the temp folder, unpack it into a folder of its own, read the .film file, import it under the
 * film key and show the film sheet. A confirmed import sets Edited, and done uses that flag to
 * refresh the main list once, at the close. importing_ stops a second import from starting while a
 * download waits. The constructor runs the search once before the window is shown.
 */
#include "import/frmMovieVurodiSearch.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>

#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "controls/DrawnIcon.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"
#include "import/PartnerList.h"
#include "import/RecordService.h"
#include "import/cUnzip.h"
#include "platform/Prompts.h"

namespace tn {

// The names found: the text shown (the partner's name, or the film key once imported) and
// the partner's name, which the record's address is made from.
class MovieNamesModel final : public QAbstractTableModel {
 public:
  // The one icon every row shows is drawn once here and handed back for each row's decoration.
  explicit MovieNamesModel(QObject *parent) : QAbstractTableModel(parent) {
    icon_ = DrawnIcon(
        [](QPainter &p) {
          p.setRenderHint(QPainter::Antialiasing);
          p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
          p.setBrush(QColor(0x45, 0x5a, 0x64));
          p.drawRoundedRect(QRectF(4, 6, 24, 20), 3, 3);
          p.setBrush(Qt::white);
          p.setPen(Qt::NoPen);
          // x takes the values 7, 13, 19 and 25: four holes along the top and four along the
          // bottom, 6 units apart.
          for (int x = 7; x < 27; x += 6) {
            p.drawRect(QRectF(x, 8, 3, 3));
            p.drawRect(QRectF(x, 21, 3, 3));
          }
        },
        {16});
  }

  // Both lists start equal, and only setShown later makes them differ, so partnerName keeps the
  // name the record's address is built from. The reset also drops the view's current row.
  void setNames(const QStringList &names) {
    beginResetModel();
    shown_ = names;
    partner_ = names;
    endResetModel();
  }
  // row must be in range, since operator[] does no check. Only the display role of that one cell
  // is announced as changed.
  void setShown(int row, const QString &text) {
    shown_[row] = text;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
  }
  const QStringList &shown() const { return shown_; }
  QString partnerName(int row) const { return partner_.value(row); }

  // A flat list: a valid parent (a tree child) has no rows and no columns.
  int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(shown_.size()); }
  int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex &index, int role) const override {
    // Guards against an index left over from before a reset.
    if (!index.isValid() || index.row() >= shown_.size()) return {};
    if (role == Qt::DisplayRole) return shown_[index.row()];
    if (role == Qt::DecorationRole) return icon_;
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole) return QStringLiteral("Film");
    return {};
  }

 private:
  QStringList shown_;
  QStringList partner_;
  QIcon icon_;
};

namespace {

void place(QWidget *w, int x, int y, int width, int height) {
  w->setGeometry(TwipsRect(x, y, width, height));
}

QPixmap searchPicture() {
  return DrawnIcon(
             [](QPainter &p) {
               p.setRenderHint(QPainter::Antialiasing);
               p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 4));
               p.setBrush(QColor(0xe3, 0xf2, 0xfd));
               p.drawEllipse(QRectF(3, 3, 18, 18));
               p.setPen(QPen(QColor(0x5d, 0x40, 0x37), 5, Qt::SolidLine, Qt::RoundCap));
               p.drawLine(QPointF(19, 19), QPointF(28, 28));
             },
             {32})
      .pixmap(32, 32);
}

// The folder a film's record is unpacked into: "<temp>/" and the key, encoded.
QString RecordFolder(const QString &key) {
  // Example: an encoded key of 250 characters becomes its first 160 characters, a '_' and the 40
  // hex digits of the key's SHA-1, 201 in all. The hash is taken of the raw key, so two long keys
  // with the same encoded start still get different folders.
  QString name = URLEncode(key);
  // An empty encoding still gets a folder of its own rather than the temp folder itself.
  if (name.isEmpty()) name = QStringLiteral("_");
  // A file name has room for 255 bytes.
  if (name.size() > 200)
    name = name.left(160) + QLatin1Char('_') +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
  return TempFolder() + name;
}

// Deletes each file in the temp folder whose name starts with "movies", hidden ones included, so
// an earlier import's movies.zip does not stay around for the next download.
void removeDownloads() {
  QDir temp(TempFolder());
  for (const QString &name : temp.entryList({QStringLiteral("movies*")}, QDir::Files | QDir::Hidden)) temp.remove(name);
}

// The first match in name order, as a full path; an empty string when nothing matches.
QString firstFile(const QString &folder, const QString &pattern) {
  const QStringList found = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
  return found.isEmpty() ? QString() : QDir(folder).filePath(found.first());
}

}  // namespace

QString RecordImportError(const QString &description) {
  return QStringLiteral("Erreur durant l'import de la fiche depuis le site internet.\n") + description +
         QStringLiteral("\nVeuillez ré-essayer ultérieurement.");
}

// The form has a fixed size and twip positions. The search box and its options sit inside Frame1;
// the list and both buttons sit directly on the dialog.
frmMovieVurodiSearch::frmMovieVurodiSearch(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint) {
  setObjectName(QStringLiteral("frmMovieVurodiSearch"));
  setFont(DialogFont());
  setWindowTitle(QStringLiteral("Importer un film"));
  MakeWhite(this);
  setFixedSize(TwipsToPixels(6855), TwipsToPixels(5265));

  Frame1 = new QGroupBox(QStringLiteral("Rechercher un film"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  place(Frame1, 90, 60, 6675, 960);
  Frame1->setFont(DialogFont(true));
  const QFont plain = DialogFont();

  Image1 = new QLabel(Frame1);
  Image1->setObjectName(QStringLiteral("Image1"));
  place(Image1, 90, 195, 525, 555);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(searchPicture());

  Label1 = new QLabel(QStringLiteral("Nom du film"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(plain);
  place(Label1, 810, 285, 945, 195);

  NomFilm = new QLineEdit(Frame1);
  NomFilm->setObjectName(QStringLiteral("NomFilm"));
  NomFilm->setFont(plain);
  place(NomFilm, 1845, 255, 4755, 285);

  auto *picture1 = new QWidget(Frame1);
  picture1->setObjectName(QStringLiteral("Picture1"));
  MakeWhite(picture1);
  place(picture1, 1830, 540, 4755, 360);

  CheckExact = new QCheckBox(QStringLiteral("Rechercher le nom exact"), picture1);
  CheckExact->setObjectName(QStringLiteral("CheckExact"));
  CheckExact->setFont(plain);
  place(CheckExact, 15, 45, 2250, 225);

  btFind = new QPushButton(QStringLiteral("&Lancer la recherche"), picture1);
  btFind->setObjectName(QStringLiteral("btFind"));
  btFind->setFont(plain);
  // The default button, so Enter in the search box runs the search.
  btFind->setDefault(true);
  place(btFind, 2280, 30, 2475, 300);
  connect(btFind, &QPushButton::clicked, this, &frmMovieVurodiSearch::btFind_Click);

  model_ = new MovieNamesModel(this);
  ListFilms = new QTreeView(this);
  ListFilms->setObjectName(QStringLiteral("ListFilms"));
  ListFilms->setModel(model_);
  ListFilms->setRootIsDecorated(false);
  ListFilms->setUniformRowHeights(true);
  ListFilms->setSelectionMode(QAbstractItemView::SingleSelection);
  ListFilms->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListFilms->header()->setStretchLastSection(true);
  ListFilms->setIconSize(QSize(16, 16));
  place(ListFilms, 75, 1080, 6690, 3765);
  // The double-clicked row is also made current, and that is the row btImport_Click reads.
  connect(ListFilms, &QTreeView::doubleClicked, this, [this] { btImport_Click(); });

  btImport = new QPushButton(QStringLiteral("&Importer"), this);
  btImport->setObjectName(QStringLiteral("btImport"));
  // Not auto-default, so Enter never starts an import.
  btImport->setAutoDefault(false);
  place(btImport, 5220, 4875, 1530, 360);
  connect(btImport, &QPushButton::clicked, this, &frmMovieVurodiSearch::btImport_Click);

  btCancel = new QPushButton(QStringLiteral("&Annuler"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btCancel->setAutoDefault(false);
  place(btCancel, 75, 4875, 1530, 360);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The load: every name, since the box is empty.
  Edited = false;
  btFind_Click();
}

frmMovieVurodiSearch::~frmMovieVurodiSearch() = default;

// The texts as shown, so names already imported appear as their film keys.
QStringList frmMovieVurodiSearch::listedNames() const { return model_->shown(); }

bool frmMovieVurodiSearch::selectName(const QString &text) {
  // When two rows show the same text, the first one wins.
  const qsizetype row = model_->shown().indexOf(text);
  if (row < 0) return false;
  ListFilms->setCurrentIndex(model_->index(int(row), 0));
  return true;
}

void frmMovieVurodiSearch::btFind_Click() {
  // The folded text is written back, so the box shows what was actually searched.
  const QString folded = FoldSearchText(NomFilm->text());
  NomFilm->setText(folded);
  const auto names = SearchMovies(folded, CheckExact->isChecked());
  // On failure the error is reported and the list emptied, so no names from an earlier search stay
  // selectable.
  if (!names) {
    CatchErrors(QStringLiteral("frmMovieVurodiSearch"), QStringLiteral("3021"),
                QStringLiteral("La liste des films ne peut pas être lue."), QStringLiteral("btFind_Click"));
    model_->setNames({});
    return;
  }
  model_->setNames(*names);
}

void frmMovieVurodiSearch::btImport_Click() {
  // The window stays live during the download: one import at a time.
  if (importing_) return;
  // Finished clears the flag on every return below, early ones included.
  importing_ = true;
  struct Finished {
    bool &flag;
    ~Finished() { flag = false; }
  } finished{importing_};
  const QModelIndex current = ListFilms->currentIndex();
  if (!current.isValid()) {
    MsgBox(RecordImportError(QStringLiteral("Aucun film n'est sélectionné.")), int(mb::OkOnly) + mb::Exclamation, kAppTitle,
           this);
    return;
  }
  const int row = current.row();
  if (MsgBox(QStringLiteral("Importer les informations sur ") + model_->shown().at(row) + QStringLiteral(" ?"),
             int(mb::YesNo) + mb::Question, kAppTitle, this) != mb::Yes)
    return;
  // This runs only after the user confirms. Edited then makes done refresh the main list even if a
  // later step fails.
  removeDownloads();
  Edited = true;

  // The partner knows the film by its name, whatever the list shows now.
  const QString partnerName = model_->partnerName(row);
  const QString zipPath = TempFolder() + QStringLiteral("movies.zip");
  const QString url = PartnerListRecordUrl(partnerName);
  TransferWatch watch{this, QStringLiteral("Téléchargement de la fiche du film..."), false};
  const SaveResult saved =
      url.isEmpty() ? SaveResult::NotDownloaded : SaveInternetFile(url, zipPath, PartnerTransferOptions(), &watch);
  // A cancelled transfer stops here, before the row's text or the record folder is touched.
  if (saved == SaveResult::Cancelled) return;
  const bool downloaded = saved == SaveResult::Saved;

  const QString key = PartnerFilmKey(partnerName);
  // From here on the row shows the film key, while partnerName still gives the partner's name for
  // a later attempt.
  model_->setShown(row, key);

  // The record's folder is emptied before and removed after, whatever the outcome.
  const QString folder = RecordFolder(key);
  QDir(folder).removeRecursively();
  struct RemoveFolder {
    QString path;
    ~RemoveFolder() { QDir(path).removeRecursively(); }
  } cleanup{folder};
  if (downloaded) {
    cUnzip unzip;
    unzip.setZipFile(zipPath);
    unzip.UnzipFolder = folder;
    unzip.Unzip();
  }

  // A row in IMPORTS with this key means the film is there already, and the user chooses to update
  // it or to stop.
  const bool update = CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {key}) > 0;
  if (update && MsgBox(QStringLiteral("Ce film a déjà été importé.\nDésirez-vous le mettre à jour ?"),
                       int(mb::YesNo) + mb::Question, kAppTitle, this) != mb::Yes)
    return;

  const QString filmFile = firstFile(folder, QStringLiteral("*.film"));
  if (filmFile.isEmpty()) {
    MsgBox(kRecordUnavailable, int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return;
  }
  QString error;
  const std::optional<QStringList> lines = ReadFilmFile(filmFile, &error);
  // The poster is the folder's first .jpg, or an empty path when there is none. Either step can
  // fill error, which the message then shows.
  if (!lines || !ImportFilmRecord(key, *lines, update, firstFile(folder, QStringLiteral("*.jpg")), &error)) {
    MsgBox(RecordImportError(error), int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return;
  }
  // The folder is removed before the sheet opens; RemoveFolder's later removal then finds nothing.
  QDir(folder).removeRecursively();
  ShowFilmSheet(this, key);
}

void frmMovieVurodiSearch::done(int result) {
  // Edited is cleared first, so a second done call refreshes nothing. With no main window found,
  // nothing is refreshed.
  if (Edited) {
    Edited = false;
    if (frmMain *main = FindMainWindow(this)) main->RefreshView(false);
  }
  QDialog::done(result);
}

void frmMovieVurodiSearch::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Centred after the base show, once the window has its size.
  CentreOnScreen(this);
}

void ShowMovieSearch(QWidget *owner) {
  // The dialog lives on the stack: exec blocks until it closes, and it is destroyed on return.
  frmMovieVurodiSearch search(owner);
  search.exec();
}

}  // namespace tn
