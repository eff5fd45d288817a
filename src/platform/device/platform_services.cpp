#include "platform/device/platform_services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"

extern char** environ;

namespace gy {

const char* PlatformName(DevicePlatform p) {
  switch (p) {
    case DevicePlatform::Android: return "android";
    case DevicePlatform::IPhone: return "iphone";
    case DevicePlatform::Desktop: return "desktop";
  }
  return "android";
}

std::optional<DevicePlatform> ParsePlatform(const std::string& name) {
  if (name == "android") return DevicePlatform::Android;
  if (name == "iphone") return DevicePlatform::IPhone;
  if (name == "desktop") return DevicePlatform::Desktop;
  return std::nullopt;
}

void PlatformServices::OpenURL(const std::string& url) {
  opened_urls_.push_back(url);
  log_.Info("OpenURL: " + url);
  if (headless) return;
  // No shell: the URL is one argument of xdg-open, whatever characters it holds.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log_.Warning("OpenURL: xdg-open could not be started");
    return;
  }
  // xdg-open returns at once after handing the URL on; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
}

Reachability PlatformServices::internetReachability() const {
  if (reachability_override_) return *reachability_override_;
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
}

void PlatformServices::ShowToast(const std::string& text, double now, double duration) {
  toasts_.push_back({text, now, duration});
  log_.Info("toast: " + text);
}

std::vector<Toast> PlatformServices::VisibleToasts(double now) const {
  std::vector<Toast> out;
  for (const Toast& t : toasts_) {
    if (now >= t.shownAt && now < t.shownAt + t.duration) out.push_back(t);
  }
  return out;
}

std::vector<std::string> PlatformServices::TakeNewToasts() {
  std::vector<std::string> out;
  for (std::size_t i = toasts_taken_; i < toasts_.size(); ++i) out.push_back(toasts_[i].text);
  toasts_taken_ = toasts_.size();
  return out;
}

std::string PlatformServices::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gearyard";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/gearyard";
  return ".gearyard";
}

}  // namespace gy
