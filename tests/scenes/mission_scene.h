// A mission scene for the scene tests, opened through the game's registry after the splash,
// as a player reaches it, with the lookups and the clock the tests drive it by. A test's
// fixture writes the saved keys the mission starts from, then opens it:
//
//   struct Garage : test::MissionScene {
//     Garage() { keys::LevelNo.Write(engine.prefs(), 3); Open(kGarageScene); }
//   };
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/audio_source.h"
#include "platform/ui/button.h"
#include "scenes/scene_registry.h"

namespace gy::test {

// A frame time exact in binary, so the missions' 2 s and 3 s delays land on frames.
inline constexpr float kMissionFrame = 1.0f / 64;

struct MissionScene {
  // The saves in memory, on the desktop: there the facade's placements show no ads, so a
  // scene change follows its button's 2 s delay without a full-screen ad holding the game (the
  // placements have their own tests).
  Engine engine{EngineConfig{.dataDir = {}, .platform = DevicePlatform::Desktop}};

  // The mission is built at the end of the first of two frames and starts in the second.
  void Open(std::string_view scene) { OpenThroughSplash(engine, scene, kMissionFrame); }

  SceneObject& At(const std::string& path) {
    SceneObject* o = engine.scenes().GetActiveScene()->Find(path);
    if (o == nullptr) throw EngineError("no object " + path);
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  bool Press(const std::string& path) { return At(path).RequireComponent<Button>().Click(); }
  // The clips the HUD's click sound starts as the button at `path` is pressed.
  std::vector<std::string> ClicksOf(const std::string& path) {
    AudioSource& click = At("Canvas/ClickSound").RequireComponent<AudioSource>();
    click.TakeStarted();
    if (!Press(path)) throw EngineError("could not press " + path);
    return click.TakeStarted();
  }
  void Frames(int n) { engine.RunFrames(n, kMissionFrame); }
  void Seconds(double s) { engine.RunFor(s, kMissionFrame); }
};

}  // namespace gy::test
