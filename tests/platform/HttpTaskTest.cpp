/*
 * Tests HttpTask against a local fixture server. wait() must keep the calling thread's event loop
 * running until the transfer ends. The progress and finished signals must arrive as the body comes
 * in. cancel() or destroying the task must stop a transfer the server never answers.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

#include "platform/HttpTask.h"
#include "support/FixtureHttpServer.h"

namespace tn {
namespace {

// While a server drips one byte a second, the waiting thread's timers keep firing, and the
// short-answer deadline ends the wait.
TEST(HttpTask, WaitingKeepsTheEventLoopRunning) {
  test::FixtureHttpServer server;
  server.drip(QStringLiteral("/drip"), QByteArray(100, 'x'), 1000);
  HttpOptions o = HttpOptions::shortAnswer();
  // The 1500 ms total deadline ends the wait long before the 100 bytes are all sent. The elapsed
  // time must land between 1400 ms and 5000 ms.
  o.totalTimeoutMs = 1500;
  HttpTask task(server.url(QStringLiteral("/drip")), o);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  // A 50 ms timer on this thread. At least 10 ticks during the wait show that wait() processes
  // events rather than blocking.
  timer.start(50);
  QElapsedTimer clock;
  clock.start();
  const HttpResult &r = task.wait();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.cancelled);
  EXPECT_TRUE(task.isFinished());
  // A failed transfer leaves no partial body.
  EXPECT_TRUE(task.body().isEmpty());
  EXPECT_GE(clock.elapsed(), 1400);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_GE(ticks, 10);
}

TEST(HttpTask, ReportsProgressAndTheWholeBody) {
  test::FixtureHttpServer server;
  const QByteArray body(400, 'b');
  server.drip(QStringLiteral("/slow"), body, 2);
  HttpTask task(server.url(QStringLiteral("/slow")));
  std::vector<std::pair<qint64, qint64>> steps;
  int finishedSignals = 0;
  QObject::connect(&task, &HttpTask::progress, [&](qint64 received, qint64 total) { steps.emplace_back(received, total); });
  QObject::connect(&task, &HttpTask::finished, [&] { ++finishedSignals; });
  task.start();
  // start() returns before the transfer ends, and wait() then runs it to completion.
  EXPECT_FALSE(task.isFinished());
  ASSERT_TRUE(task.wait().ok) << task.result().error.toStdString();
  EXPECT_EQ(task.body(), body);
  EXPECT_EQ(finishedSignals, 1);
  ASSERT_FALSE(steps.empty());
  // Every progress report gives the full size, 400, as the total. The received count must grow
  // strictly from one report to the next.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].second, body.size());
    if (i) EXPECT_GT(steps[i].first, steps[i - 1].first);
  }
}

// A cancel from the waiting thread (a button) or from another thread ends the transfer at
// once, even when the server sends nothing; so does destroying a running task.
TEST(HttpTask, CancelEndsTheTransferAtOnce) {
  test::FixtureHttpServer server;
  server.stall(QStringLiteral("/stall"));
  for (const bool fromAnotherThread : {false, true}) {
    SCOPED_TRACE(fromAnotherThread ? "other thread" : "same thread");
    HttpTask task(server.url(QStringLiteral("/stall")));
    std::thread canceller;
    if (fromAnotherThread) {
      canceller = std::thread([&task] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        task.cancel();
      });
    } else {
      QTimer::singleShot(200, &task, [&task] { task.cancel(); });
    }
    QElapsedTimer clock;
    clock.start();
    const HttpResult &r = task.wait();
    // Joined before task leaves scope, since the thread holds a reference to it.
    if (canceller.joinable()) canceller.join();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_LT(clock.elapsed(), 1500);
  }
  QElapsedTimer clock;
  clock.start();
  {
    // Destroyed while still running against a stalled server; the destructor must return within
    // 1000 ms.
    HttpTask running(server.url(QStringLiteral("/stall")));
    running.start();
  }
  EXPECT_LT(clock.elapsed(), 1000);
}

}  // namespace
}  // namespace tn
