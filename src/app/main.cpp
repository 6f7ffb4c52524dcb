#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/WindowWiring.h"
#include "collection/frmMain.h"
#include "core/Paths.h"
#include "core/Startup.h"
#include "core/WindowsFonts.h"
#include "import/ProgramWindows.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
  QCoreApplication::setApplicationName(QStringLiteral("Norvane"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tavrin-norvane"));
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

  // Qt's own dialogs (file, colour, print) speak French too.
  QTranslator qtFrench;
  if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtFrench);

  tn::MapWindowsFaces();
  tn::TempFolder();

  tn::WireWindows();
  tn::ProgramWindows windows;
  tn::setMainWindowFactory([&windows]() -> QWidget * {
    auto *main = new tn::frmMain(windows);
    main->setAttribute(Qt::WA_DeleteOnClose);
    return main;
  });

  // Main shows the splash, which hands over to the main window; false ends the program.
  if (!tn::Main()) return 1;
  return QApplication::exec();
}
