// The time reward on the splash's real objects: the count on unpaused play, collecting, the
// count resumed from the last save when the app comes back, the notification check at
// scene start, the pulse on real time and the canvas that only the menu shows.
#include "services/time_reward.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/sdk/notification_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/service_objects.h"
#include "services/ads_loader.h"
#include "services/local_push_notifications.h"
#include "services/ui_bubble_effect.h"

namespace gy::test {
namespace {

// The splash's service objects, with a menu and a mission scene to change to.
struct RewardPhone {
  RewardPhone() {
    engine.scenes().Register("Splash", [](Scene& s) { BuildServiceObjects(s); });
    // The menu's home screen, with a dialog after it that is hidden until opened.
    engine.scenes().Register("MainMenu", [](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      s.CreateObject("HomePanel", &canvas);
      s.CreateObject("QuitDialog", &canvas).SetActive(false);
    });
    engine.scenes().Register("garage_scene", [](Scene&) {});
  }
  // What the last run left: "Time" `ago` seconds before now.
  void SavedAgo(double ago) { engine.prefs().SetString("Time", WallClock::FormatLocal(engine.wallClock().Now() - ago)); }
  // A notification of the last run, `firesIn` seconds from now, as the one "identifier" names.
  int LastNotification(double firesIn) {
    NotificationService& n = notifications();
    n.RegisterChannel({"Channel_1", "Default Channel", "Generic notifications"});
    const int id = n.Send({"Collect your time reward", "ready", "icon_0", "icon_1", engine.wallClock().Now() + firesIn},
                          "Channel_1");
    engine.prefs().SetInt("identifier", id);
    return id;
  }
  void Boot() {
    engine.scenes().LoadFirstScene();
    engine.RunFrames(1);
  }
  TimeReward& reward() { return *engine.FindComponent<TimeReward>(); }
  Button& button() { return *reward().RewardButton; }
  UIBubbleEffect& bubble() { return button().object().RequireComponent<UIBubbleEffect>(); }
  NotificationService& notifications() { return NotificationService::Of(engine); }
  int Warnings() {
    int n = 0;
    for (const auto& l : engine.log().lines()) n += l.level == LogLevel::Warning;
    return n;
  }

  Engine engine;
};

class TimeRewardTest : public ::testing::Test, public RewardPhone {};

TEST_F(TimeRewardTest, FirstRunButtonBecomesUsableAfter900SecondsOfUnpausedPlay) {
  Boot();
  EXPECT_FALSE(button().interactable);
  engine.clock().timeScale = 0;  // paused: nothing counts
  engine.RunFor(1000);
  EXPECT_LT(reward().GameTime, 0.1f);
  engine.clock().timeScale = 1;
  engine.RunFor(899);
  EXPECT_FALSE(button().interactable);
  EXPECT_FALSE(reward().ButtonActive);
  // The count is a float summed frame by frame: it runs a little behind the frames' time.
  engine.RunFor(1.5);
  EXPECT_TRUE(button().interactable);
  EXPECT_TRUE(reward().ButtonActive);
  EXPECT_TRUE(bubble().running());
  // Ready: the count stands still until the reward is collected.
  const float ready = reward().GameTime;
  engine.RunFor(60);
  EXPECT_EQ(reward().GameTime, ready);
  // Every whole second was saved, the last one with the clock's time.
  EXPECT_EQ(engine.prefs().GetString("Time"), WallClock::FormatLocal(engine.wallClock().Now() - 60));
  EXPECT_NEAR(engine.prefs().GetFloat("TimeRewardTime"), 900, 1.1);
}

TEST_F(TimeRewardTest, CollectingPays300ShowsThePanelAndAnnouncesTheNextReward905SecondsAhead) {
  engine.prefs().SetInt("coins", 3000);
  Boot();
  engine.scenes().LoadScene("MainMenu");
  engine.RunFor(901);
  ASSERT_TRUE(button().interactable);
  ASSERT_TRUE(button().Click());
  EXPECT_EQ(engine.prefs().GetInt("coins"), 3300);
  EXPECT_EQ(engine.prefs().GetInt("Cash"), 0);  // "Cash" is not the key our scene names
  EXPECT_TRUE(reward().RewardUI->activeSelf());
  EXPECT_EQ(reward().RewardText->text, "You got 300 time reward.");
  EXPECT_EQ(reward().GameTime, 0);
  EXPECT_EQ(reward().tempNumb, 1);
  EXPECT_FALSE(reward().ButtonActive);
  EXPECT_FALSE(button().interactable);
  EXPECT_FALSE(bubble().running());

  const auto& list = notifications().notifications();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].channel, "Channel_1");
  EXPECT_EQ(list[0].content.title, "Collect your time reward");
  EXPECT_EQ(list[0].content.text, "Your Time Reward is ready, you can collect your reward.");
  EXPECT_EQ(list[0].content.largeIcon, "icon_0");
  EXPECT_EQ(list[0].content.smallIcon, "icon_1");
  EXPECT_NEAR(list[0].content.fireTime - engine.wallClock().Now(), 905, 1e-3);
  EXPECT_EQ(engine.prefs().GetInt("identifier"), list[0].id);

