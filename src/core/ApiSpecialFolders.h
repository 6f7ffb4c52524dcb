#pragma once
#include <QString>
#include <cstdint>

namespace tn {

// Shell special-folder numbers the program asks for.
constexpr std::int32_t CSIDL_PERSONAL = 5;  // the user's documents folder

// The folder's path ending in "/", or "" when there is no such folder. The documents folder
// is created when missing.
QString GetSpecialFolder(std::int32_t folder);

// Appends the separator when the path does not already end in one.
QString withTrailingSeparator(const QString &path);

}  // namespace tn
