// Every file of corpus/<target>/ through its target's entry point: what fuzzing once found
// stays found, without clang. A finding aborts the test program, naming the target.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>

#include "FuzzTargets.h"

namespace tn::fuzz {
void PrintTo(const Target &target, std::ostream *os) { *os << target.name; }
}  // namespace tn::fuzz

namespace tn::test {
namespace {

class FuzzReplay : public ::testing::TestWithParam<tn::fuzz::Target> {};

TEST_P(FuzzReplay, EveryCorpusFilePassesThrough) {
  const tn::fuzz::Target &target = GetParam();
  const QString corpus = QStringLiteral(TN_FUZZ_CORPUS) + QLatin1Char('/') + QLatin1String(target.name);
  QDirIterator it(corpus, QDir::Files | QDir::Hidden);
  int files = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray data = f.readAll();
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t *>(data.constData()), static_cast<std::size_t>(data.size())), 0);
    ++files;
  }
  EXPECT_GT(files, 0) << "no seed in " << corpus.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(tn::fuzz::targets()),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tn::test
