// The real "OutdoorEnv", built through the game's scene registry after the splash has made the
// services, as a player reaches it: what it holds for each level, the wiring the five outdoor
// components depend on, a mission played through the zones, the HUD's buttons and the
// physics, the truck on the map, and the zones that appear later staying clear of the player.
#include "scenes/outdoor_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "effects/typing.h"
#include "menu/cam_lerp.h"
#include "outdoor/car_player.h"
#include "outdoor/check_point_handler.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "outdoor/outdoor_data.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/animator.h"
#include "platform/render/follow_camera.h"
#include "platform/render/render.h"
#include "platform/sdk/analytics_service.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"
#include "platform/sdk/vehicle_controls.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "effects/help_slide.h"
#include "outdoor/prop_truck_animation.h"
#include "scenes/mission_scene.h"
#include "scenes/screen_checks.h"
#include "outdoor/stage_objective.h"

namespace gy {
namespace {

struct Outdoor : test::MissionScene {
  const OutdoorData& map;

  explicit Outdoor(int level, int coins = 3000) : map(OutdoorData::Of(engine)) {
    PreferenceStore& prefs = engine.prefs();
    keys::LevelNo.Write(prefs, level);
    keys::UnlockLevel.Write(prefs, level);
    keys::coins.Write(prefs, coins);
    keys::onetimegameplay1.Write(prefs, 1);
    Open(kOutdoorScene);
  }

  OutDoorManager& manager() { return *OutDoorManager::instance; }
  OutDoorUIManager& hud() { return *OutDoorUIManager::instance; }
  OutdoorStage stage() { return manager().stage(); }
  SceneObject& truck() { return *manager().OriginalCar; }
  VehicleController& control() { return truck().RequireComponent<VehicleController>(); }
  int Errors() { return engine.log().CountErrors(); }

  // Puts the character or the truck at a place and lets the physics see it there.
  void Put(SceneObject& who, Vector3 at, float yaw = 0) {
    who.transform().SetPosition(at);
    who.transform().SetEulerAngles({0, yaw, 0});
    if (auto* body = who.GetComponent<Rigidbody>(); body != nullptr && !body->isKinematic) {
      body->velocity = Vector3(0);
      body->angularVelocity = Vector3(0);
    }
    Frames(3);
  }

