/*
 * Runs the migration assistant, which copies a former installation's data into the current data
 * folder. The window opens on a start frame; cmdStart_Click swaps in a progress frame in the same
 * grid cell and runs transfer(). transfer() copies the database, then the posters with per-poster
 * progress, then the settings, and on success a marker is written. DoEvents keeps the window
 * painting during the work, so busy_ makes the cancel button, Escape and the close box do nothing
 * while it runs. outcome_ records how the window ended, and ShowMigrationAssistant turns it into
 * whether the program goes on.
 */
#include "core/frmTransfert.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Migration.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Startup.h"
#include "core/StartupArtwork.h"
#include "platform/Prompts.h"
#include "platform/Pump.h"

namespace tn {
namespace {

// 5955 x 4590 twips.
constexpr int kWidthTwips = 5955, kHeightTwips = 4590;
// Each detail line is reset to this text whenever markStep runs.
const QString kInProgress = QStringLiteral("En cours...");

// The header's picture: a box of films passing from an old folder to a new one.
QPixmap headerPicture() {
  QPixmap pm(64, 40);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Each folder is 22 wide from x: the grey one spans 1 to 23 and the yellow one 41 to 63, within
  // the 64-pixel picture.
  auto folder = [&p](qreal x, QColor fill) {
    QPainterPath path;
    path.moveTo(x, 10);
    path.lineTo(x + 8, 10);
    path.lineTo(x + 11, 13);
    path.lineTo(x + 22, 13);
    path.lineTo(x + 22, 34);
    path.lineTo(x, 34);
    path.closeSubpath();
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawPath(path);
  };
  folder(1, QColor(0xb8, 0xb8, 0xb8));
  folder(41, QColor(0xf0, 0xc0, 0x50));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0x7d, 0x32));
  QPainterPath arrow;
  // The arrow runs from x 26 to its tip at 39, in the gap between the two folders.
  arrow.moveTo(26, 19);
  arrow.lineTo(32, 19);
  arrow.lineTo(32, 14);
  arrow.lineTo(39, 22);
  arrow.lineTo(32, 30);
  arrow.lineTo(32, 25);
  arrow.lineTo(26, 25);
  arrow.closeSubpath();
  p.drawPath(arrow);
  return pm;
}

void setBold(QWidget *w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

}  // namespace

frmTransfert::frmTransfert(QString programFolder, QString dataFolder, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)) {
  setObjectName(QStringLiteral("frmTransfert"));
  setWindowTitle(QStringLiteral("Assistant de migration vers Tavrin Norvane"));
  setModal(true);

  auto *header = new QWidget(this);
  header->setObjectName(QStringLiteral("picHeader"));
  MakeWhite(header);
  lblTitle = new QLabel(QStringLiteral("Assistant de migration"), header);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
  auto *picture = new QLabel(header);
  picture->setObjectName(QStringLiteral("imgHeader"));
  picture->setPixmap(headerPicture());
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(14, 8, 12, 8);
  headerRow->addWidget(lblTitle, 1);
  headerRow->addWidget(picture);
  auto *rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);

  FrameStart = new QGroupBox(this);
  FrameStart->setObjectName(QStringLiteral("FrameStart"));
  auto *intro = PlainLabel(QStringLiteral("Vous utilisiez précédement une version de Norvane qui est à présent obsolète. "
                                       "Cet assistant va vous aider à migrer vos données et vos paramètres dans la "
                                       "nouvelle version."),
                        FrameStart);
  intro->setObjectName(QStringLiteral("lblIntro"));
  auto *duration = PlainLabel(QStringLiteral("Ce transfert peut prendre plusieurs minutes en fonction de la taille des "
                                          "informations à migrer."),
                           FrameStart);
  duration->setObjectName(QStringLiteral("lblDuration"));
  cmdStart = new QPushButton(QStringLiteral("Démarrer"), FrameStart);
  cmdStart->setObjectName(QStringLiteral("cmdStart"));
  cmdStart->setDefault(true);
  Command1 = new QPushButton(QStringLiteral("Annuler et quitter"), FrameStart);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  connect(cmdStart, &QPushButton::clicked, this, &frmTransfert::cmdStart_Click);
  connect(Command1, &QPushButton::clicked, this, &frmTransfert::Command1_Click);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdStart);
  buttons->addWidget(Command1);
  auto *startColumn = new QVBoxLayout(FrameStart);
  startColumn->setSpacing(10);
  startColumn->addWidget(intro);
  startColumn->addWidget(duration);
  startColumn->addStretch();
  startColumn->addLayout(buttons);

  FrameTransfert = new QGroupBox(QStringLiteral("Transfert en cours..."), this);
  FrameTransfert->setObjectName(QStringLiteral("FrameTransfert"));
  // Labels in the box inherit this bold font; the detail lines turn it off, and markStep sets the
  // step labels.
  setBold(FrameTransfert, true);
  auto *steps = new QVBoxLayout(FrameTransfert);
  steps->setSpacing(2);
  // Takes the member pointers by reference, so each call fills both labels of one step.
  auto addStep = [&](QLabel *&step, QLabel *&details, const QString &name, const QString &text) {
    step = new QLabel(text, FrameTransfert);
    step->setObjectName(name);
    details = new QLabel(kInProgress, FrameTransfert);
    details->setObjectName(name + QStringLiteral("Details"));
    details->setIndent(16);
    setBold(details, false);
    steps->addWidget(step);
    steps->addWidget(details);
    steps->addSpacing(6);
  };
  addStep(Step1, Step1Details, QStringLiteral("Step1"), QStringLiteral("Transfert des données"));
  addStep(Step2, Step2Details, QStringLiteral("Step2"), QStringLiteral("Transfert des paramètres"));
  addStep(Step3, Step3Details, QStringLiteral("Step3"), QStringLiteral("Suppression des fichiers non utilisés"));
  steps->addStretch();
  // Step 0 marks none: all step labels are plain and all detail lines are hidden.
  markStep(0);
  // Both frames take the same place; the progress frame shows once the transfer starts.
  FrameTransfert->hide();

  auto *body = new QGridLayout;
  body->setContentsMargins(12, 10, 12, 12);
  body->addWidget(FrameStart, 0, 0);
  // Shares the cell with FrameStart; only one of the two is visible at a time.
  body->addWidget(FrameTransfert, 0, 0);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(rule);
  column->addLayout(body, 1);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
}

