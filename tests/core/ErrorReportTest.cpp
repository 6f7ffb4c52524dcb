/*
 * Covers the error-reporting path. It checks how a report is formatted from a caught error and
 * fixed facts, how CatchErrors filters numbers and shows frmCatchError modally, the XOR scrambler
 * UnCrypt, the dialog's layout, and the mailing of a report over SMTP. The mail tests point the
 * SmtpServer and SmtpPort settings at a local responder and queue answers for the test prompts.
 * They then read back the sessions the responder recorded: TLS, login, envelope, headers and body.
 * Settings, prompts and caught errors live in the test support environment, which the tests read
 * and partly clear between cases.
 */
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/CatchErrors.h"
#include "core/Crypting.h"
#include "core/ErrorReport.h"
#include "core/Registry.h"
#include "core/frmCatchError.h"
#include "platform/Win1252.h"
#include "support/FixtureHttpServer.h"
#include "support/SmtpResponder.h"
#include "support/TestEnvironment.h"

// Readable failures.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace tn {
namespace {

// Fixed version, OS variable, system name, time and French locale, so the report text does not
// depend on the machine.
ReportFacts fixedFacts() {
  return {QStringLiteral("1.4.1"), QStringLiteral("Windows_NT"), QStringLiteral("Debian GNU/Linux 12"),
          QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), QLocale(QLocale::French, QLocale::France)};
}

TEST(ErrorReport, HasTheThirteenLinesExactly) {
  const CaughtError e{QStringLiteral("frmMovieDetail"), QStringLiteral("53"),
                      QStringLiteral("Fichier introuvable"), QStringLiteral("LoadPoster"),
                      QStringLiteral("/tmp/x.jpg")};
  // Lines are joined by CRLF, the last one has no line end, and the timestamp is written day first
  // under the French locale.
  const QString golden = QStringLiteral(
      "Logiciel                                :Tavrin Norvane\r\n"
      "V                    :1.4.1\r\n"
      "Erreur dans l'objet  :frmMovieDetail\r\n"
      "Numéro d'erreur      :53\r\n"
      "Description           :\r\n"
      "Fichier introuvable\r\n"
      "Informations supp.   :\r\n"
      "LoadPoster\r\n"
      "/tmp/x.jpg\r\n"
      "\r\n"
      "--------------------------------------\r\n"
      "OS        :Windows_NT (Debian GNU/Linux 12)\r\n"
      "TIMESTAMP :05/03/2026 14:07:09");
  EXPECT_EQ(ErrorReport(e, fixedFacts()), golden);

  // Empty parts keep the structure: an empty line 6, "()" for an unnamed system.
  ReportFacts unnamed = fixedFacts();
  unnamed.osVariable.clear();
  unnamed.systemName.clear();
  // An empty description and empty extra information still take their own lines, so the split
  // gives 13 parts.
  const QStringList lines = ErrorReport({QStringLiteral("Registry"), QStringLiteral("5"), {}, QStringLiteral("P"), {}},
                                        unnamed)
                                .split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[5], QString());
  EXPECT_EQ(lines[8], QString());
  // With both OS parts empty, the line keeps the colon, a space and empty brackets.
  EXPECT_EQ(lines[11], QStringLiteral("OS        : ()"));
}

TEST(CatchErrors, IgnoresTheNumbersOfWindowsThatCloseThemselves) {
  // Only the exact numbers 364 and 400 are dropped; 91, 3640 and " 364" with its leading space are
  // recorded in order.
  for (const char *n : {"364", "400", "91", "3640", " 364"})
    CatchErrors(QStringLiteral("frmTip"), QString::fromLatin1(n), QStringLiteral("d"), QStringLiteral("Form_Load"));
  const auto &errors = test::caughtErrors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].number, QStringLiteral("91"));
  EXPECT_EQ(errors[1].number, QStringLiteral("3640"));
  EXPECT_EQ(errors[2].number, QStringLiteral(" 364"));
}

