#include "core/About.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "core/Startup.h"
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
  lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));

  auto *notice = new QLabel(QStringLiteral("© Tavrin. Tous droits réservés."), this);
  notice->setObjectName(QStringLiteral("lblCopyright"));
  notice->setGeometry(24, 174, 260, 20);
  notice->setStyleSheet(QStringLiteral("color: #c9b994;"));

  cmdOK = new QPushButton(QStringLiteral("Fermer"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(296, 206, 88, 28);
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
  QLinearGradient bg(0, 0, 0, height());
  bg.setColorAt(0, QColor(0x2b, 0x1d, 0x3f));
  bg.setColorAt(1, QColor(0x0e, 0x0a, 0x18));
  p.fillRect(rect(), bg);

  // The film strip of the splash, smaller.
  const QRect strip(0, 34, width(), 86);
  p.fillRect(strip, QColor(0x14, 0x10, 0x1c));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe8, 0xd9, 0xb5));
  for (int x = 8; x < width(); x += 22) {
    p.drawRoundedRect(QRect(x, strip.top() + 6, 10, 8), 2, 2);
    p.drawRoundedRect(QRect(x, strip.bottom() - 13, 10, 8), 2, 2);
  }
  p.setFont(QFont(QStringLiteral("Liberation Serif"), 24, QFont::Bold));
  p.setPen(QColor(0xf2, 0xe6, 0xc9));
  p.drawText(strip, Qt::AlignCenter, kAppTitle);

  // The fixed border.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(0x5a, 0x4a, 0x70));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShowAboutWindow(QWidget *owner) {
  About about(owner);
  about.exec();
}

}  // namespace tn
