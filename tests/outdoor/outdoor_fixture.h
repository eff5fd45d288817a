// A small outdoor mission on a phone: the facade's service objects (booted as the splash
// scene does), then a scene "OutdoorEnv" with every object the outdoor components are wired
// to, laid out on a line so that no zone overlaps another:
//
//   x = -100 garage parking (hidden)   0 the character   10 zone "CarPickTP"
//   20 the prop truck and the parked truck    100 zone "ShopPoint"   110 CarSitOut
//   120 zone "ShopTPPoint"   140 DropCarPick (hidden, zone "CarPickShop")
//
// The character and the truck carry kinematic bodies, so moving them into a zone sets off
// the same trigger contacts as a walk or a drive. Interstitials have no fill, so the end
// buttons never pause the app under an ad; rewarded videos fill and wait for the test to
// finish or skip them. "MainMenu" and "garage_scene" are empty scenes to load.
#pragma once

#include <functional>

#include <string>

#include "core/pref_keys.h"
#include "effects/typing.h"
#include "menu/cam_lerp.h"
#include "outdoor/car_player.h"
#include "outdoor/check_point_handler.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_player_sc.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/render/render.h"
#include "platform/ui/text.h"
#include "services/ads_fixture.h"

namespace gy::test {

inline constexpr Vector3 kCharacterStart{0, 0, 0};
inline constexpr Vector3 kCarPickAt{10, 0, 0};
inline constexpr Vector3 kTruckParkedAt{20, 0, 0};
inline constexpr Vector3 kShopParkingAt{100, 0, 0};
inline constexpr Vector3 kCarSitOutAt{110, 0, 0};
inline constexpr Vector3 kShopEntranceAt{120, 0, 0};
inline constexpr Vector3 kShopPickAt{140, 0, 0};
inline constexpr Vector3 kGarageParkingAt{-100, 0, 0};
inline constexpr Vector3 kFakeCarDropAt{105, 0, 5};
inline constexpr Vector3 kPickCameraAt{15, 4, -6};
inline constexpr Vector3 kDropCameraAt{104, 4, -6};
inline constexpr Vector3 kFarAway{0, 0, 500};

class OutdoorFixture : public AdsFixture {
 protected:
  OutdoorFixture() {
    FillAll("interstitial", false);
    FillAll("rewarded", true);
  }

  // Boots the services, writes the save as the menu would and loads the mission.
  void Play(int level, bool tutorialSeen = true) {
    Boot();
    keys::LevelNo.Write(prefs(), level);
    if (tutorialSeen) keys::onetimegameplay1.Write(prefs(), 1);
    engine.scenes().Register("OutdoorEnv", [this](Scene& s) { Build(s); });
    engine.scenes().Register("MainMenu", [](Scene&) {});
    engine.scenes().Register("garage_scene", [](Scene&) {});
    engine.scenes().LoadScene("OutdoorEnv");
    engine.RunFrames(2);
  }

  OutDoorManager& manager() { return *OutDoorManager::instance; }
  OutDoorUIManager& hud() { return *OutDoorUIManager::instance; }
  OutdoorStage stage() { return manager().stage(); }
  SceneObject& Obj(const std::string& name) {
    for (SceneObject* o : engine.AllObjects()) {
      if (o->name() == name) return *o;
    }
    throw EngineError("no object named " + name);
  }
  bool Shown(const std::string& name) { return Obj(name).activeInHierarchy(); }
  SceneObject& Truck() { return *manager().OriginalCar; }
  VehicleController& TruckControl() { return Truck().RequireComponent<VehicleController>(); }
  Animator& PropAnimation() { return manager().FakeCar->RequireComponent<Animator>(); }
  Camera& ActionCamera() { return manager().ActionCam->RequireComponent<Camera>(); }

  // Runs frames until `done` holds, for at most `seconds` of game time: a waited-for moment
  // that never comes fails the test instead of hanging it.
  void RunUntil(const std::function<bool()>& done, double seconds = 30) {
    const double from = engine.clock().gameSeconds;
    while (!done() && engine.clock().gameSeconds - from < seconds) engine.Frame(kFrame);
    ASSERT_TRUE(done()) << "still waiting after " << seconds << " s";
  }

  // Puts the character or the truck somewhere and lets the physics see it.
  void Move(SceneObject& who, Vector3 to, int frames = 3) {
    who.transform().SetPosition(to);
    engine.RunFrames(frames);
  }
  void MoveCharacter(Vector3 to) { Move(*manager().TP, to); }

