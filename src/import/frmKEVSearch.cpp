/*
 * Searches a record service for films, previews one record and imports a basket of them into the
 * database. The search fields are folded in place and sent to rechfilms.php; the answer fills
 * ListFilms with each film's record file name as its tag. Preview downloads that record to
 * preview.zdx and opens frmKEVPreview on it. "Importer !" downloads each basket film to
 * import.zdx, asks about a title already in IMPORTS, imports it and adds its key to importFilter_
 * for showImported. Each click handler holds busy_ through QScopedValueRollback, so a click during
 * a transfer wait is ignored.
 */
#include "import/frmKEVSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "controls/chameleonButton.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"
#include "design/ToolWidgets.h"
#include "import/ImportLook.h"
#include "import/PartnerImport.h"
#include "import/RecordService.h"
#include "import/SearchBasket.h"
#include "import/ZDXFiles.h"
#include "import/frmKEVPreview.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Name passed to reportBrokenAnswer when a search answer cannot be parsed to its end.
const QString kObject = QStringLiteral("frmKevSearch");

QLabel *whiteLabel(QWidget *parent, const QString &text, const QRect &place) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(place);
  l->setFont(ToolFont(true));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(pal);
  return l;
}

// The text of an editable field, folded in the field itself.
QString foldField(QLineEdit *field) {
  if (field->text().isEmpty()) return {};
  field->setText(FoldSearchText(field->text()));
  return field->text();
}
QString foldField(QComboBox *field) {
  if (field->currentText().isEmpty()) return {};
  field->setEditText(FoldSearchText(field->currentText()));
  return field->currentText();
}

// Fetched at once with the short-answer options; the edit text is blanked so no genre or country
// is preset.
void fillCombo(QComboBox *combo, const QString &page) {
  combo->clear();
  combo->addItems(ParseListAnswer(GetUrlWininet(RecordServiceUrl(page), HttpOptions::shortAnswer())));
  combo->setEditText(QString());
}

}  // namespace

