#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tn {

// The server and the account a mail is sent through.
struct SmtpAccount {
  QString host;
  int port = 25;
  QString user;      // empty: no authentication
  QString password;  // never written anywhere by this layer
};

struct MailMessage {
  QString fromName;  // display name of the sender
  QString from;      // sender's address
  QString to;
  QString subject;
  QString body;      // plain text
};

// The defaults are the program's; tests pass small timeouts and their own certificate.
struct SmtpOptions {
  int connectTimeoutMs = 10000;
  int timeoutMs = 60000;  // the whole dialogue
  QString caFile;         // extra trusted certificates (PEM); empty: the system's
};

struct SmtpResult {
  bool ok = false;
  QString error;  // for a report; holds no credential
};

// Sends one mail. With a user name the dialogue must go over TLS (STARTTLS) before the login:
// a server that offers no TLS never sees the credentials, and the send fails.
SmtpResult sendMail(const SmtpAccount &account, const MailMessage &message,
                    const SmtpOptions &options = {});

// The message as it goes on the wire: headers, then the body in UTF-8, base64 encoded.
QByteArray composeMail(const MailMessage &message, const QDateTime &date);

}  // namespace tn
