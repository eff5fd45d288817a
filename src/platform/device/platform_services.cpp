#include "platform/device/platform_services.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/device/detached_process.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// In the browser a link opens in a new tab (a phone's browser hands a market: link to its
// store); noopener keeps the game's page out of the new tab's reach. The press that asked for
// it came a frame ago, within the browser's leave to open one.
EM_JS(void, gy_open_url, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

// emscripten's getifaddrs always fails, which would leave the game offline in every browser:
// a browser says whether it is online; under node (the tests) the desktop's rule holds, an
// interface other than loopback.
EM_JS(int, gy_online, (), {
  if (typeof navigator === "object" && typeof navigator.onLine === "boolean") return navigator.onLine ? 1 : 0;
  if (typeof process === "object" && typeof require === "function") {
    var nets = require("os").networkInterfaces();
    for (var name in nets) {
      if (nets[name].some(function(a) { return !a.internal; })) return 1;
    }
  }
  return 0;
});
#endif

namespace gy {

const char* PlatformName(DevicePlatform p) {
  switch (p) {
    case DevicePlatform::Android: return "android";
    case DevicePlatform::IPhone: return "iphone";
    case DevicePlatform::Desktop: return "desktop";
  }
  return "android";
}

// Matching is exact and case-sensitive, on the same words PlatformName returns.
std::optional<DevicePlatform> ParsePlatform(const std::string& name) {
  if (name == "android") return DevicePlatform::Android;
  if (name == "iphone") return DevicePlatform::IPhone;
  if (name == "desktop") return DevicePlatform::Desktop;
  return std::nullopt;
}

bool PlatformServices::IsOpenableUrl(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
  // non-ASCII text can be. "HTTPS:" passes as "https"; text without a colon has no scheme and
  // fails.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https" || scheme == "market";
}

void PlatformServices::OpenURL(const std::string& url) {
  // The scheme is the guard: xdg-open documents no "--", and a link from the settings that
  // starts with '-' would otherwise be read as one of its options.
  if (!IsOpenableUrl(url)) {
    log_.Warning(fmt::format("OpenURL: '{}' is not opened: only http, https and market links are", url));
    return;
  }
  opened_urls_.push_back(url);
  log_.Info("OpenURL: " + url);
  if (headless) return;
#if defined(__EMSCRIPTEN__)
  gy_open_url(url.c_str());
#else
  std::string error;
  if (!StartDetached("xdg-open", {url}, &error)) log_.Warning("OpenURL: " + error);
#endif
}

Reachability PlatformServices::internetReachability() const {
  if (reachability_override_) return *reachability_override_;
#if defined(__EMSCRIPTEN__)
  return gy_online() ? Reachability::Local : Reachability::None;
#else
  // A real query: any interface that is up, not loopback, and has an address.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::None;
  bool any = false;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr) continue;
    if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) {
      any = true;
      break;
    }
  }
  freeifaddrs(list);
  return any ? Reachability::Local : Reachability::None;
#endif
}

void PlatformServices::ShowToast(const std::string& text, double now, double duration) {
  toasts_.push_back({text, now, duration});
  log_.Info("toast: " + text);
}

std::vector<Toast> PlatformServices::VisibleToasts(double now) const {
  std::vector<Toast> out;
  for (const Toast& t : toasts_) {
    // The end is exclusive: a toast shown at 5 for 2 seconds is visible at 5 and gone at 7.
    if (now >= t.shownAt && now < t.shownAt + t.duration) out.push_back(t);
  }
  return out;
}

std::vector<std::string> PlatformServices::TakeNewToasts() {
  std::vector<std::string> out;
  // `toasts_taken_` is an index into `toasts_`, so that list may only grow at its end; removing
  // old toasts would make this skip new ones.
  for (std::size_t i = toasts_taken_; i < toasts_.size(); ++i) out.push_back(toasts_[i].text);
  toasts_taken_ = toasts_.size();
  return out;
}

std::string PlatformServices::DefaultDataDir() {
  // A variable that is set but empty counts as unset; with neither usable, the folder is relative
  // to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gearyard";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/gearyard";
  return ".gearyard";
}

}  // namespace gy
