// The cross-promotion descriptor: a small JSON document listing the maker's other apps, read
// into a CrossPromoDescriptor of AppItems. All three promotion components share these records
// and the reading rules:
//
//   {"Version": 3, "AppsList-Android": [{"AppTitle": "...", "IconUrl": "...", "Id": "..."}]}
//
// "Version" is an integer or a string holding one (anything else reads as 0); a missing list
// reads as no apps, a list that is not an array fails the whole parse; an element that is not
// an object gives an item with nothing set. "AppsList-iOS" and every other key are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gy {

class Log;

struct AppItem {
  std::optional<std::string> AppTitle;
  std::optional<std::string> IconUrl;
  std::optional<std::string> Id;

  // "Title: A, icon url: , id: b": an absent value prints as nothing.
  std::string PrintLine() const;
  void Print(Log& log) const;
};

struct CrossPromoDescriptor {
  static constexpr std::string_view KEY_VERSION = "Version";
  static constexpr std::string_view KEY_APPLIST = "AppsList";
  static constexpr std::string_view KEY_ANDROID = "-Android";
  static constexpr std::string_view KEY_IOS = "-iOS";

  std::int32_t AppsCount = 0;
  std::int32_t Version = 0;
  std::vector<AppItem> Items;

  // "Version: 3, AppsCount: 2"
  std::string PrintLine() const;
  void Print(Log& log) const;
};

// Parses descriptor text; nullopt (after "<prefix>Json parse error" as an error line) when it
// is not JSON, its top level is not an object, or its Android list is not an array.
std::optional<CrossPromoDescriptor> parseResponse(std::string_view json, Log& log, std::string_view prefix);
AppItem parseItem(const nlohmann::json& node);

}  // namespace gy
