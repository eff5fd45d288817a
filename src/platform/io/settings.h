// Settings: the values that are configured, never built into the code (network ids, the
// AppLovin SDK key, the simulated ad networks' fill and timing, remote flags for a run).
//
// The defaults, each with a line on what it is for, are in assets/settings.json. A run can
// layer a file of its own on top (`--settings FILE`) and single values (`--set KEY=VALUE`).
// Only keys that the defaults file declares can be set, so a misspelt key is an error, not a
// silently ignored value. Values are kept as text and read as the type the reader asks for;
// a value that does not read as that type logs one warning and yields the reader's default.
// A numeric setting declares its range beside its default ("min", "max"): a number outside
// it, or one too large for any number, is refused when it is loaded or set, naming the key,
// so a show time of 1e308 never pauses the game for good. Files are read as data files
// (platform/io/data_file.h); a NUL byte in one is refused too.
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

  // The range of a numeric setting, both ends included.
  struct Range {
    double min = 0;
    double max = 0;
  };
  // nullopt for a setting without a declared range (texts, flags).
  std::optional<Range> RangeOf(const std::string& key) const;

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
  // Why `value` cannot be the value of `key` (a number outside its range), or nullopt.
  std::optional<std::string> Refusal(const std::string& key, const std::optional<std::string>& value) const;

  Log* log_;
  std::string defaults_path_;
  mutable bool loaded_ = false;
  // nullopt: the key is declared but holds no value (reads as absent).
  mutable std::map<std::string, std::optional<std::string>, std::less<>> values_;
  mutable std::map<std::string, Range, std::less<>> ranges_;
};

}  // namespace gy
