// The driver as a player sees it: presses that only reach what a finger on the screen could,
// describe as a map of the scene, quoted names, and refusals that say what would work.
#include <gtest/gtest.h>

#include "app/driver/driver_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {
namespace {

using nlohmann::json;

// A menu in small: "Home Panel" with its buttons, a privacy dialog over all of it with its
// own accept button, and a loading cover on a canvas drawn above, hidden at first.
void BuildMenu(Scene& s) {
  SceneObject& game = s.CreateObject("Game");
  auto& counter = game.AddComponent<Counter>();
  counter.status = &s.CreateObject("Status").AddComponent<Text>();

  SceneObject& canvas = MakeCanvas(s);
  SceneObject& home = MakeWidget(s, canvas, "Home Panel", {0, 0, 1280, 720});
  MakeWidget(s, home, "Play Btn", {540, 300, 200, 80}).AddComponent<Button>().Bind(counter, "Play");
  MakeWidget(s, home, "Hold", {100, 500, 120, 120}).AddComponent<Button>().OnDown(counter, "HoldOn").OnUp(counter, "HoldOff");
  SceneObject& dialog = MakeWidget(s, canvas, "Dialog", {0, 0, 1280, 720});
  dialog.AddComponent<Image>();
  SceneObject& box = MakeWidget(s, dialog, "Box", {440, 200, 400, 300});
  box.AddComponent<Image>();
  MakeWidget(s, box, "Accept", {100, 200, 200, 60}).AddComponent<Button>().Hides(dialog);

  SceneObject& top = s.CreateObject("Loading Canvas");
  top.AddComponent<Canvas>().sortingOrder = 10;
  top.AddComponent<RectTransform>();
  MakeWidget(s, top, "Loading", {0, 0, 1280, 720}).AddComponent<Image>();
  top.SetActive(false);
}

class DriverReachTest : public DriverOnScene {
 protected:
  DriverReachTest() : DriverOnScene("Menu", BuildMenu) {}
  // The loading cover's canvas, hidden or not.
  SceneObject& loading() { return *engine.scenes().GetActiveScene()->roots().back(); }
};

// Whatever wins the pointer over the whole button keeps press, click and down from it, and
// the refusal names the cover as a whole (the dialog, not its box); once the cover goes, the
// same commands go through.
TEST_F(DriverReachTest, ACoveredButtonIsRefusedUntilItsCoverGoes) {
  const std::string play = "'Canvas/Home Panel/Play Btn'";
  EXPECT_EQ(Error("press \"Canvas/Home Panel/Play Btn\""), "press: " + play + " is covered by 'Canvas/Dialog'");
  EXPECT_EQ(Error("click Play"), "click: the button bound to 'Play', " + play + ", is covered by 'Canvas/Dialog'");
  EXPECT_EQ(Error("down Hold"), "down: 'Canvas/Home Panel/Hold' is covered by 'Canvas/Dialog'");
  EXPECT_EQ(counter().plays, 0);
  EXPECT_FALSE(counter().holding);

  // The loading cover lies over the dialog too, though its canvas was built later.
  loading().SetActive(true);
  EXPECT_EQ(Error("press Accept"), "press: 'Canvas/Dialog/Box/Accept' is covered by 'Loading Canvas/Loading'");
  loading().SetActive(false);

  EXPECT_EQ(Ok("press Accept")["pressed"], "Canvas/Dialog/Box/Accept");
  EXPECT_EQ(Ok("press \"Canvas/Home Panel/Play Btn\"")["pressed"], "Canvas/Home Panel/Play Btn");
  EXPECT_EQ(Ok("click Play")["pressed"], "Canvas/Home Panel/Play Btn");
  EXPECT_EQ(counter().plays, 2);

  // A finger already on a hold button lifts it even when a cover came up meanwhile.
  Ok("down Hold");
  loading().SetActive(true);
  EXPECT_EQ(Ok("up Hold")["released"], "Canvas/Home Panel/Hold");
  EXPECT_FALSE(counter().holding);
  EXPECT_EQ(Error("up Hold"), "up: 'Canvas/Home Panel/Hold' is covered by 'Loading Canvas/Loading'");
}

// A layer over the whole screen (a full-screen ad) takes every press while it is up.
TEST_F(DriverReachTest, AScreenLayerTakesEveryPressWhileItIsUp) {
  bool adUp = true;
  driver.AddScreenCover([&] { return adUp ? std::string("a full-screen admob interstitial") : std::string(); });
  EXPECT_EQ(Error("press Accept"), "press: 'Canvas/Dialog/Box/Accept' is covered by a full-screen admob interstitial");
  EXPECT_EQ(Error("click Play"),
            "click: the button bound to 'Play', 'Canvas/Home Panel/Play Btn', is covered by a full-screen admob interstitial");
  adUp = false;
  Ok("press Accept");
  EXPECT_FALSE(engine.Find("Canvas/Dialog")->activeSelf());
}

// A finger's reach is judged on the screen the window last laid the canvases out for: a
// strip that a narrow canvas moves over a button covers it only on a screen held upright.
TEST(DriverReachShapeTest, PressesAreJudgedOnTheScreensShape) {
  Engine engine;
  AutomationDriver driver(engine);
  engine.scenes().Register("Menu", [](Scene& s) {
    auto& counter = s.CreateObject("Game").AddComponent<Counter>();
    counter.status = &s.CreateObject("Status").AddComponent<Text>();
    SceneObject& canvas = MakeCanvas(s);
    canvas.GetComponent<Canvas>()->minimumWidth = 860;
    MakeWidget(s, canvas, "Play", {100, 100, 200, 80}).AddComponent<Button>().Bind(counter, "Play");
    SceneObject& strip = MakeWidget(s, canvas, "Strip", {700, 100, 300, 100});
    strip.AddComponent<Image>();
    strip.RequireComponent<RectTransform>().CompactBelow(1000, {0, 0}, {50, 90});
  });
  engine.scenes().LoadFirstScene();
  struct Case {
    Vector2 screen;  // {0, 0}: no window laid the canvases out
    bool covered;
  };
  for (const Case& c : {Case{{0, 0}, false}, Case{{1920, 1080}, false}, Case{{480, 720}, true}, Case{{1280, 720}, false}}) {
    if (c.screen.x > 0) SetCanvasSizes(engine, c.screen);
    const nlohmann::json j = Reply(driver, "press Play");
    EXPECT_EQ(j.value("ok", false), !c.covered) << c.screen.x << "x" << c.screen.y << ": " << j.dump();
    if (c.covered) {
      EXPECT_EQ(j.value("error", ""), "press: 'Canvas/Play' is covered by 'Canvas/Strip'");
    }
  }
}

// describe maps the scene: its roots without an argument or by the scene's name (an object of
// that name wins, as before), and on a button the operations its click, down and up run.
TEST_F(DriverReachTest, DescribeListsRootsAndAButtonsOperations) {
  const json roots = json::array({json({{"name", "Game"}, {"activeSelf", true}}),
                                  json({{"name", "Status"}, {"activeSelf", true}}),
                                  json({{"name", "Canvas"}, {"activeSelf", true}}),
                                  json({{"name", "Loading Canvas"}, {"activeSelf", false}})});
  for (const char* command : {"describe", "describe Menu", "describe \"Menu\""}) {
    const json j = Ok(command);
    EXPECT_EQ(j["scene"], "Menu") << command;
    EXPECT_EQ(j["roots"], roots) << command;
  }
  EXPECT_EQ(Ok("describe Survivors")["roots"], json::array());
  engine.scenes().GetActiveScene()->CreateObject("Menu");
  EXPECT_EQ(Ok("describe Menu")["path"], "Menu") << "an object's name wins over a scene's";

  EXPECT_EQ(Ok("describe \"Play Btn\"")["operations"], json({{"click", {"Counter.Play"}}}));
  EXPECT_EQ(Ok("describe Hold")["operations"], json({{"down", {"Counter.HoldOn"}}, {"up", {"Counter.HoldOff"}}}));
  const json accept = Ok("describe Accept");
  EXPECT_EQ(accept["operations"], json::object()) << "a show/hide action is wiring, not an operation";
  EXPECT_FALSE(Ok("describe Canvas/Dialog").contains("operations"));
  EXPECT_NE(Error("describe Nowhere").find("no active object named 'Nowhere'"), std::string::npos);
}

// Refusals of an operation nobody has list the ones there are.
TEST_F(DriverReachTest, AnUnknownOperationsRefusalListsTheValidOnes) {
  EXPECT_EQ(Error("call Counter Nope"),
            "call: Counter has no operation 'Nope'; its operations are Fail, HoldOff, HoldOn, LockedOp, OpenPanel, "
            "OpenPanelLater, Play");
  EXPECT_EQ(Error("click Nope"), "click: no active button is bound to 'Nope'; the active buttons run Play");
  engine.Find("Canvas")->SetActive(false);
  EXPECT_EQ(Error("click Nope"), "click: no active button is bound to 'Nope'; no active button runs an operation");
}

TEST_F(DriverReachTest, ShotNeedsTheWindow) {
  EXPECT_EQ(Error("shot /tmp/never.png"), "shot: needs the window: a headless run draws nothing (leave out --headless)");
  EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

// Words in double quotes hold blanks; a backslash escapes a quote or a backslash and is kept
// before anything else; a text or file argument that is one quoted word loses its quotes,
// while an unquoted one is taken as written.
TEST(DriverArgsTest, QuotedWords) {
  struct Case {
    const char* rest;
    std::vector<std::string> words;
    const char* error;  // a part of the refusal; "" when the line is sound
  };
  const Case cases[] = {
      {R"( plain words  as today )", {"plain", "words", "as", "today"}, ""},
      {R"( "Canvas/Level List/Start Btn")", {"Canvas/Level List/Start Btn"}, ""},
      {R"( "a \"b\" c" "C:\shots\x.png" "back\\slash")", {R"(a "b" c)", R"(C:\shots\x.png)", R"(back\slash)"}, ""},
      {R"( "" after)", {"", "after"}, ""},
      {R"( mid"dle ok")", {"mid\"dle", "ok\""}, ""},
      {R"( "never closed)", {}, "the quote opened at '\"never closed' is not closed"},
      {R"( "ends with \")", {}, "is not closed"},
      {R"( "glued"on)", {}, "a blank must follow the closing quote of '\"glued\"'"},
  };
  for (const Case& c : cases) {
    try {
      DriverArgs args("cmd", c.rest, "cmd WORDS");
      EXPECT_STREQ(c.error, "") << c.rest;
      EXPECT_EQ(args.words(), c.words) << c.rest;
    } catch (const DriverError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.rest << " -> " << e.what();
      EXPECT_STRNE(c.error, "") << c.rest << " -> " << e.what();
    }
  }
  EXPECT_EQ(DriverArgs("pref", R"(set text K "two words")").Rest(3, "VALUE"), "two words");
  EXPECT_EQ(DriverArgs("pref", R"(set text K "quoted" then more)").Rest(3, "VALUE"), R"("quoted" then more)");
  EXPECT_EQ(DriverArgs("pref", "set text K 2026-12-22 23:59:01 ").Rest(3, "VALUE"), "2026-12-22 23:59:01");
}

}  // namespace
}  // namespace gy::test
