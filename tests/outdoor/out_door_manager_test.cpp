// OutDoorManager on the small outdoor fixture: the level variants, the two getting-in
// scenes, getting out at the shop, the shop's camera and panels, leaving the shop, and the
// ten stages of a whole mission, each entered once and in order.
#include "outdoor/out_door_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "outdoor/outdoor_fixture.h"

namespace gy::test {
namespace {

class OutDoorManagerTest : public OutdoorFixture {
 protected:
  // Steps frames until `done` holds (at most `seconds`); returns the game time it took.
  template <class F>
  double SecondsUntil(F done, double seconds = 10) {
    const double from = engine.clock().gameSeconds;
    while (!done() && engine.clock().gameSeconds - from < seconds) engine.Frame(kFrame);
    return engine.clock().gameSeconds - from;
  }
};

void ExpectAtPose(const SceneObject& o, const SceneObject& anchor) {
  EXPECT_LT(glm::distance(o.transform().position(), anchor.transform().position()), 1e-4f) << o.name();
  EXPECT_GT(std::abs(glm::dot(o.transform().rotation(), anchor.transform().rotation())), 1 - 1e-6f) << o.name();
}

struct VariantCase {
  int level;
  const char* atStart;  // "" for none
  const char* onLeaving;
};
void PrintTo(const VariantCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelVariantTest : public OutdoorFixture, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(LevelVariantTest, OnlyLevelsTwoAndThirteenShowTheirVariants) {
  const VariantCase& c = GetParam();
  Play(c.level);
  for (const char* name : {"car1", "car2"}) EXPECT_EQ(Shown(name), std::string(name) == c.atStart) << name;
  for (const char* name : {"Car1OBJ", "Car2OBJ"}) EXPECT_FALSE(Shown(name)) << name;
  ReachShop();
  hud().BackBtn();  // with no part bought the player stays, and the variant shows all the same
  EXPECT_EQ(stage(), OutdoorStage::InShop);
  for (const char* name : {"Car1OBJ", "Car2OBJ"}) EXPECT_EQ(Shown(name), std::string(name) == c.onLeaving) << name;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelVariantTest,
                         ::testing::Values(VariantCase{2, "car1", "Car1OBJ"}, VariantCase{13, "car2", "Car2OBJ"},
                                           VariantCase{3, "", ""}));

TEST_F(OutDoorManagerTest, GettingInAtTheStartHandsOverToTheTruckThreeSecondsLater) {
  Play(2);
  EXPECT_FALSE(Truck().activeSelf());
  MoveCharacter(kCarPickAt);
  ASSERT_EQ(stage(), OutdoorStage::GettingIn);
  // The cut-scene.
  EXPECT_FALSE(Shown("TP"));
  EXPECT_FALSE(Shown("TPCamera"));
  EXPECT_TRUE(Shown("Driver"));
  ExpectAtPose(*manager().ActionCam, *manager().PickCameraPos);
  EXPECT_TRUE(PropAnimation().enabled());
  EXPECT_EQ(PropAnimation().TriggerCount("PlayerSitIn"), 1);
  EXPECT_TRUE(ActionCamera().enabled());
  // The zone has gone and the driving HUD replaced the walking controls.
  EXPECT_FALSE(Shown("CarPickZone"));
  EXPECT_FALSE(Shown("TPPanel"));
  EXPECT_TRUE(Shown("RccPanel"));
  EXPECT_TRUE(Shown("RccPanelbtn"));

  const double entered = engine.clock().physicsSeconds;
  SecondsUntil([&] { return Truck().activeSelf(); });
  EXPECT_NEAR(engine.clock().gameSeconds - entered, 3.0, kFrame + 0.021);
  EXPECT_EQ(stage(), OutdoorStage::DrivingToShop);
  EXPECT_FALSE(Shown("FakeCar"));
  EXPECT_FALSE(ActionCamera().enabled());
  EXPECT_TRUE(Shown("RccCamera"));
  EXPECT_TRUE(TruckControl().canControl);  // the player drives from the first frame it shows
  // It reappears where it was parked.
  EXPECT_LT(glm::distance(Truck().transform().position(), kTruckParkedAt), 1e-4f);
}

TEST_F(OutDoorManagerTest, GettingOutLeavesThePropTruckParkedAtTheShopWithoutItsDriver) {
  Play(2);
  ReachDrivingToShop();
  Move(Truck(), kShopParkingAt);
  SecondsUntil([&] { return stage() == OutdoorStage::GettingOut; });
  ExpectAtPose(*manager().FakeCar, *manager().FakeCarDrop);
  EXPECT_FALSE(Shown("RccCamera"));
  ExpectAtPose(*manager().ActionCam, *manager().DropCameraPos);
  EXPECT_TRUE(ActionCamera().enabled());
  EXPECT_TRUE(Shown("FakeCar"));
  EXPECT_TRUE(Shown("Driver"));
  EXPECT_FALSE(Truck().activeSelf());
  EXPECT_EQ(PropAnimation().TriggerCount("PlayerInOut"), 1);

  const double out = engine.clock().gameSeconds;
  SecondsUntil([&] { return stage() == OutdoorStage::OnFootToShop; });
  EXPECT_NEAR(engine.clock().gameSeconds - out, 3.0, kFrame + 1e-6);
  EXPECT_FALSE(Shown("Driver"));
  EXPECT_TRUE(Shown("FakeCar"));
  ExpectAtPose(*manager().TP, *manager().CarSitOut);
  ExpectAtPose(*manager().TPCamera, *manager().CarSitOut);
  EXPECT_TRUE(Shown("TP"));
  EXPECT_TRUE(Shown("TPCamera"));
  EXPECT_FALSE(ActionCamera().enabled());

  // In the shop the prop truck still stands there, driverless.
  MoveCharacter(kShopEntranceAt);
  ASSERT_EQ(stage(), OutdoorStage::InShop);
  engine.RunFor(5);
  EXPECT_TRUE(Shown("FakeCar"));
  EXPECT_FALSE(Shown("Driver"));
  ExpectAtPose(*manager().FakeCar, *manager().FakeCarDrop);
}

TEST_F(OutDoorManagerTest, EnteringTheShopOpensTheShopAndItsGlidingCamera) {
  keys::coins.Write(prefs(), 1234);
  Play(2);
  ReachShop();
  EXPECT_FALSE(Shown("ShopEntrance"));
  EXPECT_FALSE(Shown("TPCamera"));
  EXPECT_TRUE(ActionCamera().enabled());
  EXPECT_TRUE(manager().ActionCam->RequireComponent<CamLerp>().enabled());
  EXPECT_EQ(hud().shopcointxt->text, "1234");
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_FALSE(Shown("TPPanel"));
  EXPECT_FALSE(Shown("MainPanel"));
  // The mover glides the camera onto the first part's viewpoint.
  engine.RunFor(5.1);
  EXPECT_LT(glm::distance(manager().ActionCam->transform().position(), Obj("ShopView0").transform().position()), 1e-3f);
}

TEST_F(OutDoorManagerTest, LeavingTheShopLetsTheTruckMoveAgainOnceItIsShown) {
  keys::coins.Write(prefs(), 2600);
  Play(2);
  ReachShop();
  EXPECT_FALSE(TruckControl().canControl);  // stopped by the parking
  BuyAllWithCoins();
  hud().BackBtn();
  EXPECT_EQ(stage(), OutdoorStage::OnFootBackToTruck);
  EXPECT_TRUE(Shown("MainPanel"));
  EXPECT_EQ(hud().Coins->text, "100");
  EXPECT_TRUE(Shown("TPCamera"));
  EXPECT_FALSE(ActionCamera().enabled());
  EXPECT_FALSE(manager().ActionCam->RequireComponent<CamLerp>().enabled());
  EXPECT_TRUE(Shown("TPPanel"));
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_TRUE(Shown("DropCarPick"));
  EXPECT_TRUE(TruckControl().canControl);
  EXPECT_FALSE(Truck().activeSelf());

  MoveCharacter(kShopPickAt);
  ASSERT_EQ(stage(), OutdoorStage::GettingInAgain);
  EXPECT_FALSE(Shown("ShopPickZone"));
  EXPECT_TRUE(Shown("GarageDropcarpoint"));
  EXPECT_EQ(CarPlayer::instance->target.get(), &Obj("GarageParking"));
  ExpectAtPose(*manager().ActionCam, *manager().DropCameraPos);
  EXPECT_EQ(PropAnimation().TriggerCount("PlayerSitIn"), 2);
  EXPECT_TRUE(Shown("Driver"));
  EXPECT_TRUE(Shown("RccPanel"));

  const double entered = engine.clock().gameSeconds;
  SecondsUntil([&] { return Truck().activeSelf(); });
  EXPECT_NEAR(engine.clock().gameSeconds - entered, 3.0, kFrame + 0.021);
  EXPECT_EQ(stage(), OutdoorStage::DrivingToGarage);
  EXPECT_TRUE(TruckControl().canControl);
  // Where it was left on the ground (it stands on its wheels, above the spot it was put on).
  const Vector3 at = Truck().transform().position();
  EXPECT_LT(glm::distance(Vector2(at.x, at.z), Vector2(kShopParkingAt.x, kShopParkingAt.z)), 0.05f);
}

TEST_F(OutDoorManagerTest, AWholeMissionEntersTheTenStagesOnceEachInOrder) {
  std::vector<OutdoorStage> seen;
  auto note = [&] {
    if (seen.empty() || seen.back() != stage()) seen.push_back(stage());
  };
  keys::coins.Write(prefs(), 5000);
  Play(13);
  note();
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      engine.Frame(kFrame);
      note();
    }
  };
  MoveCharacter(kCarPickAt);
  note();
  run(3.5);
  Move(Truck(), kShopParkingAt);
  run(6.5);
  MoveCharacter(kShopEntranceAt);
  note();
  BuyAllWithCoins();
  hud().BackBtn();
  note();
  MoveCharacter(kShopPickAt);
  note();
  run(3.5);
  Move(Truck(), kGarageParkingAt);
  run(5);
  // Zones entered again change nothing: each was hidden as it fired.
  MoveCharacter(kCarPickAt);
  MoveCharacter(kShopEntranceAt);
  run(4);
  const std::vector<OutdoorStage> all{OutdoorStage::OnFootToTruck,     OutdoorStage::GettingIn,
                                      OutdoorStage::DrivingToShop,     OutdoorStage::GettingOut,
                                      OutdoorStage::OnFootToShop,      OutdoorStage::InShop,
                                      OutdoorStage::OnFootBackToTruck, OutdoorStage::GettingInAgain,
                                      OutdoorStage::DrivingToGarage,   OutdoorStage::Complete};
  EXPECT_EQ(seen, all);
  EXPECT_TRUE(Shown("LevelComplete"));
  EXPECT_EQ(keys::coins.Read(prefs()), 5000 - 2500 + 250);
  EXPECT_TRUE(Errors(engine.log()).empty()) << Errors(engine.log()).front();
}

}  // namespace
}  // namespace gy::test