  // The press cannot pay twice, and the panel closes.
  EXPECT_FALSE(button().Click());
  reward().CloseUI();
  EXPECT_FALSE(reward().RewardUI->activeSelf());
  EXPECT_EQ(engine.prefs().GetInt("coins"), 3300);
}

TEST_F(TimeRewardTest, CountResumesFromTheLastSaveWhenTheAppComesBack) {
  struct Case {
    const char* what;
    double savedAgo;      // seconds; negative: a save ahead of the clock
    float count;          // GameTime after creation
    bool usableAtOnce;
    int warnings;
  };
  const Case cases[] = {
      {"closed 20 minutes after the last save", 1200, 1200, true, 0},
      {"ready, closed at once, back 5 minutes later", 300, 300, false, 0},
      {"saved just now", 0, 0, false, 0},
      {"a save 200 s ahead of the clock waits 200 s longer", -200, -200, false, 0},
      {"a clock set back by three days costs one wait at most", -3 * 86400, -900, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RewardPhone run;
    run.SavedAgo(c.savedAgo);
    run.engine.scenes().LoadFirstScene();
    EXPECT_NEAR(run.reward().GameTime, c.count, 1.0f);
    run.engine.RunFrames(1);
    EXPECT_EQ(run.button().interactable, c.usableAtOnce);
    EXPECT_EQ(run.Warnings(), c.warnings);
  }
}

TEST_F(TimeRewardTest, UnreadableSavedTimeStartsTheCountAtZeroWithOneLine) {
  engine.prefs().SetString("Time", "last Tuesday");
  Boot();
  EXPECT_NEAR(reward().GameTime, engine.clock().frameSeconds, 1e-6);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(engine.log().CountErrors(), 0);
}

TEST_F(TimeRewardTest, ScheduledNotificationIsCancelledWhenTheAppComesBackEarly) {
  SavedAgo(300);
  const int id = LastNotification(600);
  Boot();
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Unknown);
  EXPECT_FALSE(button().interactable);
}

TEST_F(TimeRewardTest, DeliveredNotificationIsRemovedAndEnablesTheButtonWhileTheCountGoesOn) {
  SavedAgo(810);
  const int id = LastNotification(-5);
  Boot();
  EXPECT_EQ(notifications().Status(id), NotificationStatus::Unknown);
  EXPECT_TRUE(button().interactable);
  EXPECT_TRUE(bubble().running());
  EXPECT_FALSE(reward().ButtonActive);
  const float before = reward().GameTime;
  engine.RunFor(10);
  EXPECT_NEAR(reward().GameTime, before + 10, 0.1f);
  EXPECT_NEAR(reward().GameTime, 820, 1.0f);
}

TEST_F(TimeRewardTest, PulseRunsOnRealTimeAndStopsAtTheStartScale) {
  Boot();
  engine.scenes().LoadScene("MainMenu");  // the button is shown there only
  engine.RunFrames(2);
  reward().EnableRewardButton();
  engine.clock().timeScale = 0;  // a paused game's button still pulses
  float largest = 1;
  for (int i = 0; i < 150; ++i) {
    engine.RunFrames(1);
    largest = std::max(largest, button().transform().localScale().x);
  }
  EXPECT_NEAR(largest, bubble().EndScale, 0.02f);
  engine.RunFor(1.25);  // a quarter into a scale-up
  EXPECT_GT(button().transform().localScale().x, 1.01f);
  bubble().StopEffect();
  EXPECT_EQ(button().transform().localScale().x, bubble().StartScale);
  engine.RunFor(3);
  EXPECT_EQ(button().transform().localScale().x, bubble().StartScale);
}

TEST_F(TimeRewardTest, CanvasShowsOnlyOnTheMenuHomeScreenWhileTheCountGoesOnEverywhere) {
  Boot();
  SceneObject& canvas = *engine.Find("TimeReward")->Find("TimeRewardCanvas");
  EXPECT_FALSE(canvas.activeSelf());
  engine.scenes().LoadScene("MainMenu");
  engine.RunFrames(2);
  EXPECT_TRUE(canvas.activeSelf());
  // A dialog over the home screen hides the reward with the rest of the home screen.
  SceneObject& dialog = *engine.Find("Canvas/QuitDialog");
  dialog.SetActive(true);
  engine.RunFrames(1);
  EXPECT_FALSE(canvas.activeSelf());
  dialog.SetActive(false);
  engine.RunFrames(1);
  EXPECT_TRUE(canvas.activeSelf());
  engine.scenes().LoadScene("garage_scene");
  engine.RunFrames(2);
  EXPECT_FALSE(canvas.activeSelf());
  engine.RunFor(901);
  engine.scenes().LoadScene("MainMenu");
  engine.RunFrames(2);
  EXPECT_TRUE(canvas.activeSelf());
  EXPECT_TRUE(button().interactable);  // counted in the mission, kept across the changes
  EXPECT_EQ(engine.FindComponents<TimeReward>().size(), 1u);
}

}  // namespace
}  // namespace gy::test
