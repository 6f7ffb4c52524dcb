#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace tn {

// Limits of one HTTP GET. The defaults are the program's; tests pass small timeouts.
struct HttpOptions {
  int connectTimeoutMs = 15000;
  // The transfer is abandoned when no byte has arrived for this long, or when fewer than
  // one byte a second arrived over that time.
  int stallTimeoutMs = 30000;
  // Nor may the whole transfer take longer: a server that drips bytes cannot hold the
  // window forever.
  int totalTimeoutMs = 600000;
  std::int64_t maxBytes = std::int64_t(256) * 1024 * 1024;
  int maxRedirects = 5;
  QByteArray userAgent = QByteArrayLiteral("RIZazOzez");

  // A short answer (an update check, the news, whether a source is available): ten seconds
  // in all, whatever the server does.
  static HttpOptions shortAnswer() {
    HttpOptions o;
    o.connectTimeoutMs = 10000;
    o.stallTimeoutMs = 10000;
    o.totalTimeoutMs = 10000;
    return o;
  }
};

struct HttpResult {
  bool ok = false;   // a complete body with a 2xx status
  long status = 0;   // the last answer's status, 0 when none came
  QString error;     // why it failed, for the caller's report (never holds the body)
  bool cancelled = false;  // given up because it was asked to
};

// Receives the body block by block; returning false abandons the transfer.
using HttpSink = std::function<bool(const char *data, std::size_t size)>;

// What another thread may do to a running transfer: stop it, and hear how far it got.
struct HttpControl {
  // Set from any thread; the transfer ends within a tenth of a second, as a failure.
  std::atomic<bool> cancelled{false};
  // Called on the transfer's thread as the body arrives: bytes so far, and the announced
  // size (-1 when the server gave none).
  std::function<void(std::int64_t received, std::int64_t total)> progress;
};

// A synchronous GET of an http or https URL (redirects to http and https only). The body of a
// 2xx answer goes to the sink as it arrives; the caller keeps it only when the result is ok.
// Blocks the calling thread: the program calls it through HttpTask (platform/HttpTask.h).
HttpResult httpGet(const QString &url, const HttpSink &sink, const HttpOptions &options = {},
                   HttpControl *control = nullptr);

// The same, the body gathered in memory.
HttpResult httpGet(const QString &url, QByteArray &body, const HttpOptions &options = {},
                   HttpControl *control = nullptr);

}  // namespace tn
