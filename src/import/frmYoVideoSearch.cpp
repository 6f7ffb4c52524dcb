/*
 * Builds a title search window for the partner film service and imports the films the user gathers
 * in its basket. A search fetches the first results page, takes the page count from its total,
 * then fetches the remaining pages into the results list. An import repeatedly takes the first
 * basket film, runs importFirst on it and deletes it unless it stopped. importFirst checks the id,
 * downloads and parses the record, lets the user pick a poster when there are several, asks before
 * overwriting, and fetches the poster before writing the film. busy_ blocks re-entry, and
 * importFilter_ collects the written keys that showImported then displays.
 */
#include "import/frmYoVideoSearch.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include <limits>

#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "core/CatchErrors.h"
#include "core/ClickLabel.h"
#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"
#include "design/ToolWidgets.h"
#include "import/ImportLook.h"
#include "import/PartnerImport.h"
#include "import/PartnerXmlService.h"
#include "import/SearchBasket.h"
#include "import/frmYoVideoSelectImage.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// The object name that CatchErrors and reportBrokenAnswer are given as the source of the error.
const QString kObject = QStringLiteral("frmYoVideoSearch");
// Logo_Click tests NBClick > 6, so the prompt first appears on the seventh click.
constexpr int kLogoClicksBeforeMagic = 6;

// Whatever horizontal alignment is passed, the text is also centred vertically.
QLabel *plainLabel(QWidget *parent, const QString &text, const QRect &place, bool bold, Qt::Alignment align) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(place);
  l->setFont(ToolFont(bold));
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

// Candidates are numbered from 1, like the numbers ChoosePosterCandidate returns. temp is joined
// as is, so it must end with a separator: temp "/t/" and i 2 give "/t/tmp_yo_affiche2.jpg".
QString candidateFile(const QString &temp, int i) {
  return temp + QStringLiteral("tmp_yo_affiche%1.jpg").arg(i);
}

// Removes every number from 1 to count, including candidates whose download failed and so left no
// file.
void removeCandidates(const QString &temp, int count) {
  for (int i = 1; i <= count; ++i) QFile::remove(candidateFile(temp, i));
}

}  // namespace

