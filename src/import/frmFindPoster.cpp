/*
 * Runs a web image search for a film's poster and shows the first downloaded picture that loads,
 * with its size. "Chercher !" calls run(false), which resets the shared search state and fetches
 * result pages one after the other, 10 results apart. Each page's links go to walk, which
 * downloads candidates until one loads as a picture. The state lives in a function-local static,
 * so "Continuer à chercher..." (run(true)) resumes after the last shown link, even in a later
 * window. "Valider" hands FoundPictureFile to onValidate and accepts.
 */
#include "import/frmFindPoster.h"

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "core/InternetFunctions.h"
#include "core/Paths.h"
#include "imaging/PictureFile.h"
#include "import/WebPosterSearch.h"
#include "platform/HttpTask.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Where the last search stands; it outlives the window, only "Chercher !" resets it.
struct SearchState {
  // Index in links where walk starts next: one past the link whose picture was shown, and 0 again
  // for each new page.
  int NextLink = 0;
  // Offset of the result page, raised by 10 per page; the search ends once it reaches
  // kLastPageStart.
  int PageStart = 0;
  // Set once any picture is shown during this search; it picks which of the two end-of-search
  // messages appears.
  bool PosterFound = false;
  QStringList links{};
};
// Created on first call and shared by every frmFindPoster window.
SearchState &state() {
  static SearchState s;
  return s;
}

// Fixed 15 twips per pixel, truncated: 5715 gives 381 and 5325 gives 355.
int px(int twips) { return twips / 15; }

// Each candidate downloads here, apart from FoundPictureFile, so a failed download never replaces
// the picture already kept.
QString trialFile() { return TempFolder() + QStringLiteral("findposter_essai.jpg"); }

}  // namespace

QString PosterSearchHost() { return HostSetting(kPosterSearchServerSetting, kPosterSearchServerDefault); }

QString frmFindPoster::FoundPictureFile() { return TempFolder() + QStringLiteral("findposter.jpg"); }

