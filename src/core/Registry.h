#pragma once
#include <QString>
#include <cstdint>

namespace tn {

// The program's settings: named texts, names matched without regard to case. A name never
// written reads as "", and every reader supplies its own default.
QString GetParamInRegistry(const QString &name);
// The former installation's settings, read once by the migration.
QString GetParamInRegistryOld(const QString &name);
// -1 when stored, 0 when the store refused the write.
std::int16_t SetParamInRegistry(const QString &name, const QString &value);

}  // namespace tn