frmKEVSearch::frmKEVSearch(QWidget *owner)
    : ServiceSearchWindow(owner, QStringLiteral("frmKEVSearch"), QStringLiteral("Importer depuis internet (Kevora)"), 9630,
                          6180) {
  auto *picture1 = new QLabel(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  picture1->setGeometry(TwipsRect(-45, -300, 9735, 1920));
  picture1->setPixmap(SearchBanner(picture1->size()));

  whiteLabel(picture1, QStringLiteral("Titre (ou titre original) :"), TwipsRect(2085, 555, 1965, 255));
  Titre = new QLineEdit(picture1);
  Titre->setGeometry(TwipsRect(4080, 510, 2385, 300));
  whiteLabel(picture1, QStringLiteral("Avec l'acteur :"), TwipsRect(2085, 960, 1965, 255));
  Acteur = new QLineEdit(picture1);
  Acteur->setGeometry(TwipsRect(4080, 915, 2385, 300));
  whiteLabel(picture1, QStringLiteral("Réalisé par :"), TwipsRect(2085, 1365, 1965, 255));
  Realisateur = new QLineEdit(picture1);
  Realisateur->setGeometry(TwipsRect(4065, 1320, 2385, 300));
  whiteLabel(picture1, QStringLiteral("Genre : "), TwipsRect(6570, 555, 720, 240));
  Genre = new QComboBox(picture1);
  Genre->setGeometry(TwipsRect(7305, 510, 2175, 315));
  whiteLabel(picture1, QStringLiteral("Pays :"), TwipsRect(6570, 945, 720, 240));
  Pays = new QComboBox(picture1);
  Pays->setGeometry(TwipsRect(7305, 900, 2175, 315));
  for (QComboBox *c : {Genre, Pays}) {
    c->setEditable(true);
    // Editable without insertion: typed text stays as edit text and is never added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
  }
  const struct {
    QWidget *field;
    const char *name;
  } names[] = {{Titre, "Titre"}, {Acteur, "Acteur"}, {Realisateur, "Realisateur"}, {Genre, "Genre"}, {Pays, "Pays"}};
  for (const auto &n : names) {
    n.field->setObjectName(QLatin1String(n.name));
    n.field->setFont(ToolFont());
  }
  btFind = SearchButton(picture1, QStringLiteral("btFind"), QStringLiteral("&Lancer la recherche"),
                  TwipsRect(7305, 1275, 2175, 360), false);
  btFind->setAutoDefault(true);
  btFind->setDefault(true);

  ListFilms = FilmList(this, QStringLiteral("ListFilms"), TwipsRect(120, 1680, 4395, 3015));
  lblResult = ResultCountLabel(this, TwipsRect(165, 4740, 4320, 195));

  auto *frame = new ToolFrame(QStringLiteral("Prévisualisation"), this);
  frame->setGeometry(TwipsRect(120, 5010, 4395, 645));
  auto *hint = new QLabel(QStringLiteral("Sélectionnez un film et cliquez sur ce bouton "), frame);
  hint->setGeometry(TwipsRect(255, 270, 3450, 255));
  hint->setFont(ToolFont());
  auto *preview = new chameleonButton(frame);
  // All appearance properties are set between DisableRefresh and the single Refresh below.
  preview->DisableRefresh();
  preview->setObjectName(QStringLiteral("cmdPreview"));
  preview->setGeometry(TwipsRect(3510, 150, 645, 450));
  preview->setFont(ToolFont());
  preview->setButtonType(chameleonButton::HighlightShaded);
  preview->setColorScheme(chameleonButton::SystemColors);
  preview->setBackColor(0xD8E9EC);
  preview->setBackOver(0xD8E9EC);
  preview->setForeColor(0);
  preview->setForeOver(0);
  preview->setMaskColor(0xC0C0C0);
  preview->setUseMaskColor(true);
  preview->setShowFocusRect(true);
  preview->setHandPointer(false);
  preview->setPicturePosition(chameleonButton::PictureLeft);
  preview->setSoftBevel(false);
  preview->setSpecialEffect(chameleonButton::NoEffect);
  preview->setPictureNormal(PreviewButtonPicture());
  preview->Refresh();
  cmdPreview = preview;

  cmdAdd = SearchButton(this, QStringLiteral("cmdAdd"), QStringLiteral(">"), TwipsRect(4530, 2940, 525, 360), true);
  cmdRemove = SearchButton(this, QStringLiteral("cmdRemove"), QStringLiteral("<"), TwipsRect(4530, 3315, 525, 360), true);
  cmdRemoveAll =
      SearchButton(this, QStringLiteral("cmdRemoveAll"), QStringLiteral("<<"), TwipsRect(4530, 3690, 525, 360), true);
  ListSelect = FilmList(this, QStringLiteral("ListSelect"), TwipsRect(5085, 1695, 4395, 3945));
  cmdOk = SearchButton(this, QStringLiteral("cmdOk"), QStringLiteral("Importer !"), TwipsRect(6330, 5700, 1545, 420), true);
  cmdCancel = SearchButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Annuler"), TwipsRect(7920, 5700, 1545, 420), false);

  connect(btFind, &QPushButton::clicked, this, &frmKEVSearch::btFind_Click);
  // The basket buttons (cmdAdd, cmdRemove, cmdRemoveAll) are wired by wireBasket, not here.
  wireBasket();
  connect(cmdPreview, &QAbstractButton::clicked, this, &frmKEVSearch::cmdPreview_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmKEVSearch::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmKEVSearch::load() {
  // Emptied so that showImported lists only this session's imports.
  importFilter_.clear();
  fillCombo(Genre, QStringLiteral("listegenres.php"));
  fillCombo(Pays, QStringLiteral("listenationalites.php"));
}

void frmKEVSearch::showModal() {
  load();
  CentreOnScreen(this);
  exec();
}

void frmKEVSearch::btFind_Click() {
  if (busy_) return;
  QScopedValueRollback<bool> busy(busy_, true);
  WaitCursor wait;
  RecordSearch search;
  // Read at each search, so ShowInterdit must be set before the first click.
  search.restricted = ShowInterdit;
  search.titre = foldField(Titre);
  search.genre = foldField(Genre);
  search.acteur = foldField(Acteur);
  search.realisateur = foldField(Realisateur);
  search.pays = foldField(Pays);
  TransferWatch watch{this, QStringLiteral("Recherche des films..."), false};
  const QString page =
      GetUrlWininet(RecordServiceUrl(QStringLiteral("rechfilms.php") + RecordSearchQuery(search)), {}, &watch);
  // A cancel keeps the previous list and count; any other outcome clears the list first.
  if (watch.cancelled) return;  // the former results stay
  ListFilms->clear();
  const SearchAnswer answer = ParseSearchAnswer(page);
  for (const RecordLink &link : answer.links) AddFilmItem(ListFilms, link.title.toUpper(), link.fileName);
  // On a broken answer the links parsed before the break stay listed, but the count label is not
  // updated.
  if (answer.broken) {
    reportBrokenAnswer(kObject);
    return;
  }
  lblResult->setText(ResultCountText(ListFilms->topLevelItemCount()));
}

void frmKEVSearch::cmdPreview_Click() {
  if (busy_) return;
  QScopedValueRollback<bool> busy(busy_, true);
  QTreeWidgetItem *item = ListFilms->currentItem();
  // The current item counts only while selected; otherwise the first selected item is used, and
  // with none a message appears.
  if (!item || !item->isSelected()) {
    const QList<QTreeWidgetItem *> selected = ListFilms->selectedItems();
    item = selected.isEmpty() ? nullptr : selected.first();
  }
  if (!item) {
    MsgBox(QStringLiteral("Veuillez sélectionner un film !"), int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return;
  }
  const QString temp = TempFolder();
  if (temp.isEmpty()) return;
  const QString path = temp + QStringLiteral("preview.zdx");
  {
    WaitCursor wait;
    QFile::remove(path);
    TransferWatch watch{this, QStringLiteral("Téléchargement de la fiche..."), false};
    // A cancelled or failed download returns without any message.
    if (SaveInternetFile(RecordFileUrl(FilmItemTag(item)), path, {}, &watch) != SaveResult::Saved) return;
  }
  frmKEVPreview preview(this);
  preview.ZDXFile = path;
  preview.showModal();  // a record it cannot read shows nothing
  // The downloaded record is deleted once the preview closes.
  QFile::remove(path);
}

void frmKEVSearch::cmdOk_Click() {
  if (busy_) return;
  QScopedValueRollback<bool> busy(busy_, true);
  if (!confirmImport()) return;

  // Names of films whose import failed; an early return from the loop below skips both this report
  // and showImported.
  QStringList failed;
  {
    WaitCursor wait;
    const QString temp = TempFolder();
    const QString path = temp + QStringLiteral("import.zdx");
    auto stop = [this](const QString &why) { ShowImportError(this, why); };
    if (temp.isEmpty()) {
      stop(QStringLiteral("Le dossier temporaire ne peut pas être créé."));
      return;
    }
    // The first film is always taken and deleted once handled, so the loop ends when the basket is
    // empty.
    while (ListSelect->topLevelItemCount() > 0) {
      QTreeWidgetItem *film = ListSelect->topLevelItem(0);
      QFile::remove(path);
      TransferWatch watch{this, QStringLiteral("Téléchargement de la fiche : ") + film->text(0), false};
      const SaveResult saved = SaveInternetFile(RecordFileUrl(FilmItemTag(film)), path, {}, &watch);
      // Stopped by the user: this film and the ones after it stay in the basket.
      if (saved == SaveResult::Cancelled) return;
      // A file error stops everything; this film and those after it stay in the basket.
      if (saved == SaveResult::FileError) {
        stop(QStringLiteral("La fiche téléchargée ne peut pas être enregistrée dans le dossier temporaire."));
        return;
      }
      const QString title = GetZDXTitle(path);
      // Only a non-empty title is checked, against every IMPORTS row with the same TITRE.
      if (!title.isEmpty() &&
          CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("TITRE=?"), {title}) > 0) {
        int answer;
        {
          NormalPointer normal;
          answer = MsgBox(QStringLiteral("Un autre film portant le même nom est déjà présent dans la base.\r\n"
                                         "Désirez-vous importer ce film quand même (risque de doublon) ?"),
                          int(mb::YesNo) + mb::Question, film->text(0), this);
        }
        // Any answer but Yes drops the film from the basket without importing it and adds no key.
        if (answer != mb::Yes) {
          QFile::remove(path);
          delete film;
          continue;
        }
      }
      QString key;
      const ZDXImportResult result = ImportZDXRecord(path, &key);
      QFile::remove(path);
      // Stops before deleting the film, so it and the rest stay in the basket.
      if (result == ZDXImportResult::KeysExhausted) {
        stop(kNoMorePersoKeys);
        return;
      }
      if (result != ZDXImportResult::Imported) failed << film->text(0);
      // Appended whatever the result, even when the import failed.
      importFilter_ << key;
      delete film;
    }
  }
  if (!failed.isEmpty())
    MsgBox(QStringLiteral("Ces films n'ont pas pu être importés (fiche introuvable ou illisible) :\r\n") +
               failed.join(QStringLiteral("\r\n")),
           int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
  // With every film declined, the list shows the whole collection.
  showImported();
}

void ShowKEVSearch(QWidget *from, bool restricted) {
  // The window is parented to the main window found from the given widget, and ShowInterdit is set
  // before showModal so every search uses it.
  frmKEVSearch search(FindMainWindow(from));
  search.ShowInterdit = restricted;
  search.showModal();
}

}  // namespace tn
