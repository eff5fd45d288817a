// Fixtures of the driver tests: a fresh data directory per test, a file read whole, a small
// scene with the widgets every command reads or presses, a helper that runs a command and
// parses its reply, and a test fixture with the driver on a scene of the test's own.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/automation_driver.h"
#include "platform/render/animator.h"
#include "platform/core/engine.h"
#include "platform/scratch_dir.h"
#include "platform/timing/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy::test {

// A scratch directory whose path the engine and the program take as text.
class TempDir : public ScratchDir {
 public:
  std::string str() const { return path().string(); }
};

// A file's whole text; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game side of the test scene: button operations that leave traces a test can read
// (a counter, the log, a toast, a status text), one that fails, and a quit hook.
class Counter : public ComponentOf<Counter> {
 public:
  static constexpr std::string_view kClassName = "Counter";
  static void DeclareOperations(Operations<Counter>& ops) {
    ops.Add("Play", &Counter::Play);
    ops.Add("LockedOp", &Counter::Play);
    ops.Add("HoldOn", &Counter::HoldOn);
    ops.Add("HoldOff", &Counter::HoldOff);
    ops.Add("Fail", &Counter::Fail);
    ops.Add("OpenPanelLater", &Counter::OpenPanelLater);
    ops.Add("OpenPanel", &Counter::OpenPanel);
  }
  Text* status = nullptr;
  SceneObject* panel = nullptr;
  int plays = 0;
  bool holding = false;

  void Play() {
    ++plays;
    engine().log().Info("Counter: play " + std::to_string(plays));
    engine().platform().ShowToast("Played", engine().clock().unscaledSeconds);
    status->text = "plays=" + std::to_string(plays);
  }
  void HoldOn() { holding = true; }
  void HoldOff() { holding = false; }
  void Fail() { throw EngineError("nothing to fail with"); }
  void OpenPanelLater() { CallLater("OpenPanel", 0.5f); }
  void OpenPanel() { panel->SetActive(true); }
  void OnAppQuit() override { engine().prefs().SetInt("quitSeen", 1); }
};

// Draws random numbers and logs them over time, so a run's log depends on the seed, on
// sequences and on delayed calls.
class Noise : public ComponentOf<Noise> {
 public:
  static constexpr std::string_view kClassName = "Noise";
  static void DeclareOperations(Operations<Noise>& ops) { ops.Add("Tick", &Noise::Tick); }
  void OnStart() override {
    CallRepeating("Tick", 0.25f, 0.5f);
    StartSequence(Later());
  }
  void Tick() { engine().log().Info("Noise: tick " + std::to_string(engine().random().Range(0, 1000))); }
  Sequence Later() {
    co_await WaitSeconds(1);
    engine().log().Warning("Noise: one second, frame " + std::to_string(engine().clock().frameCount));
  }
};

// Canvas/{Title, Status, Play, Locked, Hold, Bar, Scroll, Icon, Panel/Close}, Game, Mover.
inline void BuildDriverScene(Scene& s) {
  SceneObject& canvas = s.CreateObject("Canvas");
  SceneObject& title = s.CreateObject("Title", &canvas);
  auto& t = title.AddComponent<Text>();
  t.text = "Hello";
  t.color = Color{1, 0.5f, 0.25f, 1};
  auto& status = s.CreateObject("Status", &canvas).AddComponent<Text>();
  status.text = "plays=0";

  SceneObject& game = s.CreateObject("Game");
  auto& counter = game.AddComponent<Counter>();
  counter.status = &status;
  game.AddComponent<Noise>();

  s.CreateObject("Play", &canvas).AddComponent<Button>().Bind(counter, "Play");
  auto& locked = s.CreateObject("Locked", &canvas).AddComponent<Button>();
  locked.Bind(counter, "LockedOp");
  locked.interactable = false;
  s.CreateObject("Hold", &canvas).AddComponent<Button>().OnDown(counter, "HoldOn").OnUp(counter, "HoldOff");
  s.CreateObject("Bar", &canvas).AddComponent<Slider>().SetValue(0.25f);
  s.CreateObject("Scroll", &canvas).AddComponent<Scrollbar>().SetValue(0.5f);
  s.CreateObject("Icon", &canvas).AddComponent<Image>().color = Color{0, 0, 1, 0.5f};
  SceneObject& panel = s.CreateObject("Panel", &canvas);
  s.CreateObject("Close", &panel).AddComponent<Button>().Hides(panel);
  panel.SetActive(false);
  counter.panel = &panel;

  SceneObject& mover = s.CreateObject("Mover");
  mover.transform().SetPosition({1, 2, 3});
  auto& anim = mover.AddComponent<Animator>();
  anim.SetBool("Spin", true);
  anim.SetTrigger("Pop");
}

// Runs one command and parses its reply; fails the test on a reply that is not one JSON line.
inline nlohmann::json Reply(AutomationDriver& driver, const std::string& command) {
  std::string reply = driver.Execute(command);
  EXPECT_EQ(reply.find('\n'), std::string::npos) << command;
  nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << command << " -> " << reply;
  EXPECT_TRUE(j.contains("ok") && j.contains("frame") && j.contains("time")) << command << " -> " << reply;
  return j;
}

// The driver on an engine that has loaded the one scene `build` makes, named `scene`.
class DriverOnScene : public ::testing::Test {
 protected:
  DriverOnScene(const std::string& scene, const std::function<void(Scene&)>& build) : driver(engine) {
    engine.scenes().Register(scene, build);
    engine.scenes().LoadFirstScene();
  }
  Counter& counter() { return *engine.FindComponent<Counter>(); }
  // A command that must go through, and one that must be refused: its reply, its error.
  nlohmann::json Ok(const std::string& command) {
    nlohmann::json j = Reply(driver, command);
    EXPECT_TRUE(j.value("ok", false)) << command << " -> " << j.dump();
    return j;
  }
  std::string Error(const std::string& command) {
    nlohmann::json j = Reply(driver, command);
    EXPECT_FALSE(j.value("ok", true)) << command << " -> " << j.dump();
    return j.value("error", "");
  }

  Engine engine;
  AutomationDriver driver;
};

}  // namespace gy::test
