#pragma once
// HTTP transfers off the GUI thread.
//
//   HttpTask task(url, HttpOptions::shortAnswer());
//   task.start();
//   task.wait();                       // the window stays live meanwhile
//   if (task.result().ok) use(task.body());
//
// or, without waiting: connect progress() and finished(), start(), and cancel() at will.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <thread>

#include "platform/Http.h"

namespace tn {

class HttpTask final : public QObject {
  Q_OBJECT
 public:
  // The body gathered in memory: body() once finished.
  explicit HttpTask(QString url, HttpOptions options = {}, QObject *parent = nullptr);
  // The body handed block by block to `sink`, which runs on the transfer's thread.
  HttpTask(QString url, HttpSink sink, HttpOptions options = {}, QObject *parent = nullptr);
  // Cancels a running transfer and waits for its thread (a tenth of a second at most).
  ~HttpTask() override;

  // Starts the transfer on its own thread. Once only.
  void start();
  // Asks the transfer to stop; it then finishes with result().cancelled. Any thread.
  void cancel();

  bool isFinished() const { return finished_; }
  // Valid once finished.
  const HttpResult &result() const { return result_; }
  // The whole body of a finished, ok in-memory transfer; empty otherwise.
  const QByteArray &body() const { return body_; }

  // Runs the calling thread's events (timers, painting, input) until the transfer has
  // finished, then returns its result. Starts it first when needed. The task must outlive
  // the wait: make it on the stack or without a parent that the events could delete.
  const HttpResult &wait();

 signals:
  // Bytes received so far and the announced size (-1 when unknown), a few times a second.
  void progress(qint64 received, qint64 total);
  // Once, on the task's thread, when the transfer has ended whatever the outcome.
  void finished();

 private:
  void run();

  QString url_;
  HttpSink sink_;
  HttpOptions options_;
  std::unique_ptr<HttpControl> control_;
  std::thread worker_;
  QByteArray buffer_;  // written by the worker only
  QByteArray body_;
  HttpResult result_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace tn
