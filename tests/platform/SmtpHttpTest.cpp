/*
 * Tests the blocking httpGet and sendMail against local fixtures. The HTTP checks cover status,
 * redirect and failure reporting, and the stall and total deadlines. The SMTP checks cover a
 * delivery over STARTTLS with the received message inspected, the refusal to send a login without
 * TLS, and giving up on a server that never speaks.
 */
#include <gtest/gtest.h>

#include "platform/Http.h"
#include "platform/Smtp.h"
#include "support/FixtureHttpServer.h"
#include "support/SmtpResponder.h"

namespace tn {
namespace {

TEST(HttpGet, ReportsTheStatusAndWhyItFailed) {
  test::FixtureHttpServer server;
  server.serve(QStringLiteral("/ok"), "corps");
  server.serve(QStringLiteral("/gone"), "absent", 404);
  server.redirect(QStringLiteral("/moved"), server.url(QStringLiteral("/ok")), 301);
  HttpOptions o;
  o.stallTimeoutMs = 200;

  struct Case {
    const char *path;
    bool ok;
    long status;
    QByteArray body;
  };
  // The 404 gives a failure carrying its status and an empty body. The 301 is followed to /ok's
  // 200 and its body.
  const Case cases[] = {{"/ok", true, 200, "corps"}, {"/gone", false, 404, ""}, {"/moved", true, 200, "corps"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    // The buffer starts as "stale", so each case shows that httpGet replaces it and clears it on
    // failure.
    QByteArray body = "stale";
    const HttpResult r = httpGet(server.url(QString::fromLatin1(c.path)), body, o);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(body, c.body);
    // An error text appears exactly when the request fails.
    EXPECT_EQ(r.error.isEmpty(), c.ok);
  }
  // A sink that gives up ends the transfer as a failure.
  const HttpResult refused = httpGet(server.url(QStringLiteral("/ok")), [](const char *, std::size_t) { return false; }, o);
  EXPECT_FALSE(refused.ok);
}

TEST(HttpGet, AServerThatDripsBytesIsGivenUpAtTheDeadline) {
  test::FixtureHttpServer server;
  // The bytes come slowly but within the stall deadline, so only the 400 ms total deadline can end
  // the transfer. The partial body must then be discarded.
  server.drip(QStringLiteral("/drip"), QByteArray(1000, 'x'), 20);
  HttpOptions o;
  o.stallTimeoutMs = 200;   // each byte comes well within it
  o.totalTimeoutMs = 400;
  QByteArray body = "stale";
  const HttpResult r = httpGet(server.url(QStringLiteral("/drip")), body, o);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(body.isEmpty());
  EXPECT_FALSE(r.error.isEmpty());
}

MailMessage sampleMail() {
  // A line that starts with a dot and non-ASCII text in the subject and the body.
  return {QStringLiteral("Utilisateur"), QStringLiteral("a@tavrin.example"), QStringLiteral("b@tavrin.example"),
          QStringLiteral("Rapport d'erreur é"), QStringLiteral("ligne 1\n.\n.ligne 3 — fin")};
}

TEST(SendMail, DeliversTheMessageIntact) {
  // The responder offers STARTTLS, and its CA file is given to the client, so the upgrade
  // succeeds.
  test::SmtpResponder smtp(test::SmtpResponder::Tls::StartTls);
  SmtpAccount account{QStringLiteral("127.0.0.1"), smtp.port(), QStringLiteral("u"), QStringLiteral("p")};
  SmtpOptions o;
  o.caFile = smtp.caFile();
  o.timeoutMs = 3000;
  const SmtpResult r = sendMail(account, sampleMail(), o);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  const auto s = smtp.sessions().at(0);
  // The body must arrive with LF turned into CRLF, and both lines that begin with a dot exactly as
  // sent.
  EXPECT_EQ(s.bodyText(), QStringLiteral("ligne 1\r\n.\r\n.ligne 3 — fin"));
  // The subject must be the base64 of its UTF-8 bytes, between 10 leading and 2 trailing
  // characters of the header value.
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(s.header("Subject").mid(10).chopped(2))),
            QStringLiteral("Rapport d'erreur é"));
  EXPECT_EQ(s.login, "u:p");
}

TEST(SendMail, KeepsTheLoginForTls) {
  test::SmtpResponder plain(test::SmtpResponder::Tls::None);
  SmtpOptions o;
  o.timeoutMs = 3000;
  // With a login the server must offer TLS; without one the mail goes out in the clear.
  const SmtpResult withLogin = sendMail({QStringLiteral("127.0.0.1"), plain.port(), QStringLiteral("u"),
                                         QStringLiteral("motdepasse")}, sampleMail(), o);
  // The error text for this refusal must not carry the password.
  EXPECT_FALSE(withLogin.ok);
  EXPECT_FALSE(withLogin.error.contains(QStringLiteral("motdepasse")));
  const SmtpResult anonymous = sendMail({QStringLiteral("127.0.0.1"), plain.port(), {}, {}}, sampleMail(), o);
  EXPECT_TRUE(anonymous.ok) << anonymous.error.toStdString();
  const auto sessions = plain.sessions();
  ASSERT_EQ(sessions.size(), 2u);
  // The first session never reached AUTH and no message was accepted; the anonymous second session
  // was accepted.
  EXPECT_FALSE(sessions[0].transcript().contains("C: AUTH"));
  EXPECT_FALSE(sessions[0].accepted);
  EXPECT_TRUE(sessions[1].accepted);

  // A TLS certificate the client does not trust: nothing is sent.
  test::SmtpResponder untrusted(test::SmtpResponder::Tls::StartTls);
  // o has no CA file, so the responder's certificate is not trusted and no login is recorded.
  EXPECT_FALSE(sendMail({QStringLiteral("127.0.0.1"), untrusted.port(), QStringLiteral("u"), QStringLiteral("p")},
                        sampleMail(), o)
                   .ok);
  EXPECT_TRUE(untrusted.sessions().at(0).login.isEmpty());
}

TEST(SendMail, GivesUpOnAStalledServer) {
  // Any TCP peer that accepts a connection and stays silent will do for SMTP; this one comes from
  // the HTTP fixture.
  test::FixtureHttpServer silent;  // accepts and never speaks SMTP
  silent.stall(QStringLiteral("/"));
  SmtpOptions o;
  o.connectTimeoutMs = 500;
  o.timeoutMs = 300;
  // With the 500 ms connect and 300 ms reply deadlines, sendMail must return a failure instead of
  // waiting on the silent peer.
  EXPECT_FALSE(sendMail({QStringLiteral("127.0.0.1"), silent.port(), {}, {}}, sampleMail(), o).ok);
}

}  // namespace
}  // namespace tn
