#include <QApplication>
#include <gtest/gtest.h>

namespace tn::test {
::testing::TestEventListener *makePerTestEnvironment();
}

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(tn::test::makePerTestEnvironment());
  return RUN_ALL_TESTS();
}
