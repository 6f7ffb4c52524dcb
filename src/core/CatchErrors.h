#pragma once
#include <QString>

#include <functional>

namespace tn {

struct CaughtError {
  QString object;       // the window or module, e.g. "Registry"
  QString number;       // the error number as text
  QString description;
  QString procedure;
  QString extra;
};

// The error logger: every procedure that traps an error hands it here. "364" (a window that
// closed itself while it was shown) and "400" (a window already shown) are ignored.
void CatchErrors(const QString &object, const QString &number, const QString &description,
                 const QString &procedure, const QString &extra = {});

// What receives the errors CatchErrors keeps: by default the report dialog, modal, owned by
// the main window (or the active window before it exists); tests record them instead.
// Returns the previous one; an empty function restores the default.
using ErrorReporter = std::function<void(const CaughtError &)>;
ErrorReporter setErrorReporter(ErrorReporter reporter);

}  // namespace tn
