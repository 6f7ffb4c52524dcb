/*
 * Plays the server side of an SMTP session for each connection and records it. The constructor
 * loads the shared test certificate into a TLS context when STARTTLS is wanted, then starts the
 * server. handle reads commands line by line, answers them, and writes every exchanged line and
 * the parsed envelope into its own entry of sessions_. Refusals set through refuse() replace the
 * usual success answer at the chosen stage.
 */
#include "support/SmtpResponder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <openssl/ssl.h>

#include <memory>

namespace tn::test {
namespace {

struct Certificate {
  QString cert;
  QString key;
};

// One certificate for the whole test program: made once, on first use.
const Certificate &testCertificate() {
  // The directory is static so the files outlive the call and stay until the program ends; a
  // failed or 30-second-overdue openssl run aborts the program with qFatal.
  static std::unique_ptr<QTemporaryDir> dir;
  static Certificate c;
  static std::once_flag once;
  std::call_once(once, [] {
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tn-cert-XXXXXX"));
    c.cert = dir->filePath(QStringLiteral("cert.pem"));
    c.key = dir->filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
         QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
         QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
         c.key, QStringLiteral("-out"), c.cert});
    const bool made = openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
                      openssl.exitCode() == 0;
    if (!made) qFatal("SmtpResponder: the openssl tool could not make the test certificate");
  });
  return c;
}

}  // namespace