// Every position and size is given in twips through TwipsRect, and the window itself measures 9480
// by 5715 twips.
frmYoVideoSearch::frmYoVideoSearch(QWidget *owner)
    : ServiceSearchWindow(owner, QStringLiteral("frmYoVideoSearch"), QStringLiteral("Importer depuis internet (YoVideo)"),
                          9480, 5715) {
  Frame1 = new QGroupBox(QStringLiteral("Rechercher un film"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(TwipsRect(75, 60, 9315, 960));
  Frame1->setFont(ToolFont(true));
  // A click on the logo runs Logo_Click, which counts toward the prompt.
  Logo = new ClickLabel(QString(), [this] { Logo_Click(); }, Frame1, false);
  Logo->setObjectName(QStringLiteral("Logo"));
  Logo->setGeometry(TwipsRect(225, 285, 480, 480));
  Logo->setPixmap(PartnerServiceLogo(Logo->width()));
  plainLabel(Frame1, QStringLiteral("Nom du film"), TwipsRect(1275, 390, 945, 195), false, Qt::AlignLeft)
      ->setObjectName(QStringLiteral("Label1"));
  TITRE = new QLineEdit(Frame1);
  TITRE->setObjectName(QStringLiteral("TITRE"));
  TITRE->setGeometry(TwipsRect(2220, 360, 4575, 285));
  TITRE->setFont(ToolFont());
  auto *picture1 = new QWidget(Frame1);
  picture1->setObjectName(QStringLiteral("Picture1"));
  picture1->setGeometry(TwipsRect(6975, 225, 2235, 645));
  btFind = SearchButton(picture1, QStringLiteral("btFind"), QStringLiteral("&Lancer la recherche"),
                        TwipsRect(15, 105, 2175, 360), false);
  // As the default button, btFind runs when Enter is pressed in TITRE.
  btFind->setAutoDefault(true);
  btFind->setDefault(true);

  plainLabel(this, QStringLiteral("Résultats de recherche"), TwipsRect(120, 1095, 4275, 225), true, Qt::AlignHCenter)
      ->setObjectName(QStringLiteral("Label2"));
  ListFilms = FilmList(this, QStringLiteral("ListFilms"), TwipsRect(60, 1320, 4395, 3690));
  cmdAdd = SearchButton(this, QStringLiteral("cmdAdd"), QStringLiteral(">"), TwipsRect(4485, 2385, 525, 360), true);
  cmdRemove = SearchButton(this, QStringLiteral("cmdRemove"), QStringLiteral("<"), TwipsRect(4485, 2760, 525, 360), true);
  cmdRemoveAll =
      SearchButton(this, QStringLiteral("cmdRemoveAll"), QStringLiteral("<<"), TwipsRect(4485, 3135, 525, 360), true);
  plainLabel(this, QStringLiteral("Films à importer"), TwipsRect(5040, 1095, 4395, 225), true, Qt::AlignHCenter)
      ->setObjectName(QStringLiteral("Label3"));
  ListSelect = FilmList(this, QStringLiteral("ListSelect"), TwipsRect(5040, 1335, 4395, 3675));
  lblResult = ResultCountLabel(this, TwipsRect(90, 5040, 4320, 195));
  btCancel = SearchButton(this, QStringLiteral("btCancel"), QStringLiteral("&Annuler"), TwipsRect(60, 5325, 1530, 360), false);
  btImport =
      SearchButton(this, QStringLiteral("btImport"), QStringLiteral("&Importer"), TwipsRect(7905, 5325, 1530, 360), false);

  connect(btFind, &QPushButton::clicked, this, &frmYoVideoSearch::btFind_Click);
  wireBasket();
  connect(btImport, &QPushButton::clicked, this, &frmYoVideoSearch::btImport_Click);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  TITRE->setFocus();
}

// showModal calls this before each exec, so the click count and the imported keys start empty
// every time.
void frmYoVideoSearch::load() {
  NBClick = 0;
  importFilter_.clear();
}

void frmYoVideoSearch::showModal() {
  load();
  CentreOnScreen(this);
  exec();
}

void frmYoVideoSearch::Logo_Click() {
  // The count stops at the qint16 maximum instead of wrapping around to a negative value.
  if (NBClick < std::numeric_limits<qint16>::max()) ++NBClick;
  if (NBClick > kLogoClicksBeforeMagic)
    InputBox(QStringLiteral("Entrez le mot magique !"), QStringLiteral("Section Magique"), QString(), this);
}

void frmYoVideoSearch::btFind_Click() {
  // busy_ refuses a second search or import while one is still running. The rollback clears it on
  // every return.
  if (busy_) return;
  const QString title = TITRE->text();
  if (title.isEmpty()) {
    MsgBox(QStringLiteral("Veuillez entrer une recherche avant de continuer."), int(mb::OkOnly) + mb::Information,
           kAppTitle, this);
    return;
  }
  QScopedValueRollback<bool> busy(busy_, true);
  WaitCursor wait;
  TransferWatch watch{this, QStringLiteral("Recherche des films..."), false};
  // The first request starts at offset 0, and its total alone decides how many pages the loop
  // below fetches.
  PartnerSearchPage page = ParsePartnerSearch(GetUrlWininet(PartnerSearchUrl(title, 0), {}, &watch), ShowInterdit);
  if (watch.cancelled) return;  // the former results stay
  if (page.badTotal) {
    // A total that cannot be read is reported as error 13 through CatchErrors, and the former
    // results stay.
    CatchErrors(kObject, QStringLiteral("13"), QStringLiteral("Type incompatible"), QStringLiteral("btFind_Click"));
    return;
  }
  const int pages = PartnerPageCount(page.total);
  // PartnerPageCount returns a negative count when the total is more than the search allows.
  if (pages < 0) {
    NormalPointer normal;
    MsgBox(QStringLiteral("Trop de résultats retournés (%1). Veuillez préciser votre requête SVP.").arg(page.total),
           int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return;
  }
  // The list is cleared only once the first page has been read, so a cancel or error before this
  // point leaves the old results.
  ListFilms->clear();
  for (int p = 0; p < pages; ++p) {
    if (p > 0) {
      // Page p starts at kPartnerPageSize * p; for p = 2, the offset is two page sizes.
      page = ParsePartnerSearch(GetUrlWininet(PartnerSearchUrl(title, kPartnerPageSize * p), {}, &watch), ShowInterdit,
                                false);
      // After a cancel, the films already listed stay, and the count label still reflects them.
      if (watch.cancelled) break;
    }
    for (const PartnerXmlFilm &film : page.films) AddFilmItem(ListFilms, film.title, film.fid);
    // The films of a broken page are already listed. The method returns before the count label is
    // updated.
    if (page.broken) {
      reportBrokenAnswer(kObject);
      return;
    }
  }
  lblResult->setText(ResultCountText(ListFilms->topLevelItemCount()));
}

// Each candidate is downloaded to its numbered file, even if it fails. ChoosePosterCandidate drops
// files it cannot show, so numbers keep matching positions in candidates.
QString frmYoVideoSearch::choosePoster(const QStringList &candidates, const QString &title, const QString &temp,
                                       bool *cancelled) {
  QStringList files;
  for (int i = 1; i <= candidates.size(); ++i) {
    const QString file = candidateFile(temp, i);
    files << file;
    TransferWatch watch{this, QStringLiteral("Téléchargement des affiches : ") + title, false};
    // A candidate that is no picture is left out of the choice; its number stays its own.
    if (FetchPicture(candidates[i - 1], file, &watch) == SaveResult::Cancelled) {
      *cancelled = true;
      // A cancel during any download deletes every candidate file and sets *cancelled. The caller
      // then stops the import.
      removeCandidates(temp, int(candidates.size()));
      return {};
    }
  }
  const int chosen =
      ChoosePosterCandidate(this, QStringLiteral("Sélectionnez une affiche pour le film ") + title, files);
  removeCandidates(temp, int(candidates.size()));
  // A returned number n maps to candidates[n - 1]. A -1, meaning no candidate could be shown,
  // yields "" and the caller keeps the record's own poster.
  return chosen >= 1 && chosen <= candidates.size() ? candidates[chosen - 1] : QString();
}

frmYoVideoSearch::Outcome frmYoVideoSearch::importFirst(const QString &temp) {
  // Always works on the basket's first item; btImport_Click deletes that item afterwards.
  QTreeWidgetItem *item = ListSelect->topLevelItem(0);
  const QString fid = FilmItemTag(item);
  // The id becomes a key, a file name and a request: digits only.
  if (!IsPartnerFilmId(fid)) {
    ShowImportError(this, QStringLiteral("L'identifiant du film sur le service n'est pas valable."));
    return Outcome::Stopped;
  }
  // For fid "1234" the key is "YO_1234". It is the IDMC looked up in IMPORTS and the key the film
  // and poster are written under.
  const QString key = QStringLiteral("YO_") + fid;
  TransferWatch watch{this, QStringLiteral("Téléchargement de la fiche : ") + item->text(0), false};
  const QString answer = GetUrlWininet(PartnerRecordUrl(fid), {}, &watch);
  if (watch.cancelled) return Outcome::Stopped;
  if (answer.isEmpty()) {
    ShowImportError(this, QStringLiteral("Le service n'a pas envoyé la fiche du film."));
    return Outcome::Stopped;
  }
  QString error;
  const std::optional<PartnerRecord> record = ParsePartnerRecord(answer, &error);
  if (!record) {
    ShowImportError(this, error);
    return Outcome::Stopped;
  }

  QString posterUrl = record->posterUrl;
  // Only with two or more candidates is the user asked to choose; otherwise the record's posterUrl
  // is used.
  if (record->jacketUrls.size() >= 2) {
    bool cancelled = false;
    const QString chosen = choosePoster(record->jacketUrls, record->titre, temp, &cancelled);
    if (cancelled) return Outcome::Stopped;
    if (!chosen.isEmpty()) posterUrl = chosen;
  }

  // When the key is already in IMPORTS, the film is updated rather than added, through
  // WriteImportedFilm's second argument.
  const bool exists = CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {key}) > 0;
  if (exists) {
    NormalPointer normal;
    const int answer = MsgBox(QStringLiteral("Ce film a déjà été importé.\r\nDésirez-vous le mettre à jour ?"),
                              int(mb::YesNo) + mb::Question, item->text(0), this);
    // Declined leaves the film out of importFilter_. The caller still removes it from the basket
    // and goes on with the next one.
    if (answer != mb::Yes) return Outcome::Declined;
  }

  // The poster comes before the film is written, so that a cancel leaves nothing of it.
  const QString poster = temp + QStringLiteral("tmp_yo.jpg");
  bool hasPoster = false;
  if (!posterUrl.isEmpty()) {
    TransferWatch posterWatch{this, QStringLiteral("Téléchargement de l'affiche : ") + item->text(0), false};
    // A result that is neither Saved nor Cancelled imports the film without a poster.
    const SaveResult saved = FetchPicture(posterUrl, poster, &posterWatch);
    if (saved == SaveResult::Cancelled) return Outcome::Stopped;
    hasPoster = saved == SaveResult::Saved;
  }
  const ImportedFilm film{key,
                         record->titre,
                         record->annee,
                         record->genre,
                         record->duree,
                         record->resume,
                         record->titreOriginal,
                         record->directors,
                         record->countries,
                         record->actors};
  const bool written = WriteImportedFilm(film, exists, &error);
  // The poster is installed only when the film was written and a poster was saved. Written with no
  // poster gives true without any install.
  const bool posterKept = !written || !hasPoster || InstallPartnerPoster(key, poster);
  // The downloaded poster file is deleted whatever happened, since the install above is its only
  // use.
  QFile::remove(poster);
  if (!written) {
    ShowImportError(this, error);
    return Outcome::Stopped;
  }
  if (!posterKept) {
    ShowImportError(this, QStringLiteral("L'affiche n'a pas pu être enregistrée."));
    return Outcome::Stopped;
  }
  return Outcome::Written;
}

// Each film leaves the basket after it is written or declined. A Stopped outcome ends the loop
// with that film still first in the basket.
void frmYoVideoSearch::btImport_Click() {
  if (busy_) return;
  QScopedValueRollback<bool> busy(busy_, true);
  // Without the user's confirmation nothing is imported and the basket stays as it was.
  if (!confirmImport()) return;
  {
    WaitCursor wait;
    const QString temp = TempFolder();
    // An empty path means no temporary folder, and nothing is imported.
    if (temp.isEmpty()) {
      ShowImportError(this, QStringLiteral("Le dossier temporaire ne peut pas être créé."));
      return;
    }
    while (ListSelect->topLevelItemCount() > 0) {
      // The key is built before importFirst, the same way importFirst builds it, while the item
      // still exists to read its tag.
      const QString key = QStringLiteral("YO_") + FilmItemTag(ListSelect->topLevelItem(0));
      const Outcome outcome = importFirst(temp);
      if (outcome == Outcome::Stopped) return;  // this film and the ones after it stay in the basket
      if (outcome == Outcome::Written) importFilter_ << key;
      delete ListSelect->topLevelItem(0);
    }
  }
  // With every film declined, the list shows the whole collection.
  showImported();
}

// The window is parented to the main window found from `from`. ShowInterdit is set before
// showModal, so every search in the window uses it.
void ShowYoVideoSearch(QWidget *from, bool restricted) {
  frmYoVideoSearch search(FindMainWindow(from));
  search.ShowInterdit = restricted;
  search.showModal();
}

}  // namespace tn
