// The simulated local notifications: scheduled ones are delivered when the wall clock
// reaches their fire time (in a run, with a banner, or while no run was there), cancel and
// remove, and everything kept across runs of one data directory.
#include "platform/sdk/notification_service.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/scratch_dir.h"

namespace gy::test {
namespace {

const NotificationChannel kChannel{"Channel_1", "Default Channel", "Generic notifications"};

// Two engines built on the same directory stand for two runs of one installed game.
EngineConfig InDir(const std::string& dir) {
  EngineConfig c;
  c.dataDir = dir;
  return c;
}

// The fire time is a point on the given engine's wall clock, not a delay, so the notification has
// to be made just before it is sent.
Notification In(Engine& engine, double seconds, std::string title = "Reward") {
  return {std::move(title), "ready", "icon_0", "icon_1", engine.wallClock().Now() + seconds};
}

TEST(NotificationServiceTest, DeliveredWhenTheClockReachesTheFireTimeWithABanner) {
  Engine engine;
  NotificationService& n = NotificationService::Of(engine);
  n.RegisterChannel(kChannel);
  const int id = n.Send(In(engine, 10), "Channel_1");
  ASSERT_GT(id, 0);
  // The two runs straddle the fire time at 10 s: 9.9 s is just before it and 10.1 s just after.
  engine.RunFor(9.9);
  EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);
  EXPECT_TRUE(n.banners().empty());
  engine.RunFor(0.2);
  EXPECT_EQ(n.Status(id), NotificationStatus::Delivered);
  ASSERT_EQ(n.banners().size(), 1u);
  EXPECT_EQ(n.banners()[0].title, "Reward");
  EXPECT_EQ(n.banners()[0].icon, "icon_0");
  // The banner came up at about 10 s and the clock now stands at 10.1 s, so a full banner time
  // more ends about 0.1 s past its close.
  engine.RunFor(NotificationService::kBannerSeconds);
  EXPECT_TRUE(n.banners().empty());
  EXPECT_EQ(n.Status(id), NotificationStatus::Delivered);  // the banner went, the notification stays
}

TEST(NotificationServiceTest, CancelTakesOnlyScheduledOnesAndRemoveOnlyDeliveredOnes) {
  Engine engine;
  NotificationService& n = NotificationService::Of(engine);
  n.RegisterChannel(kChannel);
  const int soon = n.Send(In(engine, 1), "Channel_1");
  const int later = n.Send(In(engine, 100), "Channel_1");
  // At 2 s the first notification is delivered and the second still has 98 s to go, so each call
  // below meets one of either kind.
  engine.RunFor(2);
  n.Remove(later);  // not delivered yet: stays
  EXPECT_EQ(n.Status(later), NotificationStatus::Scheduled);
  n.CancelAllScheduled();
  // A cancelled id, a removed one and one that was never given out all read as Unknown.
  EXPECT_EQ(n.Status(later), NotificationStatus::Unknown);
  EXPECT_EQ(n.Status(soon), NotificationStatus::Delivered);
  n.Remove(soon);
  EXPECT_EQ(n.Status(soon), NotificationStatus::Unknown);
  EXPECT_TRUE(n.banners().empty());
  EXPECT_EQ(n.Status(12345), NotificationStatus::Unknown);
}

TEST(NotificationServiceTest, UnknownChannelSendsNothingAndSaysSo) {
  Engine engine;
  NotificationService& n = NotificationService::Of(engine);
  // No channel is registered here. The id 0 marks the refusal, and nothing is kept that could fire
  // later.
  EXPECT_EQ(n.Send(In(engine, 1), "Channel_9"), 0);
  EXPECT_EQ(engine.log().CountErrors(), 1);
  EXPECT_TRUE(n.notifications().empty());
}

TEST(NotificationServiceTest, KeptAcrossRunsAndDeliveredWhileNoRunWasThere) {
  ScratchDir dir;
  int due = 0, notYet = 0;
  {
    // The inner scope ends the first engine before the second opens the same directory.
    Engine engine(InDir(dir.path().string()));
    NotificationService& n = NotificationService::Of(engine);
    n.RegisterChannel(kChannel);
    due = n.Send(In(engine, 905, "Collect"), "Channel_1");
    notYet = n.Send(In(engine, 5000), "Channel_1");
    engine.RunFor(100);
    // 100 + 810 puts the clock at 910 s, past the 905 s of the first notification and well short
    // of the 5000 s of the second. No frame follows the jump, so the first run does not deliver it
    // while running.
    engine.wallClock().Advance(810);  // the app is closed meanwhile
    engine.Quit();
  }
  Engine engine(InDir(dir.path().string()));
  NotificationService& n = NotificationService::Of(engine);
  // Checked before the second engine has run a frame, so overdue notifications have to be settled
  // when the service loads its list.
  EXPECT_EQ(n.Status(due), NotificationStatus::Delivered);
  EXPECT_EQ(n.Status(notYet), NotificationStatus::Scheduled);
  EXPECT_TRUE(n.banners().empty());  // it was shown while the game was closed
  ASSERT_EQ(n.channels().size(), 1u);
  EXPECT_EQ(n.channels()[0].description, "Generic notifications");
  // Ids go on from the last run's.
  EXPECT_GT(n.Send(In(engine, 1), "Channel_1"), notYet);
}

TEST(NotificationServiceTest, DamagedListIsSetAsideAndTheServiceStartsEmpty) {
  ScratchDir dir;
  // This is well-formed JSON with a number where the channel list belongs, so it is the shape that
  // is refused, not the syntax.
  dir.Write(NotificationService::kFileName, "{\"nextId\": 3, \"channels\": 7}");
  Engine engine(InDir(dir.path().string()));
  NotificationService& n = NotificationService::Of(engine);
  EXPECT_TRUE(n.notifications().empty());
  EXPECT_EQ(engine.log().CountErrors(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir / (std::string(NotificationService::kFileName) + ".corrupt")));
  n.RegisterChannel(kChannel);
  // The id starts again at 1, which shows that the nextId of 3 was not taken from the damaged
  // file.
  EXPECT_EQ(n.Send(In(engine, 1), "Channel_1"), 1);
}

}  // namespace
}  // namespace gy::test
