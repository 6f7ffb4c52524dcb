#pragma once
// What the fuzz targets share. Each target is one file of targets/ holding an
// LLVMFuzzerTestOneInput: libFuzzer links it as is (scripts/fuzz.sh); the replay test renames
// it through the compiler and feeds it every file of corpus/<target>/.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tn::fuzz {

inline QByteArray bytes(const std::uint8_t *data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A folder of the target's own, alive for the whole run: under the test's HOME in the replay
// test, under a temporary folder in a fuzzing run.
QString scratchFolder();
// Writes the input to a file of scratchFolder() and returns its path.
QString scratchFile(const QString &name, const std::uint8_t *data, std::size_t size);

// A finding: prints why and aborts, which both libFuzzer and the replay test report.
[[noreturn]] void fail(const char *target, const QString &why);

}  // namespace tn::fuzz

#define TN_FUZZ_CHECK(target, cond, why) \
  do {                                   \
    if (!(cond)) ::tn::fuzz::fail(target, why); \
  } while (0)
