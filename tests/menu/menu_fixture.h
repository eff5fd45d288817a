// The real "MainMenu" scene in a headless engine, with the two mission scenes it starts, so
// the menu's tests drive the same buttons and wiring a player does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "menu/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/sdk/vehicle_controls.h"
#include "services/ads_loader.h"
#include "scenes/main_menu_scene.h"
#include "scenes/service_objects.h"

namespace gy::test {

// A frame time exact in binary, so delays land on frames.
inline constexpr float kMenuDt = 1.0f / 64.0f;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { VehicleControls::Reset(); }
  void TearDown() override {
    engine_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    VehicleControls::Reset();
  }

  // Keeps the preference store on disk, so a later Launch is a restart of the app.
  void UseDataDir() {
    dir_ = (std::filesystem::temp_directory_path() /
            ("gearyard-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
               .string();
    std::filesystem::remove_all(dir_);
  }

  // Starts the program on the menu: `before` writes saved keys first (a previous session).
  // Android, as the game ships, unless told otherwise.
  void Launch(const std::function<void(PreferenceStore&)>& before = {},
              DevicePlatform platform = DevicePlatform::Android) {
    engine_.reset();
    EngineConfig config;
    config.dataDir = dir_;
    config.platform = platform;
    engine_ = std::make_unique<Engine>(config);
    if (before) before(engine_->prefs());
    // The facade the menu calls is made before the menu, as the splash scene does.
    engine_->scenes().Register(std::string(kMainMenuScene), [](Scene& s) {
      if (!AdsLoader::instance) BuildServiceObjects(s);
      BuildMainMenuScene(s);
    });
    // The mission scenes are stand-ins: the menu's tests only see which one the menu opens.
    for (std::string_view mission : {kGarageScene, kOutdoorScene}) {
      engine_->scenes().Register(std::string(mission), [](Scene& s) { s.CreateObject("Mission"); });
    }
    engine_->scenes().LoadFirstScene();
    engine_->Frame(kMenuDt);  // scene start
  }

  Engine& engine() { return *engine_; }
  PreferenceStore& prefs() { return engine_->prefs(); }
  Menu_Manager& menu() { return *Menu_Manager::instance; }
  int Key(const IntKey& key) { return key.Read(prefs()); }

  SceneObject& At(const std::string& path) {
    SceneObject* o = engine_->scenes().GetActiveScene()->Find(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  std::string TextOf(const std::string& path) { return At(path).RequireComponent<Text>().text; }
  // A press of the button as the player makes it; false when it could not be pressed.
  bool Click(const std::string& path) { return At(path).RequireComponent<Button>().Click(); }
  void Run(double seconds) { engine_->RunFor(seconds, kMenuDt); }
  void Frame() { engine_->Frame(kMenuDt); }

  static std::string LevelButton(int level) {
    return "Canvas/LevelSelectionPanel/LevelList/Content/" + std::to_string(level);
  }

 private:
  std::string dir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace gy::test
