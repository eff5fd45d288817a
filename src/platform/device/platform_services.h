// PlatformServices: what the game asks of the device, one place for all of it.
//
// The running platform (Android, iPhone, desktop) is a setting so every path gated on the
// phone can be exercised; Android is the default because Gearyard is an Android game.
// URLs are opened without a shell and without waiting (headless: only logged); quitting sets
// a flag the program loop reads; network reachability is a real query unless a test or the driver overrides it;
// toasts are short messages shown for a while. The configured values (settings) and the
// remote configuration flags are reached from here too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/remote_config.h"
#include "platform/io/settings.h"

namespace gy {

class Log;

enum class DevicePlatform { Android, IPhone, Desktop };

const char* PlatformName(DevicePlatform p);
std::optional<DevicePlatform> ParsePlatform(const std::string& name);  // "android", "iphone", "desktop"

enum class Reachability { None, Mobile, Local };

struct Toast {
  std::string text;
  double shownAt = 0;    // unscaled seconds
  double duration = 2;   // short toast
};

class PlatformServices {
 public:
  explicit PlatformServices(Log& log) : settings(&log), remoteConfig(settings), log_(log) {}

  // Configured values (assets/settings.json, then the run's overrides).
  Settings settings;
  // The remote configuration service ("AdsStatus").
  RemoteConfig remoteConfig;

  DevicePlatform platform = DevicePlatform::Android;
  bool IsMobile() const { return platform == DevicePlatform::Android || platform == DevicePlatform::IPhone; }

  // Whether the player has keys beside the touch controls (a desktop's window, a desktop
  // browser); a phone's browser has none, and the HUDs' help texts leave the keys out there.
  bool keyboard = true;

  std::string packageIdentifier = "com.velmora.gearyard";
  // The persistent data directory; empty means "nothing is written to disk" (tests).
  std::string dataDir;
  // Headless runs never start programs.
  bool headless = true;

  // Opens a URL in the system's handler (xdg-open found on PATH): started without a shell,
  // the URL as its one argument, and left to run on its own: the frame never waits for it,
  // however long the browser stays open. Only http, https and market links are opened, so
  // no text can reach the opener as an option ("-…"); any other is refused with one warning
  // line, as is an opener that cannot be started.
  void OpenURL(const std::string& url);
  // Whether OpenURL opens this link: its scheme is http, https or market (any case).
  static bool IsOpenableUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return opened_urls_; }

  void Quit() { quit_requested_ = true; }
  bool quitRequested() const { return quit_requested_; }

  // Screen.sleepTimeout = never sleep.
  void SetNeverSleep(bool never) { never_sleep_ = never; }
  bool neverSleep() const { return never_sleep_; }

  Reachability internetReachability() const;
  // Overrides the real query (driver `online on|off`); nullopt goes back to the real one.
  void OverrideReachability(std::optional<Reachability> r) { reachability_override_ = r; }

  // Toasts: shown for `duration` seconds of unscaled time from `now`.
  void ShowToast(const std::string& text, double now, double duration = 2.0);
  const std::vector<Toast>& toasts() const { return toasts_; }
  std::vector<Toast> VisibleToasts(double now) const;
  std::vector<std::string> TakeNewToasts();

  // "$XDG_DATA_HOME/gearyard" or "~/.local/share/gearyard".
  static std::string DefaultDataDir();

 private:
  Log& log_;
  std::vector<std::string> opened_urls_;
  bool quit_requested_ = false;
  bool never_sleep_ = false;
  std::optional<Reachability> reachability_override_;
  std::vector<Toast> toasts_;
  std::size_t toasts_taken_ = 0;
};

}  // namespace gy