  void GetIn() {
    Put(*manager().TP, map.truckPick.position);
    Seconds(3.05);
    ASSERT_EQ(stage(), OutdoorStage::DrivingToShop);
  }
  void ParkAtShop() {
    Put(truck(), map.shopParking.position + Vector3(0.8f, 0, -1.0f), 0);
    Seconds(2 + 3 + 1.05);  // the parking check, the cut-scene, the walking controls' second
    ASSERT_EQ(stage(), OutdoorStage::OnFootToShop);
  }
  void EnterShop() {
    Put(*manager().TP, map.shopEntrance.position);
    ASSERT_EQ(stage(), OutdoorStage::InShop);
  }
};

bool Near(Vector3 a, Vector3 b, float within = 0.01f) { return glm::length(a - b) <= within; }

TEST(OutdoorSceneTest, BuildsForEachLevelWithItsVariantsAndNoErrorLine) {
  struct Case {
    int level;
    bool car1, car2;
    const char* cargo;  // shown by the shop's back button
  };
  // 7 is no outdoor level: a damaged save or a bad hand-over still builds the whole map.
  for (const Case& c : {Case{2, true, false, "Car1OBJ"}, Case{13, false, true, "Car2OBJ"}, Case{7, false, false, ""}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    Outdoor o(c.level);
    EXPECT_EQ(o.engine.log().CountErrors(), 0);
    EXPECT_EQ(o.engine.scenes().GetActiveScene()->name(), kOutdoorScene);
    EXPECT_EQ(o.stage(), OutdoorStage::OnFootToTruck);
    EXPECT_EQ(o.Shown("car1"), c.car1);
    EXPECT_EQ(o.Shown("car2"), c.car2);
    EXPECT_FLOAT_EQ(o.hud().time, 500 - 1 * test::kMissionFrame);
    EXPECT_EQ(o.At("Canvas/MainPanel/Objective").RequireComponent<Typing>().textComp->object().name(), "Objective");
    // Every variant stays hidden until the shop's back button, and then only the level's own.
    o.hud().butcounter = 5;
    o.hud().BackBtn();
    o.Frames(1);
    for (const char* cargo : {"Car1OBJ", "Car2OBJ"}) {
      EXPECT_EQ(o.At("OriginalCar/Bed/" + std::string(cargo)).activeSelf(), std::string(cargo) == c.cargo) << cargo;
    }
    EXPECT_EQ(o.engine.log().CountErrors(), 0);
  }
}

TEST(OutdoorSceneTest, WiresEveryObjectTheMissionReaches) {
  Outdoor o(2);
  OutDoorManager& m = o.manager();
  // The actors and the zones: hidden where the mission shows them later.
  EXPECT_FALSE(m.OriginalCar->activeSelf());
  EXPECT_NE(m.OriginalCar->GetComponent<CarPlayer>(), nullptr);
  VehicleController& truck = o.control();
  for (int w = 0; w < VehicleController::kWheels; ++w) {
    EXPECT_EQ(truck.wheels[static_cast<std::size_t>(w)]->parent(), m.OriginalCar.get()) << "wheel " << w;
  }
  EXPECT_EQ(m.OriginalCar->RequireComponent<CarPlayer>().arrowDirection->parent(), m.OriginalCar.get());
  EXPECT_TRUE(m.FakeCar->activeSelf());
  EXPECT_FALSE(m.FakeCar->GetChild(OutDoorManager::kDriverChild).activeSelf()) << "the driver climbs in later";
  EXPECT_FALSE(m.FakeCar->RequireComponent<Animator>().enabled());
  EXPECT_TRUE(Near(m.FakeCar->transform().position(), m.OriginalCar->transform().position()));
  EXPECT_TRUE(m.TP->activeSelf());
  EXPECT_NE(m.TP->GetComponent<CharacterController>(), nullptr);
  EXPECT_EQ(m.TP->RequireComponent<CharacterController>().camera.get(), m.TPCamera.get());
  EXPECT_EQ(m.TPCamera->RequireComponent<FollowCamera>().target.get(), m.TP.get());
  EXPECT_EQ(m.RccCamera->RequireComponent<FollowCamera>().target.get(), m.OriginalCar.get());
  EXPECT_FALSE(m.RccCamera->activeSelf());
  EXPECT_FALSE(m.ActionCam->RequireComponent<Camera>().enabled());
  CamLerp& shopCamera = m.ActionCam->RequireComponent<CamLerp>();
  EXPECT_FALSE(shopCamera.enabled());
  ASSERT_EQ(shopCamera.parent->childCount(), OutdoorData::kParts);
  for (int i = 0; i < OutdoorData::kParts; ++i) {
    EXPECT_TRUE(Near(shopCamera.parent->GetChild(i).transform().position(), o.map.parts[static_cast<std::size_t>(i)].view.position));
  }
  EXPECT_EQ(MainCamera(o.engine), &m.TPCamera->RequireComponent<Camera>());
  struct Zone {
    SceneObject* holder;  // hidden at start, or the zone itself
    const char* tag;
    bool shown;
  };
  const Zone zones[] = {{&o.At("CarPickZone"), "CarPickTP", true},
                        {&o.At("ShopParking"), "ShopPoint", true},
                        {&o.At("ShopEntrance"), "ShopTPPoint", true},
                        {m.DropCarPick.get(), "CarPickShop", false},
                        {m.GarageDropcarpoint.get(), "GarageCarParking", false}};
  for (const Zone& z : zones) {
    SceneObject& zone = z.holder->CompareTag(z.tag) ? *z.holder : z.holder->GetChild(0);
    EXPECT_TRUE(zone.CompareTag(z.tag)) << z.tag;
    EXPECT_TRUE(zone.RequireComponent<BoxCollider>().isTrigger) << z.tag;
    EXPECT_EQ(z.holder->activeSelf(), z.shown) << z.tag;
  }
  EXPECT_EQ(CheckPointHandler::instance->CheckPoints.size(), o.map.checkPoints.size());

  // The HUD.
  OutDoorUIManager& ui = o.hud();
  ASSERT_EQ(ui.ShopBtn.size(), 5u);
  ASSERT_EQ(ui.Shopcorfirm.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ui.ShopBtn[i]->GetChild(OutDoorUIManager::kBuyControlsChild).name(), "BuyControls") << i;
    EXPECT_FALSE(ui.Shopcorfirm[i]->activeSelf()) << i;
  }
  EXPECT_EQ(ui.Help->GetChild(OutDoorUIManager::kHelpNewChild).name(), "NewObjective");
  EXPECT_FALSE(ui.Help->GetChild(OutDoorUIManager::kHelpNewChild).activeSelf());
  EXPECT_TRUE(ui.Help->GetChild(OutDoorUIManager::kHelpOldChild).activeSelf());
  EXPECT_TRUE(ui.Help->RequireComponent<Animator>().GetBool("Help"));
  EXPECT_FALSE(ui.timer->object().parent()->RequireComponent<Animator>().enabled());
  EXPECT_EQ(&ui.rcccanfor->RequireComponent<DrivingControls>().vehicle->object(), m.OriginalCar.get());
  EXPECT_EQ(ui.rcccanfor->parent(), ui.RccPanel.get());
  for (SceneObject* hidden : {ui.RccPanel.get(), ui.RccPanelbtn.get(), ui.RccPaneltutorial.get(), ui.ShopPanel.get(),
                              ui.InsufficentCoins.get(), ui.purcheNotComp.get(), ui.LevelComplete.get(),
                              ui.LevelFailed.get(), ui.Loading.get(), ui.PausePanel.get(), ui.nativeads.get(),
                              ui.EpicParticle.get()}) {
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  }
  EXPECT_TRUE(ui.TPPanel->activeSelf());
  EXPECT_EQ(ui.Coins->text, "3000");
}

TEST(OutdoorSceneTest, ATutorialOnTheFirstPlayHoldsTheCountdownUntilItsButton) {
  Outdoor o(2);
  keys::onetimegameplay1.Write(o.engine.prefs(), 0);
  o.engine.scenes().LoadScene(kOutdoorScene);
  o.Frames(2);
  ASSERT_TRUE(o.Shown("Canvas/RccPaneltutorial"));
  o.Seconds(2);
  EXPECT_FLOAT_EQ(o.hud().time, 500);
  ASSERT_TRUE(o.Press("Canvas/RccPaneltutorial/Box/CloseBtn"));
  o.Seconds(1);
  EXPECT_FALSE(o.Shown("Canvas/RccPaneltutorial"));
  EXPECT_LT(o.hud().time, 499.1f);
}

// The help panel shows its flag: a new objective slides it off to its edge, its button opens
// it again, and the buttons follow whoever set the flag.
TEST(OutdoorSceneTest, TheHelpPanelSlidesAsItsFlagSays) {
  Outdoor o(13);
  HelpSlide& slide = o.At("Canvas/MainPanel/Help").RequireComponent<HelpSlide>();
  EXPECT_EQ(slide.offset(), 0);
  EXPECT_TRUE(o.Shown("Canvas/MainPanel/Help/HelpDownBtn"));
  EXPECT_FALSE(o.Shown("Canvas/MainPanel/Help/HelpUpBtn"));
  o.GetIn();
  o.Put(o.truck(), o.map.shopParking.position);
  o.Seconds(2.1);  // the parking counts: a new objective collapses the panel
  ASSERT_EQ(o.stage(), OutdoorStage::GettingOut);
  o.Seconds(0.5);
  const RectTransform& rect = o.At("Canvas/MainPanel/Help").RequireComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x + rect.sizeDelta.x, slide.shown) << "only its edge on screen";
  EXPECT_TRUE(o.Shown("Canvas/MainPanel/Help/HelpUpBtn"));
  EXPECT_FALSE(o.Shown("Canvas/MainPanel/Help/HelpDownBtn"));
  ASSERT_TRUE(o.Press("Canvas/MainPanel/Help/HelpUpBtn"));
  o.engine.clock().timeScale = 0;  // a UI slide: it moves on a paused game too
  o.Seconds(0.5);
  EXPECT_EQ(slide.offset(), 0);
  EXPECT_TRUE(o.Shown("Canvas/MainPanel/Help/HelpDownBtn"));
}

// Level 2 from the parked truck to the Next button, through the zones, the cut-scenes, the
// shop's buttons and the parking checks of the real scene.
TEST(OutdoorSceneTest, Level2PlaysThroughToNext) {
  Outdoor o(2, 2700);
  OutDoorManager& m = o.manager();

  // Getting in: the driver climbs in under the action camera, 3 s later the truck drives.
  o.Put(*m.TP, o.map.truckPick.position);
  ASSERT_EQ(o.stage(), OutdoorStage::GettingIn);
  EXPECT_EQ(MainCamera(o.engine), &m.ActionCam->RequireComponent<Camera>());
  EXPECT_TRUE(Near(m.ActionCam->transform().position(), o.map.pickCamera.position));
  o.Seconds(2.6);
  EXPECT_EQ(m.FakeCar->RequireComponent<Animator>().state(), "PlayerSitIn");
  EXPECT_TRUE(Near(m.FakeCar->GetChild(0).transform().localPosition(), PropTruckAnimation::kSeat));
  o.Seconds(0.45);
  ASSERT_EQ(o.stage(), OutdoorStage::DrivingToShop);
  EXPECT_TRUE(o.control().canControl);
  EXPECT_TRUE(o.Shown("Canvas/RccPanel/DrivingControls"));
  // The help's first tip names the controls on screen, the driving ones now.
  const auto tip = [&] { return o.At("Canvas/MainPanel/Help/Tips").RequireComponent<Text>().text; };
  EXPECT_EQ(tip(), "Drive: W A S D or the pedals");
  EXPECT_EQ(MainCamera(o.engine), &m.RccCamera->RequireComponent<Camera>());
  EXPECT_EQ(o.truck().RequireComponent<CarPlayer>().target.get(), &o.At("ShopParking"));

  // Parking at the shop: out of the truck 2 s later, the prop truck left there without its
  // driver, the player on foot at CarSitOut and clear of every zone.
  o.Put(o.truck(), o.map.shopParking.position + Vector3(0.8f, 0, -1.0f));
  o.Seconds(2.1);
  ASSERT_EQ(o.stage(), OutdoorStage::GettingOut);
  EXPECT_EQ(m.FakeCar->RequireComponent<Animator>().state(), "PlayerInOut");
  EXPECT_TRUE(Near(m.FakeCar->transform().position(), o.map.fakeCarDrop.position));
  o.Seconds(3);
  ASSERT_EQ(o.stage(), OutdoorStage::OnFootToShop);
  EXPECT_TRUE(m.FakeCar->activeSelf());
  EXPECT_FALSE(m.FakeCar->GetChild(0).activeSelf());
  EXPECT_TRUE(Near(m.TP->transform().position(), o.map.carSitOut.position));
  o.Seconds(1);
  EXPECT_TRUE(o.Shown("Canvas/TPPanel"));
  EXPECT_EQ(tip(), "Walk: W A S D or the arrows");

  // The shop: its camera glides to the first part; two parts for coins, through their
  // confirmations; the back button refuses to leave; the rest as the reward dispatcher grants
  // videos.
  o.EnterShop();
  EXPECT_TRUE(o.Shown("Canvas/ShopPanel"));
  EXPECT_FALSE(o.Shown("Canvas/MainPanel"));
  o.Seconds(5.1);
  EXPECT_TRUE(Near(m.ActionCam->transform().position(), o.map.parts[0].view.position));
  for (int part : {1, 2}) {
    const std::string entry = "Canvas/ShopPanel/ShopBtn" + std::to_string(part);
    ASSERT_TRUE(o.Press(entry + "/BuyControls/CoinsBtn"));
    EXPECT_EQ(m.ActionCam->RequireComponent<CamLerp>().currentViewpoint(), part - 1);
    ASSERT_TRUE(o.Shown("Canvas/ShopPanel/Shopcorfirm" + std::to_string(part)));
    ASSERT_TRUE(o.Press("Canvas/ShopPanel/Shopcorfirm" + std::to_string(part) + "/Box/YesBtn"));
    EXPECT_FALSE(o.Shown("Canvas/ShopPanel/Shopcorfirm" + std::to_string(part)));
    EXPECT_FALSE(o.Shown(entry + "/BuyControls"));
    EXPECT_TRUE(o.Shown(entry + "/Label/Bought"));
  }
  EXPECT_EQ(keys::coins.Read(o.engine.prefs()), 1700);
  ASSERT_TRUE(o.Press("Canvas/ShopPanel/TopBar/BackBtn"));
  EXPECT_TRUE(o.Shown("Canvas/purcheNotComp"));
  EXPECT_EQ(o.stage(), OutdoorStage::InShop);
  ASSERT_TRUE(o.Press("Canvas/purcheNotComp/Box/OkBtn"));
  for (int part : {3, 4, 5}) o.hud().buyshopreward(part);
  EXPECT_EQ(o.At("Canvas/ShopPanel/TopBar/CoinBox/ShopCoins").RequireComponent<Text>().text, "1700");

  // Leaving: the zone to get back in appears, not under the player in the entrance.
  ASSERT_TRUE(o.Press("Canvas/ShopPanel/TopBar/BackBtn"));
  ASSERT_EQ(o.stage(), OutdoorStage::OnFootBackToTruck);
  EXPECT_TRUE(o.At("OriginalCar/Bed/Car1OBJ").activeSelf()) << "the parts loaded on the truck";
  o.Seconds(1);
  EXPECT_EQ(o.stage(), OutdoorStage::OnFootBackToTruck);

  // Getting in again: the garage parking appears, not under the truck parked at the shop.
  const Vector3 parked = o.truck().transform().position();
  o.Put(*m.TP, o.map.shopPick.position);
  ASSERT_EQ(o.stage(), OutdoorStage::GettingInAgain);
  EXPECT_EQ(o.truck().RequireComponent<CarPlayer>().target.get(), &m.GarageDropcarpoint->GetChild(0));
  o.Seconds(3.05);
  ASSERT_EQ(o.stage(), OutdoorStage::DrivingToGarage);
  EXPECT_TRUE(Near(o.truck().transform().position(), parked, 0.3f)) << "the truck comes back where it was parked";
  o.Seconds(3);
  EXPECT_EQ(o.stage(), OutdoorStage::DrivingToGarage);

  // Parked at the garage: the level is complete, paid and unlocked; Next opens the garage.
  o.Put(o.truck(), o.map.garageParking.position);
  o.Seconds(2.1);
  ASSERT_EQ(o.stage(), OutdoorStage::Complete);
  o.Seconds(2);
  ASSERT_TRUE(o.Shown("Canvas/LevelComplete"));
  EXPECT_EQ(keys::coins.Read(o.engine.prefs()), 1950);
  EXPECT_EQ(keys::UnlockLevel.Read(o.engine.prefs()), 3);
  EXPECT_EQ(o.At("Canvas/LevelComplete/Box/totalcoins").RequireComponent<Text>().text, "1950");
  ASSERT_TRUE(o.Press("Canvas/LevelComplete/Box/Next"));
  EXPECT_EQ(keys::LevelNo.Read(o.engine.prefs()), 3);
  o.Seconds(2.1);
  EXPECT_EQ(o.engine.scenes().GetActiveScene()->name(), kGarageScene);
  EXPECT_EQ(o.engine.log().CountErrors(), 0);
}

// The objective line follows the stage: the mission's own lines to the shop and in it, then
// once the five parts are bought and the shop left, on foot back to the truck and on the
// drive back; never "purchase all the remaining parts" after all five are bought.
TEST(OutdoorSceneTest, TheObjectiveSaysWhatComesNextAtEachStage) {
  Outdoor o(2);
  const auto objective = [&] {
    o.Seconds(3);  // typed out
    return o.At("Canvas/MainPanel/Objective").RequireComponent<Text>().text;
  };
  EXPECT_EQ(objective(), OutDoorUIManager::kFirstObjective);
  o.GetIn();
  EXPECT_EQ(objective(), OutDoorUIManager::kFirstObjective);
  o.ParkAtShop();
  EXPECT_EQ(objective(), OutDoorUIManager::kShopObjective);
  o.EnterShop();
  for (int part = 1; part <= 4; ++part) o.hud().buyshopreward(part);
  EXPECT_EQ(objective(), OutDoorUIManager::kShopObjective) << "one part still to buy";
  o.hud().buyshopreward(5);
  ASSERT_TRUE(o.Press("Canvas/ShopPanel/TopBar/BackBtn"));
  ASSERT_EQ(o.stage(), OutdoorStage::OnFootBackToTruck);
  EXPECT_EQ(objective(), StageObjective::kBackToTruck);
  o.Put(*o.manager().TP, o.map.shopPick.position);
  o.Seconds(3.05);
  ASSERT_EQ(o.stage(), OutdoorStage::DrivingToGarage);
  EXPECT_EQ(objective(), StageObjective::kDriveBack);
  EXPECT_EQ(o.Errors(), 0);
}

// Driving, the pause key pauses as the pause button does (the driving controls hidden under
// the pause panel) and resumes from the panel; key R rights the truck through its button.
// The keys are written on their buttons.
TEST(OutdoorSceneTest, ThePauseKeyPausesAndResumesAndRRightsTheTruck) {
  Outdoor o(2);
  o.GetIn();
  const auto tap = [&](KeyCode k) {
    o.engine.input().QueuePress(k);
    o.Frames(1);
  };
  tap(KeyCode::P);
  EXPECT_EQ(o.engine.clock().timeScale, 0);
  EXPECT_TRUE(o.Shown("Canvas/PausePanel"));
  EXPECT_FALSE(o.Shown("Canvas/RccPanel/DrivingControls"));
  tap(KeyCode::P);
  EXPECT_EQ(o.engine.clock().timeScale, 1);
  EXPECT_FALSE(o.Shown("Canvas/PausePanel"));
  EXPECT_TRUE(o.Shown("Canvas/RccPanel/DrivingControls"));

  o.truck().transform().SetEulerAngles({0, 0, 90});  // on its side
  o.Frames(2);
  ASSERT_TRUE(o.control().tippedOver());
  tap(KeyCode::R);
  o.Frames(30);
  EXPECT_FALSE(o.control().tippedOver());
  for (const auto& [button, key] : {std::pair{"Canvas/MainPanel/PauseBtn", "P"},
                                    std::pair{"Canvas/RccPanel/DrivingControls/RightTheTruckBtn", "R"}}) {
    EXPECT_EQ(o.At(std::string(button) + "/KeyCap").RequireComponent<Text>().text, key) << button;
  }
  EXPECT_EQ(o.Errors(), 0);
}

// Zones that appear later never appear under the player: "CarPickShop" wherever the player
// stands in the shop's entrance (or at CarSitOut) when leaving the shop, "GarageCarParking"
// wherever in the shop's parking the truck was left.
TEST(OutdoorSceneTest, ZonesShownLaterNeverAppearUnderThePlayer) {
  // Corner `i` of a zone's floor (0..3), `inset` metres in.
  auto corner = [](const OutdoorZone& z, int i, float inset) {
    const float sx = i % 2 == 0 ? -1.0f : 1.0f, sz = i < 2 ? -1.0f : 1.0f;
    return z.position + Vector3(sx * (z.size.x / 2 - inset), 0, sz * (z.size.z / 2 - inset));
  };
  // The entrance's four corners, its middle, and CarSitOut.
  for (int i = 0; i <= 5; ++i) {
    Outdoor o(2, 5000);
    const Vector3 at = i < 4 ? corner(o.map.shopEntrance, i, 0) : i == 4 ? o.map.shopEntrance.position : o.map.carSitOut.position;
    SCOPED_TRACE(testing::Message() << "the player at " << at.x << ", " << at.z);
    o.GetIn();
    o.ParkAtShop();
    o.EnterShop();
    for (int part = 1; part <= 5; ++part) o.hud().buyshopreward(part);
    o.Put(*o.manager().TP, at);
    o.hud().BackBtn();
    o.Seconds(1);
    EXPECT_EQ(o.stage(), OutdoorStage::OnFootBackToTruck);
  }
  // The truck's middle anywhere in the bay, up to a metre from its edge.
  for (int i = 0; i < 4; ++i) {
    Outdoor o(13, 5000);
    const Vector3 at = corner(o.map.shopParking, i, 1);
    SCOPED_TRACE(testing::Message() << "the truck left at " << at.x << ", " << at.z);
    o.GetIn();
    o.Put(o.truck(), at);
    o.Seconds(2 + 3 + 1.05);
    ASSERT_EQ(o.stage(), OutdoorStage::OnFootToShop);
    o.EnterShop();
    for (int part = 1; part <= 5; ++part) o.hud().buyshopreward(part);
    o.hud().BackBtn();
    o.Put(*o.manager().TP, o.map.shopPick.position);
    o.Seconds(3.05 + 3);
    EXPECT_EQ(o.stage(), OutdoorStage::DrivingToGarage);
    EXPECT_FALSE(o.truck().RequireComponent<CarPlayer>().inGarageParking());
  }
}

// The truck on the map at full throttle: it keeps to the ground, stops at the fence and at a
// building instead of passing through, and the driving camera swings round behind it.
TEST(OutdoorSceneTest, TheTruckDrivesOnTheGroundAndStopsAtWhatIsSolid) {
  Outdoor o(2);
  o.GetIn();
  DrivingControls& pedals = o.hud().rcccanfor->RequireComponent<DrivingControls>();
  struct Case {
    const char* what;
    Vector3 from;
    float yaw;
    float limit;  // the coordinate the truck's middle must stay short of, along its way
  };
  const float fence = o.map.groundSize.y / 2;
  const OutdoorBox* warehouse = nullptr;
  for (const OutdoorBox& b : o.map.buildings) {
    if (b.name == "Warehouse") warehouse = &b;
  }
  ASSERT_NE(warehouse, nullptr);
  const Case cases[] = {
      {"north to the fence", {-54, 0, 60}, 0, fence},
      {"west into the warehouse", {-45, 0, 19.5f}, 270,
       -(warehouse->position.x + warehouse->size.x / 2)},
  };
  // Pressed against the wall with the throttle down for longer than a truck that gets nowhere
  // is left before it is set down on a road: here the wall alone must stop it.
  o.control().stuckAfterSeconds = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    o.Put(o.truck(), c.from, c.yaw);
    pedals.ThrottleDown();
    o.Seconds(12);
    pedals.ThrottleUp();
    const Vector3 p = o.truck().transform().position();
    const float along = c.yaw == 0 ? p.z : -p.x;
    EXPECT_LT(along, c.limit - 1) << "through the wall at " << p.x << ", " << p.z;
    EXPECT_GT(along, (c.yaw == 0 ? c.from.z : -c.from.x) + 15) << "it drove";
    EXPECT_GT(p.y, -0.3f) << "through the ground";
    EXPECT_LT(std::abs(o.truck().transform().up().y - 1), 0.3f) << "on its wheels";
    // The driving camera looks the truck's way.
    const Vector3 f = o.truck().transform().forward();
    const float heading = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_LT(std::abs(std::remainder(o.manager().RccCamera->RequireComponent<FollowCamera>().yaw - heading, 360.0f)), 10.0f);
  }
  EXPECT_EQ(o.Errors(), 0);
}

}  // namespace
}  // namespace gy

