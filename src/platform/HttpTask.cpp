/*
 * Runs httpGet on a worker thread and hands its outcome back to the task's own thread through
 * queued calls, which Qt drops if the task is destroyed first. finished_, result_ and body_ are
 * written only in that queued call.
 */
#include "platform/HttpTask.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace tn {

HttpTask::HttpTask(QString url, HttpOptions options, QObject *parent)
    : HttpTask(std::move(url), HttpSink(), std::move(options), parent) {}

HttpTask::HttpTask(QString url, HttpSink sink, HttpOptions options, QObject *parent)
    : QObject(parent),
      url_(std::move(url)),
      sink_(std::move(sink)),
      options_(std::move(options)),
      control_(std::make_unique<HttpControl>()) {}

HttpTask::~HttpTask() {
  // Cancelling first bounds the join to about one poll slice of httpGet.
  control_->cancelled = true;
  if (worker_.joinable()) worker_.join();
}

void HttpTask::start() {
  if (started_) return;
  started_ = true;
  using Clock = std::chrono::steady_clock;
  auto lastReport = std::make_shared<Clock::time_point>(Clock::time_point());
  // Reports at most once every 100 ms; the time sits behind a shared pointer because the lambda is
  // not mutable.
  control_->progress = [this, lastReport](std::int64_t received, std::int64_t total) {
    const auto now = Clock::now();
    if (now - *lastReport < std::chrono::milliseconds(100)) return;
    *lastReport = now;
    // Posted: delivered on the task's thread, dropped if the task is gone by then.
    QMetaObject::invokeMethod(
        this, [this, received, total] { emit progress(received, total); }, Qt::QueuedConnection);
  };
  worker_ = std::thread([this] { run(); });
}

void HttpTask::run() {
  HttpResult r;
  if (sink_) {
    r = httpGet(url_, sink_, options_, control_.get());
  } else {
    r = httpGet(url_, buffer_, options_, control_.get());
  }
  QMetaObject::invokeMethod(
      this,
      [this, r] {
        // Joins the worker, which has nothing left to do after posting this, before its buffer is
        // read.
        if (worker_.joinable()) worker_.join();
        result_ = r;
        body_ = std::move(buffer_);
        finished_ = true;
        emit finished();
      },
      Qt::QueuedConnection);
}

void HttpTask::cancel() { control_->cancelled = true; }

const HttpResult &HttpTask::wait() {
  start();
  if (!finished_) {
    QEventLoop loop;
    connect(this, &HttpTask::finished, &loop, &QEventLoop::quit);
    // Should the transfer outlast its own deadline, it is stopped all the same.
    QTimer::singleShot(options_.totalTimeoutMs + options_.connectTimeoutMs + 1000, &loop, [this] { cancel(); });
    if (!finished_) loop.exec();
  }
  return result_;
}

}  // namespace tn
