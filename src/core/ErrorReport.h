#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

#include "core/CatchErrors.h"

namespace tn {

// What a report says of the program and of the machine, gathered when the error is caught.
struct ReportFacts {
  QString version;      // the program's version, "1.4.1"
  QString osVariable;   // the environment variable "OS" (often unset here)
  QString systemName;   // GetWindowsVersionName()
  QDateTime now;
  QLocale locale;       // the user's regional settings, for the time stamp
};

ReportFacts currentReportFacts();

// The thirteen lines of an error report, joined by CR LF, none after the last.
QString ErrorReport(const CaughtError &error, const ReportFacts &facts);

// A date and time as the regional settings write one: short date, time with seconds.
QString ReportTimestamp(const QDateTime &when, const QLocale &locale);

}  // namespace tn
