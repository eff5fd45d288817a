// The only file that reads settings files, so the JSON library is compiled once.
#include "platform/io/settings.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/base/number_text.h"
#include "platform/io/assets.h"
#include "platform/io/data_file.h"

namespace gy {

namespace {

using Json = nlohmann::json;

bool ReadJson(const std::string& path, Json& out, std::string* error) {
  std::string text, why;
  if (!ReadDataFile(path, text, &why)) {
    if (error) *error = fmt::format("settings file {}", why);
    return false;
  }
  // The JSON reader would stop at a NUL byte and take what follows for nothing.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    if (error) *error = fmt::format("settings file {} holds a NUL byte (at byte {})", path, nul);
    return false;
  }
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    if (error) *error = fmt::format("settings file {} is not a JSON object", path);
    return false;
  }
  return true;
}

// A scalar as the text it is kept as; nullopt for null. False for arrays and objects.
bool ScalarText(const Json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
  } else if (v.is_string()) {
    out = v.get<std::string>();
  } else if (v.is_boolean()) {
    out = v.get<bool>() ? "true" : "false";
  } else if (v.is_number_unsigned()) {
    // Unsigned first: 18446744073709551615 read as a long long would become -1.
    out = std::to_string(v.get<unsigned long long>());
  } else if (v.is_number_integer()) {
    out = std::to_string(v.get<long long>());
  } else if (v.is_number()) {
    out = fmt::format("{}", v.get<double>());
  } else {
    return false;
  }
  return true;
}

// An entry is either the value itself or {"value": ..., "about": "..."}.
const Json& EntryValue(const Json& entry) {
  if (entry.is_object() && entry.contains("value")) return entry["value"];
  return entry;
}

// The "min"/"max" of a defaults entry. False for a range that is not two numbers in order.
bool ReadRange(const Json& entry, std::optional<Settings::Range>& out) {
  out.reset();
  if (!entry.is_object() || (!entry.contains("min") && !entry.contains("max"))) return true;
  const Json& min = entry.value("min", Json());
  const Json& max = entry.value("max", Json());
  if (!min.is_number() || !max.is_number() || !(min.get<double>() <= max.get<double>())) return false;
  out = Settings::Range{min.get<double>(), max.get<double>()};
  return true;
}

}  // namespace

void Settings::Warn(const std::string& text) const {
  if (log_) log_->Warning(text);
}

void Settings::EnsureDefaults() const {
  if (loaded_) return;
  loaded_ = true;
  std::string error;
  // A Settings made outside an engine reads the assets found beside the executable.
  const std::string path = defaults_path_.empty() ? FindAssetsDir() + "/settings.json" : defaults_path_;
  if (!const_cast<Settings*>(this)->LoadDefaults(path, &error)) Warn(error);
}

std::optional<std::string> Settings::Refusal(const std::string& key, const std::optional<std::string>& value) const {
  if (value && value->find('\0') != std::string::npos) return fmt::format("setting \"{}\" holds a NUL byte", key);
  auto range = ranges_.find(key);
  if (!value || range == ranges_.end()) return std::nullopt;
  const Range& r = range->second;
  double v = 0;
  const char* first = value->data();
  const char* last = first + value->size();
  auto [ptr, ec] = FloatFromChars(first, last, v);
  // Text that is no number at all is kept: reading it warns and yields the reader's default.
  if (ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range)) return std::nullopt;
  if (ec == std::errc::result_out_of_range || !std::isfinite(v) || v < r.min || v > r.max) {
    return fmt::format("setting \"{}\" = {} is outside its range {}..{}", key, *value, r.min, r.max);
  }
  return std::nullopt;
}

