// The crane missions' HUD: one canvas at 1280×720 (narrower windows: hud_panels.h) with UIManager and every object it drives.
// Which button runs which operation, and which panel a press shows or hides, is wired here.
#include <string>
#include <vector>

#include "crane/bot_script.h"
#include "crane/part_fitting.h"
#include "crane/parts_counter.h"
#include "crane/garage_goal.h"
#include "crane/player_controller.h"
#include "crane/ui_manager.h"
#include "effects/guide.h"
#include "effects/typing.h"
#include "platform/physics/character_controller.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/ui/canvas.h"
#include "scenes/garage_parts.h"
#include "effects/help_slide.h"
#include "scenes/guide_marks.h"
#include "scenes/hud_palette.h"
#include "scenes/hud_panels.h"
#include "scenes/promo_panels.h"
#include "scenes/scene_building.h"

namespace gy::garage {

using namespace build;
using namespace palette;

namespace {

SceneObject& Tutorial(Scene& scene, std::string name, SceneObject& canvas, UIManager& ui, std::string title,
                      std::string body) {
  SceneObject& box = Panel(scene, std::move(name), canvas, {760, 360}, std::move(title), kOrange);
  Label(Widget(scene, "Body", box, {0.5f, 0}, {0, 110}, {680, 140}), std::move(body), 26);
  SceneObject& panel = *box.parent();
  MakeButton(scene, "CloseBtn", box, {0.5f, 1}, {0, -30}, {240, 70}, "GOT IT", kGreen)
      .RequireComponent<Button>()
      .Bind(ui, "ClickSound")
      .Bind(ui, "tutorialend")
      .Hides(panel);
  return panel;
}

void BuildCraneControls(Scene& scene, SceneObject& canvas, UIManager& ui, BotScript& bot) {
  SceneObject& panel = Filler(scene, "CraneControls", canvas);
  struct Pair {
    const char* name;
    const char* caption;
    const char* plus;
    const char* minus;
    const char* plusDown;
    const char* plusUp;
    const char* minusDown;
    const char* minusUp;
    int fontSize;  // the words (OUT, IN) smaller than the arrows, to fit the button
    std::vector<KeyCode> plusKeys, minusKeys;
  };
  // Turntable, first segment, second segment: a column of two buttons each, at the bottom
  // right, where the action buttons were (the seat's button hid itself); the crane's view
  // shows the loose parts on the left. Their keys are the walking keys, which the crane's
  // seat frees, and R and F for the arm; on a pad the right stick turns and lifts, the
  // shoulders move the arm out (right) and in (left).
  const Pair pairs[] = {
      {"Turn", "TURN", "<", ">", "FirstBoneRotationDown", "FirstBoneRotationUp", "FirstBoneRotationDownN",
       "FirstBoneRotationUpN", 40, {KeyCode::A, KeyCode::LeftArrow, KeyCode::PadStickLeft},
       {KeyCode::D, KeyCode::RightArrow, KeyCode::PadStickRight}},
      {"Boom", "BOOM", "^", "v", "SecondBoneRotationDownP", "SecondBoneRotationUpP", "SecondBoneRotationDownN",
       "SecondBoneRotationUpN", 40, {KeyCode::W, KeyCode::UpArrow, KeyCode::PadStickUp},
       {KeyCode::S, KeyCode::DownArrow, KeyCode::PadStickDown}},
      {"Arm", "ARM", "OUT", "IN", "ThirdBoneRotationDownP", "ThirdBoneRotationUpP", "ThirdBoneRotationDownN",
       "ThirdBoneRotationUpN", 32, {KeyCode::R, KeyCode::PadRightShoulder}, {KeyCode::F, KeyCode::PadLeftShoulder}},
  };
  for (int i = 0; i < 3; ++i) {
    const Pair& p = pairs[i];
    SceneObject& column = Widget(scene, p.name, panel, {1, 1}, {-30 - 140.0f * static_cast<float>(2 - i), -90}, {130, 300});
    Fill(column, kPad);
    // On its own shade: the pad's light one does not hold white text over a bright view.
    SceneObject& caption = Widget(scene, "Caption", column, {0.5f, 0}, {0, 18}, {130, 30});
    Fill(caption, kShade);
    Label(caption, p.caption, 22, Color::White(), true);
    HoldButton(scene, std::string(p.name) + "Plus", column, {0.5f, 0.5f}, {0, -40}, p.plus, bot, p.plusDown, p.plusUp,
               kOrange, p.fontSize)
        .RequireComponent<Button>()
        .Keys(p.plusKeys);
    HoldButton(scene, std::string(p.name) + "Minus", column, {0.5f, 0.5f}, {0, 80}, p.minus, bot, p.minusDown,
               p.minusUp, kOrange, p.fontSize)
        .RequireComponent<Button>()
        .Keys(p.minusKeys);
  }
  panel.SetActive(false);
  ui.CraneControls = &panel;
}

// An action button: runs the controller's operation and hides itself in the same press, so
// one stay in a trigger acts once (a second Drop would count the job twice). The four share
// one place and one key: whichever is shown takes it.
SceneObject& ActionButton(Scene& scene, std::string name, SceneObject& canvas, std::string text, Color color,
                          Player_Controller& controller, std::string operation, UIManager& ui) {
  SceneObject& b = MakeButton(scene, std::move(name), canvas, {1, 1}, {-60, -200}, {260, 120}, std::move(text), color, 34);
  b.RequireComponent<Button>().Bind(ui, "ClickSound").Bind(controller, std::move(operation)).Hides(b).Keys({kActionKey, kPadActionKey});
  b.SetActive(false);
  return b;
}

void BuildHelp(Scene& scene, SceneObject& canvas, UIManager& ui) {
  SceneObject& help = Widget(scene, "Help", canvas, {0.5f, 0}, {0, 20}, {600, 110});
  // Between the countdown and the coins where there is room, else under them.
  help.RequireComponent<RectTransform>().CompactBelow(TopRowWidth(600), {0.5f, 0}, {0, kSecondRowY + 10});
  Fill(help, kShade);
  help.AddComponent<Animator>();
  SceneObject& line = Widget(scene, "HelpText", help, {0, 0.5f}, {20, 0}, {500, 104});
  auto& text = Label(line, "", 22, Color::White(), false, TextAnchor::MiddleLeft);
  auto& typer = line.AddComponent<Typing>();
  typer.textComp = &text;
  typer.typingDelay = 0.03f;
  // "Help" up is the panel gone up off the top of the screen; a new text brings it down (the
  // HUD sets the flag false and shows child 1, the button that sends it up again). Both
  // buttons sit at its bottom edge, which stays on screen when it is up.
  SceneObject& up = MakeButton(scene, "HelpUpBtn", help, {1, 1}, {-12, -8}, {44, 44}, "x", kGrey, 26);
  SceneObject& down = MakeButton(scene, "HelpDownBtn", help, {1, 1}, {-12, -8}, {44, 44}, "?", kOrange, 26);
  up.RequireComponent<Button>().Bind(ui, "ClickSound").Bind(ui, "HelpUp");
  down.RequireComponent<Button>().Bind(ui, "ClickSound").Bind(ui, "HelpDown");
  down.SetActive(false);
  auto& slide = help.AddComponent<HelpSlide>();
  slide.openButton = &down;
  slide.closeButton = &up;
  slide.openWhen = false;
  slide.collapseUp = true;
  slide.shown = 60;
  // Under the top bar on a narrow canvas: collapsed, its button (a finger's size on a phone)
  // stays clear of the countdown and the coins.
  slide.compactShown = 60;
  ui.Help = &help;
  ui.checktx = &typer;
}

// The count of the level's parts on the car: under the countdown where the help line shares
// the top row, else on the left below the help line's second row.
SceneObject& BuildPartsStrip(Scene& scene, SceneObject& canvas, const GarageData& data, PartFitting& fitting) {
  SceneObject& strip = Widget(scene, "PartsStrip", canvas, {0, 0}, {20, 120}, {180, 56});
  strip.RequireComponent<RectTransform>().CompactBelow(TopRowWidth(600), {0, 0}, {20, kSecondRowY + 10 + 110 + 10});
  Fill(strip, kShade);
  Label(Widget(scene, "Caption", strip, {0, 0.5f}, {12, 0}, {70, 40}), "Parts", 20, kGrey, false, TextAnchor::MiddleLeft);
  Icon(Widget(scene, "Icon", strip, {0, 0.5f}, {70, 0}, {22, 22}), kPartsIcon);
  auto& counter = strip.AddComponent<PartsCounter>();
  counter.count = &Label(Widget(scene, "Count", strip, {1, 0.5f}, {-12, 0}, {100, 50}), "", 30, kOrange, true,
                         TextAnchor::MiddleRight);
  counter.fitting = &fitting;
  counter.firstJobs = data.FirstJobs().Named("firstJobs");
  counter.jobCounts = data.JobCounts().Named("jobCounts");
  return strip;
}

}  // namespace

UIManager& BuildGarageHud(Scene& scene, const GarageData& data, const HudWiring& wiring) {
  auto& ui = HudCanvas<UIManager>(scene);
  SceneObject& canvas = ui.object();
  ui.Helptext = data.HelpTexts().Named("Helptext");
  ui.LevelTime = data.TimeLimits().Named("LevelTime");
  ui.jobnumberLevel = data.FirstJobs().Named("jobnumberLevel");

  ui.TPControls = &WalkingPad(scene, "TPControls", canvas, *wiring.character);
  BuildCraneControls(scene, canvas, ui, *wiring.bot);
  Player_Controller& pc = *wiring.controller;
  ui.pickpointSmallObjBtn = &ActionButton(scene, "PickSmallBtn", canvas, "PICK UP", kOrange, pc, "PickPointSmallOBjFunc", ui);
  ui.pickpointBigObjBtn = &ActionButton(scene, "PickBigBtn", canvas, "LIFT", kOrange, pc, "PickPointBigOBjFunc", ui);
  ui.DropPointObjBtn = &ActionButton(scene, "DropBtn", canvas, "DROP", kGreen, pc, "DropPointOBJFunc", ui);
  ui.CranePointObjBtn = &ActionButton(scene, "CraneBtn", canvas, "TAKE SEAT", kBlue, pc, "CranePick", ui);
  BuildHelp(scene, canvas, ui);
  const TopBar bar = BuildTopBar(scene, canvas, ui, "Count");
  ui.timer = bar.timer;
  ui.coinstxt = bar.coins;
  SceneObject& strip = BuildPartsStrip(scene, canvas, data, *wiring.fitting);
  Guide& guide = BuildGuide(scene, canvas);
  guide.goal = GarageGuideGoal(wiring.character->object());
  // The walking pad's cross too, not only its buttons: a pointer in its corners reads as a
  // part of the pad.
  guide.keepClear = {bar.timer->object().parent(), bar.coins->object().parent(), ui.Help, &strip,
                     &ui.TPControls->GetChild(0)};
  const OutcomePanels panels =
      HudOutcomePanels(scene, ui, {"Level Complete!", "The car is not finished yet. Try again!"}, "Nativeads");
  ui.levelnextbtn = panels.next;
  ui.Nativeads = panels.nativeads;

  // The walking tutorial goes on top: a new player reads it first.
  ui.CraneControlstutorial = &Tutorial(scene, "CraneControlstutorial", canvas, ui, "The crane",
                                       "On a crane level, walk to the blue ring and TAKE SEAT. Hold TURN, BOOM and ARM to "
                                       "bring the magnet to the part, then over its place on the car.");
  // The keys are named only where the player has them.
  const std::string walk =
      scene.engine().platform().keyboard ? "Hold the arrows (or W A S D) to walk. " : "Hold the arrows to walk. ";
  ui.TPControlsTutorial = &Tutorial(scene, "TPControlsTutorial", canvas, ui, "Walking",
                                    walk + "Stand on a yellow ring and press PICK UP, "
                                           "then carry the part to the green ring at the car and press DROP.");

  AddKeyCaps(scene, canvas);
  SceneObject& loading = LoadingCover(scene, "Loading", canvas);
  loading.SetActive(false);
  ui.Loading = &loading;
  BuildFullscreenCrossPromo(scene, canvas);  // last, so it covers everything, the cover too

  ui.EpicParticle = &Celebration(scene, {0, 2.5f, 1}, 2);  // over the car
  return ui;
}

}  // namespace gy::garage
