// The browser's program: the same game, driver and client as the desktop's `gearyard`, run by
// the page. The page's address carries the options the command line carries on the desktop:
//
//   index.html?platform=desktop&seed=7&loop=timer&frame=16
//
//   platform  android (the default, with the simulated ads), iphone or desktop (no ads)
//   seed      the game's random numbers, 0 to 2^63-1
//   set       KEY=VALUE, one setting over the shipped defaults (repeatable), as --set; only
//             on a page served from this machine (127.0.0.1, localhost): elsewhere a link from
//             anyone could point the game's analytics or promotions at a server of theirs
//   loop      frame (a pass per display frame, the default) or timer (a pass every `frame`
//             milliseconds: for headless browsers that hold display frames back)
//   render-scale  the 3D view's resolution against the page's, 0.25 to 1, as --render-scale
//             (default: 0.4 on SwiftShader, 0.5 on another software GL, else 1)
//
// main only mounts the save folder; the game starts once the browser has read it in, and
// from then on the browser calls one pass per frame. The page's script reaches the driver
// through gy_command (the same commands as a desktop --script; docs/automation.md).
#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "app/driver/automation_driver.h"
#include "app/driver/client_commands.h"
#include "app/program/program.h"
#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_client.h"
#include "platform/web/browser_loop.h"
#include "platform/web/browser_storage.h"
#include "scenes/scene_registry.h"

namespace gy {

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";

EM_JS(char*, gy_page_query, (), {
  var text = location.search.length > 1 ? location.search.substring(1) : "";
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});

// A screen whose main pointer is a finger (a phone, a tablet) has no keys to name.
EM_JS(int, gy_page_has_keyboard, (), { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 0 : 1; });

// The page's size in CSS pixels, for the first window; the window then follows the page, and
// draws at the screen's own pixel density (SDL's high-DPI window).
EM_JS(int, gy_page_width, (), { return window.innerWidth || 1280; });
EM_JS(int, gy_page_height, (), { return window.innerHeight || 720; });

EM_JS(int, gy_page_is_local, (), {
  var host = location.hostname;
  return host === "127.0.0.1" || host === "localhost" || host === "[::1]" ? 1 : 0;
});

EM_JS(void, gy_page_ended, (), {
  if (Module.onGameEnded) Module.onGameEnded();
});

// Said on the page too: a game that cannot start (no WebGL2) must not leave a blank one.
EM_JS(void, gy_page_failed, (const char* why), {
  if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(why));
});

