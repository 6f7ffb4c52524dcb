#include "core/CatchErrors.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

#include "core/ErrorReport.h"
#include "core/frmCatchError.h"

namespace tn {
namespace {

// The main window once it exists; before that the active window, or none.
QWidget *reportOwner() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmMain") && w->isVisible()) return w;
  return QApplication::activeWindow();
}

void defaultReporter(const CaughtError &e) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    qWarning().noquote() << "Erreur" << e.number << "dans" << e.object + QLatin1Char('.') + e.procedure << ":"
                         << e.description;
    return;
  }
  // A report raised while one is on screen is not shown (the dialog cannot be shown twice).
  static bool showing = false;
  if (showing) return;
  showing = true;
  // On the heap and watched: its owner may go away while it is shown, taking it along.
  QPointer<frmCatchError> dialog = new frmCatchError(reportOwner());
  dialog->OpenArgs = ErrorReport(e, currentReportFacts());
  dialog->exec();
  delete dialog.data();
  showing = false;
}

ErrorReporter &reporter() {
  static ErrorReporter r = defaultReporter;
  return r;
}

}  // namespace

void CatchErrors(const QString &object, const QString &number, const QString &description,
                 const QString &procedure, const QString &extra) {
  if (number == QLatin1String("364") || number == QLatin1String("400")) return;
  reporter()({object, number, description, procedure, extra});
}

ErrorReporter setErrorReporter(ErrorReporter r) {
  if (!r) r = defaultReporter;
  std::swap(reporter(), r);
  return r;
}

}  // namespace tn
