/*
 * A value set during the run, even nullopt, hides the settings entry; with neither, or with text
 * that does not parse, the caller's default is returned.
 */
#include "platform/device/remote_config.h"

#include "platform/io/settings.h"

namespace gy {

bool RemoteConfig::GetBool(const std::string& key, bool def) const {
  if (auto it = supplied_.find(key); it != supplied_.end()) return it->second.value_or(def);
  if (auto text = settings_.Find("remote." + key)) return Settings::ParseBool(*text).value_or(def);
  return def;
}

void RemoteConfig::Set(const std::string& key, std::optional<bool> value) { supplied_[key] = value; }

}  // namespace gy
