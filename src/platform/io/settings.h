// Settings: the values that are configured, never built into the code (network ids, the
// AppLovin SDK key, the simulated ad networks' fill and timing, remote flags for a run).
//
// The defaults, each with a line on what it is for, are in assets/settings.json. A run can
// layer a file of its own on top (`--settings FILE`) and single values (`--set KEY=VALUE`).
// Only keys that the defaults file declares can be set, so a misspelt key is an error, not a
// silently ignored value. Values are kept as text and read as the type the reader asks for;
// a value that does not read as that type logs one warning and yields the reader's default.
//
//   Settings& s = engine.platform().settings;
//   std::string id = s.GetString("ads.ids.AdmobAppId");
//   double delay = s.GetNumber("ads.sim.admob.loadDelay", 1.0);
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gy {

class Log;

class Settings {
 public:
  explicit Settings(Log* log = nullptr) : log_(log) {}

  // The defaults file the game ships with (settings.json of the assets folder), read on the
  // first use of a value.
  const std::string& defaultsPath() const { return defaults_path_; }
  void SetDefaultsPath(std::string path) { defaults_path_ = std::move(path); }

  // Replaces every value with those of a defaults file. Returns false with `error` set when
  // the file is missing or malformed; the values are then left as they were.
  bool LoadDefaults(const std::string& path, std::string* error = nullptr);
  // Layers a file of overrides on top: `{"key": value}` or `{"key": {"value": value}}`.
  bool LoadFile(const std::string& path, std::string* error = nullptr);
  // Sets one known key from text (`--set`, the driver); false with `error` for an unknown key.
  bool Set(const std::string& key, const std::string& value, std::string* error = nullptr);

  bool Has(const std::string& key) const;
  // The value as text; nullopt while it is null (absent) or unknown.
  std::optional<std::string> Find(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool GetBool(const std::string& key, bool def) const;
  double GetNumber(const std::string& key, double def) const;
  std::vector<std::string> Keys() const;

  // Reads "true"/"false" (and "on"/"off", "1"/"0"); nullopt for anything else.
  static std::optional<bool> ParseBool(const std::string& text);

 private:
  void EnsureDefaults() const;
  void Warn(const std::string& text) const;

  Log* log_;
  std::string defaults_path_;
  mutable bool loaded_ = false;
  // nullopt: the key is declared but holds no value (reads as absent).
  mutable std::map<std::string, std::optional<std::string>, std::less<>> values_;
};

}  // namespace gy
