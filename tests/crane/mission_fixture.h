// A small crane mission for the controller, HUD and crane tests: the real components wired
// as the garage scene wires them, with the campaign's built-in tables, but no geometry
// beyond the trigger volumes and the ray's targets. Built as "garage_scene", so Replay and
// Next reload it, beside an empty "OutdoorEnv" and "MainMenu".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/bot_script.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/garage_data.h"
#include "crane/job_handler.h"
#include "crane/magnet_table.h"
#include "crane/magnit.h"
#include "crane/player_controller.h"
#include "crane/ui_manager.h"
#include "effects/typing.h"
#include "platform/core/scene_object.h"
#include "platform/engine_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/render/render.h"
#include "platform/ui/text.h"

namespace gy::test {

// Sets up an engine holding a playable crane mission and gives tests short calls to drive it.
// Chained setters fill the options, and the Mission constructor writes them to the save, loads the
// garage scene through Build and runs one frame. Build creates the objects job by job and leaves
// references to the main components in Mission's fields. A test then plays by calling Enter, a
// controller method and Leave in the order a player would cause them. Each reload of the garage
// scene runs Build again and refills the same fields.
struct MissionOptions {
  int level = 1;
  bool tutorialsSeen = true;  // "onetimegameplay" and "onetimegameplay2" already 1
  int coins = 3000;
  int unlockLevel = 1;
  std::function<void(Scene&)> more;  // objects added after the mission's own

  // The setters return the object itself, so they chain on a temporary, as in
  // MissionOptions().Level(20). Mission takes its options by value and so has its own copy before
  // the temporary ends.
  MissionOptions& Level(int l) { level = l; return *this; }
  MissionOptions& FirstMission() { tutorialsSeen = false; return *this; }
  MissionOptions& Unlocked(int l) { unlockLevel = l; return *this; }
  MissionOptions& More(std::function<void(Scene&)> f) { more = std::move(f); return *this; }
};

// The scene builder captures this and is run again on reload, so a Mission must stay at the
// address where it was made: don't copy or move it. The engine is declared first and is therefore
// destroyed last, after the references into its scenes.
struct Mission {
  Engine engine;
  GarageData data = GarageData::Fallback();
  // These refer to the garage scene built last. Build assigns them anew on each load, so read them
  // through the Mission after a reload instead of keeping a plain reference from before it.
  Ref<UIManager> hud;
  Ref<Player_Controller> player;
  Ref<CharacterController> character;
  Ref<Magnit> magnet;
  Ref<BotScript> crane;
  // picks and drops are indexed by job number; destinations and looseTags are indexed by position
  // in kMagnetTable.
  std::vector<Ref<SceneObject>> picks, drops, destinations, looseTags;
  int loads = 0;  // "garage_scene" builds so far

  explicit Mission(MissionOptions options = {}) : options_(std::move(options)) {
    // The save has to be complete before the scene loads, because components may read it in their
    // creation step. The job number is not written here: the mission derives it from the level, so
    // level 20 starts at job 46.
    PreferenceStore& prefs = engine.prefs();
    keys::LevelNo.Write(prefs, options_.level);
    keys::coins.Write(prefs, options_.coins);
    keys::UnlockLevel.Write(prefs, options_.unlockLevel);
    keys::onetimegameplay.Write(prefs, options_.tutorialsSeen ? 1 : 0);
    keys::onetimegameplay2.Write(prefs, options_.tutorialsSeen ? 1 : 0);
    LoadTestScene(engine, [this](Scene& s) { Build(s); }, std::string(kGarageScene));
    engine.scenes().Register(std::string(kOutdoorScene), [](Scene& s) { s.CreateObject("Outdoor"); });
    engine.scenes().Register(std::string(kMainMenuScene), [](Scene& s) { s.CreateObject("Menu"); });
    engine.Frame(kFrame);  // the scene-start steps and the first countdown frame
  }

