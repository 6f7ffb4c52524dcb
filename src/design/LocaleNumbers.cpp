/*
 * Writes numbers in the current locale without group separators or trailing zeros, and reads them
 * back accepting either "," or "." as the decimal separator.
 */
#include "design/LocaleNumbers.h"

#include <QLocale>

#include <cmath>

namespace tn {

QString LocaleNumberText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (value == 0) value = 0;  // no "-0"
  QString text;
  // Whole values below 10^15 go through the integer path, so 18.0 becomes "18".
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    text = locale.toString(qlonglong(value));
  } else {
    // The value is printed with six decimals and trailing zeros are removed. In French, 8.25 gives
    // "8,250000" then "8,25", and 3.0000001 gives "3,000000", then "3,", then "3".
    text = locale.toString(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(locale.decimalPoint())) text.chop(locale.decimalPoint().size());
  }
  // Some locales write "−" (U+2212), which the files' code page cannot hold: always "-".
  if (value < 0 && locale.negativeSign() != QLatin1String("-")) text.replace(locale.negativeSign(), QStringLiteral("-"));
  return text;
}

std::optional<double> ParseLocaleNumber(const QString &text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Both minus forms become "-" and commas become dots, so "1,5" and "1.5" both read as 1.5.
  // "1.234,5" has two dots after the swap and is rejected.
  t.replace(QChar(0x2212), QLatin1Char('-'));
  t.replace(QLocale().negativeSign(), QStringLiteral("-"));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.count(QLatin1Char('.')) > 1) return std::nullopt;
  bool ok = false;
  // The C locale parses the normalised text. Infinity and NaN are rejected as well.
  const double value = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tn
