#pragma once
#include <QString>

namespace tn {

// An error the imaging classes hand to their caller in place of raising it; the caller
// reports it through CatchErrors with QString::number(number) and description.
struct ImagingError {
  int number = 0;
  QString source;  // "<program>.<module>"
  QString description;
};

// "<program file name without extension>.<module>", the source of an imaging error.
QString ImagingErrorSource(const QString &module);

}  // namespace tn
