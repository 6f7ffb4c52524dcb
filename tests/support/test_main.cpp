#include <QApplication>
#include <gtest/gtest.h>

#include "core/WindowsFonts.h"

namespace tn::test {
::testing::TestEventListener *makePerTestEnvironment();
}

int main(int argc, char **argv) {
  // Set here rather than by CTest, whose discovered tests take only one variable.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");  // CI runs as root
  qputenv("LC_ALL", "C.UTF-8");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  tn::MapWindowsFaces();  // as the program does at start
  ::testing::UnitTest::GetInstance()->listeners().Append(tn::test::makePerTestEnvironment());
  return RUN_ALL_TESTS();
}