TEST(CatchErrors, ShowsTheReportModallyOverTheMainWindow) {
  // With an empty reporter, CatchErrors opens frmCatchError itself, which this test checks.
  setErrorReporter({});  // the program's own reporter
  QWidget mainWindow;
  mainWindow.setObjectName(QStringLiteral("frmMain"));
  mainWindow.show();
  QApplication::setOverrideCursor(Qt::WaitCursor);  // left on by the failing caller

  int dialogs = 0;
  QWidget *owner = nullptr;
  QString shown;
  bool cursorReset = false;
  // The dialog runs a modal loop inside CatchErrors, so the checks run from a zero timer that
  // fires inside that loop and then close the dialog with btClose.
  QTimer::singleShot(0, [&] {
    auto *dialog = qobject_cast<frmCatchError *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ++dialogs;
    owner = dialog->parentWidget();
    shown = dialog->findChild<QPlainTextEdit *>(QStringLiteral("Report"))->toPlainText();
    cursorReset = QApplication::overrideCursor() == nullptr;
    // A report raised meanwhile is not shown on top.
    CatchErrors(QStringLiteral("Timer"), QStringLiteral("5"), QStringLiteral("x"), QStringLiteral("Tick"));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("btClose"))->click();
  });
  CatchErrors(QStringLiteral("frmEditor"), QStringLiteral("94"), QStringLiteral("Utilisation incorrecte de Null"),
              QStringLiteral("Save"));
  // After the loop ends, exactly one dialog was seen, and its parent was the window named frmMain.
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(owner, &mainWindow);
  EXPECT_TRUE(cursorReset);
  // The dialog shows the report with plain newlines instead of CRLF.
  EXPECT_TRUE(shown.contains(QStringLiteral("Erreur dans l'objet  :frmEditor\nNuméro d'erreur      :94\n")))
      << shown.toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(UnCrypt, XorsWithAKeyCharacterChosenByPositionAndLength) {
  // Expected values worked out by hand from the key "KmPzeRvaT4817".
  const std::pair<QByteArray, QByteArray> vectors[] = {
      {"", ""},
      // Up to 13 characters: position i takes key character 14 - n + i.
      {"abc", "\x59\x53\x54"},
      {"AAAAAAAAAAAAA", "\x0a\x2c\x11\x3b\x24\x13\x37\x20\x15\x75\x79\x70\x76"},
      // 14 to 25: the first positions of each run of 13 take the key's first character.
      {"Motdepasse1234", "\x06\x24\x19\x34\x1f\x15\x33\x05\x12\x31\x05\x0a\x02\x7f"},
      // 26 and more: the first character everywhere.
      {QByteArray(26, 'x') + "yz", QByteArray(26, '\x33') + "\x32\x31"},
  };
  // Structured bindings split each pair into input and expected output.
  for (const auto &[plain, scrambled] : vectors) {
    SCOPED_TRACE(plain.toStdString());
    EXPECT_EQ(UnCrypt(QString::fromLatin1(plain)), QString::fromLatin1(scrambled));
  }
  // Its own inverse, on any text the code page holds.
  QRandomGenerator rng(7);
  for (int n = 0; n <= 40; ++n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(0x20 + rng.bounded(0xE0));
    const QString text = decodeWin1252(bytes);
    // XOR with the same key character at each position undoes itself, so two passes give back the
    // input for every length from 0 to 40.
    EXPECT_EQ(UnCrypt(UnCrypt(text)), text) << n;
  }
}

TEST(UnCrypt, TakesItsKeyFromTheSettingsWhenOneOfTheRightLengthIsThere) {
  const QString byDefault = UnCrypt(QStringLiteral("abc"));
  // A key setting of the wrong length is ignored, and the built-in key is used.
  SetParamInRegistry(QStringLiteral("CryptKey"), QStringLiteral("trop court"));
  EXPECT_EQ(UnCrypt(QStringLiteral("abc")), byDefault);
  // A three-character text takes the key's last three characters.
  SetParamInRegistry(QStringLiteral("CryptKey"), QStringLiteral("ZZZZZZZZZZ   "));
  // A 13-character key is taken; its last three characters are spaces, and XOR with 0x20 turns a,
  // b, c into A, B, C.
  EXPECT_EQ(UnCrypt(QStringLiteral("abc")), QStringLiteral("ABC"));
}

