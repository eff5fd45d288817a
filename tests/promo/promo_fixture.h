// A small scene for the cross-promotion components: an icon widget and a play button, with a
// promotion component of the test's choice wired to them, on an engine whose data directory
// is the test's own. A new engine on the same directory is a new app run; `Reload` is a
// later scene start within the same run.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/engine_fixture.h"
#include "platform/io/web_request.h"
#include "platform/scratch_dir.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "promo/fullscreen_cross_promotion_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"

namespace gy::test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string AssetsDir() { return std::string(GEARYARD_SOURCE_DIR) + "/assets"; }
// A real icon of the shipped sample (128 × 128).
inline std::string IconBytes(int i = 0) { return ReadFile(AssetsDir() + "/promo/app" + std::to_string(i) + ".png"); }

// One app of a descriptor: its id and icon address.
struct App {
  std::string id;
  std::string icon;
};

// A descriptor text of `version` listing `apps` (titles "App 0", "App 1", ...).
inline std::string Descriptor(int version, const std::vector<App>& apps) {
  std::string list;
  for (std::size_t i = 0; i < apps.size(); ++i) {
    if (i) list += ",";
    list += "{\"AppTitle\":\"App " + std::to_string(i) + "\",\"IconUrl\":\"" + apps[i].icon + "\",\"Id\":\"" +
            apps[i].id + "\"}";
  }
  return "{\"Version\":" + std::to_string(version) + ",\"AppsList-Android\":[" + list + "]}";
}

// The scene's wiring of one component, set before the scene is built.
struct PromoWiring {
  std::string url;
  bool logOn = false;
};

class PromoFixture : public ::testing::Test {
 protected:
  ScratchDir data;  // the app's persistent data directory
  ScratchDir www;   // files the tests serve through file:// addresses
  std::unique_ptr<Engine> engine;
  PromoWiring self, fullscreen, native;
  // Runs on every new engine before its first scene loads (settings of the run).
  std::function<void(Engine&)> onLaunch;
  // What the scene gives the icon widgets before an icon arrives.
  std::shared_ptr<Sprite> blankIcon;
  // Which components the scene holds.
  bool withSelf = true, withFullscreen = false, withNative = false;

  // Serves `bytes` as a file and returns its file:// address.
  std::string FileUrl(const std::string& name, const std::string& bytes) {
    return "file://" + www.Write(name, bytes);
  }
  std::string Path(const std::string& name) const { return data / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  // A new app run on the same data directory: a fresh engine, the promotion scene loaded.
  void Launch() {
    engine.reset();
    EngineConfig config;
    config.dataDir = data.path().string();
    config.assetsDir = AssetsDir();
    engine = std::make_unique<Engine>(config);
    if (onLaunch) onLaunch(*engine);
    engine->scenes().Register("Promo", [this](Scene& scene) { Build(scene); });
    engine->scenes().LoadFirstScene();
    engine->Frame(kFrame);  // the scene-start steps
  }
  // A later scene start in the same run.
  void Reload() {
    engine->scenes().LoadScene("Promo");
    engine->Frame(kFrame);  // the switch
    engine->Frame(kFrame);  // the scene-start steps
  }

  // Runs frames until no sequence runs and no request is in flight; loopback answers take
  // real time, so a frame with a request in flight gives the server a moment.
  void Settle(int quietFrames = 3) {
    int quiet = 0;
    for (int i = 0; i < 20000 && quiet < quietFrames; ++i) {
      engine->Frame(kFrame);
      if (engine->sequences().CountRunning() > 0 || engine->web().inFlight() > 0) {
        quiet = 0;
        if (engine->web().inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else {
        ++quiet;
      }
    }
  }
  void LaunchAndSettle() {
    Launch();
    Settle();
  }

  template <class T>
  T& Handler() {
    T* t = engine->FindComponent<T>();
    if (t == nullptr) throw std::runtime_error("no promotion component in the scene");
    return *t;
  }
  SelfCrossPromotionHandler& Panel() { return Handler<SelfCrossPromotionHandler>(); }

  // The widgets of a component, by the object names Build gives them.
  Image& Icon(const std::string& owner = "Self") { return *engine->Find("Canvas/" + owner + "Icon")->GetComponent<Image>(); }
  Button& Play(const std::string& owner = "Self") { return *engine->Find("Canvas/" + owner + "Play")->GetComponent<Button>(); }

  // Presses the play button; the store pages it opened.
  std::vector<std::string> Press(const std::string& owner = "Self") {
    const std::size_t before = engine->platform().openedUrls().size();
    Play(owner).Click();
    const auto& all = engine->platform().openedUrls();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  int CountLogged(const std::string& text) const {
    int n = 0;
    for (const LogLine& l : engine->log().lines()) n += l.text == text ? 1 : 0;
    return n;
  }
  std::vector<std::string> LinesWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const LogLine& l : engine->log().lines()) {
      if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
    }
    return out;
  }

 private:
  template <class T>
  void Add(Scene& scene, SceneObject& canvas, const std::string& owner, const PromoWiring& wiring) {
    SceneObject& icon = scene.CreateObject(owner + "Icon", &canvas);
    icon.AddComponent<RectTransform>().Anchored({0.5f, 0.5f}, {0, 0}, {128, 128});
    SceneObject& play = scene.CreateObject(owner + "Play", &canvas);
    play.AddComponent<RectTransform>().Anchored({0.5f, 1}, {0, -20}, {200, 60});
    auto& handler = scene.CreateObject(owner).AddComponent<T>();
    handler.configFileUrl = wiring.url;
    handler.logOn = wiring.logOn;
    handler.PromoImage = &icon.AddComponent<Image>();
    handler.PromoImage->sprite = blankIcon;
    handler.PlayBtn = &play.AddComponent<Button>();
    if constexpr (requires { handler.PromoWindow; }) {
      SceneObject& window = scene.CreateObject(owner + "Window", &canvas);
      window.AddComponent<RectTransform>().Stretch();
      window.SetActive(false);
      handler.PromoWindow = &window;
    }
  }
  void Build(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>().Stretch();
    if (withSelf) Add<SelfCrossPromotionHandler>(scene, canvas, "Self", self);
    if (withFullscreen) Add<FullscreenCrossPromotionHandler>(scene, canvas, "Fullscreen", fullscreen);
    if (withNative) Add<NativeAdsHandler>(scene, canvas, "Native", native);
  }
};

}  // namespace gy::test