QByteArray SmtpResponder::Session::header(const QByteArray &name) const {
  const qsizetype end = data.indexOf("\r\n\r\n");
  QByteArray head = data.left(end < 0 ? data.size() : end);
  // Folded lines are unfolded: a CRLF followed by a space or tab becomes one space. Each line
  // still ends in CR, which trimmed() removes; with no blank line, the whole data is read as head.
  head.replace("\r\n ", " ").replace("\r\n\t", " ");
  for (const QByteArray &line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

QString SmtpResponder::Session::bodyText() const {
  const qsizetype end = data.indexOf("\r\n\r\n");
  if (end < 0) return {};
  QByteArray body = data.mid(end + 4);
  if (header("Content-Transfer-Encoding").compare("base64", Qt::CaseInsensitive) == 0)
    body = QByteArray::fromBase64(body.replace("\r\n", ""));
  return QString::fromUtf8(body);
}

QByteArray SmtpResponder::Session::transcript() const {
  QByteArray out;
  for (const QByteArray &line : dialogue) out += line + '\n';
  return out;
}

SmtpResponder::SmtpResponder(Tls tls) : tls_(tls) {
  if (tls_ == Tls::StartTls) {
    const Certificate &c = testCertificate();
    context_ = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(context_, c.cert.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, c.key.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
      qFatal("SmtpResponder: the test certificate cannot be loaded");
  }
  // The context is ready before start(), so no connection sees it missing.
  start();
}

SmtpResponder::~SmtpResponder() {
  // stop() joins the connection threads before the context they may use is freed.
  stop();
  if (context_) SSL_CTX_free(context_);
}

// Empty when the responder was made without STARTTLS, since only then is no context made.
QString SmtpResponder::caFile() const { return context_ ? testCertificate().cert : QString(); }

void SmtpResponder::refuse(Stage stage, int code) {
  std::lock_guard lock(mutex_);
  refusals_.emplace_back(stage, code);
}

std::vector<SmtpResponder::Session> SmtpResponder::sessions() const {
  std::lock_guard lock(mutex_);
  return sessions_;
}

void SmtpResponder::handle(LoopbackConnection &c) {
  std::size_t index;
  std::vector<std::pair<Stage, int>> refusals;
  {
    std::lock_guard lock(mutex_);
    // Sessions are addressed by index and every change goes through update under the lock, since
    // another connection's emplace_back may move the vector's elements.
    index = sessions_.size();
    sessions_.emplace_back();
    // The refusals are copied when the connection starts, so refuse() calls made later apply only
    // to later connections.
    refusals = refusals_;
  }
  auto update = [&](auto &&change) {
    std::lock_guard lock(mutex_);
    change(sessions_[index]);
  };
  auto refusal = [&](Stage s) {
    for (const auto &[stage, code] : refusals)
      if (stage == s) return code;
    return 0;
  };
  auto say = [&](const QByteArray &line) {
    update([&](Session &s) { s.dialogue.push_back("S: " + line); });
    return c.write(line + "\r\n");
  };
  auto hear = [&](QByteArray &line) {
    if (!c.readLine(line)) return false;
    update([&](Session &s) { s.dialogue.push_back("C: " + line); });
    return true;
  };
  auto refuseOr = [&](Stage stage, const QByteArray &ok) {
    const int code = refusal(stage);
    return say(code ? QByteArray::number(code) + " Refusé" : ok);
  };

  // A refused greeting sends the code and ends handle, which closes the connection.
  if (const int code = refusal(Stage::Greeting)) {
    say(QByteArray::number(code) + " Service indisponible");
    return;
  }
  if (!say("220 127.0.0.1 ESMTP responder")) return;
  QByteArray line;
  while (hear(line)) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray verb = (space < 0 ? line : line.left(space)).toUpper();
    const QByteArray arg = space < 0 ? QByteArray() : line.mid(space + 1);
    if (verb == "EHLO") {
      say("250-127.0.0.1");
      // STARTTLS is advertised only before TLS has started.
      if (tls_ == Tls::StartTls && !c.isTls()) say("250-STARTTLS");
      say("250-AUTH PLAIN LOGIN");
      say("250 SIZE 10000000");
    } else if (verb == "HELO" || verb == "NOOP" || verb == "RSET") {
      say("250 OK");
    } else if (verb == "STARTTLS" && tls_ == Tls::StartTls && !c.isTls()) {
      say("220 Prêt pour TLS");
      // startTls fails if the client's bytes after STARTTLS are already buffered; the session then
      // ends.
      if (!c.startTls(context_)) return;
      update([](Session &s) {
        s.tls = true;
        s.dialogue.push_back("-- TLS --");
      });
    } else if (verb == "AUTH") {
      const QList<QByteArray> parts = arg.split(' ');
      const QByteArray mech = parts.value(0).toUpper();
      QByteArray user, password;
      if (mech == "PLAIN") {
        QByteArray response = parts.value(1);
        if (response.isEmpty()) {
          say("334 ");
          if (!hear(response)) return;
        }
        // The PLAIN response decodes to authzid NUL user NUL password: "\0bob\0pw" splits into "",
        // "bob", "pw", so fields 1 and 2 hold the login.
        const QList<QByteArray> fields = QByteArray::fromBase64(response).split('\0');
        user = fields.value(1);
        password = fields.value(2);
      } else if (mech == "LOGIN") {
        QByteArray u, p;
        say("334 VXNlcm5hbWU6");
        if (!hear(u)) return;
        say("334 UGFzc3dvcmQ6");
        if (!hear(p)) return;
        user = QByteArray::fromBase64(u);
        password = QByteArray::fromBase64(p);
      } else {
        say("504 Mécanisme inconnu");
        // An unknown mechanism leaves the session's login untouched and waits for the next
        // command.
        continue;
      }
      const bool overTls = c.isTls();
      update([&](Session &s) {
        s.login = user + ':' + password;
        s.loginOverTls = overTls;
      });
      refuseOr(Stage::Auth, "235 Authentifié");
    } else if (verb == "MAIL") {
      // For "FROM:<a@b>", '<' is at 5 and '>' at 9, so mid(6, 3) gives "a@b".
      const QByteArray address = arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1);
      update([&](Session &s) { s.mailFrom = address; });
      refuseOr(Stage::MailFrom, "250 OK");
    } else if (verb == "RCPT") {
      const QByteArray address = arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1);
      update([&](Session &s) { s.rcptTo.push_back(address); });
      refuseOr(Stage::RcptTo, "250 OK");
    } else if (verb == "DATA") {
      if (const int code = refusal(Stage::Data)) {
        say(QByteArray::number(code) + " Refusé");
        continue;
      }
      say("354 Fin par <CRLF>.<CRLF>");
      QByteArray data;
      // The message's lines are kept out of the dialogue: the body is in data.
      while (c.readLine(line) && line != ".") data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
      const int code = refusal(Stage::EndOfData);
      update([&](Session &s) {
        s.data = data;
        s.dialogue.push_back("C: <message>");
        // accepted matches the answer sent just below: false exactly when EndOfData is refused.
        s.accepted = code == 0;
      });
      refuseOr(Stage::EndOfData, "250 Accepté");
    } else if (verb == "QUIT") {
      say("221 Au revoir");
      return;
    } else {
      say("502 Commande inconnue");
    }
  }
}

}  // namespace tn::test
