#include "core/frmAlert.h"

#include <QBitmap>
#include <QDialog>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>

#include <cstdlib>

#include "core/ClickLabel.h"
#include "core/InternetFunctions.h"
#include "core/Numbers.h"
#include "platform/Prompts.h"
#include "platform/Pump.h"

namespace tn {
namespace {

constexpr int kTwipsPerPx = static_cast<int>(kTwipsPerPixel);  // integer steps of the slide
constexpr QRgb kColourKey = 0xffff00ff;  // magenta: see-through
// The close mark of the picture, under lblClose: (1830, 75), 225 x 210 twips.
const QRect kCloseMark(122, 5, 15, 14);

QPointer<frmAlert> &instance() {
  static QPointer<frmAlert> window;
  return window;
}

frmAlert::ExitHook &exitHook() {
  static frmAlert::ExitHook hook = [] { std::_Exit(0); };
  return hook;
}

int toPixels(int twips) { return TwipsToPixels(twips); }

// The notice's picture: a rounded card whose corners are magenta, a title strip and the
// close mark at the top right.
QImage makeBackground(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kColourKey);
  QPainter p(&image);
  // No antialiasing: a blended edge would be neither the key nor the card.
  QPainterPath card;
  card.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0, 0, -1, -1), 8, 8);
  QLinearGradient body(0, 0, 0, size.height());
  body.setColorAt(0, QColor(0xfd, 0xfb, 0xf4));
  body.setColorAt(1, QColor(0xe9, 0xe2, 0xcf));
  p.fillPath(card, body);
  p.setClipPath(card);
  p.fillRect(QRect(0, 0, size.width(), 24), QColor(0x2b, 0x1d, 0x3f));
  p.setClipping(false);
  p.setPen(QColor(0x5a, 0x4a, 0x70));
  p.drawPath(card);

  p.setPen(QColor(0xf2, 0xe6, 0xc9));
  QFont title(QStringLiteral("Liberation Sans"));
  title.setPixelSize(11);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(8, 0, kCloseMark.left() - 10, 24), Qt::AlignLeft | Qt::AlignVCenter, kAppTitle);

  p.setPen(QPen(QColor(0xf2, 0xe6, 0xc9), 2));
  const QRect x = kCloseMark.adjusted(4, 4, -4, -3);
  p.drawLine(x.topLeft(), x.bottomRight());
  p.drawLine(x.topRight(), x.bottomLeft());
  return image;
}

}  // namespace

frmAlert::ExitHook frmAlert::setExitHook(ExitHook hook) {
  std::swap(exitHook(), hook);
  return hook;
}

frmAlert *frmAlert::current() { return instance(); }

frmAlert *frmAlert::Show(QWidget *mainWindow) {
  if (!instance()) instance() = new frmAlert(mainWindow);
  instance()->show();
  return instance();
}

frmAlert::frmAlert(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      main_(mainWindow) {
  setObjectName(QStringLiteral("frmAlert"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_QuitOnClose, false);
  const QSize size(kWidthTwips / kTwipsPerPx, kHeightTwips / kTwipsPerPx);
  setFixedSize(size);
  background_ = makeBackground(size);
  // The magenta parts of the picture are not part of the window: in a QBitmap the key's
  // pixels must be the cleared ones, which is what MaskInColor gives.
  setMask(QBitmap::fromImage(background_.createMaskFromColor(kColourKey, Qt::MaskInColor)));

  auto *icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("imgIcon"));
  icon->setGeometry(8, 32, 24, 24);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));

  // The notice is small: a compact font of its own.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);

  AlertMsg = new ClickLabel(AlertText, [this] { AlertMsg_Click(); }, this, false);
  AlertMsg->setObjectName(QStringLiteral("AlertMsg"));
  AlertMsg->setGeometry(38, 28, 110, 52);
  AlertMsg->setWordWrap(true);
  AlertMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  AlertMsg->setStyleSheet(QStringLiteral("color: #1e1530; font-weight: bold;"));

  AlertLink = new ClickLabel(AlertLinkText, [this] { AlertMsg_Click(); }, this);
  AlertLink->setObjectName(QStringLiteral("AlertLink"));
  AlertLink->setGeometry(38, 86, 110, 16);

  lblClose = new ClickLabel(QString(), [this] { lblClose_Click(); }, this, false);
  lblClose->setObjectName(QStringLiteral("lblClose"));
  lblClose->setGeometry(kCloseMark);
  lblClose->setToolTip(QStringLiteral("Fermer"));

  // Placed on the main window's lower right corner, just below its bottom edge.
  if (main_) {
    const QRect frame = main_->frameGeometry();
    left_ = (frame.x() + frame.width()) * kTwipsPerPx - kWidthTwips;
  }
  top_ = mainBottomTwips();
  rising_ = true;
  place();

  TimerShow.setObjectName(QStringLiteral("TimerShow"));
  TimerShow.setInterval(10);
  TimerWait.setObjectName(QStringLiteral("TimerWait"));
  TimerWait.setInterval(5000);
  connect(&TimerShow, &QTimer::timeout, this, &frmAlert::TimerShow_Timer);
  connect(&TimerWait, &QTimer::timeout, this, &frmAlert::TimerWait_Timer);
  TimerShow.start();
}

int frmAlert::mainBottomTwips() const {
  if (!main_) return 0;
  const QRect frame = main_->frameGeometry();
  return (frame.y() + frame.height()) * kTwipsPerPx;
}

void frmAlert::place() { move(toPixels(left_), toPixels(top_)); }

void frmAlert::TimerShow_Timer() {
  if (unloaded_) return;
  const int bottom = mainBottomTwips();
  const int t = top_ + (rising_ ? -kStepTwips : kStepTwips);
  const int limit = bottom - kHeightTwips;  // read afresh: the main window may have moved
  top_ = t;
  if (t <= limit) {
    TimerWait.start();
    TimerShow.stop();
  }
  place();
  if (top_ > bottom) unload();
}

void frmAlert::TimerWait_Timer() {
  TimerWait.stop();
  rising_ = false;
  TimerShow.start();
}

void frmAlert::AlertMsg_Click() {
  hide();
  // The slide goes on during the nested loops below and may unload this window.
  const QPointer<frmAlert> self(this);
  if (!ExitSoftwareText.isEmpty() && ExitSoftware &&
      MsgBox(ExitSoftwareText, int(mb::YesNo) + int(mb::Question), kAppTitle) == mb::No)
    return;  // hidden; it unloads at the end of its slide
  if (!self) return;
  if (!UrlToLoad.isEmpty()) {
    OpenPage(UrlToLoad);
    if (ExitSoftware) {
      Sleep(5000);  // let the browser start before the program goes
      exitHook()();
    }
  } else if (QWidget *form = FormToLoad) {
    if (FormToShow) form->setParent(FormToShow, form->windowFlags() | Qt::Window);
    auto *dialog = qobject_cast<QDialog *>(form);
    if (OpenModal == 1 && dialog) {
      dialog->exec();
    } else {
      if (OpenModal == 1) form->setWindowModality(Qt::ApplicationModal);
      form->show();
    }
  }
  if (self) unload();
}

void frmAlert::lblClose_Click() { unload(); }

void frmAlert::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  TimerShow.stop();
  TimerWait.stop();
  UrlToLoad.clear();
  AlertText.clear();
  AlertLinkText.clear();
  ExitSoftwareText.clear();
  ExitSoftware = false;
  FormToLoad = nullptr;
  FormToShow = nullptr;
  if (instance() == this) instance() = nullptr;
  hide();
  deleteLater();
}

void frmAlert::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

}  // namespace tn
