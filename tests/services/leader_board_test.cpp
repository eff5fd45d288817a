// The game services on the splash's real facade: sign-in at scene start, the screens (signed
// out: a sign-in and no screen), score and achievement reports and their answers, sign-out,
// and what the simulated platform keeps across runs.
#include "services/leader_board.h"

#include <gtest/gtest.h>

#include "platform/scratch_dir.h"
#include "platform/sdk/game_services.h"
#include "services/ads_fixture.h"

namespace gy::test {
namespace {

// Checks the game services in two layers: the LeaderBoard component reached through the AdsLoader
// facade, and the simulated platform beneath it. The platform answers sign-ins and reports after a
// delay in simulated time, so tests look at the state right after a call and again after running
// the engine. A setting that decides the first sign-in must be set before the scene starts,
// because the first frame already asks for it. Tests that need several engines, or one on a data
// directory, build their own instead of using the fixture's.
constexpr const char* kBoard = "CgkIgearyard_leaderboard_builds";
constexpr const char* kFirstCar = "CgkIgearyard_achievement_first_car";

class LeaderBoardTest : public AdsFixture {
 protected:
  // The splash's objects with their first frame run: the sign-in is asked, not answered.
  void Start() {
    engine.scenes().Register("Boot", [](Scene& s) { BuildServiceObjects(s); });
    engine.scenes().LoadFirstScene();
    engine.RunFrames(1);
  }
  // Valid only after Start(): before that no LeaderBoard exists in the scene and the pointer would
  // be null.
  LeaderBoard& board() { return *engine.FindComponent<LeaderBoard>(); }
  GameServices& platform() { return GameServices::Of(engine); }
  // 1.1 simulated seconds is long enough for a pending sign-in to be answered.
  void Answered() { engine.RunFor(1.1); }
  int Lines(const std::string& text) { return CountLogged(text); }
};

TEST_F(LeaderBoardTest, SceneStartSetsThePlatformUpAndSignsIn) {
  Start();
  EXPECT_TRUE(platform().initialized());
  EXPECT_TRUE(platform().active());
  EXPECT_FALSE(board().IsLogin());  // not before the answer
  Answered();
  EXPECT_TRUE(board().IsLogin());
  EXPECT_EQ(Lines("Login Sucess "), 1);
}

TEST_F(LeaderBoardTest, FailedSignInIsLoggedAndTheNextScreenRequestTriesAgain) {
  // Must come before Start(), whose single frame already sends the sign-in.
  Set("gameservices.signIn", "failure");
  Start();
  Answered();
  EXPECT_FALSE(board().IsLogin());
  EXPECT_EQ(Lines("Login failed "), 1);
  // This changes only what the next sign-in is answered; the player stays signed out until
  // something asks again, here the leaderboard request.
  platform().SetSignInAnswer(true);
  ads().ShowLeaderboardUI();
  Answered();
  EXPECT_TRUE(board().IsLogin());
  EXPECT_EQ(platform().screen(), GameServicesScreen::None);  // the player asks again
}

TEST_F(LeaderBoardTest, ScreenWhileSignedOutSignsInAndShowsNothingUntilAskedAgain) {
  Set("gameservices.signIn", "failure");
  Start();
  Answered();
  platform().SetSignInAnswer(true);
  // Both screen requests run with no time passing between them, so the second comes while the
  // sign-in asked by the first is still unanswered. Neither may open a screen.
  for (void (AdsLoader::*show)() : {&AdsLoader::ShowLeaderboardUI, &AdsLoader::ShowAchievementsUI}) {
    (ads().*show)();
    EXPECT_EQ(platform().screen(), GameServicesScreen::None);
  }
  Answered();
  ads().ShowAchievementsUI();
  EXPECT_EQ(platform().screen(), GameServicesScreen::Achievements);
  // The app's pause state follows the screen one frame later, on opening as on closing, so a frame
  // is run before each check.
  engine.RunFrames(1);
  EXPECT_TRUE(engine.appPaused());  // the screen is an activity over the game
  ASSERT_TRUE(platform().CloseScreen());
  engine.RunFrames(1);
  EXPECT_FALSE(engine.appPaused());
  ads().ShowLeaderboardUI();
  EXPECT_EQ(platform().screen(), GameServicesScreen::Leaderboards);
}

TEST_F(LeaderBoardTest, ReportsWhileSignedOutSendNothingAndSayNothing) {
  Set("gameservices.signIn", "failure");
  Start();
  Answered();
  // Taken after the failed sign-in has been logged, so that line does not count against the
  // silence expected below.
  const std::size_t lines = engine.log().lines().size();
  ads().PostScoreToLeaderboard(kBoard, 1250);
  ads().PostAchievementProgress(kFirstCar, 100);
  ads().PostAchievementIncrement(kFirstCar, 3);
  // Long enough for an answer to arrive if a report had been sent after all.
  engine.RunFor(2);
  EXPECT_EQ(engine.log().lines().size(), lines);
  EXPECT_TRUE(platform().Leaderboard(kBoard).empty());
  EXPECT_EQ(platform().Achievements()[0].progress, 0);
}

TEST(LeaderBoardScoreTest, AnswersAreLoggedWithTheScoreOnceTheyArrive) {
  struct Case {
    const char* reports;
    const char* board;
    const char* line;
    bool kept;
  };
  // A rejected report and an unknown board give the same line, so the caller cannot tell the two
  // apart from the log.
  const Case cases[] = {
      {"accept", kBoard, "Update Score Success 1250", true},
      {"reject", kBoard, "Update Score Fail 1250", false},
      {"accept", "no-such-board", "Update Score Fail 1250", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reports) + " " + c.board);
    // A fresh engine for each case keeps the log and the board empty at the start, so a score kept
    // by the first case cannot count in the second.
    Engine engine;
    ASSERT_TRUE(engine.platform().settings.Set("gameservices.reports", c.reports));
    engine.scenes().Register("Boot", [](Scene& s) { BuildServiceObjects(s); });
    engine.scenes().LoadFirstScene();
    // The sign-in has to be answered before the post, because a report made while signed out is
    // dropped without a line.
    engine.RunFor(1.2);
    auto lines = [&] {
      int n = 0;
      for (const auto& l : engine.log().lines()) n += l.text == c.line;
      return n;
    };
    AdsLoader::instance->PostScoreToLeaderboard(c.board, 1250);
    EXPECT_EQ(lines(), 0);  // answered later
    engine.RunFor(1);
    EXPECT_EQ(lines(), 1);
    // The lookup uses kBoard even for the unknown board, which shows that the score did not land
    // on the real one either.
    EXPECT_EQ(GameServices::Of(engine).Leaderboard(kBoard).size(), c.kept ? 1u : 0u);
  }
}

TEST_F(LeaderBoardTest, AchievementProgressAndStepsAreKeptAndUnlock) {
  Start();
  Answered();
  ads().PostAchievementIncrement(kFirstCar, 4);
  ads().PostAchievementProgress("CgkIgearyard_achievement_road_trip", 100);
  engine.RunFor(1);
  const auto a = platform().Achievements();
  EXPECT_EQ(a[0].steps, 4);
  // Progress is a percentage worked out from the steps: 4 of 10 gives 40.
  EXPECT_DOUBLE_EQ(a[0].progress, 40);
  EXPECT_FALSE(a[0].unlocked);
  EXPECT_TRUE(a[2].unlocked);
  ads().PostAchievementIncrement(kFirstCar, 60);  // held at the achievement's steps
  engine.RunFor(1);
  // 4 + 60 would be 64, but the count stops at 10, which is also the point where the achievement
  // unlocks.
  EXPECT_EQ(platform().Achievements()[0].steps, 10);
  EXPECT_TRUE(platform().Achievements()[0].unlocked);
}

TEST(LeaderBoardSaveTest, SignOutSavesTheStoreAtOnce) {
  ScratchDir dir;
  EngineConfig config;
  config.dataDir = dir.path().string();
  Engine engine(config);
  engine.scenes().Register("Boot", [](Scene& s) { BuildServiceObjects(s); });
  engine.scenes().LoadFirstScene();
  engine.RunFrames(1);
  LeaderBoard& board = *engine.FindComponent<LeaderBoard>();
  // What another run reads now, with no frame's commit in between.
  auto stored = [&](const char* key) {
    // A second engine on the same directory sees only what has reached storage, not the values the
    // first engine holds in memory. The default of -1 tells a missing key from a stored 0.
    Engine other(config);
    return other.prefs().GetInt(key, -1);
  };
  engine.RunFor(1.1);
  ASSERT_TRUE(board.IsLogin());
  board.OnLogOut();
  EXPECT_FALSE(board.IsLogin());
  EXPECT_EQ(engine.prefs().GetInt("wasUserLogin", -1), 0);
  // No frame runs between OnLogOut() and this read, so the value can be there only if signing out
  // saved it itself.
  EXPECT_EQ(stored("wasUserLogin"), 0);
}

TEST(GameServicesTest, ScoresAndAchievementsOutliveTheRun) {
  ScratchDir dir;
  EngineConfig config;
  config.dataDir = dir.path().string();
  for (int run = 0; run < 2; ++run) {
    // The engine lives for one pass of the loop and is destroyed before the next one opens the
    // same directory, so the second pass reads only what was stored.
    Engine engine(config);
    GameServices& gs = GameServices::Of(engine);
    gs.Initialize({});
    gs.Activate();
    gs.Authenticate({});
    engine.RunFor(1.1);
    ASSERT_TRUE(gs.authenticated());
    if (run == 0) {
      gs.ReportScore(900, kBoard, {});
      gs.ReportScore(700, kBoard, {});  // the best stays
      gs.IncrementAchievement(kFirstCar, 2, {});
      // Gives the three reports time to be answered before the engine goes away.
      engine.RunFor(1);
    } else {
      // One entry and not two: the later 700 neither replaced the 900 nor was added beside it.
      ASSERT_EQ(gs.Leaderboard(kBoard).size(), 1u);
      EXPECT_EQ(gs.Leaderboard(kBoard)[0].score, 900);
      EXPECT_EQ(gs.Achievements()[0].steps, 2);
    }
  }
}

}  // namespace
}  // namespace gy::test