TEST(frmCatchError, ShowsTheSummaryThenWidensForTheReport) {
  struct Case {
    QString openArgs;
    QString shown;
  };
  const Case cases[] = {{QStringLiteral("ligne 1\r\nligne 2"), QStringLiteral("ligne 1\nligne 2")},
                        {QString(), QStringLiteral("Aucune information")}};
  // Each case sets OpenArgs before show. CRLF is shown as LF, and an empty text is shown as a
  // fixed notice.
  for (const Case &c : cases) {
    frmCatchError dialog;
    dialog.OpenArgs = c.openArgs;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gestion d'erreur"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.size(), QSize(310, 181));
    auto *report = dialog.findChild<QPlainTextEdit *>(QStringLiteral("Report"));
    EXPECT_EQ(report->toPlainText(), c.shown);
    EXPECT_TRUE(report->isReadOnly());
    auto *frame = dialog.findChild<QGroupBox *>(QStringLiteral("CadreReport"));
    EXPECT_GE(frame->x(), dialog.width());  // out of sight at first
    auto *link = dialog.findChild<QLabel *>(QStringLiteral("LinkShowReport"));
    EXPECT_TRUE(link->isVisible());
    // Emitting linkActivated acts as a click: it hides the link and widens the dialog from 310 to
    // 652 so the report frame comes into view.
    emit link->linkActivated(QStringLiteral("#"));
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(dialog.size(), QSize(652, 181));
    EXPECT_LE(frame->geometry().right(), dialog.width());
  }
}

// The mail settings pointed at a responder on 127.0.0.1.
void pointMailAt(const test::SmtpResponder &smtp) {
  SetParamInRegistry(QStringLiteral("SmtpServer"), QStringLiteral("127.0.0.1"));
  SetParamInRegistry(QStringLiteral("SmtpPort"), QString::number(smtp.port()));
}

// Short timeouts keep the failing cases quick, and the responder's CA file lets the TLS handshake
// check its certificate.
SmtpOptions quickMail(const test::SmtpResponder &smtp) {
  SmtpOptions o;
  o.connectTimeoutMs = 1000;
  o.timeoutMs = 3000;
  o.caFile = smtp.caFile();
  return o;
}

// Report shared by the mail tests; its CRLF lines are what the mail body must carry.
const QString kReport = QStringLiteral("Erreur dans l'objet  :X\r\nNuméro d'erreur      :5");

TEST(SendErrorReport, MailsTheReportOverTlsWithTheFollowUpAddress) {
  test::SmtpResponder smtp(test::SmtpResponder::Tls::StartTls);
  pointMailAt(smtp);
  SetParamInRegistry(QStringLiteral("email"), QStringLiteral("moi@exemple.example"));
  struct Case {
    const char *what;
    int answer;
    // An empty outer optional means no address box is expected. An empty inner optional means the
    // box is cancelled, and an empty string means nothing was typed.
    std::optional<std::optional<QString>> input;  // none: no input box expected
    QString body;
  };
  const Case cases[] = {
      {"yes and an address", mb::Yes, std::optional<QString>(QStringLiteral("lui@exemple.example")),
       kReport + QStringLiteral("\r\nlui@exemple.example")},
      {"yes and nothing", mb::Yes, std::optional<QString>(QString()), kReport},
      {"yes then cancel", mb::Yes, std::optional<QString>(), kReport},
      {"no", mb::No, std::nullopt, kReport},
  };
  std::size_t session = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto &prompts = test::testPrompts();
    prompts.shown.clear();
    prompts.answers = {c.answer};
    if (c.input) prompts.inputs = {*c.input};
    frmCatchError dialog;
    dialog.OpenArgs = kReport;
    dialog.mailOptions = quickMail(smtp);
    dialog.show();
    // SendErrorReport gives -1 when the mail went out and 0 when nothing was sent, as the test
    // without TLS shows.
    EXPECT_EQ(dialog.SendErrorReport(), -1);

    // Only a Yes leads to the address box, so either two prompts were shown or one.
    ASSERT_EQ(prompts.shown.size(), c.input ? 2u : 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Tavrin peut vous tenir au courant du correctif de ce problème.\n"
                                                    "Si vous le souhaitez, cliquez sur \"oui\"."));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Tavrin Norvane"));
    // The style is the button set plus the icon.
    EXPECT_EQ(prompts.shown[0].style, int(mb::YesNo) + mb::Question);
    if (c.input) {
      EXPECT_EQ(prompts.shown[1].text,
                QStringLiteral("Quelle adresse pouvons-nous utiliser pour vous informer de la résolution ?"));
      EXPECT_EQ(prompts.shown[1].title, QStringLiteral("Suivi client"));
      // The address box is pre-filled with the email setting.
      EXPECT_EQ(prompts.shown[1].initial, QStringLiteral("moi@exemple.example"));
    }
    // A non-empty address is appended after a CRLF; an empty or cancelled answer leaves the report
    // as it was.
    EXPECT_EQ(dialog.reportText(), c.body);
    EXPECT_EQ(dialog.findChild<QPlainTextEdit *>(QStringLiteral("Report"))->toPlainText(),
              QString(c.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const auto sessions = smtp.sessions();
    // Each case adds one session on the same responder.
    ASSERT_EQ(sessions.size(), ++session);
    const auto &s = sessions.back();
    EXPECT_TRUE(s.tls);
    // Login happens only after STARTTLS has secured the link, with the default account checked in
    // TakesItsAccountFromTheSettings.
    EXPECT_TRUE(s.loginOverTls);
    EXPECT_EQ(s.login, "rapports@tavrin.example:Rp7!norvane#5");
    EXPECT_EQ(s.mailFrom, "rapports@tavrin.example");
    // The report goes to the configured mailbox, which is also the sender and the only recipient.
    EXPECT_EQ(s.rcptTo, std::vector<QByteArray>{"rapports@tavrin.example"});
    EXPECT_EQ(s.header("From"), "\"Utilisateur\" <rapports@tavrin.example>");
    EXPECT_EQ(s.header("To"), "<rapports@tavrin.example>");
    EXPECT_EQ(s.header("Subject"), "Rapport d'erreur Tavrin Norvane");
    EXPECT_TRUE(s.accepted) << s.transcript().toStdString();
    // The body received matches the report text, including any appended address.
    EXPECT_EQ(s.bodyText(), c.body);
  }
  // The follow-up address is stored nowhere.
  EXPECT_EQ(GetParamInRegistry(QStringLiteral("email")), QStringLiteral("moi@exemple.example"));
}

