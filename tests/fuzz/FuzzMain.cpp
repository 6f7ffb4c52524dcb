// Start-up of a libFuzzer binary: a temporary HOME, the offscreen platform and a
// QApplication, as the program and the tests have them.
#include <QApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "core/WindowsFonts.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C.UTF-8");
  // Never destroyed: libFuzzer ends with exit(), after which Qt's own statics are already
  // gone and a QApplication torn down then crashes on them.
  static QApplication *app = new QApplication(*argc, *argv);
  (void)app;
  tn::MapWindowsFaces();
  return 0;
}
