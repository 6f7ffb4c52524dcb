/*
 * Builds a plain-text mail and sends it over SMTP with libcurl. composeMail turns a MailMessage
 * into header lines and a base64 body; sendMail composes it with the current UTC time, sets up one
 * curl easy handle and feeds the bytes through readBlock, which copies from a Reader cursor each
 * time curl asks. Non-ASCII header texts go out as UTF-8 encoded words.
 */
#include "platform/Smtp.h"

#include <curl/curl.h>

#include <cstring>

#include "platform/Curl.h"

namespace tn {
namespace {

// Only printable ASCII 0x20..0x7E passes, so a tab or newline also forces encoding.
bool isAscii(const QString &s) {
  for (QChar c : s)
    if (c.unicode() > 0x7E || c.unicode() < 0x20) return false;
  return true;
}

// Non-ASCII text becomes one encoded word, e.g. "é" (bytes C3 A9) gives "=?UTF-8?B?w6k=?=".
QByteArray headerText(const QString &s) {
  if (isAscii(s)) return s.toLatin1();
  return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

struct Reader {
  QByteArray data;
  qsizetype pos = 0;
};

// Curl's read callback: copies at most size*count bytes from pos and advances pos; once pos
// reaches the end it returns 0, which ends the upload.
std::size_t readBlock(char *buffer, std::size_t size, std::size_t count, void *user) {
  auto *r = static_cast<Reader *>(user);
  const std::size_t n = std::min<std::size_t>(size * count, static_cast<std::size_t>(r->data.size() - r->pos));
  std::memcpy(buffer, r->data.constData() + r->pos, n);
  r->pos += static_cast<qsizetype>(n);
  return n;
}

}  // namespace

QByteArray composeMail(const MailMessage &m, const QDateTime &date) {
  QByteArray out;
  out += "From: \"" + headerText(m.fromName) + "\" <" + m.from.toUtf8() + ">\r\n";
  out += "To: <" + m.to.toUtf8() + ">\r\n";
  out += "Subject: " + headerText(m.subject) + "\r\n";
  out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: base64\r\n\r\n";
  QString body = m.body;
  // Line ends are first unified to LF and then all turned into CRLF, so an existing "\r\n" does
  // not become "\r\r\n".
  body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  const QByteArray encoded = body.toUtf8().toBase64();
  // Base64 lines are cut at 76 characters, the MIME line limit, each ending in CRLF.
  for (qsizetype i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + "\r\n";
  return out;
}

SmtpResult sendMail(const SmtpAccount &account, const MailMessage &message, const SmtpOptions &options) {
  ensureCurl();
  SmtpResult result;
  CURL *h = curl_easy_init();
  if (!h) {
    result.error = QStringLiteral("libcurl indisponible");
    return result;
  }
  Reader reader{composeMail(message, QDateTime::currentDateTimeUtc())};
  const QByteArray url = "smtp://" + account.host.toUtf8() + ':' + QByteArray::number(account.port);
  const QByteArray from = '<' + message.from.toUtf8() + '>';
  const QByteArray user = account.user.toUtf8();
  QByteArray password = account.password.toUtf8();
  const QByteArray ca = options.caFile.toLocal8Bit();
  // The single recipient, in angle brackets; this list is freed only after the transfer.
  curl_slist *rcpt = curl_slist_append(nullptr, ('<' + message.to.toUtf8() + '>').constData());

  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs));
  // A login only ever goes over TLS; without one, TLS when the server offers it.
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
  if (!user.isEmpty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
  // Upload mode makes curl pull the message through readBlock; the declared size is the composed
  // length.
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, readBlock);
  curl_easy_setopt(h, CURLOPT_READDATA, &reader);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(reader.data.size()));

  const CURLcode code = curl_easy_perform(h);
  long reply = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply);
  // The reply code is read before cleanup frees the handle; the password copy is zeroed once curl
  // no longer uses it.
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(h);
  password.fill('\0');

  result.ok = code == CURLE_OK;
  if (!result.ok) {
    result.error = QString::fromUtf8(curl_easy_strerror(code));
    if (reply > 0) result.error += QStringLiteral(" (réponse %1)").arg(reply);
  }
  return result;
}

}  // namespace tn
