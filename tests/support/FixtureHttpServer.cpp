/*
 * Serves canned HTTP replies chosen by request path. The setup calls fill a Reply and store it
 * under mutex_. Each connection thread runs handle, which parses the request, records it, copies
 * the matching Reply and writes it according to its kind. The copy is taken under the lock, so a
 * reply replaced mid-request affects only later requests.
 */
#include "support/FixtureHttpServer.h"

#include <chrono>
#include <thread>

namespace tn::test {
namespace {

// Any other code is sent with the generic word "Status" in the status line.
QByteArray reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

QByteArray FixtureHttpServer::Request::header(const QByteArray &name) const {
  for (const auto &[n, v] : headers)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

FixtureHttpServer::FixtureHttpServer() { start(); }
FixtureHttpServer::~FixtureHttpServer() { stop(); }

QString FixtureHttpServer::url(const QString &path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void FixtureHttpServer::setReply(const QString &path, Reply reply) {
  std::lock_guard lock(mutex_);
  // The key is the UTF-8 of the path, matched byte for byte against the request target; a second
  // call for the same path replaces the first.
  replies_[path.toUtf8()] = std::move(reply);
}

void FixtureHttpServer::serve(const QString &path, const QByteArray &body, int status,
                              const QByteArray &contentType) {
  Reply r;
  r.status = status;
  r.body = body;
  r.contentType = contentType;
  setReply(path, std::move(r));
}

void FixtureHttpServer::redirect(const QString &path, const QString &location, int status) {
  Reply r;
  r.status = status;
  r.body = "moved";
  r.contentType = "text/plain";
  r.location = location.toUtf8();
  setReply(path, std::move(r));
}

void FixtureHttpServer::stall(const QString &path) {
  Reply r;
  r.kind = Reply::Kind::Stall;
  setReply(path, std::move(r));
}

void FixtureHttpServer::dropMidBody(const QString &path, const QByteArray &body, qsizetype sentBytes) {
  Reply r;
  r.body = body;
  r.contentType = "application/octet-stream";
  r.kind = Reply::Kind::Drop;
  // Content-Length still announces the whole body: with a 1000-byte body and sentBytes 100, the
  // client is promised 1000 and gets 100 before the close.
  r.sentBytes = sentBytes;
  setReply(path, std::move(r));
}

void FixtureHttpServer::drip(const QString &path, const QByteArray &body, int intervalMs) {
  Reply r;
  r.body = body;
  r.contentType = "application/octet-stream";
  r.kind = Reply::Kind::Drip;
  r.intervalMs = intervalMs;
  setReply(path, std::move(r));
}

std::vector<FixtureHttpServer::Request> FixtureHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FixtureHttpServer::handle(LoopbackConnection &c) {
  QByteArray line;
  if (!c.readLine(line)) return;
  Request request;
  const QList<QByteArray> parts = line.split(' ');
  // A request line without exactly three space-separated parts leaves method, target and version
  // empty; the request is still recorded and answered.
  if (parts.size() == 3) {
    request.method = parts[0];
    request.target = parts[1];
    request.version = parts[2];
  }
  while (c.readLine(line) && !line.isEmpty()) {
    const qsizetype colon = line.indexOf(':');
    // Lines with no colon, or starting with one, are dropped.
    if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }

  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the reply is chosen, so stalled and 404 requests still show up in
    // requests().
    requests_.push_back(request);
    auto it = replies_.constFind(request.target);
    // The exact target comes first; otherwise the part before '?' is tried, so "/page?q=1" finds a
    // reply set for "/page".
    if (it == replies_.constEnd()) it = replies_.constFind(request.target.left(request.target.indexOf('?')));
    if (it != replies_.constEnd()) {
      reply = *it;
    } else {
      reply.status = 404;
      reply.body = "Introuvable";
      reply.contentType = "text/plain";
    }
  }

  if (reply.kind == Reply::Kind::Stall) {
    // No status line is ever sent; the worker is released by the client's hang-up or by stop().
    c.waitUntilClosed();
    return;
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
  head += "Content-Type: " + reply.contentType + "\r\n";
  head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  if (!reply.location.isEmpty()) head += "Location: " + reply.location + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (reply.kind == Reply::Kind::Drip) {
    if (!c.write(head)) return;
    // Stops when the client gives up (the write fails) or the body is out.
    for (const char byte : reply.body) {
      // A 10-byte body at 50 ms takes at least 500 ms after the head.
      std::this_thread::sleep_for(std::chrono::milliseconds(reply.intervalMs));
      if (!c.write(QByteArray(1, byte))) return;
    }
    return;
  }
  const QByteArray body = reply.kind == Reply::Kind::Drop ? reply.body.left(reply.sentBytes) : reply.body;
  c.write(head + body);
}

}  // namespace tn::test
