/*
 * Performs one blocking HTTP(S) GET with libcurl's multi interface, driven by a hand-written loop.
 * httpGet sets up an easy handle, then the header and body callbacks update a Transfer shared with
 * that loop. The body callback checks the status, the running size and the sink's answer before
 * passing data on. The loop polls in short slices, and the flags left in Transfer decide which
 * error the result reports.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/Curl.h"

namespace tn {

// Global libcurl initialisation, done once per process even when several threads start transfers
// at the same moment.
void ensureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

using Clock = std::chrono::steady_clock;

// State shared by the callbacks and httpGet's loop for one transfer; the three flags record why a
// callback stopped it, since libcurl itself reports only a write error.
struct Transfer {
  CURL *handle = nullptr;
  const HttpSink *sink = nullptr;
  HttpControl *control = nullptr;
  std::int64_t max = 0;
  std::int64_t received = 0;
  Clock::time_point lastByte = Clock::now();
  bool refusedStatus = false;
  bool tooBig = false;
  bool sinkRefused = false;
};

// Headers count as activity too, so a server still sending headers is not taken for stalled.
std::size_t onHeader(char *, std::size_t size, std::size_t count, void *user) {
  static_cast<Transfer *>(user)->lastByte = Clock::now();
  return size * count;
}

std::size_t onBody(char *data, std::size_t size, std::size_t count, void *user) {
  auto *t = static_cast<Transfer *>(user);
  const std::size_t len = size * count;
  t->lastByte = Clock::now();
  long status = 0;
  curl_easy_getinfo(t->handle, CURLINFO_RESPONSE_CODE, &status);
  // An error page is no body for our callers: stop before it reaches them.
  if (status < 200 || status > 299) {
    t->refusedStatus = true;
    return 0;
  }
  // Returning fewer bytes than offered makes libcurl abort. The limit is inclusive: with max 100,
  // 90 bytes so far and a block of 20, received becomes 110 and the transfer stops, while a total
  // of exactly 100 passes.
  t->received += static_cast<std::int64_t>(len);
  if (t->received > t->max) {
    t->tooBig = true;
    return 0;
  }
  if (len > 0 && !(*t->sink)(data, len)) {
    t->sinkRefused = true;
    return 0;
  }
  if (t->control && t->control->progress) {
    curl_off_t total = -1;
    curl_easy_getinfo(t->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    t->control->progress(t->received, total);
  }
  return len;
}

// Owns the handles of one call; the easy handle is detached from the multi handle before either is
// freed.
struct CurlHandles {
  CURL *easy = curl_easy_init();
  CURLM *multi = curl_multi_init();
  curl_slist *headers = nullptr;
  ~CurlHandles() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }
};

}  // namespace

HttpResult httpGet(const QString &url, const HttpSink &sink, const HttpOptions &options, HttpControl *control) {
  HttpResult result;
  // An explicit scheme: libcurl would otherwise guess one and look the name up.
  if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    result.error = QStringLiteral("adresse non http(s)");
    return result;
  }
  ensureCurl();
  CurlHandles h;
  if (!h.easy || !h.multi) {
    result.error = QStringLiteral("libcurl indisponible");
    return result;
  }
  Transfer t;
  t.handle = h.easy;
  t.sink = &sink;
  t.control = control;
  t.max = options.maxBytes;

  const QByteArray u = url.toUtf8();
  // Always from the server: our callers ask for fresh answers.
  h.headers = curl_slist_append(h.headers, "Cache-Control: no-cache");
  h.headers = curl_slist_append(h.headers, "Pragma: no-cache");
  curl_easy_setopt(h.easy, CURLOPT_URL, u.constData());
  curl_easy_setopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h.easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
  curl_easy_setopt(h.easy, CURLOPT_USERAGENT, options.userAgent.constData());
  curl_easy_setopt(h.easy, CURLOPT_HTTPHEADER, h.headers);
  curl_easy_setopt(h.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
  curl_easy_setopt(h.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
  // libcurl's low-speed check works in whole seconds and is skipped below one second: 2500 ms
  // becomes 2 s, and below 1000 ms only the loop's stall check applies.
  if (options.stallTimeoutMs >= 1000) {
    curl_easy_setopt(h.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h.easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallTimeoutMs / 1000));
  }
  // Lets libcurl refuse early when the announced length exceeds the limit; onBody enforces it for
  // bodies of unknown length.
  curl_easy_setopt(h.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(h.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h.easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h.easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h.easy, CURLOPT_WRITEDATA, &t);
  curl_multi_add_handle(h.multi, h.easy);

  // Our own loop rather than curl_easy_perform, so that a stalled server is given up after
  // exactly the time allowed, to the millisecond.
  const auto stallLimit = std::chrono::milliseconds(options.stallTimeoutMs);
  bool stalled = false;
  bool cancelled = false;
  bool done = false;
  CURLcode code = CURLE_OK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(h.multi, &running) != CURLM_OK) break;
    int queued = 0;
    while (CURLMsg *msg = curl_multi_info_read(h.multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        done = true;
        code = msg->data.result;
      }
    }
    if (done || running == 0) break;
    if (control && control->cancelled.load()) {
      cancelled = true;
      break;
    }
    // idle counts from the last header or body byte, or from the Transfer's creation when nothing
    // has come yet.
    const auto idle = Clock::now() - t.lastByte;
    if (idle >= stallLimit) {
      stalled = true;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stallLimit - idle).count();
    // Waits at most 100 ms, so cancellation is seen within a tenth of a second, and never past the
    // stall deadline: with a 30000 ms limit and 29950 ms idle, it waits 50 ms.
    curl_multi_poll(h.multi, nullptr, 0, static_cast<int>(std::clamp<long long>(left, 1, 100)), nullptr);
  }

  curl_easy_getinfo(h.easy, CURLINFO_RESPONSE_CODE, &result.status);
  // The order matters: a refused status, an oversized body and a refusing sink all end as a
  // libcurl write error, so their own flags are tested before the generic code. A non-2xx answer
  // without a body never reaches onBody, hence the status test beside the flag.
  if (cancelled) {
    result.cancelled = true;
    result.error = QStringLiteral("transfert annulé");
  } else if (stalled) {
    result.error = QStringLiteral("le serveur ne répond plus");
  } else if (!done) {
    result.error = QStringLiteral("transfert interrompu");
  } else if (t.refusedStatus || (code == CURLE_OK && (result.status < 200 || result.status > 299))) {
    result.error = QStringLiteral("réponse HTTP %1").arg(result.status);
  } else if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = QStringLiteral("réponse trop volumineuse");
  } else if (t.sinkRefused) {
    result.error = QStringLiteral("écriture impossible");
  } else if (code != CURLE_OK) {
    result.error = QString::fromUtf8(curl_easy_strerror(code));
  } else {
    result.ok = true;
  }
  return result;
}

HttpResult httpGet(const QString &url, QByteArray &body, const HttpOptions &options, HttpControl *control) {
  // Cleared first and again on failure, so the caller never sees a partial or earlier body.
  body.clear();
  const HttpResult r = httpGet(
      url,
      [&body](const char *data, std::size_t size) {
        body.append(data, static_cast<qsizetype>(size));
        return true;
      },
      options, control);
  if (!r.ok) body.clear();
  return r;
}

}  // namespace tn
