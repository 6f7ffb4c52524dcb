#pragma once
// The common ground of the fixture servers: a listening socket on 127.0.0.1 (ephemeral port),
// an accepting thread, one thread per connection. Everything blocks until the server is
// destroyed, which wakes every wait, so a test never hangs on a stalled connection.
#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

struct ssl_st;
struct ssl_ctx_st;

namespace tn::test {

// One accepted connection, seen from the server's side. Reads return false once the client
// has hung up or the server is being stopped.
class LoopbackConnection {
 public:
  LoopbackConnection(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}
  ~LoopbackConnection();
  LoopbackConnection(const LoopbackConnection &) = delete;
  LoopbackConnection &operator=(const LoopbackConnection &) = delete;

  // One line, its CR LF (or LF) removed.
  bool readLine(QByteArray &line);
  bool read(qsizetype size, QByteArray &out);
  bool write(const QByteArray &data);
  // Blocks until the client hangs up or the server stops: how a server "stalls".
  void waitUntilClosed();
  // Server side of a TLS handshake on this connection; later reads and writes are encrypted.
  bool startTls(ssl_ctx_st *context);
  bool isTls() const { return ssl_ != nullptr; }

 private:
  bool fill();
  int fd_;
  int wakeFd_;
  ssl_st *ssl_ = nullptr;
  QByteArray buffer_;
};

class LoopbackServer {
 public:
  LoopbackServer(const LoopbackServer &) = delete;
  LoopbackServer &operator=(const LoopbackServer &) = delete;
  virtual ~LoopbackServer();

  quint16 port() const { return port_; }

  // A port of 127.0.0.1 on which nothing listens (bound, then released).
  static quint16 closedPort();

 protected:
  LoopbackServer() = default;
  // Derived constructors call start() last and derived destructors call stop() first, so the
  // connection threads never see a half-built or half-destroyed object.
  void start();
  void stop();
  virtual void handle(LoopbackConnection &connection) = 0;

 private:
  void acceptLoop();
  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  quint16 port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::thread acceptThread_;
  std::vector<std::thread> workers_;
};

}  // namespace tn::test
