/*
 * Builds the first-run welcome dialog: a painted banner, three framed sections with drawn icons,
 * and a row with a don't-show check box and a close button. load() decides whether the dialog
 * should appear and fills the web texts only when it will. Two links close the dialog and then run
 * a callback from FirstRunLinks; the third opens the maker's product page. Only cmdOK_Click stores
 * the don't-show choice, so closing through a link or the close box leaves the welcome on for the
 * next run.
 */
#include "core/frmFirstRun.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ClickLabel.h"
#include "core/InternetFunctions.h"
#include "core/MakerSite.h"
#include "core/Registry.h"
#include "core/StartupArtwork.h"
#include "core/WindowPlacement.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Any non-empty value switches the welcome off.
const QString kFirstRunSetting = QStringLiteral("FirstRun");

// The banner across the top of the window.
class Banner final : public QWidget {
 public:
  explicit Banner(QWidget *parent) : QWidget(parent) { setFixedHeight(64); }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs left to right across the full width, from dark to lighter violet.
    QLinearGradient bg(0, 0, width(), 0);
    bg.setColorAt(0, QColor(0x2b, 0x1d, 0x3f));
    bg.setColorAt(1, QColor(0x5a, 0x3e, 0x7e));
    p.fillRect(rect(), bg);
    PaintFilmStrip(p, rect(), 22, QSize(10, 6), 4, false);
    p.setPen(QColor(0xf2, 0xe6, 0xc9));
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 18, QFont::Bold));
    // The text starts 18 pixels in and is centred vertically within the 64-pixel height.
    p.drawText(rect().adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Bienvenue dans ") + kAppTitle);
  }
};

// The icon of a frame: a coloured disc with a sign.
QPixmap frameIcon(QColor colour, const QString &sign) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // The disc is inset one pixel on each side of the 32-pixel square, so its antialiased edge stays
  // inside the pixmap.
  p.drawEllipse(QRectF(1, 1, 30, 30));
  p.setPen(Qt::white);
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
  // The sign is centred over the whole square, which is also the disc's centre.
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, sign);
  return pm;
}

// One frame: its icon on the left, its texts and its link on the right.
QGroupBox *makeFrame(const QString &title, const QPixmap &icon, const QList<QLabel *> &texts, QWidget *parent) {
  auto *box = new QGroupBox(title, parent);
  auto *row = new QHBoxLayout(box);
  row->setSpacing(12);
  auto *iconLabel = new QLabel(box);
  iconLabel->setPixmap(icon);
  row->addWidget(iconLabel, 0, Qt::AlignTop);
  auto *column = new QVBoxLayout;
  column->setSpacing(6);
  for (QLabel *t : texts) {
    // The labels are created with the dialog as their parent; they are moved into the box so that
    // the box owns them.
    t->setParent(box);
    column->addWidget(t);
  }
  // Stretch 1 gives the text column all the width left after the icon.
  row->addLayout(column, 1);
  return box;
}

}  // namespace

