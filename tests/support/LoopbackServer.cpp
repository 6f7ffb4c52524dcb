/*
 * Provides the socket layer shared by the fixture servers: a loopback listener, an accept thread
 * that starts one worker per connection, and a buffered connection for plain or TLS data. Every
 * blocking wait polls the socket together with the read end of a wake pipe; stop() writes one byte
 * there so all waits return false and every thread can be joined.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tn::test {
namespace {

int listenOnLoopback(quint16 &port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname reads it back.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// True when fd is readable; false when the server is stopping.
bool waitReadable(int fd, int wakeFd) {
  for (;;) {
    pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    // The wake pipe is checked before the socket, so a stopping server wins even when data is
    // waiting.
    if (n < 0 || p[1].revents) return false;
    if (p[0].revents) return true;
  }
}

}  // namespace

LoopbackConnection::~LoopbackConnection() {
  if (ssl_) {
    SSL_shutdown(ssl_);
    SSL_free(ssl_);
  }
  ::close(fd_);
}

bool LoopbackConnection::fill() {
  char chunk[4096];
  for (;;) {
    // Bytes already decrypted inside OpenSSL do not make the socket readable, so poll is skipped
    // while SSL_pending reports some.
    if (!(ssl_ && SSL_pending(ssl_) > 0) && !waitReadable(fd_, wakeFd_)) return false;
    const int n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : static_cast<int>(::recv(fd_, chunk, sizeof chunk, 0));
    if (n > 0) {
      buffer_.append(chunk, n);
      return true;
    }
    if (ssl_ && SSL_get_error(ssl_, n) == SSL_ERROR_WANT_READ) continue;
    if (!ssl_ && n < 0 && errno == EINTR) continue;
    // A zero from recv (the client hung up) or any other error ends the reads.
    return false;
  }
}

bool LoopbackConnection::readLine(QByteArray &line) {
  qsizetype end;
  while ((end = buffer_.indexOf('\n')) < 0)
    if (!fill()) return false;
  // With "EHLO x\r\nQUIT" buffered, line becomes "EHLO x" and "QUIT" stays for the next call.
  line = buffer_.left(end);
  buffer_.remove(0, end + 1);
  if (line.endsWith('\r')) line.chop(1);
  return true;
}

bool LoopbackConnection::read(qsizetype size, QByteArray &out) {
  while (buffer_.size() < size)
    if (!fill()) return false;
  out = buffer_.left(size);
  buffer_.remove(0, size);
  return true;
}

bool LoopbackConnection::write(const QByteArray &data) {
  qsizetype done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE; partial writes
    // loop until everything is sent.
    const int n = ssl_ ? SSL_write(ssl_, data.constData() + done, static_cast<int>(data.size() - done))
                       : static_cast<int>(::send(fd_, data.constData() + done, data.size() - done, MSG_NOSIGNAL));
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

void LoopbackConnection::waitUntilClosed() {
  while (fill()) buffer_.clear();
}

bool LoopbackConnection::startTls(ssl_ctx_st *context) {
  if (!buffer_.isEmpty()) return false;  // nothing may precede the handshake
  ssl_ = SSL_new(context);
  SSL_set_fd(ssl_, fd_);
  for (;;) {
    const int r = SSL_accept(ssl_);
    if (r == 1) return true;
    // Only a handshake waiting for client bytes is retried; any other error fails it.
    if (SSL_get_error(ssl_, r) != SSL_ERROR_WANT_READ || !waitReadable(fd_, wakeFd_)) return false;
  }
}

LoopbackServer::~LoopbackServer() { stop(); }

quint16 LoopbackServer::closedPort() {
  quint16 port = 0;
  const int fd = listenOnLoopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

void LoopbackServer::start() {
  listenFd_ = listenOnLoopback(port_);
  if (listenFd_ < 0 || ::listen(listenFd_, 16) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    qFatal("fixture server: cannot listen on 127.0.0.1");
  }
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

void LoopbackServer::stop() {
  // The exchange lets only the first call proceed, so the base destructor's call after a derived
  // stop() does nothing.
  if (stopping_.exchange(true) || listenFd_ < 0) return;
  // The pipe stays readable once written: every wait sees it.
  const char b = 1;
  [[maybe_unused]] const auto w = ::write(wake_[1], &b, 1);
  // The accept thread is joined first so no worker is added while the list is taken.
  acceptThread_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // The descriptors are closed only after every thread has returned, since all of them poll
  // wake_[0].
  for (auto &t : workers) t.join();
  ::close(listenFd_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void LoopbackServer::acceptLoop() {
  while (waitReadable(listenFd_, wake_[0])) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] {
      // The connection lives on the worker's stack and closes its socket when handle returns.
      LoopbackConnection c(fd, wake_[0]);
      handle(c);
    });
  }
}

}  // namespace tn::test
