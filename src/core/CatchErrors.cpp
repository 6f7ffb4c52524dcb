#include "core/CatchErrors.h"

#include <QDebug>

namespace tn {
namespace {

void defaultReporter(const CaughtError &e) {
  qWarning().noquote() << "Erreur" << e.number << "dans" << e.object + QLatin1Char('.') + e.procedure
                       << ":" << e.description;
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
