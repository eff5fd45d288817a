// The only file that reads settings files, so the JSON library is compiled once.
#include "platform/io/settings.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/assets.h"

namespace gy {

namespace {

using Json = nlohmann::json;

bool ReadJson(const std::string& path, Json& out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = fmt::format("settings file {} cannot be read", path);
    return false;
  }
  out = Json::parse(in, nullptr, false);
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

bool Settings::LoadDefaults(const std::string& path, std::string* error) {
  Json doc;
  if (!ReadJson(path, doc, error)) return false;
  std::map<std::string, std::optional<std::string>, std::less<>> values;
  for (const auto& [key, entry] : doc.items()) {
    if (!key.empty() && key[0] == '_') continue;  // "_about" and other notes
    if (!ScalarText(EntryValue(entry), values[key])) {
      if (error) *error = fmt::format("settings file {}: \"{}\" is not a plain value", path, key);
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
  if (value == "null") {
    it->second.reset();
  } else {
    it->second = value;
  }
  return true;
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
  auto [ptr, ec] = std::from_chars(first, last, v);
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
