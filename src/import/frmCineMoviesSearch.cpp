/*
 * Hosts the partner site inside the application so the user can browse to a film's page and import
 * it. The web view runs in an in-memory profile that cancels downloads, through PartnerWebPage,
 * which allows only http, https and about addresses and no new windows or script dialogs. The top
 * buttons load fixed site pages or step through history. After each load, the import button is
 * enabled only on a film page. importMovie then reads the page's HTML, parses it, fetches the
 * poster and asks before updating an earlier import. It writes the film and its poster, then
 * closes with the film's key, which ShowCineMoviesSearch uses to refresh the main window and open
 * the film.
 */
#include "import/frmCineMoviesSearch.h"

#include <algorithm>
#include <cmath>

#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "collection/frmMain.h"
#include "collection/frmMovieDetail.h"
#include "controls/chameleonButton.h"
#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/Paths.h"
#include "import/ImportSources.h"
#include "import/PartnerFilmPage.h"
#include "import/PartnerImport.h"
#include "import/WebPosterSearch.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Converts twips to pixels at a fixed 15 per pixel, truncating: px(10275) is 685 and px(450) is
// 30.
int px(int twips) { return twips / 15; }

// The site's pages only: no local files, no second window, no download, no dialog of the
// page's own.
class PartnerWebPage final : public QWebEnginePage {
 public:
  PartnerWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    // A site out of reach shows the browser's own page saying so, not a blank page.
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
  }

 protected:
  // Only http, https and about URLs are passed on to the base class; any other scheme, such as
  // file: or javascript:, is refused outright.
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override {
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("about"))
      return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }
  // Returning no page drops every request for a new window, so links and scripts aimed at one do
  // nothing. The four overrides below silence alerts, answer confirm and prompt as cancelled, and
  // drop console messages.
  QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
  void javaScriptAlert(const QUrl &, const QString &) override {}
  bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
  bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

// The buttons' 16 x 16 icons, drawn: a magnifier, a star, two arrows, a download arrow.
enum class ButtonIcon { Search, BoxOffice, Back, Forward, Import };

QImage buttonIcon(ButtonIcon kind) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x20, 0x30, 0x50);
  switch (kind) {
    case ButtonIcon::Search:
      p.setPen(QPen(ink, 1.6));
      p.setBrush(QColor(0xD8, 0xE8, 0xFF));
      p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
      p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
      break;
    case ButtonIcon::BoxOffice: {
      QPolygonF star;
      for (int i = 0; i < 10; ++i) {
        // The ten points alternate between outer radius 7.2 and inner radius 3.0, starting
        // straight up and turning 36 degrees each time. y is subtracted because image y grows
        // downward, so i = 0 gives the top tip (8, 1.4).
        const double r = i % 2 ? 3.0 : 7.2, a = M_PI / 2 + i * M_PI / 5;
        star << QPointF(8 + r * std::cos(a), 8.6 - r * std::sin(a));
      }
      p.setPen(QPen(QColor(0x90, 0x60, 0x00), 1));
      p.setBrush(QColor(0xFF, 0xC8, 0x20));
      p.drawPolygon(star);
      break;
    }
    case ButtonIcon::Back:
    case ButtonIcon::Forward: {
      QPolygonF arrow{{2, 8}, {8, 2}, {8, 5.5}, {14, 5.5}, {14, 10.5}, {8, 10.5}, {8, 14}};
      // Forward mirrors the back arrow across the middle: the tip (2, 8) becomes (14, 8).
      if (kind == ButtonIcon::Forward)
        for (QPointF &pt : arrow) pt.setX(16 - pt.x());
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(0x30, 0x70, 0xD0));
      p.drawPolygon(arrow);
      break;
    }
    case ButtonIcon::Import:
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(0x20, 0x90, 0x30));
      p.drawPolygon(QPolygonF{{5.5, 1.5}, {10.5, 1.5}, {10.5, 6.5}, {13.5, 6.5}, {8, 12}, {2.5, 6.5}, {5.5, 6.5}});
      p.setBrush(Qt::NoBrush);
      p.drawLine(QPointF(2, 14.5), QPointF(14, 14.5));
      break;
  }
  return image;
}

