#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

#include "core/IcoManager.h"
#include "core/Paths.h"
#include "platform/Prompts.h"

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

  tn::TempFolder();

  QMainWindow window;
  window.setWindowTitle(tn::kAppTitle);
  tn::SetFormIconRes(&window, QStringLiteral("kzm"));
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