  // Looks up the level given in the options, not the one in the save. It doesn't follow a change
  // of level during the test, and a test that asks for an out-of-range level must index data
  // itself.
  const GarageLevel& level() const { return data.level(options_.level); }
  std::string scene() { return engine.scenes().GetActiveScene()->name(); }
  void Frames(int n) { engine.RunFrames(n, kFrame); }
  void Seconds(double s) { engine.RunFor(s, kFrame); }

  // The character walks into and out of a trigger volume, as the physics world reports it.
  void Enter(SceneObject& point) { player->OnTriggerBegin(point.RequireComponent<BoxCollider>()); }
  // Calls the handler directly, so the character needn't be moved. The point must carry a
  // BoxCollider, as the objects made by Trigger do.
  void Leave(SceneObject& point) { player->OnTriggerEnd(point.RequireComponent<BoxCollider>()); }
  void MagnetTouches(SceneObject& o) { magnet->OnTriggerBegin(o.RequireComponent<BoxCollider>()); }

  // A whole carry job from the current job's pick point to its drop point, then the close-up.
  void CarryCurrentJob() {
    // Kept in a local because the drop raises JobNo by one; reading it again for the last Leave
    // would pick the next job's point.
    const int job = player->JobNo;
    Enter(*picks.at(job));
    // The tag set in Build decides between the two carry methods. A crane job's tag would fall
    // into the small branch, so call this only when the current job is a carry job.
    if (picks.at(job)->CompareTag(Player_Controller::kPickPointBigTag)) player->PickPointBigOBjFunc();
    else player->PickPointSmallOBjFunc();
    Leave(*picks.at(job));
    Enter(*drops.at(job));
    player->DropPointOBJFunc();
    Leave(*drops.at(job));
    // The close-up lasts 3 s; the extra 0.05 s makes sure that its end has been handled before the
    // next job begins.
    Seconds(3.05);
  }

  // Reads the object's own flag only. A button such as Next counts as shown even while the
  // LevelComplete panel above it is hidden.
  bool Shown(const Ref<SceneObject>& o) const { return o->activeSelf(); }

 private:
  SceneObject& Hidden(Scene& s, std::string name, SceneObject* parent) {
    SceneObject& o = s.CreateObject(std::move(name), parent);
    o.SetActive(false);
    return o;
  }
  // The position is set in world space after parenting, so where the parent stands doesn't shift
  // the volume.
  SceneObject& Trigger(Scene& s, std::string name, SceneObject* parent, std::string_view tag, Vector3 at) {
    SceneObject& o = s.CreateObject(std::move(name), parent);
    o.SetTag(std::string(tag));
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().isTrigger = true;
    return o;
  }
  Text& TextOn(Scene& s, std::string name, SceneObject* parent) {
    return s.CreateObject(std::move(name), parent).AddComponent<Text>();
  }