std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      int value = 0;
      const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
      if (ec == std::errc() && end == text.data() + i + 3) {
        out += static_cast<char>(value);
        i += 2;
      } else {
        out += text[i];
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

// The address's parameters in order; a name may come more than once (set=...&set=...).
using PageParameters = std::vector<std::pair<std::string, std::string>>;

PageParameters ReadPageParameters() {
  char* raw = gy_page_query();
  const std::string query = raw != nullptr ? raw : "";
  std::free(raw);
  PageParameters out;
  std::size_t from = 0;
  while (from <= query.size()) {
    std::size_t amp = query.find('&', from);
    if (amp == std::string::npos) amp = query.size();
    const std::string_view item(query.data() + from, amp - from);
    const std::size_t eq = item.find('=');
    if (!item.empty()) {
      out.emplace_back(Decoded(item.substr(0, eq)), eq == std::string_view::npos ? "" : Decoded(item.substr(eq + 1)));
    }
    from = amp + 1;
  }
  return out;
}

// Everything the page's callbacks reach: made once the save folder is in, never freed (the
// page's end is the program's end).
struct WebGame {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<AutomationDriver> driver;
  std::unique_ptr<DesktopClient> client;
  web::BrowserStorage* storage = nullptr;
  std::string reply;  // the last command's reply, read by the page
  bool running = false;
};

WebGame* g_game = nullptr;

template <typename T>
bool ReadNumber(const std::string& text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

void StartGame(const PageParameters& params, web::BrowserStorage& storage, bool persistent, const std::string& problem) {
  // The last of a name counts, as the last of a repeated flag does.
  auto param = [&](const char* key, const char* fallback) {
    std::string value = fallback;
    for (const auto& [name, v] : params) {
      if (name == key) value = v;
    }
    return value;
  };
  EngineConfig config;
  config.dataDir = kDataDir;
  config.assetsDir = kAssetsDir;
  config.headless = false;
  const std::string platform = param("platform", "android");
  config.platform = ParsePlatform(platform).value_or(DevicePlatform::Android);
  std::int64_t seed = 1;
  if (const std::string text = param("seed", "1"); !ReadNumber(text, seed) || seed < 0) {
    std::fprintf(stderr, "gearyard: seed '%s' is not a whole number from 0 to 2^63-1; using 1\n", text.c_str());
    seed = 1;
  }
  config.seed = static_cast<std::uint64_t>(seed);

  static WebGame game;
  g_game = &game;
  game.storage = &storage;
  game.engine = std::make_unique<Engine>(config);
  Engine& engine = *game.engine;
  engine.log().SetEcho(true);
  // What the page shows as done the moment it changes: the coins of a purchase or a
  // completion, a level unlocked, a vehicle bought. These reach IndexedDB at once.
  engine.prefs().SetUrgentKeys({keys::coins.name, keys::UnlockLevel.name, keys::GunObj2.name, keys::GunObj3.name,
                                keys::GunObj4.name});
  if (!ParsePlatform(platform)) engine.log().Warning("platform '" + platform + "' is not android, iphone or desktop; using android");
  if (!persistent) engine.log().Warning(problem + "; this visit's progress will not be kept");
  engine.platform().keyboard = gy_page_has_keyboard() != 0;
  // Settings go in before the first scene: the ad SDKs read theirs when they start. A bad one
  // is said and left out; the page has no usage error to stop at.
  const bool local = gy_page_is_local() != 0;
  for (const auto& [name, item] : params) {
    if (name != "set") continue;
    if (!local) {
      engine.log().Warning("set: '" + item + "' is left out: settings in the address count only on this machine's own page");
      continue;
    }
    const std::size_t eq = item.find('=');
    std::string error;
    if (eq == std::string::npos || eq == 0) {
      engine.log().Warning("set: '" + item + "' is not KEY=VALUE");
    } else if (!engine.platform().settings.Set(item.substr(0, eq), item.substr(eq + 1), &error)) {
      engine.log().Warning("set: " + error);
    }
  }
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadFirstScene();

  game.driver = std::make_unique<AutomationDriver>(engine);
  AddSubsystemCommands(*game.driver, engine);
  DesktopOptions window;
  window.width = gy_page_width();
  window.height = gy_page_height();
  // As the window's --render-scale: 0.25 to 1, or the renderer's own choice.
  if (const std::string text = param("render-scale", ""); !text.empty()) {
    char* end = nullptr;
    const double scale = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(scale >= 0.25 && scale <= 1)) {
      engine.log().Warning("render-scale '" + text + "' is not a number from 0.25 to 1; the renderer chooses");
    } else {
      window.renderScale = static_cast<float>(scale);
    }
  }
  game.client = std::make_unique<DesktopClient>(engine, window);
  std::string error;
  if (!game.client->Open(&error)) {
    std::fprintf(stderr, "gearyard: %s\n", error.c_str());
    gy_page_failed(error.c_str());
    return;
  }
  AddClientCommands(*game.driver, engine, *game.client);
  int frameMs = 16;
  ReadNumber(param("frame", "16"), frameMs);
  const web::LoopTiming timing = param("loop", "frame") == "timer" ? web::LoopTiming::Timer : web::LoopTiming::AnimationFrame;
  web::StartBrowserLoop(
      [](double dt) {
        const bool alive = g_game->client->Step(static_cast<float>(dt));
        const PreferenceStore& prefs = g_game->engine->prefs();
        g_game->storage->Tick(prefs.writes(), prefs.urgentWrites(), web::PageSeconds());
        return alive;
      },
      timing, frameMs,
      [] {
        // The game quit (back twice from the menu): the quit's last commit goes out now.
        g_game->engine->Quit();
        g_game->storage->Final(g_game->engine->prefs().writes());
        gy_page_ended();
      });
  game.running = true;
}

}  // namespace

}  // namespace gy

extern "C" {

// One driver command from the page's script; the reply is good until the next command.
EMSCRIPTEN_KEEPALIVE const char* gy_command(const char* line) {
  if (gy::g_game == nullptr || !gy::g_game->running) return R"({"ok":false,"error":"the game has not started yet"})";
  gy::g_game->reply = gy::g_game->driver->Execute(line != nullptr ? line : "");
  return gy::g_game->reply.c_str();
}

// 1 once the game runs (the save folder read in, the window open).
EMSCRIPTEN_KEEPALIVE int gy_started() { return gy::g_game != nullptr && gy::g_game->running ? 1 : 0; }

// The page's back button: the device's back key, as Escape is on a keyboard.
EMSCRIPTEN_KEEPALIVE void gy_back() {
  if (gy::g_game != nullptr && gy::g_game->running) gy::g_game->client->PressBack();
}

}  // extern "C"

int main() {
  static const auto params = gy::ReadPageParameters();
  gy::web::BrowserStorage::Mount(gy::kDataDir, [](gy::web::BrowserStorage& storage, bool persistent, const std::string& problem) {
    gy::StartGame(params, storage, persistent, problem);
  });
  return 0;
}
