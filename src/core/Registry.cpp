/*
 * Thin wrappers over SettingsStore: each call opens the settings file afresh. A write that is
 * stored returns -1, and a refused write returns 0.
 */
#include "core/Registry.h"

#include "core/Paths.h"
#include "platform/SettingsStore.h"

namespace tn {

QString GetParamInRegistry(const QString &name) { return SettingsStore(SettingsFilePath()).value(name); }

QString GetParamInRegistryOld(const QString &name) {
  return SettingsStore(OldSettingsFilePath()).value(name);
}

std::int16_t SetParamInRegistry(const QString &name, const QString &value) {
  return SettingsStore(SettingsFilePath()).setValue(name, value) ? -1 : 0;
}

}  // namespace tn
