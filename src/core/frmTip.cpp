/*
 * Shows a modal tool window with a tip about cover text zones and lets the user switch it off.
 * load() checks the TipDblClick setting, ShowTipWindow shows the dialog only when load allows it,
 * and cmdOK_Click stores the choice before closing. A bare Escape is routed to cmdOK_Click, so it
 * honours the check box just as OK does.
 */
#include "core/frmTip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Registry.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"

namespace tn {
namespace {

// Only emptiness is checked: the stored "False" is non-empty, so it turns the tip off.
const QString kTipSetting = QStringLiteral("TipDblClick");

// A light bulb for the tip's picture area.
QPixmap bulbIcon() {
  QPixmap pm(36, 36);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xb0, 0x8a, 0x10), 1.5));
  p.setBrush(QColor(0xff, 0xd8, 0x4a));
  // The yellow bulb sits on top, and the grey base below it overlaps from y 23, with a line across
  // the base at y 27.
  p.drawEllipse(QRectF(7, 2, 22, 22));
  p.setBrush(QColor(0x9a, 0x9a, 0x9a));
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  p.drawRoundedRect(QRectF(12, 23, 12, 9), 2, 2);
  p.drawLine(QPointF(12, 27), QPointF(24, 27));
  return pm;
}

}  // namespace

frmTip::frmTip(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmTip"));
  setWindowTitle(QStringLiteral("Astuce"));
  setModal(true);

  auto *picture = new QWidget(this);
  picture->setObjectName(QStringLiteral("picTip"));
  MakeWhite(picture);

  auto *icon = new QLabel(picture);
  icon->setPixmap(bulbIcon());
  icon->setAlignment(Qt::AlignTop);
  auto *title = new QLabel(QStringLiteral("Le saviez-vous..."), picture);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont bold = title->font();
  bold.setBold(true);
  // Two points above the label's default size.
  bold.setPointSizeF(bold.pointSizeF() + 2);
  title->setFont(bold);
  lblTipText = new QLabel(
      QStringLiteral("En double-cliquant sur une zone de texte des pochettes vous pouvez modifier la police, le "
                     "format et même le contenu de cette zone."),
      picture);
  lblTipText->setObjectName(QStringLiteral("lblTipText"));
  lblTipText->setWordWrap(true);
  auto *second = new QLabel(
      QStringLiteral("En cliquant sur une zone de texte et en déplacant la souris vous pouvez la placer où vous le "
                     "souhaitez."),
      picture);
  second->setObjectName(QStringLiteral("lblTipText2"));
  second->setWordWrap(true);

  auto *texts = new QVBoxLayout;
  texts->setSpacing(10);
  texts->addWidget(title);
  texts->addWidget(lblTipText);
  texts->addWidget(second);
  texts->addStretch();
  auto *pictureRow = new QHBoxLayout(picture);
  pictureRow->setContentsMargins(14, 14, 16, 14);
  pictureRow->setSpacing(12);
  pictureRow->addWidget(icon, 0, Qt::AlignTop);
  pictureRow->addLayout(texts, 1);

  const DontShowRow buttons = MakeDontShowRow(this, QStringLiteral("ChkDontShow"), QStringLiteral("Ne plus afficher"),
                                              QStringLiteral("cmdOK"), QStringLiteral("OK"));
  ChkDontShow = buttons.check;
  cmdOK = buttons.button;
  connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Stretch 1 lets the white picture area take all the height above the button row.
  column->addWidget(picture, 1);
  column->addLayout(buttons.layout);
  setFixedSize(400, 230);
}

// True while the setting is empty, that is, while the tip has never been switched off.
bool frmTip::load() { return GetParamInRegistry(kTipSetting).isEmpty(); }

// OK is the cancel button too: Escape goes through here, the close box does not.
void frmTip::cmdOK_Click() {
  if (ChkDontShow->isChecked()) SetParamInRegistry(kTipSetting, QStringLiteral("False"));
  accept();
}

void frmTip::keyPressEvent(QKeyEvent *event) {
  // Only a bare Escape is taken over; Escape with modifiers, and every other key, get the base
  // handling.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdOK_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmTip::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

bool ShowTipWindow(QWidget *owner) {
  frmTip tip(owner);
  if (!tip.load()) return false;
  // The exec result is ignored; any way of closing counts as shown.
  tip.exec();
  return true;
}

}  // namespace tn
