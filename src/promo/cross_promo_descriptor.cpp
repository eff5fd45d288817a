#include "promo/cross_promo_descriptor.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace gy {

namespace {

// A decimal integer with an optional sign, the whole text and within 32 bits; else 0.
std::int32_t ReadInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// A number reads through its text, so 7 and "7" agree and 2.5 or 1e3 read as 0.
std::int32_t ReadVersion(const nlohmann::json& node) {
  if (node.is_string()) return ReadInt(node.get_ref<const std::string&>());
  if (node.is_number_integer()) return ReadInt(node.dump());
  return 0;
}

std::optional<std::string> ReadText(const nlohmann::json& node, const char* key) {
  const auto it = node.find(key);
  if (it == node.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();  // a number or a flag where a text was expected: its JSON text
}

}  // namespace

std::string AppItem::PrintLine() const {
  return fmt::format("Title: {}, icon url: {}, id: {}", AppTitle.value_or(""), IconUrl.value_or(""), Id.value_or(""));
}

void AppItem::Print(Log& log) const { log.Info(PrintLine()); }

std::string CrossPromoDescriptor::PrintLine() const { return fmt::format("Version: {}, AppsCount: {}", Version, AppsCount); }

void CrossPromoDescriptor::Print(Log& log) const { log.Info(PrintLine()); }

AppItem parseItem(const nlohmann::json& node) {
  AppItem item;
  if (!node.is_object()) return item;
  item.AppTitle = ReadText(node, "AppTitle");
  item.IconUrl = ReadText(node, "IconUrl");
  item.Id = ReadText(node, "Id");
  return item;
}

std::optional<CrossPromoDescriptor> parseResponse(std::string_view json, Log& log, std::string_view prefix) {
  // No exceptions from the parser: a hostile text costs one error line, nothing more.
  const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  const std::string listKey = std::string(CrossPromoDescriptor::KEY_APPLIST) + std::string(CrossPromoDescriptor::KEY_ANDROID);
  const auto list = root.is_object() ? root.find(listKey) : root.end();
  if (!root.is_object() || (list != root.end() && !list->is_array())) {
    log.Error(fmt::format("{}Json parse error", prefix));
    return std::nullopt;
  }
  CrossPromoDescriptor desc;
  if (const auto version = root.find(CrossPromoDescriptor::KEY_VERSION); version != root.end()) {
    desc.Version = ReadVersion(*version);
  }
  if (list != root.end()) {
    desc.Items.reserve(list->size());
    for (const nlohmann::json& element : *list) desc.Items.push_back(parseItem(element));
  }
  desc.AppsCount = static_cast<std::int32_t>(desc.Items.size());
  return desc;
}

}  // namespace gy
