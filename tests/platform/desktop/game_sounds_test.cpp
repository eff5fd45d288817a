// The game's sounds from what its controllers do, rendered offline through the player's own
// mix: a truck in a yard knocking into a wall, the crane's hold buttons, and a whole outdoor
// level played from the menu with its engine, steps and squeals.
#include "platform/desktop/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/autopilot/played_game.h"
#include "audio_measure.h"
#include "crane/bot_script.h"
#include "outdoor/out_door_manager.h"
#include "platform/desktop/audio_player.h"
#include "platform/engine_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/audio_source.h"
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

// The tyres squeal as the truck slides: not while it speeds up in a straight line, loudly in a
// full lock at speed.
TEST(GameSoundsTest, TheTyresSquealWhenTheTruckSlides) {
  struct Case {
    const char* name;
    float throttle, steer;
    float lowest, highest;  // the loudest squeal in the last two seconds lies between
  };
  for (const Case& c : {Case{"straight on", 1, 0, 0, 0.05f}, Case{"a full lock at speed", 1, 1, 0.5f, 1},
                        Case{"braking hard at speed", -1, 0, 0.3f, 1}}) {
    Yard yard(1000);
    Heard heard(yard.engine);
    float loudest = 0;
    for (int f = 0; f < 360; ++f) {
      yard.car->SetDriverInput(f >= 240 ? c.throttle : 1, f >= 240 ? c.steer : 0, 0);
      yard.engine.Frame(kFrame);
      heard.Listen();
      if (f >= 240) loudest = std::max(loudest, heard.player.gameSounds().squeal());
    }
    EXPECT_GE(loudest, c.lowest) << c.name;
    EXPECT_LE(loudest, c.highest) << c.name;
  }
}

// While the game's time stands (the pause panel) the truck falls silent, gliding out, and
// sounds again as the game goes on; a truck that goes away takes its sounds with it.
TEST(GameSoundsTest, TheTruckIsSilentWhileTheGameStands) {
  Yard yard(1000);
  Heard heard(yard.engine);
  const auto run = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      yard.car->SetDriverInput(1, 0, 0);
      yard.engine.Frame(kFrame);
      heard.Listen();
    }
  };
  run(60);
  EXPECT_EQ(heard.player.soundingChannels(), 2) << "the engine's two loops";
  yard.engine.clock().timeScale = 0;
  const std::size_t pausedAt = heard.at();
  run(30);
  EXPECT_EQ(heard.player.soundingChannels(), 0);
  const std::vector<float> paused = LeftChannel(heard.mix);
  EXPECT_LT(Rms(paused, heard.at() - kSampleRate / 4, heard.at()), 1e-5);
  // Out over a buffer or two, not cut: the first millisecond still sounds.
  EXPECT_GT(Rms(paused, pausedAt, pausedAt + kSampleRate / 1000), 0.01);
  yard.engine.clock().timeScale = 1;
  run(10);
  EXPECT_EQ(heard.player.soundingChannels(), 2);
  yard.car->object().SetActive(false);
  run(30);
  EXPECT_EQ(heard.player.soundingChannels(), 0);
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