bool Settings::LoadDefaults(const std::string& path, std::string* error) {
  Json doc;
  if (!ReadJson(path, doc, error)) return false;
  std::map<std::string, std::optional<std::string>, std::less<>> values;
  std::map<std::string, Range, std::less<>> ranges;
  for (const auto& [key, entry] : doc.items()) {
    if (!key.empty() && key[0] == '_') continue;  // "_about" and other notes
    if (!ScalarText(EntryValue(entry), values[key])) {
      if (error) *error = fmt::format("settings file {}: \"{}\" is not a plain value", path, key);
      return false;
    }
    std::optional<Range> range;
    if (!ReadRange(entry, range)) {
      if (error) *error = fmt::format("settings file {}: \"{}\" needs a \"min\" and a \"max\" number, in order", path, key);
      return false;
    }
    // Every number the game is configured with is held to a range, so none can be forgotten.
    const Json& value = EntryValue(entry);
    if (!range && value.is_number()) {
      if (error) *error = fmt::format("settings file {}: the number \"{}\" declares no \"min\" and \"max\"", path, key);
      return false;
    }
    if (range) ranges[key] = *range;
  }
  std::swap(ranges_, ranges);
  // The shipped defaults are held to their own ranges too.
  for (const auto& [key, value] : values) {
    if (auto why = Refusal(key, value)) {
      std::swap(ranges_, ranges);
      if (error) *error = fmt::format("settings file {}: {}", path, *why);
      return false;
    }
  }
  values_ = std::move(values);
  loaded_ = true;
  return true;
}

bool Settings::LoadFile(const std::string& path, std::string* error) {
  EnsureDefaults();
  Json doc;
  if (!ReadJson(path, doc, error)) return false;
  // Checked whole before anything is applied, so a bad file changes nothing.
  std::map<std::string, std::optional<std::string>> changes;
  for (const auto& [key, entry] : doc.items()) {
    if (!key.empty() && key[0] == '_') continue;
    if (!Has(key)) {
      if (error) *error = fmt::format("settings file {}: unknown setting \"{}\"", path, key);
      return false;
    }
    if (!ScalarText(EntryValue(entry), changes[key])) {
      if (error) *error = fmt::format("settings file {}: \"{}\" is not a plain value", path, key);
      return false;
    }
    if (auto why = Refusal(key, changes[key])) {
      if (error) *error = fmt::format("settings file {}: {}", path, *why);
      return false;
    }
  }
  for (auto& [key, value] : changes) values_[key] = std::move(value);
  return true;
}

bool Settings::Set(const std::string& key, const std::string& value, std::string* error) {
  EnsureDefaults();
  auto it = values_.find(key);
  if (it == values_.end()) {
    if (error) *error = fmt::format("unknown setting \"{}\"", key);
    return false;
  }
  std::optional<std::string> text;
  if (value != "null") text = value;
  if (auto why = Refusal(key, text)) {
    if (error) *error = *why;
    return false;
  }
  it->second = std::move(text);
  return true;
}

std::optional<Settings::Range> Settings::RangeOf(const std::string& key) const {
  EnsureDefaults();
  auto it = ranges_.find(key);
  if (it == ranges_.end()) return std::nullopt;
  return it->second;
}

bool Settings::Has(const std::string& key) const {
  EnsureDefaults();
  return values_.find(key) != values_.end();
}

std::optional<std::string> Settings::Find(const std::string& key) const {
  EnsureDefaults();
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
  return Find(key).value_or(def);
}

std::optional<bool> Settings::ParseBool(const std::string& text) {
  if (text == "true" || text == "on" || text == "1") return true;
  if (text == "false" || text == "off" || text == "0") return false;
  return std::nullopt;
}

bool Settings::GetBool(const std::string& key, bool def) const {
  auto text = Find(key);
  if (!text) return def;
  if (auto b = ParseBool(*text)) return *b;
  Warn(fmt::format("setting \"{}\" = \"{}\" is not true or false; using {}", key, *text, def));
  return def;
}

double Settings::GetNumber(const std::string& key, double def) const {
  auto text = Find(key);
  if (!text) return def;
  double v = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  auto [ptr, ec] = FloatFromChars(first, last, v);
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) {
    Warn(fmt::format("setting \"{}\" = \"{}\" is not a number; using {}", key, *text, def));
    return def;
  }
  return v;
}

std::vector<std::string> Settings::Keys() const {
  EnsureDefaults();
  std::vector<std::string> out;
  for (const auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace gy