frmFindPoster::frmFindPoster(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFindPoster"));
  setWindowTitle(QStringLiteral("Rechercher l'affiche !"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(5715), px(5325));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto *frameFind = new QGroupBox(QStringLiteral("Film ou série à rechercher"), this);
  frameFind->setGeometry(8, 6, width() - 16, 52);
  txtToFind = new QLineEdit(frameFind);
  txtToFind->setObjectName(QStringLiteral("txtToFind"));
  QFont tahoma;
  tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  tahoma.setPointSizeF(8.25);
  txtToFind->setFont(tahoma);
  // The field leaves 110 px at the right of the group for the 88 px button, which starts 96 px
  // from the right edge.
  txtToFind->setGeometry(8, 20, frameFind->width() - 110, 22);
  QFont bold = font();
  bold.setBold(true);
  cmdFind = new QPushButton(QStringLiteral("Chercher !"), frameFind);
  cmdFind->setObjectName(QStringLiteral("cmdFind"));
  cmdFind->setFont(bold);
  // As the default button, it takes Enter pressed in txtToFind; the bottom buttons turn
  // autoDefault off so they do not take it over.
  cmdFind->setDefault(true);
  cmdFind->setGeometry(frameFind->width() - 96, 18, 88, 26);

  auto *frameResult = new QGroupBox(QStringLiteral("Résultat"), this);
  // Fills the height between the search group (ending at 58) and the 44 px kept for the bottom
  // buttons.
  frameResult->setGeometry(8, 62, width() - 16, height() - 62 - 44);
  ImageResult = new QLabel(frameResult);
  ImageResult->setObjectName(QStringLiteral("ImageResult"));
  ImageResult->setFrameShape(QFrame::Box);
  ImageResult->setScaledContents(true);
  ImageResult->setGeometry(12, 22, px(2430), px(3180));
  // The size and the continuation link stand right of the picture, at its middle.
  const int side = ImageResult->geometry().right() + 8;
  const int middle = ImageResult->geometry().center().y();
  Taille = new QLabel(frameResult);
  Taille->setObjectName(QStringLiteral("Taille"));
  Taille->setAlignment(Qt::AlignCenter);
  // The size text ends 4 px above the picture's middle and the link starts 4 px below it.
  Taille->setGeometry(side, middle - 22, frameResult->width() - side - 8, 18);
  LinkContinue = new QLabel(QStringLiteral("<a href=\"#\">Continuer à chercher...</a>"), frameResult);
  LinkContinue->setObjectName(QStringLiteral("LinkContinue"));
  LinkContinue->setAlignment(Qt::AlignCenter);
  LinkContinue->setGeometry(side, middle + 4, frameResult->width() - side - 8, 18);

  // The information panel lies over the result area until a run ends.
  PicInfo = new QFrame(frameResult);
  PicInfo->setObjectName(QStringLiteral("PicInfo"));
  // Covers the whole result area, hiding the picture, until run ends and hides it.
  PicInfo->setGeometry(6, 16, frameResult->width() - 12, frameResult->height() - 22);
  PicInfo->setStyleSheet(QStringLiteral("#PicInfo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #dfe8f6, stop:1 #ffffff); }"));
  const QString texts[] = {
      QStringLiteral("<b>Rechercher l'affiche !</b>"),
      QStringLiteral("Cette fonction vous permet de rechercher sur l'ensemble du web l'affiche de votre film !"),
      QStringLiteral("Attention : la recherche peut ne pas retourner de résultat alors que l'affiche existe. Cela "
                     "dépend de plusieurs paramètres (la date de sortie du film, sa popularité etc...)")};
  // Labels are 40 px high on a 48 px pitch and the last one 80 px high, so their tops are 14, 62
  // and 110.
  int top = 14;
  for (int i = 0; i < 3; ++i) {
    auto *label = new QLabel(texts[i], PicInfo);
    label->setWordWrap(true);
    if (i == 0) label->setAlignment(Qt::AlignCenter);
    label->setGeometry(12, top, PicInfo->width() - 24, i == 2 ? 80 : 40);
    top += i == 2 ? 84 : 48;
  }

  cmdUpdate = new QPushButton(QStringLiteral("Valider"), this);
  cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
  cmdUpdate->setFont(bold);
  cmdUpdate->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("Annuler"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  cmdCancel->setGeometry(width() - 8 - 90, height() - 36, 90, 28);
  cmdUpdate->setGeometry(cmdCancel->x() - 8 - 90, height() - 36, 90, 28);

  connect(cmdFind, &QPushButton::clicked, this, [this] { run(false); });
  connect(LinkContinue, &QLabel::linkActivated, this, [this] { run(true); });
  connect(cmdUpdate, &QPushButton::clicked, this, &frmFindPoster::validate);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFindPoster::showEvent(QShowEvent *event) {
  // Only the first show fills the field from Title, shows the information panel, clears the size
  // and centres the window on the screen's available area.
  if (!loaded_) {
    loaded_ = true;
    if (!Title.isEmpty()) txtToFind->setText(Title);
    PicInfo->show();
    Taille->clear();
    if (const QScreen *screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void frmFindPoster::done(int result) {
  // Cleared on every close, whether by accept, reject or the title bar.
  Title.clear();
  QDialog::done(result);
}

bool frmFindPoster::LoadFoundPicture(const QString &path) {
  const QImage picture = ReadPictureFile(path);
  // A file that does not decode leaves the shown picture as it was.
  if (picture.isNull()) return false;
  ImageResult->setPixmap(QPixmap::fromImage(picture));
  return true;
}

void frmFindPoster::run(bool continued) {
  SearchState &s = state();
  const QString root = SiteRoot(PosterSearchHost());
  const QString terms = PosterSearchTerms(txtToFind->text());
  // The waits below let the window be closed or destroyed; the checks after each wait return at
  // once, without touching members, when it is gone or hidden.
  QPointer<frmFindPoster> self(this);
  setCursor(Qt::WaitCursor);
  // The buttons stay live: "Annuler" of the window closes it, that of the transfer stops it.
  cmdFind->setEnabled(false);
  cmdUpdate->setEnabled(false);
  txtToFind->setEnabled(false);
  LinkContinue->setEnabled(false);
  PicInfo->setStyleSheet(QString());
  // A new search clears the size and starts again at page 0, link 0; a continued one keeps
  // PageStart and NextLink and resumes where it stopped.
  if (!continued) {
    Taille->clear();
    s = SearchState{};
  }
  for (;;) {
    const QString url = PosterSearchPage(root, terms, continued, s.PageStart);
    HttpTask task(url);
    TransferWatch watch{this, QStringLiteral("Recherche de l'affiche..."), false};
    const HttpResult result = WaitForTransfer(task, &watch);
    if (!self || !isVisible()) return;
    if (!result.ok) {
      if (!watch.cancelled) MsgBox(kSearchPageFailed, int(mb::OkOnly) + mb::Information, kAppTitle, this);
      break;
    }
    // NextLink is not reset here, so a continued search walks the same page from the link after
    // the last picture shown.
    s.links = PageLinks(QString::fromUtf8(task.body()), url);
    bool stop = false;
    const bool found = walk(root, &stop);
    if (!self || !isVisible()) return;
    // A shown picture or a cancelled download ends the run; otherwise the whole page held no
    // usable link.
    if (found || stop) break;
    if (s.PageStart >= kLastPageStart) {
      MsgBox(s.PosterFound ? kSearchOverSome : kSearchOverNone, int(mb::OkOnly) + mb::Information, kAppTitle, this);
      break;
    }
    // Next page: with kLastPageStart 30, for example, PageStart goes 0, 10, 20, 30 and then the
    // end message appears.
    s.PageStart += 10;
    s.NextLink = 0;
    continued = true;
  }
  if (!self) return;
  unsetCursor();
  cmdFind->setEnabled(true);
  cmdUpdate->setEnabled(true);
  txtToFind->setEnabled(true);
  LinkContinue->setEnabled(true);
  // The information panel leaves the result area for good once any run ends with the window still
  // open.
  PicInfo->hide();
}

bool frmFindPoster::walk(const QString &root, bool *stop) {
  SearchState &s = state();
  QPointer<frmFindPoster> self(this);
  for (int i = s.NextLink; i < s.links.size(); ++i) {
    const PosterLink link = ReadPosterLink(root, s.links[i]);
    // Links that ReadPosterLink does not mark as candidates cost no download.
    if (!link.candidate) continue;
    // The trial file only replaces the shown picture's file once it loads as a picture.
    const QString trial = trialFile();
    QFile::remove(trial);
    TransferWatch watch{this, QStringLiteral("Téléchargement de l'affiche..."), false};
    const SaveResult saved = SaveInternetFile(link.imageUrl, trial, {}, &watch);
    // Closed meanwhile ("Annuler" always works), or the download was cancelled.
    if (!self || !isVisible() || saved == SaveResult::Cancelled) {
      *stop = true;
      return false;
    }
    if (saved != SaveResult::Saved || !LoadFoundPicture(trial)) {
      QFile::remove(trial);
      continue;
    }
    // The old file goes first because QFile::rename fails when the target name already exists.
    QFile::remove(FoundPictureFile());
    if (!QFile::rename(trial, FoundPictureFile())) {
      QFile::remove(trial);
      continue;
    }
    s.PosterFound = true;
    // The size comes from the link's own width and height.
    Taille->setText(QString::number(link.width) + QLatin1Char('x') + QString::number(link.height));
    s.NextLink = i + 1;
    return true;
  }
  // Every remaining link failed, without a cancel; stop stays false, so run moves on to the next
  // page.
  return false;
}

void frmFindPoster::validate() {
  // Taille is empty on first show and after each new search, so "Valider" needs a picture shown
  // since then.
  if (Taille->text().isEmpty() || !QFile::exists(FoundPictureFile())) {
    MsgBox(kNoPictureSelected, int(mb::OkOnly) + mb::Information, kAppTitle, this);
    return;
  }
  if (onValidate) onValidate(FoundPictureFile());
  accept();
}

// The window lives on the stack for the duration of exec, which blocks until it closes.
void ShowFindPoster(QWidget *owner, const QString &title, std::function<void(const QString &)> replacePic) {
  frmFindPoster window(owner);
  window.Title = title;
  window.onValidate = std::move(replacePic);
  window.exec();
}

}  // namespace tn