namespace gy {
namespace {

// A press clicks once, whether its button or its operation plays the click.
TEST(OutdoorSceneTest, EachPressOfTheHudsButtonsClicksOnce) {
  Outdoor o(2);
  for (const char* path : {"Canvas/MainPanel/PauseBtn", "Canvas/PausePanel/Box/Resume", "Canvas/MainPanel/Help/HelpDownBtn",
                           "Canvas/MainPanel/Help/HelpUpBtn"}) {
    o.Frames(1);  // the help panel's buttons follow its flag in the next frame
    EXPECT_EQ(o.ClicksOf(path), std::vector<std::string>{"click"}) << path;
  }
}

TEST(OutdoorSceneTest, PauseAndHomeReportTheirAnalyticsEvents) {
  Outdoor o(2);
  AnalyticsService::Of(o.engine).TakeRecent();  // the start's own events
  ASSERT_TRUE(o.Press("Canvas/MainPanel/PauseBtn"));
  ASSERT_TRUE(o.Press("Canvas/PausePanel/Box/Home"));
  const std::vector<AnalyticsEvent> reported = AnalyticsService::Of(o.engine).TakeRecent();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_TRUE(reported[0].name.starts_with("GamePaused_AtGameTime:")) << reported[0].name;
  EXPECT_TRUE(reported[1].name.starts_with("BackToMenuFromPause_GameTime:")) << reported[1].name;
}

}  // namespace
}  // namespace gy

