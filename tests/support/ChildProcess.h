#pragma once
// Work in a forked child, for tests of what a full disk or a kill leaves behind.
//
//   EXPECT_FALSE(test::runInChild([] { return saveSomething(); }, 512));  // writes stop at 512 bytes
//   EXPECT_TRUE(test::runWithinMemory([] { return readSomething(); }, 1 << 20));  // 1 MB more at most
//   test::Child child = test::startChild([](const auto &ready) { setUp(); ready(); for (;;) work(); });
//   test::waitUntilReady(child, 10000);
//   test::killChild(child);
//
// The child runs on a copy of the test process and ends with _exit: it shares no open
// database with the parent (the parent closes its own before and opens it again after).
#include <sys/types.h>

#include <functional>

namespace tn::test {

// Runs `work` in a child and returns what it returned. With a file size limit, the child
// cannot write a byte past it in any file (the write fails as on a full disk, no signal).
bool runInChild(const std::function<bool()> &work, long fileSizeLimit = 0);

// Runs `work` in a child whose address space may grow by `growthBytes` past what it holds at
// the start; false when the work returns false or an allocation fails on the way.
bool runWithinMemory(const std::function<bool()> &work, long growthBytes);

struct Child {
  pid_t pid = -1;
  int readyFd = -1;  // the parent's end of the child's "ready" pipe
};
// Starts `loop` in a child, which never returns from it. The loop calls `ready` once it is
// set up, so that the parent's timing starts from there.
Child startChild(const std::function<void(const std::function<void()> &ready)> &loop);
// Waits for the child's ready call; false when it did not come in time.
bool waitUntilReady(const Child &child, int timeoutMs);
// SIGKILL, then waits for the child.
void killChild(Child &child);

}  // namespace tn::test
