/*
 * Builds the text of an error report from a caught error and from facts about the program and
 * machine, with a time stamp in the user's regional format.
 */
#include "core/ErrorReport.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/Startup.h"
#include "core/SysVer.h"
#include "platform/Prompts.h"

namespace tn {

ReportFacts currentReportFacts() {
  return {VersionString(), qEnvironmentVariable("OS"), GetWindowsVersionName(),
          QDateTime::currentDateTime(), QLocale::system()};
}

QString ReportTimestamp(const QDateTime &when, const QLocale &locale) {
  // The long time format without its time zone.
  QString time = locale.timeFormat(QLocale::LongFormat);
  // Drops each run of t letters standing as a word, along with the spaces before it: "HH:mm:ss t"
  // becomes "HH:mm:ss".
  time.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
  return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(when.time(), time.trimmed());
}

QString ErrorReport(const CaughtError &e, const ReportFacts &f) {
  const QStringList lines = {
      QStringLiteral("Logiciel") + QString(32, QLatin1Char(' ')) + QLatin1Char(':') + kAppTitle,
      QStringLiteral("V") + QString(20, QLatin1Char(' ')) + QLatin1Char(':') + f.version,
      QStringLiteral("Erreur dans l'objet  :") + e.object,
      QStringLiteral("Numéro d'erreur      :") + e.number,
      QStringLiteral("Description           :"),
      e.description,
      QStringLiteral("Informations supp.   :"),
      e.procedure,
      e.extra,
      QString(),
      QString(38, QLatin1Char('-')),
      QStringLiteral("OS        :") + f.osVariable + QStringLiteral(" (") + f.systemName + QLatin1Char(')'),
      QStringLiteral("TIMESTAMP :") + ReportTimestamp(f.now, f.locale),
  };
  // CR LF goes between lines only; an empty procedure or extra field still keeps its line, so the
  // count stays thirteen.
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tn