namespace gy {
namespace {

// The HUD as a player reads it, in every window shape (test::ScreenFaults): every text at
// 4.5:1 or more and at least 10 pixels high, every button whole on screen, clear of the
// toasts and of every other widget; on each screen of the mission, reached as a player
// reaches it, in every steering scheme of the driving controls.
TEST(OutdoorSceneTest, EveryHudScreenReadsAndKeepsItsButtonsClearInEveryWindowShape) {
  Outdoor o(2);
  OutDoorUIManager& hud = o.hud();
  auto check = [&](const std::string& screen) {
    o.Frames(1);
    EXPECT_EQ(test::ScreenFaults(o.engine), std::vector<std::string>{}) << screen;
  };
  o.Seconds(3);  // the objective typed out
  check("walking");
  hud.RccPaneltutorial->SetActive(true);
  check("tutorial");
  hud.RccPaneltutorial->SetActive(false);
  ASSERT_TRUE(o.Press("Canvas/MainPanel/PauseBtn"));
  check("paused");
  ASSERT_TRUE(o.Press("Canvas/PausePanel/Box/Resume"));
  o.GetIn();
  o.Seconds(3);
  for (const MobileController scheme :
       {MobileController::TouchScreen, MobileController::Gyro, MobileController::SteeringWheel}) {
    VehicleControls::SetMobileController(scheme);
    hud.rcccanfor->SetActive(false);
    hud.rcccanfor->SetActive(true);  // the scheme is read as the panel is shown
    check("driving, scheme " + std::to_string(static_cast<int>(scheme)));
  }
  VehicleControls::Reset();
  o.ParkAtShop();
  o.EnterShop();
  o.Seconds(1);
  check("shop");
  ASSERT_TRUE(o.Press("Canvas/ShopPanel/ShopBtn1/BuyControls/CoinsBtn"));
  check("shop, a purchase to confirm");
  ASSERT_TRUE(o.Press("Canvas/ShopPanel/Shopcorfirm1/Box/YesBtn"));
  check("shop, a part bought");
  hud.InsufficentCoins->SetActive(true);
  check("not enough coins");
  hud.InsufficentCoins->SetActive(false);
  ASSERT_TRUE(o.Press("Canvas/ShopPanel/TopBar/BackBtn"));
  check("shop, the purchase not complete");
  hud.purcheNotComp->SetActive(false);
  hud.ShopPanel->SetActive(false);
  hud.MainPanel->SetActive(true);
  hud.LevelCompleteFunc();
  o.Seconds(2.1);
  ASSERT_TRUE(o.Shown("Canvas/LevelComplete"));
  check("complete");
  hud.LevelComplete->SetActive(false);
  hud.LevelFailedFunc();
  check("failed");
}

// In a narrow window the typed objective goes under the coins and the shop's five parts wrap
// into two rows; a 16:9 window keeps each in one row.
TEST(OutdoorSceneTest, TheObjectiveAndTheShopsPartsWrapOnANarrowCanvas) {
  Outdoor o(2);
  o.Frames(1);
  const auto rectOf = [&](const std::string& path, Rect window) {
    for (const UiWidget& w : BuildCanvasLayout(o.engine, window)) {
      if (test::PathOf(*w.object) == path) return w.rect;
    }
    throw EngineError("not laid out: " + path);
  };
  const Rect wide{0, 0, 1280, 720}, narrow{0, 0, 480, 720};
  const std::string objective = "Canvas/MainPanel/Objective", coins = "Canvas/MainPanel/CoinBox";
  EXPECT_EQ(rectOf(objective, wide).y, rectOf(coins, wide).y) << "one row at 16:9";
  EXPECT_GT(rectOf(objective, narrow).y, rectOf(coins, narrow).y + rectOf(coins, narrow).height);
  o.hud().ShopPanel->SetActive(true);
  o.Frames(1);
  auto entry = [&](int n, Rect window) { return rectOf("Canvas/ShopPanel/ShopBtn" + std::to_string(n), window); };
  for (int n = 2; n <= 5; ++n) {
    EXPECT_EQ(entry(n, wide).y, entry(1, wide).y) << n;
    EXPECT_GT(entry(n, wide).x, entry(n - 1, wide).x) << n;
  }
  // Three over two, in reading order, the lower row centred under the upper.
  for (int n : {2, 3}) EXPECT_EQ(entry(n, narrow).y, entry(1, narrow).y) << n;
  EXPECT_EQ(entry(5, narrow).y, entry(4, narrow).y);
  EXPECT_GT(entry(4, narrow).y, entry(1, narrow).y + entry(1, narrow).height);
  EXPECT_NEAR(entry(4, narrow).x + entry(5, narrow).x + entry(5, narrow).width,
              entry(1, narrow).x + entry(3, narrow).x + entry(3, narrow).width, 1e-3);
}

}  // namespace
}  // namespace gy