  void Build(Scene& s) {
    ++loads;
    // The lists are filled by appending. Without this, after a reload picks[0] would still refer
    // to the previous scene's object and the new points would sit at the wrong indexes.
    picks.clear();
    drops.clear();
    destinations.clear();
    looseTags.clear();
    const int jobs = data.jobCount();

    // The garage display.
    SceneObject& garageObj = s.CreateObject("GarageCarParts");
    auto& garage = garageObj.AddComponent<GarageCarParts>();
    SceneObject& carObj = s.CreateObject("CarAssemble");
    auto& assemble = carObj.AddComponent<CarAssemble>();
    auto& jobHandler = s.CreateObject("JobHandler").AddComponent<JobHandler>();
    for (int c = 0; c < 4; ++c) assemble.Car.push_back(&s.CreateObject("Car" + std::to_string(c), &carObj));
    garage.car1buyParts = &Hidden(s, "car1buyParts", nullptr);
    garage.car2buyParts = &Hidden(s, "car2buyParts", nullptr);
    // One pass per job appends one entry to each list, so index j means the same job in carParts,
    // GaragePart, JobsPark, picks and drops.
    for (int j = 0; j < jobs; ++j) {
      const GarageJob& job = data.job(j);
      SceneObject& part = Hidden(s, "CarPart" + std::to_string(j), &carObj);
      // The order of creation fixes the child indexes: 0 is the close-up's camera pose, 1 the look
      // before fitting and 2 the look after. Code and tests reach them by GetChild, so a new child
      // belongs after these three.
      SceneObject& view = s.CreateObject("View", &part);
      view.transform().SetPosition(job.view.position);
      view.transform().SetRotation(job.view.Rotation());
      s.CreateObject("Before", &part);
      Hidden(s, "After", &part);
      assemble.carParts.push_back(&part);

      SceneObject& loose = s.CreateObject("GaragePart" + std::to_string(j), &garageObj);
      // Created first so that SeatMarker is child 1, the index at which the tests look for the
      // marker.
      s.CreateObject("Look", &loose);
      Hidden(s, "SeatMarker", &loose);
      garage.GaragePart.push_back(&loose);

      SceneObject& marker = Hidden(s, "JobsPark" + std::to_string(j), &jobHandler.object());
      jobHandler.JobsPark.push_back(&marker);
      // Kinds other than Crane and Big get the small pick point's tag.
      const std::string_view tag = job.kind == PartKind::Crane ? Player_Controller::kOperateMachineTag
                                   : job.kind == PartKind::Big ? Player_Controller::kPickPointBigTag
                                                               : Player_Controller::kPickPointTag;
      picks.push_back(&Trigger(s, "PickPoint", &marker, tag, job.pick.position));
      // The drop marker is the pick point's next sibling, and picking hides the one and shows the
      // other. The volume below it stays switched on itself and becomes active with its parent.
      SceneObject& dropMarker = Hidden(s, "DropMarker", &marker);
      drops.push_back(&Trigger(s, "DropPoint", &dropMarker, Player_Controller::kDropPointTag, job.drop.position));
    }

    // The character and its cameras.
    SceneObject& playerCam = s.CreateObject("PlayerCam");
    playerCam.AddComponent<Camera>();
    SceneObject& actionCam = Hidden(s, "ActionCam", nullptr);
    actionCam.AddComponent<Camera>().depth = 1;
    SceneObject& body = s.CreateObject("Player");
    character = &body.AddComponent<CharacterController>();
    character->camera = &playerCam;
    auto& animator = body.AddComponent<Animator>();
    auto& controller = body.AddComponent<Player_Controller>();
    player = &controller;
    controller.ActionCam = &actionCam;
    controller.PlayerCam = &playerCam;
    controller.PlayerAnimator = &animator;
    controller.PlayerMesh = &s.CreateObject("PlayerMesh", &body);
    controller.machinoperatchr = &Hidden(s, "Operator", nullptr);
    controller.controller = character.get();
    controller.HowmanyJobs = data.JobCounts();
    // One carried object per job, in job order and below the body so that it moves with the
    // character.
    for (int j = 0; j < jobs; ++j) controller.jobsObj.push_back(&Hidden(s, "Carried" + std::to_string(j), &body));

    // The crane and its magnet, with the loose parts' and the destinations' volumes.
    SceneObject& turntable = s.CreateObject("FistBone");
    SceneObject& arm = s.CreateObject("SecondBone", &turntable);
    arm.transform().SetLocalEulerAngles({0, 0, 20});
    SceneObject& arm2 = s.CreateObject("ThirdBone", &turntable);
    arm2.transform().SetLocalEulerAngles({0, 0, 30});
    auto& bot = turntable.AddComponent<BotScript>();
    bot.FistBone = &turntable;
    bot.SecondBone = &arm;
    bot.ThirdBone = &arm2;
    crane = &bot;
    SceneObject& magnetObj = s.CreateObject("Magnet");
    auto& magnit = magnetObj.AddComponent<Magnit>();
    magnet = &magnit;
    // CarTop and carpointparticle are filled together, so one slot number fits both lists.
    for (int slot = 0; slot < 4; ++slot) {
      magnit.CarTop.push_back(&Hidden(s, "CarTop" + std::to_string(slot), &magnetObj));
      magnit.carpointparticle.push_back(&Hidden(s, "carpointparticle" + std::to_string(slot), nullptr));
    }
    // Each table row gives one loose part and one destination, so the same index in both lists is
    // a matching pair. MagnetTouches reports a contact directly, so a test doesn't depend on where
    // these volumes stand.
    for (const MagnetTarget& t : kMagnetTable) {
      looseTags.push_back(&Trigger(s, std::string(t.partTag), nullptr, t.partTag, {0, -50, 0}));
      destinations.push_back(&Trigger(s, std::string(t.destinationTag), nullptr, t.destinationTag, {0, -60, 0}));
    }

    // The HUD.
    SceneObject& canvas = s.CreateObject("Canvas");
    auto& ui = canvas.AddComponent<UIManager>();
    hud = &ui;
    ui.TPControls = &s.CreateObject("TPControls", &canvas);
    ui.CraneControls = &Hidden(s, "CraneControls", &canvas);
    ui.TPControlsTutorial = &Hidden(s, "TPControlsTutorial", &canvas);
    ui.CraneControlstutorial = &Hidden(s, "CraneControlstutorial", &canvas);
    ui.pickpointSmallObjBtn = &Hidden(s, "pickpointSmallObjBtn", &canvas);
    ui.pickpointBigObjBtn = &Hidden(s, "pickpointBigObjBtn", &canvas);
    ui.DropPointObjBtn = &Hidden(s, "DropPointObjBtn", &canvas);
    ui.CranePointObjBtn = &Hidden(s, "CranePointObjBtn", &canvas);
    SceneObject& help = s.CreateObject("Help", &canvas);
    help.AddComponent<Animator>();
    Text& helpText = TextOn(s, "HelpText", &help);
    auto& typing = helpText.object().AddComponent<Typing>();
    typing.textComp = &helpText;
    ui.checktx = &typing;
    s.CreateObject("HelpUpBtn", &help);  // shown while the panel is down
    Hidden(s, "HelpDownBtn", &help);
    ui.Help = &help;
    ui.Helptext = data.HelpTexts();
    ui.Loading = &Hidden(s, "Loading", &canvas);
    ui.LevelComplete = &Hidden(s, "LevelComplete", &canvas);
    // LevelComplete must be assigned before this line, since it is the parent of the next three
    // objects. A null parent is how this builder makes root objects, so the wrong order would take
    // them out of the panel.
    ui.levelnextbtn = &s.CreateObject("Next", ui.LevelComplete.get());
    ui.totalcoins = &TextOn(s, "totalcoins", ui.LevelComplete.get());
    ui.LevelcomTimer = &TextOn(s, "LevelcomTimer", ui.LevelComplete.get());
    ui.LevelFailed = &Hidden(s, "LevelFailed", &canvas);
    ui.PausePanel = &Hidden(s, "PausePanel", &canvas);
    SceneObject& timerParent = s.CreateObject("Timer", &canvas);
    timerParent.AddComponent<Animator>().SetEnabled(false);
    ui.timer = &TextOn(s, "timer", &timerParent);
    ui.coinstxt = &TextOn(s, "coinstxt", &canvas);
    ui.Nativeads = &Hidden(s, "Nativeads", &canvas);
    ui.EpicParticle = &Hidden(s, "EpicParticle", &canvas);
    ui.clicksoundaudio = &s.CreateObject("ClickSound", &canvas).AddComponent<AudioSource>();
    ui.MenuMusic = &s.CreateObject("MenuMusic", &canvas).AddComponent<AudioSource>();
    ui.typingsound = &s.CreateObject("TypingSound", &canvas).AddComponent<AudioSource>();
    // Time limits and first jobs come from the same data that the tests read, so the HUD's values
    // can be compared with data.level(n).
    ui.LevelTime = data.TimeLimits();
    ui.jobnumberLevel = data.FirstJobs();

    // Runs last, when the mission's own objects and lists are in place, and again on each reload,
    // so the function must bear being called more than once. The check is needed because calling
    // an empty std::function throws.
    if (options_.more) options_.more(s);
  }

  // Kept for the Mission's whole life: level() reads it, and so does Build on each reload.
  MissionOptions options_;
};

}  // namespace gy::test
