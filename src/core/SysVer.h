#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace tn {

// What the system says of its version.
struct VersionFacts {
  int platform = 0;  // 1: the 9x family, 2: the NT family, 0: another system
  int major = 0;
  int minor = 0;
  int build = 0;
  // Asked a second time for some rows; nullopt when that second call fails.
  std::optional<int> productType;         // 1 workstation, 2 domain controller, 3 server
  std::optional<std::uint32_t> suiteMask;  // 0x0200: personal edition
};

// The French name of a version of the table, "" when no row names it.
QString windowsVersionName(const VersionFacts &v);

// The running system's name for the error report: a row of the table when one matches,
// otherwise the system's own pretty name; "Non déterminé" when nothing can be learnt.
QString GetWindowsVersionName();

}  // namespace tn
