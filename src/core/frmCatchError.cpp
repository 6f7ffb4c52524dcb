/*
 * Shows an error report dialog and mails the report on request. errorMailSettings builds the SMTP
 * account from registry values, each with a built-in fallback. The dialog opens narrow, with a
 * summary and buttons. The report frame sits to the right of that width and only comes into view
 * when the link widens the window. Form_Load runs on the first show and fills the report from
 * OpenArgs; SendErrorReport may append a follow-up address to report_ before mailing it to the
 * configured mailbox through sendMail.
 */
#include "core/frmCatchError.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/Crypting.h"
#include "core/Numbers.h"
#include "core/Registry.h"
#include "core/StartupArtwork.h"
#include "platform/Prompts.h"

namespace tn {
namespace {

// Lengths in twips, as the window was drawn; 15 twips to a pixel.
int px(int twips) { return TwipsToPixels(twips); }
// kReportLeft is larger than kNarrowWidth, so the report frame starts past the narrow window's
// right edge and stays out of view until the width becomes kWideWidth.
constexpr int kNarrowWidth = 4650;
constexpr int kWideWidth = 9780;
constexpr int kHeight = 2715;
constexpr int kReportLeft = 4770;

const QString kDefaultServer = QStringLiteral("mail.tavrin.example");
const QString kDefaultMailbox = QStringLiteral("rapports@tavrin.example");
// The mailbox password in its scrambled form (see UnCrypt).
const QString kDefaultPassword = QString::fromLatin1("\x19\x1d\x67\x5b\x0b\x3d\x04\x17\x35\x5a\x5d\x12\x02");

// An empty registry value counts as unset, so a setting cannot be blanked out: it falls back
// instead.
QString setting(const char *name, const QString &fallback) {
  const QString v = GetParamInRegistry(QString::fromLatin1(name));
  return v.isEmpty() ? fallback : v;
}

}  // namespace

ErrorMailSettings errorMailSettings() {
  ErrorMailSettings s;
  s.mailbox = setting("SmtpMailbox", kDefaultMailbox);
  s.account.host = setting("SmtpServer", kDefaultServer);
  bool ok = false;
  // The port falls back to 25 when it does not parse or lies outside 1..65535: "587" gives 587,
  // while "abc" or "70000" gives 25.
  const int port = setting("SmtpPort", QStringLiteral("25")).toInt(&ok);
  s.account.port = ok && port > 0 && port < 65536 ? port : 25;
  // Defaults to the mailbox read just above, which may itself come from the registry, so the
  // mailbox has to be read first.
  s.account.user = setting("SmtpUser", s.mailbox);
  // The registry value and the built-in one are both in scrambled form, so a stored password must
  // be scrambled too; UnCrypt is applied to whichever one is used.
  s.account.password = UnCrypt(setting("SmtpPassword", kDefaultPassword));
  return s;
}

frmCatchError::frmCatchError(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmCatchError"));
  setWindowTitle(QStringLiteral("Gestion d'erreur"));
  MakeWhite(this);
  // Starts at the narrow width; the report frame lies outside it until LinkShowReport_Click widens
  // the window.
  setFixedSize(px(kNarrowWidth), px(kHeight));

  auto *img = new QLabel(this);
  img->setObjectName(QStringLiteral("ImgErr"));
  img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  img->setGeometry(8, 8, 32, 32);

  auto *title = new QLabel(QStringLiteral("Une erreur est survenue"), this);
  title->setObjectName(QStringLiteral("Title"));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(9.75);
  title->setFont(bold);
  title->setGeometry(48, 8, 254, 18);

  auto *line = new QFrame(this);
  line->setObjectName(QStringLiteral("TitleLine"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(48, 27, 254, 2);

  auto addText = [this](const char *name, const QString &text, QRect where) {
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(where);
  };
  addText("Desc", QStringLiteral("Une erreur est survenue durant un traitement du logiciel."), {48, 34, 254, 30});
  addText("Desc2",
          QStringLiteral("Vous pouvez nous aider à améliorer ce logiciel en transmettant ce rapport d'erreur "
                         "(nécessite une connexion internet). Ce rapport est transmis de manière anonyme."),
          {48, 66, 254, 78});

  // Any activated link, whatever its href, widens the window.
  linkShowReport_ = new QLabel(QStringLiteral("<a href=\"#\">Afficher le rapport &gt;&gt;</a>"), this);
  linkShowReport_->setObjectName(QStringLiteral("LinkShowReport"));
  linkShowReport_->setTextFormat(Qt::RichText);
  linkShowReport_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  linkShowReport_->setGeometry(8, 152, 130, 20);
  connect(linkShowReport_, &QLabel::linkActivated, this, [this] { LinkShowReport_Click(); });

  auto *send = new QPushButton(QStringLiteral("&Envoyer"), this);
  send->setObjectName(QStringLiteral("btSendReport"));
  send->setGeometry(146, 150, 76, 24);
  connect(send, &QPushButton::clicked, this, [this] { btSendReport_Click(); });

  auto *close = new QPushButton(QStringLiteral("&Continuer"), this);
  close->setObjectName(QStringLiteral("btClose"));
  close->setFont(bold);
  close->setGeometry(226, 150, 76, 24);
  // As the default button, Continuer is what Enter triggers, rather than sending.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] { btClose_Click(); });

  auto *frame = new QGroupBox(QStringLiteral("Rapport"), this);
  frame->setObjectName(QStringLiteral("CadreReport"));
  // Placed at kReportLeft and sized to reach the wide width less an 8-pixel margin, and the full
  // height less 10.
  frame->setGeometry(px(kReportLeft), 4, px(kWideWidth) - px(kReportLeft) - 8, px(kHeight) - 10);
  reportBox_ = new QPlainTextEdit(frame);
  reportBox_->setObjectName(QStringLiteral("Report"));
  reportBox_->setReadOnly(true);
  // NoWrap keeps report lines whole; long lines scroll sideways instead.
  reportBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPointSizeF(8.25);
  reportBox_->setFont(mono);
  reportBox_->setGeometry(8, 20, frame->width() - 16, frame->height() - 28);
  // A placeholder until Form_Load replaces it with OpenArgs.
  reportBox_->setPlainText(QStringLiteral("Rapport d'erreur"));
}

void frmCatchError::showEvent(QShowEvent *event) {
  // Form_Load runs before the base show and only on the first show, so the report and the position
  // are set once even if the dialog is hidden and shown again.
  if (!loaded_) Form_Load();
  QDialog::showEvent(event);
}

void frmCatchError::Form_Load() {
  loaded_ = true;
  QApplication::beep();
  // A caller may have left the hourglass on.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  setReport(OpenArgs.isEmpty() ? QStringLiteral("Aucune information") : OpenArgs);
  // Centres on the screen's available area using the narrow size, which is the current size at
  // this point.
  if (const QScreen *screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void frmCatchError::setReport(const QString &text) {
  // report_ keeps the text as given, CR-LF included, and it is what gets mailed; only the shown
  // copy is converted.
  report_ = text;
  // replace changes the string in place, hence the copy.
  QString shown = text;
  reportBox_->setPlainText(shown.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void frmCatchError::LinkShowReport_Click() {
  // Hiding the link stops a second widening; the height stays kHeight.
  linkShowReport_->hide();
  setFixedSize(px(kWideWidth), px(kHeight));
}

void frmCatchError::btClose_Click() { accept(); }

void frmCatchError::btSendReport_Click() {
  // SendErrorReport returns -1 when the mail went out, so -1 selects the thank-you message.
  if (SendErrorReport() == -1)
    MsgBox(QStringLiteral("Merci pour votre contribution."), mb::Information, QStringLiteral("Tavrin"), this);
  else
    MsgBox(QStringLiteral("Une erreur s'est produite durant l'envoi du rapport."), mb::Information,
           QStringLiteral("Tavrin"), this);
  // The dialog closes whether or not the send succeeded.
  accept();
}

int frmCatchError::SendErrorReport() {
  const ErrorMailSettings settings = errorMailSettings();
  const int answer = MsgBox(QStringLiteral("Tavrin peut vous tenir au courant du correctif de ce problème.\n"
                                           "Si vous le souhaitez, cliquez sur \"oui\"."),
                            int(mb::YesNo) | mb::Question, kAppTitle, this);
  if (answer == mb::Yes) {
    const std::optional<QString> address =
        InputBox(QStringLiteral("Quelle adresse pouvons-nous utiliser pour vous informer de la résolution ?"),
                 QStringLiteral("Suivi client"), GetParamInRegistry(QStringLiteral("email")), this);
    // A cancelled box gives no value, and an empty answer is ignored. Otherwise the address goes
    // on a new CR-LF line through setReport, so the shown report carries it too.
    if (address && !address->isEmpty()) setReport(report_ + QStringLiteral("\r\n") + *address);
  }

  MailMessage message;
  message.fromName = QStringLiteral("Utilisateur");
  message.from = settings.mailbox;
  // Sender and recipient are both the configured mailbox.
  message.to = settings.mailbox;
  message.subject = QStringLiteral("Rapport d'erreur ") + kAppTitle;
  message.body = report_;

  // The busy cursor covers the blocking send and is popped right after it, whether sendMail
  // succeeded or not.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  const SmtpResult sent = sendMail(settings.account, message, mailOptions);
  QApplication::restoreOverrideCursor();
  return sent.ok ? -1 : 0;
}

}  // namespace tn