  // Plays on through the stages, as a player would, up to the one named.
  void ReachDrivingToShop() {
    MoveCharacter(kCarPickAt);
    engine.RunFor(3.1);
    ASSERT_EQ(stage(), OutdoorStage::DrivingToShop);
  }
  void ReachShop() {
    ReachDrivingToShop();
    Move(Truck(), kShopParkingAt);
    engine.RunFor(2 + 3 + 1.1);  // the parking check, the cut-scene, the walking controls
    ASSERT_EQ(stage(), OutdoorStage::OnFootToShop);
    MoveCharacter(kShopEntranceAt);
    ASSERT_EQ(stage(), OutdoorStage::InShop);
  }
  void BuyAllWithCoins() {
    for (const char* buy : {"BuyShop1", "BuyShop2", "BuyShop3", "BuyShop4", "BuyShop5"}) hud().CallOperation(buy);
  }
  void ReachDrivingToGarage() {
    keys::coins.Write(prefs(), 5000);
    ReachShop();
    BuyAllWithCoins();
    hud().BackBtn();
    ASSERT_EQ(stage(), OutdoorStage::OnFootBackToTruck);
    MoveCharacter(kShopPickAt);
    engine.RunFor(3.1);
    ASSERT_EQ(stage(), OutdoorStage::DrivingToGarage);
  }

 private:
  static SceneObject& At(Scene& s, const std::string& name, Vector3 position, SceneObject* parent = nullptr) {
    SceneObject& o = s.CreateObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }
  static SceneObject& Hidden(Scene& s, const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = s.CreateObject(name, parent);
    o.SetActive(false);
    return o;
  }
  static SceneObject& Zone(Scene& s, const std::string& name, const std::string& tag, Vector3 at,
                           SceneObject* parent = nullptr) {
    SceneObject& o = At(s, name, at, parent);
    o.SetTag(tag);
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 4};
    return o;
  }
  static void Body(SceneObject& o) {
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<BoxCollider>().size = {1, 1, 1};
  }
  static Text& Label(Scene& s, const std::string& name, SceneObject* parent) {
    return s.CreateObject(name, parent).AddComponent<Text>();
  }

