/*
 * Builds a fixed 400x250 frameless dialog with absolutely placed labels for the version and
 * notice, and a close button that accepts it. Its background is the splash picture painted
 * smaller, with a one-pixel border drawn over it. It is centred on screen each time it is shown.
 * ShowAboutWindow runs it modally as a stack object, so it is gone when exec returns.
 */
#include "core/About.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/Startup.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"
#include "platform/Prompts.h"

namespace tn {

About::About(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(kAppTitle);  // for the task switcher; the window shows no title bar
  setFixedSize(400, 250);

  auto *caption = new QLabel(QStringLiteral("Version :"), this);
  caption->setObjectName(QStringLiteral("lblVersionCaption"));
  caption->setGeometry(24, 150, 70, 20);
  caption->setStyleSheet(QStringLiteral("color: #c9b994;"));

  lblVersion = new QLabel(this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setTextFormat(Qt::PlainText);
  lblVersion->setGeometry(94, 150, 200, 20);
  lblVersion->setStyleSheet(QStringLiteral("color: #f2e6c9; font-weight: bold;"));
  // The text is built from the version constants as major.minor.revision. Plain text format keeps
  // the label from interpreting it.
  lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));

  auto *notice = new QLabel(QStringLiteral("© Tavrin. Tous droits réservés."), this);
  notice->setObjectName(QStringLiteral("lblCopyright"));
  notice->setGeometry(24, 174, 260, 20);
  notice->setStyleSheet(QStringLiteral("color: #c9b994;"));

  cmdOK = new QPushButton(QStringLiteral("Fermer"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(296, 206, 88, 28);
  // As the default button it is pressed by Enter, which closes the box.
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void About::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

void About::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The splash's picture, smaller.
  PaintFilmPicture(p, rect(), QRect(0, 34, width(), 86), 22, QSize(10, 8), 6, 24);

  // The fixed border.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(0x5a, 0x4a, 0x70));
  // Shrunk by one pixel, since a one-pixel pen outlines a rectangle one pixel past its right and
  // bottom edges, which would fall outside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShowAboutWindow(QWidget *owner) {
  About about(owner);
  about.exec();
}

}  // namespace tn