frmFirstRun::frmFirstRun(QWidget *owner, FirstRunLinks links)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links_(std::move(links)) {
  setObjectName(QStringLiteral("frmFirstRun"));
  setWindowTitle(QStringLiteral("Bienvenue !"));
  MakeWhite(this);

  LinkImport = new ClickLabel(QStringLiteral(">> Accès direct"), [this] { LinkImport_Click(); }, this);
  LinkImport->setObjectName(QStringLiteral("LinkImport"));
  LinkNew = new ClickLabel(QStringLiteral(">> Accès direct"), [this] { LinkNew_Click(); }, this);
  LinkNew->setObjectName(QStringLiteral("LinkNew"));
  // LinkUrl and lblWeb start empty; load() fills them.
  LinkUrl = new ClickLabel(QString(), [this] { LinkUrl_Click(); }, this);
  LinkUrl->setObjectName(QStringLiteral("LinkUrl"));
  lblWeb = PlainLabel(QString(), this);
  lblWeb->setObjectName(QStringLiteral("lblWeb"));

  auto *importFrame = makeFrame(
      QStringLiteral("Vous souhaitez importer la fiche signalétique d'un film ?"),
      frameIcon(QColor(0x2e, 0x7d, 0x32), QStringLiteral("↓")),
      {PlainLabel(QStringLiteral("Cliquez sur \"Créer une pochette\" puis \"Importer depuis internet\""), this, true),
       PlainLabel(QStringLiteral("Norvane va se connecter au site partenaire afin d'en télécharger la liste des films. "
                                 "Recherchez le vôtre dans la liste et importez-le !"),
                  this),
       LinkImport},
      this);
  auto *newFrame = makeFrame(
      QStringLiteral("Vous souhaitez créer une pochette pour un film personnel ?"),
      frameIcon(QColor(0x15, 0x65, 0xc0), QStringLiteral("+")),
      {PlainLabel(QStringLiteral("Cliquez sur \"Créer une pochette\" puis \"Saisie libre\""), this, true),
       PlainLabel(QStringLiteral("Saisissez les informations sur votre film et importez une photo si vous le "
                                 "souhaitez. Sélectionnez le type de support (DVD,CD...), c'est prêt, vous pouvez "
                                 "imprimer !"),
                  this),
       LinkNew},
      this);
  auto *webFrame = makeFrame(QStringLiteral("Visitez notre site !"), frameIcon(QColor(0xc6, 0x28, 0x28), QStringLiteral("@")),
                             {lblWeb, LinkUrl}, this);
  importFrame->setObjectName(QStringLiteral("FrameImport"));
  newFrame->setObjectName(QStringLiteral("FrameNew"));
  webFrame->setObjectName(QStringLiteral("FrameWeb"));

  const DontShowRow buttons = MakeDontShowRow(this, QStringLiteral("ChkDontShow"), QStringLiteral("&Ne plus afficher"),
                                              QStringLiteral("cmdOK"), QStringLiteral("&Fermer"));
  ChkDontShow = buttons.check;
  cmdOK = buttons.button;
  connect(cmdOK, &QPushButton::clicked, this, &frmFirstRun::cmdOK_Click);

  auto *frames = new QVBoxLayout;
  frames->setContentsMargins(14, 12, 14, 0);
  frames->setSpacing(10);
  frames->addWidget(importFrame);
  frames->addWidget(newFrame);
  frames->addWidget(webFrame);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new Banner(this));
  column->addLayout(frames);
  column->addStretch();
  // The stretch before the buttons keeps the frames at the top and the button row at the bottom of
  // the fixed 520 by 500 window.
  column->addLayout(buttons.layout);
  setFixedSize(520, 500);
}

bool frmFirstRun::load() {
  // Returns early, leaving the web texts empty, when the welcome is switched off, because the
  // window will not be shown.
  if (!GetParamInRegistry(kFirstRunSetting).isEmpty()) return false;
  lblWeb->setText(
      QStringLiteral("Vous désirez consulter la gamme des produits Tavrin ? Acheter ce logiciel ou nous contacter ? "
                     "Devenir partenaire de Tavrin ?"));
  LinkUrl->setText(QStringLiteral(">> ") + MakerSiteHost());
  return true;
}

void frmFirstRun::LinkImport_Click() {
  // Closing first hides the welcome and sets its result before the callback opens its own window;
  // the don't-show box is not saved on this path.
  done(QDialog::Rejected);
  // Empty callbacks are skipped, so with a default FirstRunLinks the link just closes the window.
  if (links_.importFilm) links_.importFilm();
}

void frmFirstRun::LinkNew_Click() {
  done(QDialog::Rejected);
  if (links_.newFilm) links_.newFilm();
}

void frmFirstRun::LinkUrl_Click() { OpenPage(MakerProductPage()); }

void frmFirstRun::cmdOK_Click() {
  // Writes "1" only when the box is ticked; otherwise the setting stays empty and the welcome
  // shows again on the next run.
  if (ChkDontShow->isChecked()) SetParamInRegistry(kFirstRunSetting, QStringLiteral("1"));
  accept();
}

void frmFirstRun::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

bool ShowFirstRunWindow(QWidget *owner, FirstRunLinks links) {
  // The dialog lives on the stack and is destroyed when this function returns.
  frmFirstRun welcome(owner, std::move(links));
  if (!welcome.load()) return false;
  // The result of exec is not used; closing by a link, the close box or Fermer all count as shown.
  welcome.exec();
  return true;
}

}  // namespace tn