TEST(SendErrorReport, FailsWhenRefusedOrUnreachable) {
  test::SmtpResponder refusing(test::SmtpResponder::Tls::StartTls);
  // Each of the four responders refuses at one SMTP stage with the code given, and a fifth case
  // uses a port nothing listens on.
  refusing.refuse(test::SmtpResponder::Stage::MailFrom, 550);
  test::SmtpResponder refusingData(test::SmtpResponder::Tls::StartTls);
  refusingData.refuse(test::SmtpResponder::Stage::EndOfData, 554);
  test::SmtpResponder refusingLogin(test::SmtpResponder::Tls::StartTls);
  refusingLogin.refuse(test::SmtpResponder::Stage::Auth, 535);
  test::SmtpResponder greeting(test::SmtpResponder::Tls::StartTls);
  greeting.refuse(test::SmtpResponder::Stage::Greeting, 554);

  struct Case {
    const char *what;
    quint16 port;
    QString caFile;
  };
  const Case cases[] = {
      {"sender refused", refusing.port(), refusing.caFile()},
      {"message refused", refusingData.port(), refusingData.caFile()},
      {"login refused", refusingLogin.port(), refusingLogin.caFile()},
      {"greeting refused", greeting.port(), greeting.caFile()},
      {"closed port", test::FixtureHttpServer::closedPort(), refusing.caFile()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetParamInRegistry(QStringLiteral("SmtpServer"), QStringLiteral("127.0.0.1"));
    SetParamInRegistry(QStringLiteral("SmtpPort"), QString::number(c.port));
    // No to the follow-up question, then Ok to the failure message.
    test::testPrompts().answers = {mb::No, mb::Ok};
    frmCatchError dialog;
    dialog.OpenArgs = kReport;
    dialog.mailOptions.connectTimeoutMs = 1000;
    dialog.mailOptions.timeoutMs = 3000;
    dialog.mailOptions.caFile = c.caFile;
    dialog.show();
    // Through the button, a failure ends in an information box and closes the dialog as accepted.
    dialog.btSendReport_Click();
    const auto &shown = test::testPrompts().shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Une erreur s'est produite durant l'envoi du rapport."));
    EXPECT_EQ(shown.back().title, QStringLiteral("Tavrin"));
    EXPECT_EQ(shown.back().style, mb::Information);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No prompt text may contain the password.
    for (const auto &p : shown) EXPECT_FALSE(p.text.contains(QStringLiteral("norvane#5")));
    test::testPrompts().shown.clear();
  }
  // The refused sessions did not end with an accepted message.
  EXPECT_FALSE(refusing.sessions().at(0).accepted);
  EXPECT_FALSE(refusingData.sessions().at(0).accepted);
  EXPECT_TRUE(test::caughtErrors().empty());  // nothing is reported
}

TEST(SendErrorReport, ThanksTheUserOnceSent) {
  test::SmtpResponder smtp(test::SmtpResponder::Tls::StartTls);
  pointMailAt(smtp);
  test::testPrompts().answers = {mb::No, mb::Ok};
  frmCatchError dialog;
  dialog.OpenArgs = kReport;
  dialog.mailOptions = quickMail(smtp);
  dialog.show();
  // A successful send thanks the user and closes the dialog.
  dialog.btSendReport_Click();
  EXPECT_EQ(test::testPrompts().shown.back().text, QStringLiteral("Merci pour votre contribution."));
  EXPECT_EQ(test::testPrompts().shown.back().title, QStringLiteral("Tavrin"));
  EXPECT_FALSE(dialog.isVisible());
}

TEST(SendErrorReport, NeverLogsInWithoutTls) {
  test::SmtpResponder plain(test::SmtpResponder::Tls::None);  // offers AUTH, no STARTTLS
  pointMailAt(plain);
  test::testPrompts().answers = {mb::No};
  frmCatchError dialog;
  dialog.OpenArgs = kReport;
  dialog.mailOptions.connectTimeoutMs = 1000;
  dialog.mailOptions.timeoutMs = 3000;
  dialog.show();
  // With no STARTTLS offered, the send stops after EHLO and returns 0, before AUTH or MAIL FROM.
  EXPECT_EQ(dialog.SendErrorReport(), 0);

  const auto sessions = plain.sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const QByteArray transcript = sessions[0].transcript();
  EXPECT_TRUE(transcript.contains("EHLO")) << transcript.toStdString();
  EXPECT_FALSE(transcript.contains("C: AUTH")) << transcript.toStdString();
  EXPECT_FALSE(transcript.contains("MAIL FROM")) << transcript.toStdString();
  EXPECT_TRUE(sessions[0].login.isEmpty());
  // The password is searched for raw, in base64, and in base64 of the PLAIN form: NUL, user, NUL,
  // password, 1 + 23 + 1 + 13 = 38 bytes. No encoding of it may appear.
  for (const QByteArray &secret : {QByteArray("Rp7!norvane#5"), QByteArray("Rp7!norvane#5").toBase64(),
                                   QByteArray("\0rapports@tavrin.example\0Rp7!norvane#5", 38).toBase64()})
    EXPECT_FALSE(transcript.contains(secret));
}

TEST(SendErrorReport, TakesItsAccountFromTheSettings) {
  // With no settings the defaults apply, and the account user is the mailbox.
  const ErrorMailSettings defaults = errorMailSettings();
  EXPECT_EQ(defaults.account.host, QStringLiteral("mail.tavrin.example"));
  EXPECT_EQ(defaults.account.port, 25);
  EXPECT_EQ(defaults.mailbox, QStringLiteral("rapports@tavrin.example"));
  EXPECT_EQ(defaults.account.user, defaults.mailbox);
  EXPECT_EQ(defaults.account.password, QStringLiteral("Rp7!norvane#5"));

  // Each setting overrides its default, and a port that is not a number falls back to 25.
  SetParamInRegistry(QStringLiteral("SmtpMailbox"), QStringLiteral("bugs@ailleurs.example"));
  SetParamInRegistry(QStringLiteral("SmtpPort"), QStringLiteral("pas un port"));
  // The stored password is scrambled, and errorMailSettings unscrambles it, since UnCrypt is its
  // own inverse.
  SetParamInRegistry(QStringLiteral("SmtpPassword"), UnCrypt(QStringLiteral("autre secret")));
  const ErrorMailSettings set = errorMailSettings();
  EXPECT_EQ(set.mailbox, QStringLiteral("bugs@ailleurs.example"));
  EXPECT_EQ(set.account.user, QStringLiteral("bugs@ailleurs.example"));
  EXPECT_EQ(set.account.port, 25);
  EXPECT_EQ(set.account.password, QStringLiteral("autre secret"));
}

}  // namespace
}  // namespace tn
