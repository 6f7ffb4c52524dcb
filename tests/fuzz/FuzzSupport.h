#pragma once
// What the fuzz targets share. Each target is one file of targets/ holding an
// LLVMFuzzerTestOneInput: libFuzzer links it as is (scripts/fuzz.sh); the replay test renames
// it through the compiler and feeds it every file of corpus/<target>/.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CatchErrors.h"
#include "platform/Prompts.h"

namespace tn::fuzz {

inline QByteArray bytes(const std::uint8_t *data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A folder of the target's own, alive for the whole run: under the test's HOME in the replay
// test, under a temporary folder in a fuzzing run.
QString scratchFolder();
// Writes the input to a file of scratchFolder() and returns its path.
QString scratchFile(const QString &name, const std::uint8_t *data, std::size_t size);

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Every entry under a folder (hidden ones and links included, links not followed), as
// paths relative to it, sorted; folders end with "/".
QStringList tree(const QString &folder);
// An empty folder of scratchFolder(), emptied first when it holds something.
QString freshFolder(const QString &name);

// The program's seams for one input: every message box answered `answer` and counted,
// the errors handed to CatchErrors kept, waits instant. The former seams come back at the
// end, so the replay test's own stay in force around it.
class Seams {
 public:
  explicit Seams(int answer);
  ~Seams();
  Seams(const Seams &) = delete;
  Seams &operator=(const Seams &) = delete;
  int prompts() const;
  const std::vector<CaughtError> &errors() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A data folder of scratchFolder() (Images and Templates inside) with a film database of
// the program's schema open as AppDatabase. Made again when HOME changed (each replay test
// has its own).
void openFilmDatabase();

// A finding: prints why and aborts, which both libFuzzer and the replay test report.
[[noreturn]] void fail(const char *target, const QString &why);

}  // namespace tn::fuzz

#define TN_FUZZ_CHECK(target, cond, why) \
  do {                                   \
    if (!(cond)) ::tn::fuzz::fail(target, why); \
  } while (0)
