// The game's sounds from what its controllers do, rendered offline through the player's own
// mix: a truck in a yard knocking into a wall, the crane's hold buttons, and a whole outdoor
// level played from the menu with its engine, steps and squeals.
#include "platform/desktop/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autopilot/played_game.h"
#include "audio_measure.h"
#include "crane/bot_script.h"
#include "outdoor/out_door_manager.h"
#include "platform/desktop/audio_player.h"
#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"

namespace gy::test {
namespace {

using desktop::kSampleRate;
constexpr float kFrame = 1.0f / 60;

// An engine whose frames are heard: after each, the player syncs and renders the frame's
// share of the mix.
struct Heard {
  explicit Heard(Engine& e) : engine(e), player(e.log()) { player.OpenOffline(); }
  void Listen() {
    player.Sync(engine);
    owed += engine.clock().unscaledFrameSeconds * kSampleRate;
    const auto frames = static_cast<std::size_t>(owed);
    owed -= static_cast<double>(frames);
    const std::vector<std::int16_t> pcm = player.Render(frames);
    mix.insert(mix.end(), pcm.begin(), pcm.end());
  }
  std::size_t at() const { return mix.size() / 2; }
  Engine& engine;
  desktop::AudioPlayer player;
  std::vector<std::int16_t> mix;
  double owed = 0;
};

// A truck in a yard with a wall `wall` metres ahead.
struct Yard {
  explicit Yard(float wall) {
    LoadTestScene(engine, [&](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>().size = {1000, 1, 1000};
      SceneObject& w = s.CreateObject("Wall");
      w.transform().SetPosition({0, 1.5f, wall + 2.5f});
      w.AddComponent<BoxCollider>().size = {40, 3, 1};
      SceneObject& truck = s.CreateObject("Truck");
      truck.transform().SetPosition({0, 0.05f, 0});
      car = &truck.AddComponent<VehicleController>();
    });
  }
  Engine engine;
  VehicleController* car = nullptr;
};

// Driving into a wall knocks once at the hit, as hard as the truck was going and as loud;
// driving on open ground, speeding up, never knocks.
TEST(GameSoundsTest, AKnockAsHardAsTheTruckHitTheWall) {
  struct Case {
    float wall;
    float knock = 0;   // the change of velocity heard
    double loudness = 0;  // the mix's loudest 20 ms after the knock over the 200 ms before
  };
  std::vector<Case> cases = {{6}, {30}, {1000}};
  for (Case& c : cases) {
    Yard yard(c.wall);
    Heard heard(yard.engine);
    std::size_t knockAt = 0;
    for (int f = 0; f < 300; ++f) {
      yard.car->SetDriverInput(1, 0, 0);
      yard.engine.Frame(kFrame);
      const int before = heard.player.gameSounds().knocks();
      heard.Listen();
      if (heard.player.gameSounds().knocks() > before && knockAt == 0) knockAt = heard.at();
    }
    const desktop::GameSounds& sounds = heard.player.gameSounds();
    if (c.wall > 100) {
      EXPECT_EQ(sounds.knocks(), 0) << "open ground";
      continue;
    }
    ASSERT_GE(sounds.knocks(), 1) << c.wall;
    EXPECT_LE(sounds.knocks(), 3) << c.wall << ": one hit, perhaps a bounce";
    c.knock = sounds.lastKnockForce();
    const std::vector<float> mono = LeftChannel(heard.mix);
    const std::size_t window = kSampleRate / 50;
    double after = 0;
    for (std::size_t from = knockAt; from + window < std::min(mono.size(), knockAt + kSampleRate / 5); from += window / 4) {
      after = std::max(after, Rms(mono, from, from + window));
    }
    c.loudness = after / std::max(1e-6, Rms(mono, knockAt - kSampleRate / 5, knockAt - 2 * window));
    EXPECT_GT(c.loudness, 1.5) << c.wall << ": the knock stands out of the engine";
    EXPECT_LT(Peak(heard.mix), 32767);
  }
  EXPECT_GT(cases[1].knock, cases[0].knock * 1.5) << "the faster hit";
  EXPECT_GT(cases[1].loudness, cases[0].loudness);
}

// The crane's motor runs while a hold button of its arm is held, spinning up, and stops after
// the button is let go; a hold button of anything else is silent.
TEST(GameSoundsTest, TheCraneMotorRunsWhileAnArmButtonIsHeld) {
  Engine engine;
  Button* arm = nullptr;
  Button* other = nullptr;
  LoadTestScene(engine, [&](Scene& s) {
    auto& bot = s.CreateObject("Crane").AddComponent<BotScript>();
    arm = &s.CreateObject("Left").AddComponent<Button>();
    arm->OnDown(bot, "FirstBoneRotationDown").OnUp(bot, "FirstBoneRotationUp");
    auto& script = s.CreateObject("Host").AddComponent<Script>();
    other = &s.CreateObject("Other").AddComponent<Button>();
    other->onPointerDown.push_back(UIAction::Call([] {}));
    other->onPointerDown.push_back(UIAction::Operation(script, "Tick"));
  });
  Heard heard(engine);
  const auto run = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      engine.Frame(kFrame);
      heard.Listen();
    }
  };
  ASSERT_TRUE(other->PointerDown());
  run(30);
  EXPECT_EQ(heard.player.gameSounds().motorGain(), 0) << "a hold button of something else";
  EXPECT_EQ(heard.player.soundingChannels(), 0);
  ASSERT_TRUE(arm->PointerDown());
  run(6);
  const float early = heard.player.gameSounds().motorGain();
  run(30);
  const float running = heard.player.gameSounds().motorGain();
  EXPECT_GT(early, 0);
  EXPECT_GT(running, early * 1.5f) << "spinning up";
  EXPECT_EQ(heard.player.soundingChannels(), 1);
  // The whine is there: 620 Hz at full speed, far above the hum.
  const std::vector<float> mono = LeftChannel(heard.mix);
  const std::size_t last = mono.size() - kSampleRate / 4;
  EXPECT_NEAR(StrongestBetween(mono, 500, 800, last, kSampleRate / 4), 620, 2);
  arm->PointerUp();
  run(60);
  EXPECT_EQ(heard.player.gameSounds().motorGain(), 0);
  EXPECT_EQ(heard.player.soundingChannels(), 0) << "the silent motor's voice is let go";
  const std::vector<float> after = LeftChannel(heard.mix);
  EXPECT_LT(Rms(after, after.size() - kSampleRate / 4, after.size()), 1e-4);
}

}  // namespace
}  // namespace gy::test
