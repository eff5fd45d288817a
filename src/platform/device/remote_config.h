// RemoteConfig: the remote configuration service, a boolean by key with a default.
//
// On a phone the values arrive from a server; here they come from the settings ("remote." +
// key, null meaning "not supplied") and can be changed during a run (the driver's `remote
// KEY VALUE`). A key that has not been supplied reads as the caller's default.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace gy {

class Settings;

class RemoteConfig {
 public:
  explicit RemoteConfig(const Settings& settings) : settings_(settings) {}

  bool GetBool(const std::string& key, bool def) const;
  // Supplies a value for this run; nullopt takes it back (the key reads its default again).
  void Set(const std::string& key, std::optional<bool> value);

 private:
  const Settings& settings_;
  std::map<std::string, std::optional<bool>> supplied_;
};

}  // namespace gy