void frmTransfert::markStep(int step) {
  // Step n (1 to 3) is bold with its detail line shown. For example, markStep(2) bolds Step2,
  // shows Step2Details and hides the other two; any other value leaves all of them plain and
  // hidden.
  const std::pair<QLabel *, QLabel *> rows[] = {{Step1, Step1Details}, {Step2, Step2Details}, {Step3, Step3Details}};
  for (int i = 0; i < 3; ++i) {
    setBold(rows[i].first, i + 1 == step);
    // Resetting the text also clears any poster progress left in Step1Details.
    rows[i].second->setText(kInProgress);
    rows[i].second->setVisible(i + 1 == step);
  }
}

QString frmTransfert::transfer() {
  const QString former = FormerFolder(programFolder_);
  // Stops at the first failure and returns its message; the settings are not copied if the
  // database or poster copy fails.
  if (QString error = CopyFormerDatabase(former, dataFolder_); !error.isEmpty()) return error;
  const QString error = CopyFormerPosters(former, dataFolder_, [this](int done, int total) {
    // With 3 of 10 done, the line reads "En cours... (affiche 3 sur 10)"; DoEvents lets it repaint
    // between posters.
    Step1Details->setText(QStringLiteral("%1 (affiche %2 sur %3)").arg(kInProgress).arg(done).arg(total));
    DoEvents();
  });
  if (!error.isEmpty()) return error;

  markStep(2);
  DoEvents();
  WaitResponsively(2000);
  // The settings copy's message, empty on success, is the result of the whole transfer.
  return CopyFormerSettings();
}

void frmTransfert::cmdStart_Click() {
  // DoEvents during the transfer can deliver a second click; busy_ keeps that click from starting
  // another transfer.
  if (busy_) return;
  busy_ = true;
  FrameStart->hide();
  FrameTransfert->show();
  markStep(1);
  // repaint paints at once, so the progress frame is visible before the long work begins.
  repaint();
  DoEvents();

  QString error = transfer();
  if (error.isEmpty()) {
    markStep(2);
    DoEvents();
    WaitResponsively(2000);
    markStep(0);
    DoEvents();
    WaitResponsively(2000);
    // Without its marker the migration would be offered, and the films copied, again.
    error = WriteMigrationMarker(dataFolder_);
  }
  // Cleared before the message boxes, so closing and cancelling work again from here on.
  busy_ = false;

  if (!error.isEmpty()) {
    MsgBox(QStringLiteral("Erreur durant le transfert des paramètres : ") + error +
               QStringLiteral("\r\nContactez le support technique."),
           mb::Exclamation, kAppTitle, this);
    // Any failure, including the marker write, ends with EndProgram so that the caller stops.
    outcome_ = Outcome::EndProgram;
    // done is used rather than reject, because reject is overridden to record Closed and would
    // overwrite outcome_.
    QDialog::done(QDialog::Rejected);
    return;
  }
  MsgBox(QStringLiteral("Le transfert s'est terminé avec succès."), mb::Information, kAppTitle, this);
  outcome_ = Outcome::Migrated;
  accept();
}

void frmTransfert::Command1_Click() {
  if (busy_) return;
  // Annuler et quitter asks the program to end, unlike the close box.
  outcome_ = Outcome::EndProgram;
  QDialog::done(QDialog::Rejected);
}

void frmTransfert::reject() {
  // Escape and the close box reach here. While busy they are ignored; otherwise the window closes
  // as Closed, which lets the program go on.
  if (busy_) return;
  outcome_ = Outcome::Closed;
  QDialog::reject();
}

bool ShowMigrationAssistant() {
  frmTransfert window(ProgramFolder(), DataFolder());
  window.exec();
  // Migrated and Closed both return true; only EndProgram returns false.
  return window.outcome() != frmTransfert::Outcome::EndProgram;
}

}  // namespace tn
