/*
 * Sends text commands to an AutomationDriver and checks two things: the JSON reply, and what the
 * command left behind in the engine's scene, clock, preferences and input. Most tests run on the
 * scene made by BuildDriverScene, loaded through a shared base fixture. The two quit tests build
 * their own engine on a temporary directory so that they can read its preference file back. Within
 * a test the commands share one engine, so frame counts, play counts and logs add up and the order
 * of the lines matters.
 */
#include "app/driver/automation_driver.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "app/driver/ads_commands.h"
#include "app/driver/driver_fixture.h"
#include "app/driver/service_commands.h"
#include "platform/io/preference_store.h"

namespace gy::test {
namespace {

using nlohmann::json;

// Googletest builds a new fixture for each TEST_F, so every test here starts at frame 0 with no
// plays counted.
class DriverTest : public DriverOnScene {
 protected:
  DriverTest() : DriverOnScene("Test", BuildDriverScene) {}
};

// The frame counter runs on through the whole test: 30 after the first step, 33 after three more
// frames, 63 after the wait that fails. A command inserted between them shifts the later numbers.
TEST_F(DriverTest, StepsTimeAtTheFixedFrameTime) {
  // Half a second at 60 frames a second is 30 frames.
  json j = Ok("step 0.5");
  EXPECT_EQ(j["frames"], 30);
  EXPECT_EQ(j["frame"], 30);
  EXPECT_DOUBLE_EQ(j["time"].get<double>(), 0.5);
  j = Ok("frames 3");
  EXPECT_EQ(j["frames"], 3);
  EXPECT_EQ(j["frame"], 33);
  // A zero step is accepted and runs nothing, so the counter stays at 33.
  EXPECT_EQ(Ok("step 0")["frames"], 0);

  // `until` steps frame by frame until the condition holds, and fails when it never does.
  EXPECT_EQ(Ok("until scene Test 1")["frames"], 0);
  // Reply is used because this command must fail. The panel stays hidden, so all 0.5 s are spent,
  // and those 30 frames do count: 33 + 30 = 63.
  json never = Reply(driver, "until active Canvas/Panel 0.5");
  EXPECT_EQ(never["error"], "until: active 'Canvas/Panel' not reached after 30 frames");
  EXPECT_EQ(never["frame"], 63);
  Ok("call Counter OpenPanelLater");
  // While the panel is hidden the bare name Close finds no active object. Here that means "not
  // yet", not a refusal, so the wait goes on until the panel opens. The range leaves one frame of
  // slack around the half second.
  const int frames = Ok("until active Close 2")["frames"];
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
  EXPECT_TRUE(engine.Find("Canvas/Panel")->activeSelf());
  Ok("press Close");
  // A bare name that no longer finds an active object counts as inactive, so the condition holds
  // before any frame is run.
  EXPECT_EQ(Ok("until inactive Close 1")["frames"], 0);
  EXPECT_EQ(Ok("timescale")["timescale"], 1.0);
  EXPECT_EQ(Ok("volume")["volume"], 1.0);
}

TEST_F(DriverTest, PressClickAndHoldReachTheBoundOperations) {
  // `press` looks for an object by name or path, `click` for the button bound to an operation.
  // Both end at Canvas/Play because the object and its operation share the name Play.
  EXPECT_EQ(Ok("press Play")["pressed"], "Canvas/Play");
  EXPECT_EQ(Ok("click Play")["pressed"], "Canvas/Play");
  EXPECT_EQ(counter().plays, 2);
  EXPECT_EQ(Ok("get Status")["text"], "plays=2");

  // The hold lasts from one command to the next until `up` ends it. One command gives the path and
  // the other the bare name, yet both replies give the full path.
  EXPECT_EQ(Ok("down Canvas/Hold")["held"], "Canvas/Hold");
  EXPECT_TRUE(counter().holding);
  EXPECT_TRUE(engine.Find("Hold")->GetComponent<Button>()->held());
  EXPECT_EQ(Ok("up Hold")["released"], "Canvas/Hold");
  EXPECT_FALSE(counter().holding);

  // A press on a shown panel's button runs its show/hide action.
  engine.Find("Canvas/Panel")->SetActive(true);
  Ok("press Close");
  EXPECT_FALSE(engine.Find("Canvas/Panel")->activeSelf());

  // Reading the log empties it but leaves the toasts waiting, which is why `toast` still has both
  // afterwards.
  json log = Ok("log");
  ASSERT_EQ(log["lines"].size(), 5u);  // the scene load, two plays and their toasts
  // A braced list of name and value pairs becomes a JSON object, which compares equal whatever the
  // order of its keys.
  EXPECT_EQ(log["lines"][1], json({{"level", "info"}, {"text", "Counter: play 1"}}));
  EXPECT_TRUE(Ok("log")["lines"].empty()) << "log gives only the lines since the last log";
  EXPECT_EQ(Ok("toast")["toasts"], json({"Played", "Played"}));
  EXPECT_TRUE(Ok("toast")["toasts"].empty());
}

// A button that acts as the finger comes down (RIGHT IT, a pedal) is tapped by a press: it
// hears the down and the release, as under a finger, and a hold button is let go again.
class DriverTapTest : public DriverOnScene {
 protected:
  DriverTapTest()
      : DriverOnScene("Test", [](Scene& s) {
          // The base scene has to be built first, since the new button hangs under its Canvas and
          // calls the Counter on its Game object.
          BuildDriverScene(s);
          Counter& counter = s.Find("Game")->RequireComponent<Counter>();
          // Play is bound to the finger coming down, so the count rises only if the press really
          // sends a down.
          s.CreateObject("Tap", s.Find("Canvas")).AddComponent<Button>().OnDown(counter, "Play");
        }) {}
};

TEST_F(DriverTapTest, APressOnAButtonThatActsOnDownTapsIt) {
  EXPECT_EQ(Ok("press Tap")["pressed"], "Canvas/Tap");
  EXPECT_EQ(counter().plays, 1) << "the down ran its operation";
  EXPECT_FALSE(engine.Find("Tap")->GetComponent<Button>()->held()) << "and the finger came up";

  Ok("press Hold");
  EXPECT_FALSE(counter().holding) << "a hold button's press is a tap: down, then up";
  EXPECT_FALSE(engine.Find("Hold")->GetComponent<Button>()->held());

  Ok("press Play");
  // One play came from Tap and one from this click. A press that ran both the down and a click on
  // Tap, or clicked Play twice, would give a higher count.
  EXPECT_EQ(counter().plays, 2) << "a click button still clicks once";
  EXPECT_EQ(Error("press Locked"), "press: 'Canvas/Locked' is not interactable");
}

TEST_F(DriverTest, GetAnimSceneAndMoveReadWhatThePlayerSees) {
  json title = Ok("get Title");
  EXPECT_EQ(title["name"], "Title");
  EXPECT_EQ(title["path"], "Canvas/Title");
  EXPECT_EQ(title["activeSelf"], true);
  EXPECT_EQ(title["activeInHierarchy"], true);
  EXPECT_EQ(title["text"], "Hello");
  // The colour parts are sums of powers of two, so they pass from float to JSON without rounding
  // and can be compared exactly.
  EXPECT_EQ(title["color"], json({1.0, 0.5, 0.25, 1.0}));
  EXPECT_EQ(Ok("get Bar")["slider"], 0.25);
  EXPECT_EQ(Ok("get Scroll")["scrollbar"], 0.5);
  EXPECT_EQ(Ok("get Icon")["color"], json({0.0, 0.0, 1.0, 0.5}));
  EXPECT_EQ(Ok("get Locked")["interactable"], false);
  json canvas = Ok("describe Canvas");
  // ASSERT ends the test on a wrong count, so the entries 0 and 8 below are read only from a full
  // list. A child added to the Canvas in BuildDriverScene changes this number.
  ASSERT_EQ(canvas["children"].size(), 9u);
  EXPECT_EQ(canvas["children"][0], json({{"name", "Title"}, {"activeSelf", true}}));
  EXPECT_EQ(canvas["children"][8], json({{"name", "Panel"}, {"activeSelf", false}}));
  EXPECT_EQ(Ok("describe Play")["components"], json({"Button"}));

  // A hidden object is reached by its path, not by its bare name.
  json close = Ok("get Canvas/Panel/Close");
  // The button's own flag is on, but its parent panel is off, so it is not active in the
  // hierarchy.
  EXPECT_EQ(close["activeSelf"], true);
  EXPECT_EQ(close["activeInHierarchy"], false);
  EXPECT_FALSE(Reply(driver, "get Close")["ok"]);

  json anim = Ok("anim Mover");
  EXPECT_EQ(anim["enabled"], true);
  EXPECT_EQ(anim["bools"], json({{"Spin", true}}));
  EXPECT_EQ(anim["triggers"], json({"Pop"}));

  json scene = Ok("scene");
  EXPECT_EQ(scene["active"], "Test");
  EXPECT_EQ(scene["scenes"], json({"Test"}));

  EXPECT_EQ(Ok("get Mover")["position"], json({1.0, 2.0, 3.0}));
  // Coordinates may be negative or in exponent form: 1e2 is read as 100. The `get` after it shows
  // that the object itself moved, not just the reply.
  EXPECT_EQ(Ok("move Mover -4 0.5 1e2")["position"], json({-4.0, 0.5, 100.0}));
  EXPECT_EQ(Ok("get Mover")["position"], json({-4.0, 0.5, 100.0}));
}

TEST_F(DriverTest, PrefsAndPlatformSettings) {
  json absent = Ok("pref get int coins");
  // A key never written reads as its type's default, here 0. The null in `stored` is what tells it
  // from a stored 0.
  EXPECT_EQ(absent["value"], 0);
  EXPECT_TRUE(absent["stored"].is_null());
  EXPECT_EQ(Ok("pref set int coins -250")["value"], -250);
  // Read through the engine's own store, to show the command wrote where the game reads.
  EXPECT_EQ(engine.prefs().GetInt("coins"), -250);
  EXPECT_EQ(Ok("pref set float TimeRewardTime 12.5")["value"], 12.5);
  json text = Ok("pref set text Time 2026-12-22 23:59:01");
  EXPECT_EQ(text["value"], "2026-12-22 23:59:01") << "a text value keeps its spaces";
  // Reading a key as another type gives that type's default, and says what is stored.
  json other = Ok("pref get text coins");
  EXPECT_EQ(other["value"], "");
  EXPECT_EQ(other["stored"], "int");

  EXPECT_EQ(Ok("platform iphone")["platform"], "iphone");
  EXPECT_EQ(engine.platform().platform, DevicePlatform::IPhone);
  EXPECT_EQ(Ok("platform")["platform"], "iphone");
  Ok("online off");
  EXPECT_EQ(engine.platform().internetReachability(), Reachability::None);
  Ok("online on");
  EXPECT_NE(engine.platform().internetReachability(), Reachability::None);

  Ok("seed 42");
  // The same seed must restart the sequence. The range of 2^30 values makes a chance match of two
  // different draws very unlikely.
  const int first = engine.random().Range(0, 1 << 30);
  Ok("seed 42");
  EXPECT_EQ(engine.random().Range(0, 1 << 30), first);

  Ok("key back");
  // The back key reaches the game as Escape, and one frame is run by hand before the input is
  // asked for it.
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(engine.input().GetKeyDown(KeyCode::Escape));
}

TEST_F(DriverTest, CallRunsANamedOperationAndReportsItsFailure) {
  EXPECT_EQ(Ok("call Counter Play")["object"], "Game");
  EXPECT_EQ(counter().plays, 1);
  // The operation's own message comes back with the class and operation in front, and the same
  // text goes to the engine's log.
  json failed = Reply(driver, "call Counter Fail");
  EXPECT_FALSE(failed["ok"]);
  EXPECT_EQ(failed["error"], "call: Counter.Fail: nothing to fail with");
  EXPECT_TRUE(engine.log().Contains("Counter.Fail: nothing to fail with")) << "logged as the engine logs errors";
}

// A command the driver must refuse, and a part of the error it must give.
struct Refusal {
  // Both pointers are to string literals in the tables below, which live as long as the program.
  const char* command;
  const char* error;
};

void ExpectRefused(AutomationDriver& driver, std::initializer_list<Refusal> refusals) {
  for (const Refusal& r : refusals) {
    json j = Reply(driver, r.command);
    // The defaults make an incomplete reply fail: a missing "ok" counts as true, and a missing
    // "error" as an empty text in which nothing is found. EXPECT lets the rest of the table run.
    EXPECT_FALSE(j.value("ok", true)) << r.command;
    EXPECT_NE(j.value("error", "").find(r.error), std::string::npos) << r.command << " -> " << j.dump();
  }
}

// Every refusal is a reply with an error text; none changes the game.
TEST_F(DriverTest, BadCommandsAreRefusedWithAnError) {
  // Several entries sit just past a particular check. 1e300 is finite, so the frame limit must
  // stop it. The twenty-digit count overflows 64 bits yet must still get the range message.
  // 3000000000 is above the 32-bit maximum of 2147483647, and 1e39 above the largest float, about
  // 3.4e38.
  ExpectRefused(driver, {
      {"bogus", "unknown command 'bogus'"},
      {"step", "step: missing SECONDS (usage: step SECONDS)"},
      {"step nan", "SECONDS must be a finite number, got 'nan'"},
      {"step inf", "finite number"},
      {"step -1", "SECONDS must not be negative"},
      {"step 1e300", "at most 1000000 frames"},
      {"step 1x", "finite number, got '1x'"},
      {"frames 1.5", "N must be a whole number"},
      {"frames -3", "N must be between 0 and 1000000"},
      {"frames 99999999999999999999", "between 0 and 1000000"},
      {"frames 2 3", "unexpected '3'"},
      {"press", "missing NAME_OR_PATH"},
      {"press Nothing", "press: no active object named 'Nothing'"},
      {"press Canvas/Nothing", "no object at 'Canvas/Nothing'"},
      {"press Title", "'Canvas/Title' has no Button"},
      {"press Locked", "'Canvas/Locked' is not interactable"},
      {"press Canvas/Panel/Close", "'Canvas/Panel/Close' is not active"},
      {"down Locked", "not interactable"},
      {"up Title", "has no Button"},
      {"click Nope", "no active button is bound to 'Nope'"},
      {"click LockedOp", "the button bound to 'LockedOp', 'Canvas/Locked', is not interactable"},
      {"call Nope Play", "no live component of class 'Nope'"},
      {"call Counter Nope", "Counter has no operation 'Nope'"},
      {"call Counter", "missing OPERATION"},
      {"anim Title", "'Canvas/Title' has no Animator"},
      {"key menu", "unknown key 'menu'"},
      {"move Mover 1 2", "missing Z"},
      {"move Mover 1 2 1e39", "out of range"},
      {"pref get bool x", "unknown type 'bool'"},
      {"pref frob int x", "'frob' is neither get nor set"},
      {"pref get int", "missing KEY"},
      {"pref set int coins 3000000000", "VALUE must be between -2147483648 and 2147483647"},
      {"pref set int coins", "missing VALUE"},
      {"pref set float f nan", "VALUE must be a finite number"},
      {"pref set float f 1e39", "does not fit a 32-bit float"},
      {"platform windows", "unknown platform 'windows'"},
      {"online maybe", "'maybe' is neither on nor off"},
      {"seed -1", "N must be between 0 and"},
      {"timescale 2", "unexpected '2'"},
      {"until scene", "missing NAME"},
      {"until active Title", "missing SECONDS"},
      {"until active Title -1", "SECONDS must not be negative"},
      {"until frob Title 1", "'frob' is none of scene, active, inactive"},
  });
  // Several refused lines would have stepped frames, run Play or stored coins, so these three
  // checks show that a refusal comes before any effect.
  EXPECT_EQ(engine.clock().frameCount, 0);
  EXPECT_EQ(counter().plays, 0);
  EXPECT_FALSE(engine.prefs().HasKey("coins"));
}

TEST_F(DriverTest, BlankLinesAndCommentsGetNoReply) {
  for (const char* line : {"", "   ", "\t\r", "# press Play", "   # step 10"}) {
    // Execute is called directly because an empty answer is not JSON and could not be parsed as a
    // reply.
    EXPECT_EQ(driver.Execute(line), "") << line;
  }
  EXPECT_EQ(counter().plays, 0);
  EXPECT_EQ(engine.clock().frameCount, 0);
  // Surrounding blanks and a Windows line end do not change a command.
  EXPECT_TRUE(Reply(driver, "  frames\t2 \r")["ok"]);
}

TEST_F(DriverTest, RepliesStayOneValidLineWhateverTheInput) {
  // Broken UTF-8 and control characters in a name are quoted back safely.
  json j = Reply(driver, "press \xff\xfe\x01");
  // The bytes ff and fe never occur in UTF-8, and 01 must be escaped in JSON. That the reply
  // parses at all is the main check.
  EXPECT_FALSE(j["ok"]);
  // The last byte, c3, opens a two-byte UTF-8 character whose second byte never comes.
  engine.FindComponent<Text>()->text = "line one\nline two \xc3";
  j = Reply(driver, "get Title");
  EXPECT_TRUE(j["ok"]);
  // Eight characters, a line break and eight more make 17. The comparison stops there, so it does
  // not fix what stands in for the broken byte.
  EXPECT_EQ(j["text"].get<std::string>().substr(0, 17), "line one\nline two");
}

TEST_F(DriverTest, SubsystemsAddTheirOwnCommands) {
  driver.AddCommand(
      "ads",
      [](const DriverArgs& args, DriverValue& reply) {
        // The arguments do not include the command's own name, so VERB is word 0. A DriverError
        // thrown here becomes the error text, with "ads: " put in front.
        if (args.Word(0, "VERB") == "fail") throw DriverError("no video");
        DriverValue shown = DriverValue::Object();
        shown.Set("placement", args.Word(0, "VERB")).Set("count", args.size() + 1);
        reply.Set("shown", std::move(shown));
        reply.Set("ok", false);  // the driver's own fields cannot be overwritten
      },
      "ads PLACEMENT|fail");
  json j = Ok("ads menu");
  // `ads menu` has one argument, so the handler's size plus one gives 2.
  EXPECT_EQ(j["shown"], json({{"placement", "menu"}, {"count", 2}}));
  EXPECT_EQ(Reply(driver, "ads fail")["error"], "ads: no video");
  // A missing word gets the usage text added to its error; the handler's own error above does not.
  EXPECT_EQ(Reply(driver, "ads")["error"], "ads: missing VERB (usage: ads PLACEMENT|fail)");
  json help = Ok("help");
  // `help` lists a command by the usage text given when it was added.
  EXPECT_NE(std::find(help["commands"].begin(), help["commands"].end(), "ads PLACEMENT|fail"), help["commands"].end());
}

// A word that takes one of two values is read alike by every command that has one: missing,
// after the command's other words are counted, or neither value, each refusal says so; either
// value goes through.
TEST_F(DriverTest, TwoWayWordsAreReadAlikeByEveryCommand) {
  // `online` is there from the start, but `ads` and `gameservices` are known to the driver only
  // once these calls have added them.
  AddAdsCommands(driver, engine);
  AddServiceCommands(driver, engine);
  ExpectRefused(driver, {
      {"online", "online: missing on|off (usage: online on|off)"},
      {"online maybe now", "online: unexpected 'now'"},
      {"online maybe", "online: 'maybe' is neither on nor off (usage: online on|off)"},
      {"ads fill admob rewarded", "ads: missing on|off (usage: "},
      {"ads fill admob rewarded maybe now", "ads: unexpected 'now'"},
      {"ads fill admob rewarded maybe", "ads: 'maybe' is neither on nor off (usage: "},
      {"gameservices signin", "gameservices: missing success|failure (usage: "},
      {"gameservices signin later now", "gameservices: unexpected 'now'"},
      {"gameservices signin later", "gameservices: 'later' is neither success nor failure (usage: "},
  });
  EXPECT_EQ(Ok("online off")["online"], false);
  EXPECT_EQ(Ok("online on")["online"], true);
  // An on|off word comes back as a boolean, a success|failure word as the word itself.
  EXPECT_EQ(Ok("ads fill admob rewarded off")["fill"], false);
  EXPECT_EQ(Ok("gameservices signin failure")["signIn"], "failure");
  EXPECT_EQ(Ok("gameservices signin success")["signIn"], "success");
}

TEST(DriverQuit, QuitCallsOnAppQuitAndCommitsBeforeTheProgramEnds) {
  // Declared before the engine, so it is destroyed after it and the directory outlives the open
  // preference file.
  TempDir dir;
  Engine engine(EngineConfig{dir.str(), true, DevicePlatform::Android, 1});
  engine.scenes().Register("Test", BuildDriverScene);
  engine.scenes().LoadFirstScene();
  AutomationDriver driver(engine);
  Reply(driver, "frames 1");
  Reply(driver, "pref set int coins 42");
  EXPECT_FALSE(driver.quitRequested());
  // The quit command itself still gets a normal reply; only the commands after it are refused.
  EXPECT_EQ(Reply(driver, "quit")["quit"], true);
  EXPECT_TRUE(driver.quitRequested());
  json after = Reply(driver, "frames 1");
  EXPECT_FALSE(after["ok"]);
  EXPECT_EQ(after["error"], "the game has quit");
  // Still the one frame from before the quit: the refused command did not advance the game.
  EXPECT_EQ(engine.clock().frameCount, 1);

  // Another reader of the store sees the commit while the engine is still alive.
  Log log;
  PreferenceStore reader;
  reader.Open((dir.path() / "prefs.sqlite").string(), log);
  EXPECT_EQ(reader.GetInt("coins"), 42);
  // The test never sets this key, so it can only come from the scene's code run at the quit, and
  // it must have been written before the commit.
  EXPECT_EQ(reader.GetInt("quitSeen"), 1);
}

// Asks the application to quit in its tenth frame, as the exit confirmation does.
class Quitter : public ComponentOf<Quitter> {
 public:
  static constexpr std::string_view kClassName = "Quitter";
  void OnFrame() override {
    // The count already includes the frame being run, so this is true in the tenth frame, and the
    // equality makes it ask only once.
    if (engine().clock().frameCount == 10) engine().platform().Quit();
  }
};

TEST(DriverQuit, AGameThatQuitsByItselfStopsTheSteppingAndStillCommits) {
  TempDir dir;
  Engine engine(EngineConfig{dir.str(), true, DevicePlatform::Android, 1});
  engine.scenes().Register("Test", [](Scene& s) {
    BuildDriverScene(s);
    s.CreateObject("Quitter").AddComponent<Quitter>();
  });
  engine.scenes().LoadFirstScene();
  AutomationDriver driver(engine);
  json j = Reply(driver, "step 1");
  // One second would be 60 frames; the stepping ends with the frame that asked to quit and reports
  // the 10 that ran.
  EXPECT_EQ(j["frames"], 10);
  EXPECT_EQ(j["frame"], 10);
  // Set without any `quit` command, so a script's runner can tell that the game ended by itself.
  EXPECT_TRUE(driver.quitRequested());
  Log log;
  PreferenceStore reader;
  reader.Open((dir.path() / "prefs.sqlite").string(), log);
  EXPECT_EQ(reader.GetInt("quitSeen"), 1) << "OnAppQuit ran and was committed";
}

}  // namespace
}  // namespace gy::test
