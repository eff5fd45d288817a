// The mission HUDs' help and tutorial texts name the keys only where the player has them: a
// phone's browser has the touch controls alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "platform/ui/text.h"
#include "scenes/mission_scene.h"

namespace gy {
namespace {

// Every text under the HUD's canvas, shown or not (tutorials and help come and go).
std::vector<std::string> HudTexts(test::MissionScene& mission) {
  std::vector<std::string> texts;
  for (SceneObject* o : mission.engine.AllObjects()) {
    const Text* text = o->GetComponent<Text>();
    if (text != nullptr && o->Path().rfind("Canvas/", 0) == 0) texts.push_back(text->text);
  }
  return texts;
}

TEST(HudTextsTest, TheKeysAreNamedOnlyWhereThePlayerHasThem) {
  struct Case {
    std::string_view scene;
    int level;
  };
  for (const Case& c : {Case{kGarageScene, 1}, Case{kOutdoorScene, 2}}) {
    for (const bool keyboard : {true, false}) {
      test::MissionScene mission;
      mission.engine.platform().keyboard = keyboard;
      keys::LevelNo.Write(mission.engine.prefs(), c.level);
      mission.Open(c.scene);
      int naming = 0;
      for (const std::string& text : HudTexts(mission)) {
        if (text.find("W A S D") != std::string::npos || text.find(" R sets") != std::string::npos) ++naming;
      }
      if (keyboard) {
        EXPECT_GT(naming, 0) << c.scene << ": the keys are named for a player who has them";
      } else {
        EXPECT_EQ(naming, 0) << c.scene << ": no key is named on a touch screen";
      }
    }
  }
}

}  // namespace
}  // namespace gy
