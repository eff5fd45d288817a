// The whole game for the tests that play missions: on a fresh data directory, on the
// simulated phone, driven as a script drives it (the driver's own commands, the ads' and the
// autopilot's), and opened from the splash through the menu's level list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/ads_commands.h"
#include "app/autopilot/autopilot_commands.h"
#include "app/driver/driver_fixture.h"
#include "core/pref_keys.h"
#include "scenes/scene_registry.h"

namespace gy::test {

struct PlayedGame {
  TempDir dir;
  Engine engine;
  AutomationDriver driver;

  PlayedGame()
      : engine([this] {
          EngineConfig config;
          config.dataDir = dir.str();
          config.assetsDir = std::string(GEARYARD_SOURCE_DIR) + "/assets";
          return config;
        }()),
        driver(engine) {
    AddAdsCommands(driver, engine);
    AddAutopilotCommands(driver, engine);
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadFirstScene();
  }

  nlohmann::json Run(const std::string& line) { return Reply(driver, line); }
  void Ok(const std::string& line) {
    const nlohmann::json r = Run(line);
    ASSERT_TRUE(r["ok"].get<bool>()) << line << " -> " << r.dump();
  }
  // Runs `line`, which must be refused; its error.
  std::string Error(const std::string& line) {
    const nlohmann::json r = Run(line);
    EXPECT_FALSE(r["ok"].get<bool>()) << line << " -> " << r.dump();
    return r.value("error", "");
  }

  // From the splash through the menu's level list into `level`, as a player opens it, with
  // the whole-number preferences `prefs` ("coins 700"; "onetimegameplay 1", a tutorial seen)
  // set once the privacy policy is accepted; done when the level's scene is active.
  void StartLevel(int level, const std::vector<std::string>& prefs = {}) {
    Ok("until scene MainMenu 10");
    Ok("step 2.5");
    Ok("press Canvas/PrivacyPolicyDialog/Box/AcceptBtn");
    for (const std::string& pref : prefs) Ok("pref set int " + pref);
    Ok("pref set int UnlockLevel " + std::to_string(level));
    Ok("press Canvas/HomePanel/PlayBtn");
    Ok("step 20");
    Ok("press Canvas/LevelSelectionPanel/LevelList/Content/" + std::to_string(level));
    Ok("press Canvas/LevelSelectionPanel/StartBtn");
    Ok(std::string("until scene ") + (IsOutdoorLevel(level) ? "OutdoorEnv" : "garage_scene") + " 10");
  }

  // Hands the mission on screen to the autopilot, which must complete it as `mission`; its
  // reply, for comparing runs. Nothing may be left held after it: the time scale is 1 again.
  std::string Autopilot(const std::string& mission) {
    const std::string reply = driver.Execute("autopilot");
    const nlohmann::json r = nlohmann::json::parse(reply);
    EXPECT_TRUE(r["ok"].get<bool>()) << reply;
    EXPECT_EQ(r["outcome"], "completed") << reply;
    EXPECT_EQ(r["mission"], mission) << reply;
    EXPECT_TRUE(Run("get Canvas/LevelComplete")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(Run("timescale")["timescale"], 1.0);
    return reply;
  }

  // `object` stands still once the frame under way has run: no finger is left on its stick.
  void ExpectStandsStill(const std::string& object) {
    Ok("frames 2");
    const nlohmann::json before = Run("get " + object);
    Ok("frames 30");
    EXPECT_EQ(Run("get " + object)["position"], before["position"]) << object;
  }
};

// Plays a mission twice, each time on a new game that `play` opens and hands to the
// autopilot, giving its reply: the same game with the same inputs plays the same frames.
inline void ExpectTheSameFramesTwice(const std::function<std::string()>& play) {
  std::vector<std::string> replies;
  for (const char* run : {"first run", "second run"}) {
    SCOPED_TRACE(run);
    replies.push_back(play());
  }
  EXPECT_EQ(replies[0], replies[1]);
}

}  // namespace gy::test
