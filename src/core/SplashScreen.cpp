/*
 * Shows a fixed 480 x 300 frameless start-up picture with the version and a notice. It is centred
 * on the primary screen when shown, and a 3000 ms timer starts then. When the timer fires it
 * stops, closes the splash (which deletes itself on close) and shows the window that
 * CreateMainWindow returns, if any.
 */
#include "core/SplashScreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "core/IcoManager.h"
#include "core/StartupArtwork.h"
#include "core/Startup.h"
#include "platform/Prompts.h"

namespace tn {

SplashScreen::SplashScreen(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashScreen"));
  setWindowTitle(kAppTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  // The splash closes before the main window opens: that must not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  // The size fixes the layout below: the labels sit at y 268, under the rule drawn at y 260.
  setFixedSize(480, 300);

  lblVersion = new QLabel(this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblVersion->setTextFormat(Qt::PlainText);
  // Ends at x 464 (260 + 204), 16 px in from the right edge, the same margin as the rule.
  lblVersion->setGeometry(260, 268, 204, 20);
  lblVersion->setStyleSheet(QStringLiteral("color: #f2e6c9; font: 9pt 'Liberation Sans';"));
  lblVersion->setText(QStringLiteral("Version ") + VersionString());

  auto *notice = new QLabel(QStringLiteral("© Tavrin. Tous droits réservés."), this);
  notice->setObjectName(QStringLiteral("lblNotice"));
  notice->setGeometry(16, 268, 240, 20);
  notice->setStyleSheet(QStringLiteral("color: #c9b994; font: 8pt 'Liberation Sans';"));

  TimerI.setObjectName(QStringLiteral("TimerI"));
  TimerI.setInterval(3000);
  connect(&TimerI, &QTimer::timeout, this, &SplashScreen::TimerI_Timer);
}

void SplashScreen::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Top-left = screen centre minus own centre; for 1920 x 1040 available at the origin, (959, 519)
  // - (239, 149) = (720, 370).
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // A second show does not restart the three-second count.
  if (!TimerI.isActive()) TimerI.start();
}

void SplashScreen::TimerI_Timer() {
  // Stopped first so no further tick reaches a widget that close() is about to delete.
  TimerI.stop();
  close();
  // With no factory set this is null and nothing is shown.
  if (QWidget *main = CreateMainWindow()) main->show();
}

void SplashScreen::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A strip of film across the picture.
  PaintFilmPicture(p, rect(), QRect(0, 70, width(), 110), 24, QSize(12, 9), 8, 30);

  p.setPen(QColor(0x5a, 0x4a, 0x70));
  p.drawLine(16, 260, width() - 16, 260);
}

}  // namespace tn