// Outdoor level 2 from the menu, heard: the steps to the truck at the walk's pace, the engine
// rising in pitch with the truck's speed (the mix's own fundamental, the firing, follows it),
// and then the whole mission by the autopilot with no sample of the mix at full scale.
TEST(GameSoundsTest, ALevelPlayedIsHeardWithinFullScale) {
  PlayedGame game;
  game.StartLevel(2, {"coins 3000"});
  game.Ok("frames 1");
  Engine& engine = game.engine;
  Heard heard(engine);
  struct Moment {
    std::size_t at;
    float speed, rate;
  };
  std::vector<Moment> moments;
  float walked = 0;
  engine.AddTicker([&](double) {
    heard.Listen();
    SceneObject* truck = OutDoorManager::instance != nullptr ? OutDoorManager::instance->OriginalCar.get() : nullptr;
    const VehicleController* car = truck != nullptr ? truck->GetComponent<VehicleController>() : nullptr;
    if (car != nullptr && car->isActiveAndEnabled()) {
      moments.push_back({heard.at(), car->forwardSpeed(), heard.player.gameSounds().engineRate()});
    }
    for (const CharacterController* walker : engine.FindComponents<CharacterController>()) {
      if (walker->isActiveAndEnabled()) walked += glm::length(walker->velocity()) * engine.clock().frameSeconds;
    }
  });
  game.Ok("press Canvas/RccPaneltutorial/Box/CloseBtn");
  game.Ok("walk -56.2 -59.6 20");
  const int steps = heard.player.gameSounds().steps();
  ASSERT_GT(walked, 3);
  // A stride is 0.55 m and 12 cm more per m/s of the walk: at the walk's 2 m/s, 0.79 m.
  EXPECT_NEAR(steps, walked / 0.79f, 2.5) << walked << " m walked";
  game.Ok("step 3.1");
  moments.clear();
  game.Ok("drive 1 0 7");

  // The firing heard in the mix at two speeds, where nothing else sounds as low.
  const std::vector<float> mono = LeftChannel(heard.mix);
  const auto heardAt = [&](float speed) {
    auto m = std::find_if(moments.begin(), moments.end(), [&](const Moment& x) { return x.speed >= speed; });
    EXPECT_NE(m, moments.end()) << "the truck never reached " << speed << " m/s";
    if (m == moments.end()) return std::make_pair(0.0, 0.0);
    const double expected = 40.0 * m->rate;
    return std::make_pair(StrongestBetween(mono, expected * 0.7, expected * 1.3, m->at, kSampleRate / 8), expected);
  };
  const auto slow = heardAt(3), fast = heardAt(15);
  EXPECT_NEAR(slow.first, slow.second, slow.second * 0.04);
  EXPECT_NEAR(fast.first, fast.second, fast.second * 0.04);
  EXPECT_GT(fast.first, slow.first * 1.4) << "the engine's pitch rises with the speed";
  for (std::size_t i = 1; i < moments.size(); ++i) {
    if (moments[i].speed > moments[i - 1].speed + 0.01f) {
      ASSERT_GE(moments[i].rate, moments[i - 1].rate) << i;
    }
  }

  game.Autopilot("outdoor");
  EXPECT_GT(heard.mix.size(), 2u * 60 * kSampleRate) << "a minute and more of the level heard";
  EXPECT_LT(Peak(heard.mix), 32767);
  EXPECT_LT(heard.player.levels().peakOut, 32767);
  EXPECT_GT(heard.player.levels().peakOut, 4000) << "and it was heard";
  if (const char* path = std::getenv("GEARYARD_SOUND_WAV")) WriteWav(path, heard.mix);
}

// Garage level 4 from the menu, heard while the autopilot does its carry and crane jobs: the
// hall's room tone under everything, steps, the crane's motor while its buttons are held,
// and the mix within full scale.
TEST(GameSoundsTest, AGarageLevelPlayedIsHeardWithinFullScale) {
  PlayedGame game;
  game.StartLevel(4, {"onetimegameplay 1", "onetimegameplay2 1"});
  Engine& engine = game.engine;
  Heard heard(engine);
  float loudestMotor = 0;
  engine.AddTicker([&](double) {
    heard.Listen();
    loudestMotor = std::max(loudestMotor, heard.player.gameSounds().motorGain());
  });
  game.Ok("frames 2");
  const AudioSource* roomTone = engine.Find("Garage")->GetComponent<AudioSource>();
  ASSERT_NE(roomTone, nullptr);
  EXPECT_GT(heard.player.VoiceVolume(*roomTone), 0);
  game.Autopilot("crane");
  EXPECT_GT(heard.player.gameSounds().steps(), 10);
  EXPECT_GT(loudestMotor, 0.1f) << "the crane's motor ran";
  EXPECT_EQ(heard.player.gameSounds().motorGain(), 0) << "and stopped";
  EXPECT_LT(Peak(heard.mix), 32767);
  EXPECT_GT(heard.player.levels().peakOut, 4000);
  if (const char* path = std::getenv("GEARYARD_GARAGE_SOUND_WAV")) WriteWav(path, heard.mix);
}

}  // namespace
}  // namespace gy::test
