#pragma once
// Numbers as the user's regional format writes them (templates, print calibration), and
// read back whichever decimal separator they carry.

#include <QString>

#include <optional>

namespace tn {

// Decimal text in the current locale: no thousands separator, the locale's decimal
// separator only when there is a fraction ("8,25" in French, "18", "-3,5").
QString LocaleNumberText(double value);

// A finite number written with "," or "." as decimal separator, blanks around it allowed;
// nullopt for an empty text or anything else.
std::optional<double> ParseLocaleNumber(const QString &text);

}  // namespace tn
