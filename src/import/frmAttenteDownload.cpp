/*
 * Refreshes the local copy of the partner film list behind a small modal wait window. load()
 * applies the once-a-day rule and, when a download is due, starts TimerGO. The timer's tick runs
 * the whole job in one call: clear old list files, download movies.zip, unpack it, read movies.txt
 * and refill the database while the count is shown. cancelled_ and working_ are shared with
 * reject(): during work, reject() only raises the flag, and each step checks it and closes the
 * window itself through done().
 */
#include "import/frmAttenteDownload.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "controls/DrawnIcon.h"
#include "core/CatchErrors.h"
#include "core/FilmDatabase.h"
#include "core/InternetFunctions.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Registry.h"
#include "core/StartupArtwork.h"
#include "import/PartnerList.h"
#include "import/cUnzip.h"
#include "import/frmMovieVurodiSearch.h"
#include "platform/Prompts.h"
#include "platform/Pump.h"

namespace tn {
namespace {

// A list of names: anything much bigger is not the partner's list.
constexpr std::int64_t kMaxListBytes = std::int64_t(64) * 1024 * 1024;

QLabel *placed(QLabel *label, int x, int y, int w, int h) {
  label->setGeometry(TwipsRect(x, y, w, h));
  return label;
}

QPixmap downloadPicture() {
  return DrawnIcon(
             [](QPainter &p) {
               p.setRenderHint(QPainter::Antialiasing);
               p.setPen(Qt::NoPen);
               p.setBrush(QColor(0x15, 0x65, 0xc0));
               p.drawEllipse(QRectF(2, 2, 28, 28));
               p.setBrush(Qt::white);
               p.drawRect(QRectF(13, 7, 6, 10));
               QPolygonF head;
               head << QPointF(8, 16) << QPointF(24, 16) << QPointF(16, 25);
               p.drawPolygon(head);
             },
             {32})
      .pixmap(32, 32);
}

// Deletes every movies.* file in the temp folder, hidden ones included, so a movies.txt left by an
// earlier run is never read when this run's unpacking writes nothing.
void removeListFiles() {
  QDir temp(TempFolder());
  for (const QString &name : temp.entryList({QStringLiteral("movies.*")}, QDir::Files | QDir::Hidden))
    temp.remove(name);
}

}  // namespace

frmAttenteDownload::frmAttenteDownload(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmAttenteDownload"));
  setFont(DialogFont());
  setWindowTitle(QStringLiteral("Veuillez patienter..."));
  MakeWhite(this);
  // Below the list's counter: the download's progress and the way out.
  setFixedSize(TwipsToPixels(4125), TwipsToPixels(2130));

  Image1 = placed(new QLabel(this), 0, 0, 735, 645);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(downloadPicture());

  EtWait = placed(new QLabel(QStringLiteral("Téléchargement de la liste des films depuis le site internet partenaire..."), this),
                  930, 120, 3075, 525);
  EtWait->setObjectName(QStringLiteral("EtWait"));
  EtWait->setWordWrap(true);

  Frame1 = new QGroupBox(QStringLiteral("Nb de films importés..."), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(TwipsRect(885, 585, 3135, 885));
  Frame1->setFont(DialogFont(true));

  nbFilms = placed(new QLabel(QStringLiteral("0"), Frame1), 120, 300, 2640, 450);
  nbFilms->setObjectName(QStringLiteral("nbFilms"));
  nbFilms->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  nbFilms->setFont(DialogFont(true, 18));

  cmdCancel = new QPushButton(QStringLiteral("&Annuler"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(TwipsRect(2805, 1575, 1215, 390));
  cmdCancel->setAutoDefault(false);
  connect(cmdCancel, &QPushButton::clicked, this, &frmAttenteDownload::reject);

  // Started only by load(); the two-second delay lets exec() show the window before the tick's
  // blocking work begins.
  TimerGO = new QTimer(this);
  TimerGO->setObjectName(QStringLiteral("TimerGO"));
  TimerGO->setInterval(2000);
  connect(TimerGO, &QTimer::timeout, this, &frmAttenteDownload::TimerGO_Timer);
}

frmAttenteDownload::Start frmAttenteDownload::load() {
  TimerGO->stop();
  // A day that cannot be read counts as no list: the download starts without a question.
  const std::optional<QDate> last = ParseLastDownload(GetParamInRegistry(kLastDownloadSetting));
  if (!last) {
    TimerGO->start();
    return Start::Download;
  }
  // A stored date of today or later counts as current, so there is neither a window nor a
  // question.
  if (*last >= QDate::currentDate()) return Start::Fresh;
  if (MsgBox(QStringLiteral("Rechercher les nouveaux films depuis le dernier téléchargement ?"),
             int(mb::YesNo) + mb::Question, kAppTitle, parentWidget()) != mb::Yes)
    return Start::Declined;
  TimerGO->start();
  return Start::Download;
}

void frmAttenteDownload::TimerGO_Timer() {
  // Stopping first makes the tick one-shot; working_ then blocks a second entry while DoEvents
  // pumps events inside the job.
  TimerGO->stop();
  if (working_) return;
  working_ = true;
  DoEvents();

  // Every failure ends here: it clears working_, shows the unreachable message only when tell is
  // true (errors, not cancels) and rejects the window, so refilled() is false.
  auto fail = [this](bool tell) {
    working_ = false;
    if (tell) MsgBox(kPartnerUnreachable, int(mb::OkOnly) + mb::Exclamation, kAppTitle, this);
    done(QDialog::Rejected);
  };

  removeListFiles();
  const QString temp = TempFolder();
  const QString zipPath = temp + QStringLiteral("movies.zip");
  const QString url = PartnerListUrl();
  // The transfer has its own progress and Annuler; ours comes back for the refill.
  cmdCancel->setEnabled(false);
  TransferWatch watch{this, QStringLiteral("Téléchargement de la liste des films..."), false};
  // The transfer pumps events, so the window may be destroyed before it returns; the QPointer
  // detects that, and nothing of the window is touched afterwards.
  const QPointer<frmAttenteDownload> self(this);
  const SaveResult saved =
      url.isEmpty() ? SaveResult::NotDownloaded : SaveInternetFile(url, zipPath, PartnerTransferOptions(), &watch);
  if (!self) return;
  cmdCancel->setEnabled(true);
  // A cancel, whether flagged through reject() or reported by the transfer, closes silently; any
  // other unsaved result, an empty URL included, is reported.
  if (cancelled_ || saved == SaveResult::Cancelled) return fail(false);
  if (saved != SaveResult::Saved) return fail(true);

  cUnzip unzip;
  unzip.setZipFile(zipPath);
  unzip.UnzipFolder = temp;
  // The same 64 MiB cap bounds both what the archive may unpack and what is read back below.
  unzip.limits.maxTotalBytes = kMaxListBytes;
  unzip.Cancel = [this] {
    DoEvents();
    return cancelled_;
  };
  // The result is not checked: a failed unpack writes nothing, and because old list files were
  // removed first, opening movies.txt below fails instead.
  unzip.Unzip();
  if (cancelled_) return fail(false);

  QFile list(temp + QStringLiteral("movies.txt"));
  if (!list.open(QIODevice::ReadOnly) || list.size() > kMaxListBytes) return fail(true);
  const QByteArray text = list.readAll();
  list.close();

  Database *db = AppDatabase();
  if (!db) return fail(true);
  // Shows the running line count; returning false stops the refill once the user cancels.
  const RefillResult r = RefillMovies(*db, text, [this](std::int64_t lines) {
    nbFilms->setText(QString::number(lines));
    DoEvents();
    return !cancelled_;
  });
  if (r.cancelled || cancelled_) return fail(false);
  if (!r.ok) return fail(true);
  nbFilms->setText(QString::number(r.lines));
  // Saved only after a complete refill, in the ISO form that load() parses back next time.
  SetParamInRegistry(kLastDownloadSetting, QDate::currentDate().toString(Qt::ISODate));
  working_ = false;
  done(QDialog::Accepted);
}

void frmAttenteDownload::reject() {
  cancelled_ = true;
  TimerGO->stop();
  // The work in progress ends at its next step and closes the window itself.
  if (!working_) QDialog::reject();
}

void frmAttenteDownload::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Centred on its owner.
  if (QWidget *owner = parentWidget()) {
    const QRect o = owner->frameGeometry();
    move(o.center() - QPoint(width() / 2, height() / 2));
  }
}

void ShowPartnerListSource(QWidget *owner) {
  {
    // The scope destroys the wait window before the search window opens. Fresh and Declined skip
    // the wait window entirely, and a download that does not end accepted opens no search.
    frmAttenteDownload wait(owner);
    const frmAttenteDownload::Start start = wait.load();
    if (start == frmAttenteDownload::Start::Download) {
      wait.exec();
      if (!wait.refilled()) return;
    }
  }
  ShowMovieSearch(owner);
}

}  // namespace tn
