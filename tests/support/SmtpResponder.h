#pragma once
// An SMTP responder on 127.0.0.1 for the tests: an ephemeral port, its own threads. It accepts
// any mail, records the whole dialogue of each connection, and can refuse at a chosen stage.
//
//   test::SmtpResponder smtp(test::SmtpResponder::Tls::StartTls);  // offers STARTTLS
//   account.host = "127.0.0.1"; account.port = smtp.port();
//   options.caFile = smtp.caFile();      // the certificate made for this test run
//   smtp.refuse(test::SmtpResponder::Stage::MailFrom, 550);          // optional
//   ... send ...
//   const auto s = smtp.sessions().at(0);
//   s.tls, s.login, s.mailFrom, s.rcptTo, s.bodyText(), s.dialogue
//
// It always advertises AUTH PLAIN and LOGIN, TLS or not, as a careless server would: a client
// that must not log in without TLS shows it here. The certificate is made at test time with
// the openssl tool (a self-signed certificate for IP 127.0.0.1, shared by the test program).
#include <QByteArray>
#include <QString>

#include <mutex>
#include <vector>

#include "support/LoopbackServer.h"

namespace tn::test {

class SmtpResponder final : public LoopbackServer {
 public:
  enum class Tls { None, StartTls };
  enum class Stage { Greeting, Auth, MailFrom, RcptTo, Data, EndOfData };

  struct Session {
    // Every line in order: "S: 220 ..." from the responder, "C: EHLO ..." from the client.
    std::vector<QByteArray> dialogue;
    bool tls = false;        // STARTTLS completed
    bool loginOverTls = false;
    QByteArray login;        // "user:password" as the client authenticated, empty when it did not
    QByteArray mailFrom;     // the address between < >
    std::vector<QByteArray> rcptTo;
    QByteArray data;         // the message as received, dot-stuffing removed
    bool accepted = false;   // the message was answered 250
    // A header of the message (unfolded), empty when absent.
    QByteArray header(const QByteArray &name) const;
    // The body decoded (base64 or plain), as UTF-8 text.
    QString bodyText() const;
    // The whole dialogue as one text, lines joined by "\n".
    QByteArray transcript() const;
  };

  explicit SmtpResponder(Tls tls = Tls::None);
  ~SmtpResponder() override;

  // The PEM certificate a client must trust to reach this responder over TLS; empty without TLS.
  QString caFile() const;

  // Answers that stage with this code (a 4xx or 5xx), then goes on or, at the greeting, hangs up.
  void refuse(Stage stage, int code = 554);

  std::vector<Session> sessions() const;

 protected:
  void handle(LoopbackConnection &connection) override;

 private:
  Tls tls_;
  ssl_ctx_st *context_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Session> sessions_;
  std::vector<std::pair<Stage, int>> refusals_;
};

}  // namespace tn::test