  void Build(Scene& s) {
    // The ground the truck stands on: it is a real vehicle, which falls without one.
    SceneObject& ground = At(s, "Ground", {0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {1000, 1, 1000};
    // --- actors, cameras and anchors ---
    SceneObject& managerObj = s.CreateObject("OutDoorManager");
    OutDoorManager& m = managerObj.AddComponent<OutDoorManager>();
    SceneObject& tp = At(s, "TP", kCharacterStart);
    tp.AddComponent<OutDoorPlayerSc>();
    Body(tp);
    m.TP = &tp;
    m.TPCamera = &At(s, "TPCamera", kCharacterStart + Vector3(0, 3, -5));
    m.TPCamera->AddComponent<Camera>();
    m.RccCamera = &Hidden(s, "RccCamera");
    m.RccCamera->AddComponent<Camera>();
    SceneObject& actionCam = At(s, "ActionCam", {0, 10, 0});
    actionCam.AddComponent<Camera>().SetEnabled(false);
    SceneObject& views = s.CreateObject("ShopViews");
    for (int i = 0; i < 5; ++i) At(s, "ShopView" + std::to_string(i), {130 + 2.0f * static_cast<float>(i), 2, 0}, &views);
    CamLerp& mover = actionCam.AddComponent<CamLerp>();
    mover.parent = &views;
    mover.SetEnabled(false);
    m.ActionCam = &actionCam;

    SceneObject& truck = Hidden(s, "OriginalCar");
    truck.transform().SetPosition(kTruckParkedAt);
    truck.AddComponent<VehicleController>();
    CarPlayer& car = truck.AddComponent<CarPlayer>();
    Body(truck);
    car.arrowDirection = &At(s, "Arrow", kTruckParkedAt + Vector3(0, 2, 0), &truck);
    m.OriginalCar = &truck;
    SceneObject& fake = At(s, "FakeCar", kTruckParkedAt);
    fake.AddComponent<Animator>().SetEnabled(false);
    Hidden(s, "Driver", &fake);
    m.FakeCar = &fake;
    m.PickCameraPos = &At(s, "PickCameraPos", kPickCameraAt);
    m.PickCameraPos->transform().SetEulerAngles({10, 30, 0});
    m.DropCameraPos = &At(s, "DropCameraPos", kDropCameraAt);
    m.DropCameraPos->transform().SetEulerAngles({10, -30, 0});
    m.CarSitOut = &At(s, "CarSitOut", kCarSitOutAt);
    m.CarSitOut->transform().SetEulerAngles({0, 90, 0});
    m.FakeCarDrop = &At(s, "FakeCarDrop", kFakeCarDropAt);
    m.FakeCarDrop->transform().SetEulerAngles({0, 180, 0});

    // --- zones ---
    Zone(s, "CarPickZone", "CarPickTP", kCarPickAt);
    Zone(s, "ShopParking", "ShopPoint", kShopParkingAt);
    Zone(s, "ShopEntrance", "ShopTPPoint", kShopEntranceAt);
    m.DropCarPick = &Hidden(s, "DropCarPick");
    Zone(s, "ShopPickZone", "CarPickShop", kShopPickAt, m.DropCarPick.get());
    m.GarageDropcarpoint = &Hidden(s, "GarageDropcarpoint");
    Zone(s, "GarageParking", "GarageCarParking", kGarageParkingAt, m.GarageDropcarpoint.get());
    m.car1 = &Hidden(s, "car1");
    m.car2 = &Hidden(s, "car2");
    m.Car1OBJ = &Hidden(s, "Car1OBJ");
    m.Car2OBJ = &Hidden(s, "Car2OBJ");
    SceneObject& route = s.CreateObject("CheckPoints");
    CheckPointHandler& checkPoints = route.AddComponent<CheckPointHandler>();
    for (int i = 0; i < 3; ++i) checkPoints.CheckPoints.push_back(&At(s, "CheckPoint" + std::to_string(i), {30.0f * static_cast<float>(i + 1), 0, 0}, &route));

    // --- the HUD ---
    SceneObject& canvas = s.CreateObject("Canvas");
    OutDoorUIManager& ui = canvas.AddComponent<OutDoorUIManager>();
    ui.MainPanel = &s.CreateObject("MainPanel", &canvas);
    ui.TPPanel = &s.CreateObject("TPPanel", &canvas);
    ui.RccPanel = &Hidden(s, "RccPanel", &canvas);
    ui.rcccanfor = &s.CreateObject("rcccanfor", ui.RccPanel.get());
    ui.RccPanelbtn = &Hidden(s, "RccPanelbtn", &canvas);
    ui.RccPaneltutorial = &Hidden(s, "RccPaneltutorial", &canvas);
    ui.ShopPanel = &Hidden(s, "ShopPanel", &canvas);
    for (int i = 1; i <= 5; ++i) {
      SceneObject& entry = s.CreateObject("Part" + std::to_string(i), ui.ShopPanel.get());
      s.CreateObject("Artwork", &entry);
      s.CreateObject("Price", &entry);
      s.CreateObject("BuyControls", &entry);
      ui.ShopBtn.push_back(&entry);
      ui.Shopcorfirm.push_back(&Hidden(s, "Confirm" + std::to_string(i), ui.ShopPanel.get()));
    }
    ui.shopcointxt = &Label(s, "ShopCoins", ui.ShopPanel.get());
    ui.InsufficentCoins = &Hidden(s, "InsufficentCoins", &canvas);
    ui.purcheNotComp = &Hidden(s, "purcheNotComp", &canvas);
    ui.Coins = &Label(s, "Coins", ui.MainPanel.get());
    SceneObject& timerBox = s.CreateObject("TimerBox", ui.MainPanel.get());
    timerBox.AddComponent<Animator>().SetEnabled(false);
    ui.timer = &Label(s, "Timer", &timerBox);
    SceneObject& help = s.CreateObject("Help", ui.MainPanel.get());
    help.AddComponent<Animator>().SetBool("Help", true);
    s.CreateObject("HelpFrame", &help);
    Hidden(s, "HelpNew", &help);
    s.CreateObject("HelpOld", &help);
    ui.Help = &help;
    ui.HelpTxt = &Label(s, "HelpTxt", &help);
    SceneObject& objective = s.CreateObject("Objective", ui.MainPanel.get());
    objective.AddComponent<Text>();
    ui.checktx = &objective.AddComponent<Typing>();
    ui.LevelComplete = &Hidden(s, "LevelComplete", &canvas);
    ui.LevelcomTimer = &Label(s, "LevelcomTimer", ui.LevelComplete.get());
    ui.totalcoins = &Label(s, "totalcoins", ui.LevelComplete.get());
    ui.LevelFailed = &Hidden(s, "LevelFailed", &canvas);
    ui.Loading = &Hidden(s, "Loading", &canvas);
    ui.PausePanel = &Hidden(s, "PausePanel", &canvas);
    ui.nativeads = &Hidden(s, "nativeads", &canvas);
    ui.EpicParticle = &Hidden(s, "EpicParticle", &canvas);
    ui.EpicParticle->AddComponent<ParticleSystem>();
    SceneObject& sounds = s.CreateObject("Sounds");
    ui.clicksoundaudio = &s.CreateObject("Click", &sounds).AddComponent<AudioSource>();
    ui.MenuMusic = &s.CreateObject("Music", &sounds).AddComponent<AudioSource>();
    ui.typingsound = &s.CreateObject("TypingSound", &sounds).AddComponent<AudioSource>();
  }
};

}  // namespace gy::test
