/*
 * Runs test code in forked child processes. runInChild reports whether work succeeded, under an
 * optional file-size limit. runWithinMemory caps the child's address space at a set amount above
 * its current size. startChild, waitUntilReady and killChild run a long-lived child that writes
 * one byte to a pipe when ready, then kill and reap it.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tn::test {

bool runInChild(const std::function<bool()> &work, long fileSizeLimit) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (fileSizeLimit > 0) {
      // With SIGXFSZ ignored, writing past the limit fails with an error the work can see instead
      // of killing the child.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a normal exit with code 0 counts as success; a crash or a signal gives false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runWithinMemory(const std::function<bool()> &work, long growthBytes) {
  return runInChild([&] {
    long pages = 0;
    // The first field of /proc/self/statm is the process's total size in pages.
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    if (pages <= 0) return false;
    // The limit is the current size plus the growth allowed. For example, 25600 pages of 4096
    // bytes with growthBytes of 1 MiB gives 100 MiB + 1 MiB.
    const rlim_t size = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(growthBytes);
    const rlimit limit{size, size};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
    try {
      return work();
    } catch (const std::bad_alloc &) {
      return false;
    }
  });
}

Child startChild(const std::function<void(const std::function<void()> &ready)> &loop) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The ready callback writes the single byte the parent waits for.
    loop([fd = fds[1]] {
      const char byte = 1;
      (void)!::write(fd, &byte, 1);
    });
    ::_exit(0);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

bool waitUntilReady(const Child &child, int timeoutMs) {
  pollfd p{child.readyFd, POLLIN, 0};
  char byte = 0;
  // A timeout gives false. If the child exits without calling ready, the pipe closes and read
  // returns 0, which also gives false.
  return ::poll(&p, 1, timeoutMs) == 1 && ::read(child.readyFd, &byte, 1) == 1;
}

void killChild(Child &child) {
  if (child.pid > 0) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (child.readyFd >= 0) ::close(child.readyFd);
  child = {};
}

}  // namespace tn::test
