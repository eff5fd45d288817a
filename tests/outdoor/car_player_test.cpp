// CarPlayer on the small outdoor fixture: the two-second parking checks at the shop and at
// the garage as tables of entries and exits, what a counted parking does, and the guide
// arrow's two goals.
#include "outdoor/car_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "outdoor/outdoor_fixture.h"

namespace gy::test {
namespace {

// The truck's moves, in seconds after it first entered the parking zone.
struct TruckMove {
  double at;
  bool inside;
};

struct ParkingCase {
  const char* name;
  std::vector<TruckMove> moves;
  std::optional<double> countsAt;  // when the parking counts; none: it never does
};

void PrintTo(const ParkingCase& c, std::ostream* os) { *os << c.name; }

const ParkingCase kParkingCases[] = {
    {"stays", {}, 2.0},
    {"leaves after 1 s", {{1, false}}, std::nullopt},
    {"back at 3 s and stays", {{1, false}, {3, true}}, 5.0},
    {"back at 1.5 s and stays", {{1, false}, {1.5, true}}, 2.0},
    {"enters twice within 2 s", {{0.5, false}, {1, true}}, 2.0},
    {"leaves just before the check", {{1.9, false}}, std::nullopt},
};

class CarPlayerTest : public OutdoorFixture {
 protected:
  // Drives the truck into the zone at `zoneAt` and out to `outsideAt` on the schedule, for
  // `seconds` after the first entry; returns when `counted` first held, if it did.
  template <class F>
  std::optional<double> Park(const std::vector<TruckMove>& moves, Vector3 zoneAt, Vector3 outsideAt, F counted,
                             double seconds = 8) {
    Truck().transform().SetPosition(zoneAt);
    RunUntil([] { return CarPlayer::instance->inShopParking() || CarPlayer::instance->inGarageParking(); });
    const double entered = engine.clock().physicsSeconds;  // the step that saw the entry
    std::size_t next = 0;
    std::optional<double> countedAt;
    while (engine.clock().gameSeconds - entered < seconds) {
      const double t = engine.clock().gameSeconds - entered;
      if (next < moves.size() && t >= moves[next].at) {
        Truck().transform().SetPosition(moves[next].inside ? zoneAt : outsideAt);
        ++next;
      }
      engine.Frame(kFrame);
      if (!countedAt && counted()) countedAt = engine.clock().gameSeconds - entered;
    }
    return countedAt;
  }
};

class ShopParkingTest : public CarPlayerTest, public ::testing::WithParamInterface<ParkingCase> {};

TEST_P(ShopParkingTest, TheTruckMustStillBeInsideTwoSecondsAfterAnEntry) {
  const ParkingCase& c = GetParam();
  Play(2);
  ReachDrivingToShop();
  const std::optional<double> out = Park(c.moves, kShopParkingAt, kShopParkingAt + Vector3(0, 0, 20),
                                         [&] { return stage() == OutdoorStage::GettingOut; });
  ASSERT_EQ(out.has_value(), c.countsAt.has_value());
  if (out) {
    EXPECT_NEAR(*out, *c.countsAt, kFrame + 0.021);
    EXPECT_EQ(PropAnimation().TriggerCount("PlayerInOut"), 1);  // one getting-out, however many entries
  } else {
    EXPECT_EQ(stage(), OutdoorStage::DrivingToShop);
    EXPECT_TRUE(TruckControl().canControl);
    EXPECT_TRUE(Shown("ShopParking"));
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, ShopParkingTest, ::testing::ValuesIn(kParkingCases));

class GarageParkingTest : public CarPlayerTest, public ::testing::WithParamInterface<ParkingCase> {};

TEST_P(GarageParkingTest, TheTruckMustStillBeInsideTwoSecondsAfterAnEntry) {
  const ParkingCase& c = GetParam();
  keys::UnlockLevel.Write(prefs(), 2);
  Play(2);
  ReachDrivingToGarage();
  const int coins = keys::coins.Read(prefs());
  const std::optional<double> completed =
      Park(c.moves, kGarageParkingAt, kGarageParkingAt + Vector3(0, 0, 20), [&] { return Shown("EpicParticle"); });
  ASSERT_EQ(completed.has_value(), c.countsAt.has_value());
  if (completed) {
    EXPECT_NEAR(*completed, *c.countsAt, kFrame + 0.021);
    EXPECT_FALSE(TruckControl().canControl);
    EXPECT_TRUE(Shown("GarageParking"));  // the garage zone stays
    // Paid once, even when a second entry's check finds the truck inside as well.
    EXPECT_EQ(keys::coins.Read(prefs()), coins + 250);
    EXPECT_EQ(keys::UnlockLevel.Read(prefs()), 3);
  } else {
    EXPECT_FALSE(Shown("EpicParticle"));
    EXPECT_TRUE(TruckControl().canControl);
    EXPECT_EQ(keys::coins.Read(prefs()), coins);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, GarageParkingTest, ::testing::ValuesIn(kParkingCases));

TEST_F(CarPlayerTest, ACountedShopParkingStopsTheTruckAndGivesTheNextObjective) {
  Play(2);
  EXPECT_FALSE(CarPlayer::instance);  // the truck is hidden: nothing of it has started
  ReachDrivingToShop();
  ASSERT_TRUE(CarPlayer::instance);
  Move(Truck(), kShopParkingAt, 1);
  RunUntil([&] { return stage() == OutdoorStage::GettingOut; });
  const double counted = engine.clock().gameSeconds;
  EXPECT_FALSE(TruckControl().canControl);
  EXPECT_FALSE(Shown("ShopParking"));
  EXPECT_FALSE(Shown("RccPanel"));
  EXPECT_FALSE(Shown("RccPanelbtn"));
  // The objective changes at once; its text types in from 0.2 s on.
  EXPECT_EQ(hud().checktxt, "purchase all the remaining parts for your vehicle");
  EXPECT_TRUE(hud().typingsound->isPlaying());
  EXPECT_FALSE(Obj("HelpOld").activeSelf());
  EXPECT_TRUE(Obj("HelpNew").activeSelf());
  EXPECT_FALSE(hud().Help->RequireComponent<Animator>().GetBool("Help"));

  // The walking controls come back 4 s after the parking counted, 1 s after the character.
  RunUntil([&] { return Shown("TPPanel"); });
  EXPECT_NEAR(engine.clock().gameSeconds - counted, 4.0, kFrame + 1e-6);
  EXPECT_EQ(Obj("Objective").RequireComponent<Text>().text, "purchase all the remaining parts for your vehicle");
}

TEST_F(CarPlayerTest, TheGarageParkingCannotCompleteBeforeTheTruckIsTakenAtTheShop) {
  Play(2);
  ReachDrivingToShop();
  EXPECT_FALSE(Shown("GarageDropcarpoint"));
  Move(Truck(), kGarageParkingAt);
  engine.RunFor(4);
  EXPECT_EQ(stage(), OutdoorStage::DrivingToShop);
  EXPECT_FALSE(Shown("EpicParticle"));
  EXPECT_TRUE(TruckControl().canControl);
}

TEST_F(CarPlayerTest, TheArrowPointsAtTheShopParkingThenAtTheGarageParking) {
  keys::coins.Write(prefs(), 5000);
  Play(2);
  ReachDrivingToShop();
  auto pointsAt = [&](Vector3 goal) {
    const Transform& arrow = CarPlayer::instance->arrowDirection->transform();
    return glm::dot(arrow.forward(), glm::normalize(goal - arrow.position())) > 0.9999f;
  };
  EXPECT_EQ(CarPlayer::instance->target.get(), &Obj("ShopParking"));
  EXPECT_TRUE(pointsAt(kShopParkingAt));
  Move(Truck(), kShopParkingAt + Vector3(0, 0, -30));  // driving past: the arrow follows
  EXPECT_TRUE(pointsAt(kShopParkingAt));
  Move(Truck(), kShopParkingAt);
  engine.RunFor(6.5);
  MoveCharacter(kShopEntranceAt);
  BuyAllWithCoins();
  hud().BackBtn();
  MoveCharacter(kShopPickAt);
  engine.RunFor(3.1);
  ASSERT_EQ(stage(), OutdoorStage::DrivingToGarage);
  EXPECT_EQ(CarPlayer::instance->target.get(), &Obj("GarageParking"));
  EXPECT_TRUE(pointsAt(kGarageParkingAt));
  EXPECT_TRUE(Errors(engine.log()).empty());
}

TEST_F(CarPlayerTest, WithoutAnActiveShopParkingTheArrowHasNoTargetAndTheTruckStillDrives) {
  Play(2);
  Obj("ShopParking").SetActive(false);
  ReachDrivingToShop();
  engine.RunFor(1);
  EXPECT_FALSE(CarPlayer::instance->target.IsSet());
  EXPECT_EQ(Errors(engine.log()),
            std::vector<std::string>{"CarPlayer: no active object tagged \"ShopPoint\"; the arrow has no new target"});
  EXPECT_TRUE(TruckControl().canControl);
}

}  // namespace
}  // namespace gy::test