// x and w are in twips; every top-row button shares the same top (px(60) = 4) and height (px(450)
// = 30), which is why resizeEvent moves only their x.
chameleonButton *navigationButton(QWidget *parent, const char *name, const QString &caption, int x, int w) {
  auto *b = new chameleonButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setButtonType(chameleonButton::ShadedFace);
  b->setSpecialEffect(chameleonButton::Raised);
  b->setColorScheme(chameleonButton::OwnColors);
  b->setBackColor(59648);
  b->setBackOver(59648);
  QFont f;
  // Qt falls back through these families in order when the first is not installed.
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(8.25);
  f.setBold(true);
  b->setFont(f);
  b->setCaption(caption);
  b->setGeometry(px(x), px(60), px(w), px(450));
  return b;
}

}  // namespace

QString PartnerPagesServer() {
  return HostSetting(kPartnerPagesServerSetting, kPartnerPagesServerDefault);
}

// root_ is the partner site's root, taken from the stored host setting; every navigation and
// film-page test is built on it.
frmCineMoviesSearch::frmCineMoviesSearch(QWidget *owner) : QDialog(owner), root_(SiteRoot(PartnerPagesServer())) {
  setObjectName(QStringLiteral("frmCineMoviesSearch"));
  setWindowTitle(QStringLiteral("Importer depuis internet (CineMovies)"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  resize(px(10275), px(6960));
  // Smaller, the controls of the bottom row would run into one another.
  setMinimumSize(px(10275), px(6960));
  // Opens maximized; the minimum size set above still holds once the user restores the window.
  setWindowState(Qt::WindowMaximized);

  cmdNewSearch = navigationButton(this, "cmdNewSearch", QStringLiteral("Nouvelle recherche"), 45, 2625);
  cmdNewFilms = navigationButton(this, "cmdNewFilms", QStringLiteral("Box-office"), 2730, 2625);
  cmdPrev = navigationButton(this, "cmdPrev", QStringLiteral("Précédent"), 7500, 1320);
  cmdNext = navigationButton(this, "cmdNext", QStringLiteral("Suivant"), 8865, 1320);
  cmdNext->setPicturePosition(chameleonButton::PictureRight);
  cmdNewSearch->setPictureNormal(buttonIcon(ButtonIcon::Search));
  cmdNewFilms->setPictureNormal(buttonIcon(ButtonIcon::BoxOffice));
  cmdPrev->setPictureNormal(buttonIcon(ButtonIcon::Back));
  cmdNext->setPictureNormal(buttonIcon(ButtonIcon::Forward));

  // An own profile kept in memory: nothing of the site stays on disk, and its downloads are refused.
  auto *profile = new QWebEngineProfile(this);
  connect(profile, &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest *d) { d->cancel(); });
  WB = new QWebEngineView(this);
  WB->setObjectName(QStringLiteral("WB"));
  WB->setPage(new PartnerWebPage(profile, WB));
  WB->move(px(45), px(570));

  cmdImportMovie = new chameleonButton(this);
  cmdImportMovie->setObjectName(QStringLiteral("cmdImportMovie"));
  cmdImportMovie->setButtonType(chameleonButton::ShadedFace);
  cmdImportMovie->setSpecialEffect(chameleonButton::Raised);
  cmdImportMovie->setColorScheme(chameleonButton::OwnColors);
  cmdImportMovie->setBackColor(14215660);
  cmdImportMovie->setBackOver(14215660);
  cmdImportMovie->setPictureNormal(buttonIcon(ButtonIcon::Import));
  cmdImportMovie->setCaption(QStringLiteral("Importer le film"));
  cmdImportMovie->resize(px(2400), px(450));
  // Enabled later only by the loadFinished handler, when the page is a film page.
  cmdImportMovie->setEnabled(false);

  lblInfo = new QLabel(QStringLiteral("Effectuez votre recherche sur le site, lorsque vous serez sur une fiche de film, "
                                      "le bouton \"importer le film\" sera accessible."),
                       this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setStyleSheet(QStringLiteral("color: red;"));
  QFont hintFont = lblInfo->font();
  hintFont.setBold(true);
  lblInfo->setFont(hintFont);
  lblInfo->setWordWrap(true);
  // Two lines beside the arrow where there is room (the resize places it).
  hintWidth_ = lblInfo->fontMetrics().horizontalAdvance(lblInfo->text()) / 2 + px(900);
  ImgFleche = new QLabel(QStringLiteral("➜"), this);
  ImgFleche->setObjectName(QStringLiteral("ImgFleche"));
  ImgFleche->setStyleSheet(QStringLiteral("color: red; font-size: 20px;"));
  ImgFleche->setAlignment(Qt::AlignCenter);
  ImgFleche->resize(px(480), px(450));
  FramePB = new QGroupBox(QStringLiteral("Progression"), this);
  FramePB->setObjectName(QStringLiteral("FramePB"));
  FramePB->resize(px(3000), px(600));
  PB = new QProgressBar(FramePB);
  PB->setObjectName(QStringLiteral("PB"));
  PB->setTextVisible(false);
  // The frame is px(3000) = 200 pixels wide, so the bar gets 140 and the percentage label sits at
  // x 152.
  PB->setGeometry(8, 18, FramePB->width() - 60, 16);
  LabelPB = new QLabel(QStringLiteral("100 %"), FramePB);
  LabelPB->setObjectName(QStringLiteral("LabelPB"));
  LabelPB->setGeometry(FramePB->width() - 48, 16, 44, 20);

  connect(cmdNewSearch, &QAbstractButton::clicked, this, [this] { navigate(QStringLiteral("films_france.php")); });
  connect(cmdNewFilms, &QAbstractButton::clicked, this, [this] { navigate(QStringLiteral("boxoffice.php")); });
  connect(cmdPrev, &QAbstractButton::clicked, WB, &QWebEngineView::back);
  connect(cmdNext, &QAbstractButton::clicked, WB, &QWebEngineView::forward);
  connect(cmdImportMovie, &QAbstractButton::clicked, this, &frmCineMoviesSearch::importMovie);
  // Page progress is always out of 100; progress() updates the bar only when BrowserProgress
  // reports a change.
  connect(WB, &QWebEngineView::loadProgress, this, [this](int p) { progress(p, 100); });
  connect(WB, &QWebEngineView::loadFinished, this,
          [this](bool) { cmdImportMovie->setEnabled(IsPartnerFilmPage(root_, WB->url().toString())); });
  navigate(QStringLiteral("films_france.php"));
}

// Loading is asynchronous; its outcome reaches the window through the loadProgress and
// loadFinished handlers.
void frmCineMoviesSearch::navigate(const QString &path) { WB->setUrl(QUrl(root_ + path)); }

void frmCineMoviesSearch::progress(qint64 value, qint64 maximum) {
  const LoadProgress p = BrowserProgress(value, maximum);
  if (!p.changed) return;
  PB->setMaximum(p.maximum);
  PB->setValue(p.value);
  LabelPB->setText(p.label);
}

void frmCineMoviesSearch::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  const int w = width(), h = height();
  // The bottom row is anchored to the right. At the minimum width of 685, the import button (160
  // wide) sits at x 512, Suivant (88) at 584, Précédent at 490, and the arrow (32) at 480, just
  // left of the import button.
  cmdImportMovie->move(w - px(200) - cmdImportMovie->width(), h - px(270) - cmdImportMovie->height());
  cmdNext->move(w - px(200) - cmdNext->width(), cmdNext->y());
  cmdPrev->move(cmdNext->x() - px(100) - cmdPrev->width(), cmdPrev->y());
  ImgFleche->move(cmdImportMovie->x() - ImgFleche->width(), cmdImportMovie->y());
  FramePB->move(px(45), cmdImportMovie->y() + cmdImportMovie->height() / 2 - FramePB->height() / 2);
  // The hint is shown whole: in a narrower window it takes more lines between the progress
  // frame and the arrow, and the page ends above it.
  const int room = ImgFleche->x() - (FramePB->x() + FramePB->width()) - px(120);
  // The hint takes its two-line width, shrunk to the free room but never below px(1800) = 120. At
  // width 685, the room is 480 - 203 - 8 = 269.
  const int hint = std::max(px(1800), std::min(hintWidth_, room));
  lblInfo->resize(hint, lblInfo->heightForWidth(hint));
  const int middle = cmdImportMovie->y() + cmdImportMovie->height() / 2;
  // Centred on the import button, unless that would bring its bottom within 4 pixels of the
  // window's edge, in which case it is raised.
  lblInfo->move(ImgFleche->x() - hint, std::min(middle - lblInfo->height() / 2, h - px(60) - lblInfo->height()));
  // The page ends above whichever is higher: the import button or the hint.
  const int pageBottom = std::min(cmdImportMovie->y() - px(100), lblInfo->y() - px(60));
  WB->resize(w - px(200), pageBottom - WB->y());
}

// Waits for the asynchronous runJavaScript result in a local event loop. The result is empty when
// the page has no body or no answer comes within ten seconds.
QString frmCineMoviesSearch::bodyHtml() {
  QString html;
  QEventLoop loop;
  // The callback can arrive after a timeout has ended this function and destroyed the loop; the
  // QPointer then turns it into a no-op instead of writing to a dead html.
  QPointer<QEventLoop> guard(&loop);
  WB->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"), [&html, guard](const QVariant &v) {
    if (!guard) return;
    html = v.toString();
    guard->quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  // Events keep flowing while it waits, so the window may be closed or navigated meanwhile;
  // callers must check that they still exist.
  loop.exec();
  return html;
}

void frmCineMoviesSearch::importMovie() {
  QPointer<frmCineMoviesSearch> self(this);
  const QString address = WB->url().toString();
  // Checked again at click time, since the page may have moved on after the last loadFinished.
  if (!IsPartnerFilmPage(root_, address)) {
    MsgBox(kNotAFilmPage, int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    return;
  }
  const QString html = bodyHtml();
  // bodyHtml pumped events; if the dialog was destroyed meanwhile, nothing more is done.
  if (!self) return;
  const PartnerPage page = ParsePartnerFilmPage(root_, address, html);
  const auto fail = [this](const QString &why) { ShowImportError(this, why); };
  if (page.outcome != PartnerPage::Film) {
    fail(page.outcome == PartnerPage::NotAFilmPage ? kNotAFilmPage : page.error);
    return;
  }
  const PartnerFilm &film = page.film;
  const QString poster = TempFolder() + QStringLiteral("cinemovies_tmp.jpg");
  TransferWatch watch{this, QStringLiteral("Téléchargement de l'affiche..."), false};
  // A missing poster does not stop the import; hasPoster only decides whether one is installed
  // below.
  const bool hasPoster = FetchPartnerPoster(root_, PartnerFilmId(address), poster, &watch);
  if (!self) return;
  // A film counts as imported when IMPORTS has a row whose IDMC is its key. Declining the update
  // returns with nothing written and the window still open.
  const bool exists = CountRecords(QStringLiteral("*"), QStringLiteral("IMPORTS"), QStringLiteral("IDMC=?"), {film.key}) > 0;
  if (exists && MsgBox(QStringLiteral("Ce film a déjà été importé.\r\nDésirez-vous le mettre à jour ?"),
                       int(mb::YesNo) + mb::Question, kAppTitle, this) != mb::Yes)
    return;
  QString error;
  if (!WritePartnerFilm(film, exists, &error)) {
    fail(error);
    return;
  }
  // This runs after the film is written, so a poster failure leaves the film saved, the window
  // open and no key returned.
  if (hasPoster && !InstallPartnerPoster(film.key, poster)) {
    fail(QStringLiteral("L'affiche n'a pas pu être enregistrée."));
    return;
  }
  // The key is what ShowCineMoviesSearch reads after exec() to open the film's sheet.
  imported_ = film.key;
  accept();
}

void ShowCineMoviesSearch(QWidget *owner) {
  // Parents the window to the main window when one is found from owner, so that window can be
  // refreshed afterwards.
  frmMain *main = FindMainWindow(owner);
  QWidget *parent = main ? static_cast<QWidget *>(main) : owner;
  QString key;
  {
    frmCineMoviesSearch window(parent);
    window.exec();
    key = window.importedKey();
  }
  if (key.isEmpty()) return;
  if (main) main->RefreshView(false);
  ShowFilmSheet(parent, key);
}

}  // namespace tn
