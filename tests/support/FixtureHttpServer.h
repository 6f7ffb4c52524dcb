#pragma once
// A fixture HTTP/1.1 server on 127.0.0.1 for the tests: an ephemeral port, its own threads.
//
//   test::FixtureHttpServer server;
//   server.serve("/page", "<html>…</html>");             // 200 with that body
//   server.serve("/missing", "<h1>absent</h1>", 404);     // any status, with a body
//   server.redirect("/old", server.url("/page"));         // 302 to another URL
//   server.stall("/slow");                                // reads the request, never answers
//   server.dropMidBody("/cut", body, 100);                // promises the whole body, sends 100 bytes, hangs up
//   server.drip("/drip", body, 50);                       // sends the body one byte every 50 ms
//   GetUrlWininet(server.url("/page"));
//   server.requests()[0].header("User-Agent");            // what the client sent
//
// A path that was never given answers 404 "Introuvable". The query string is part of the
// path looked up first; when that finds nothing, the path without it is tried. Every answer
// closes the connection. Replies may be changed while the server runs.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <mutex>
#include <vector>

#include "support/LoopbackServer.h"

namespace tn::test {

class FixtureHttpServer final : public LoopbackServer {
 public:
  struct Request {
    QByteArray method;   // "GET"
    QByteArray target;   // "/page?q=1", as sent
    QByteArray version;  // "HTTP/1.1"
    QList<QPair<QByteArray, QByteArray>> headers;
    // The value of the first header of that name (any case); empty when absent.
    QByteArray header(const QByteArray &name) const;
  };

  FixtureHttpServer();
  ~FixtureHttpServer() override;

  // "http://127.0.0.1:<port><path>".
  QString url(const QString &path) const;

  void serve(const QString &path, const QByteArray &body, int status = 200,
             const QByteArray &contentType = "text/html; charset=windows-1252");
  void redirect(const QString &path, const QString &location, int status = 302);
  void stall(const QString &path);
  void dropMidBody(const QString &path, const QByteArray &body, qsizetype sentBytes);
  void drip(const QString &path, const QByteArray &body, int intervalMs);

  // Every request received so far, in order of arrival.
  std::vector<Request> requests() const;

 protected:
  void handle(LoopbackConnection &connection) override;

 private:
  struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;
    enum class Kind { Whole, Stall, Drop, Drip } kind = Kind::Whole;
    qsizetype sentBytes = 0;
    int intervalMs = 0;
  };
  void setReply(const QString &path, Reply reply);

  mutable std::mutex mutex_;
  QMap<QByteArray, Reply> replies_;
  std::vector<Request> requests_;
};

}  // namespace tn::test
