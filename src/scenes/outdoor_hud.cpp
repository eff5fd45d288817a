// The outdoor missions' HUD: one canvas at 1280×720 (narrower windows: hud_panels.h) with OutDoorUIManager and every object it
// drives: the walking controls, the driving controls (the vehicle package's panel), the main
// HUD, the parts shop with its confirmations and messages, the tutorial, pause, the outcome
// panels and the loading cover. Drawn in the order built, so later panels lie over earlier.
#include <string>

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "effects/guide.h"
#include "effects/typing.h"
#include "menu/cam_lerp.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "outdoor/outdoor_goal.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/contrast.h"
#include "outdoor/controls_tip.h"
#include "effects/help_slide.h"
#include "scenes/outdoor_scene.h"
#include "scenes/guide_marks.h"
#include "scenes/hud_palette.h"
#include "scenes/hud_panels.h"
#include "scenes/promo_panels.h"
#include "scenes/scene_building.h"
#include "outdoor/stage_objective.h"

namespace gy::outdoor {

using namespace build;
using namespace palette;

namespace {

// A part's colour as a button's face under dark ink: lightened until the ink reads on it (a
// deep red part would not hold it), at most ten steps, by which it is near white.
Color InkReadable(Color face) {
  for (int i = 0; i < 10 && ContrastRatio(kInk, face) < kReadableContrast; ++i) face = Over(Color{1, 1, 1, 0.1f}, face);
  return face;
}

// The camera mover's viewpoint operations, part by part.
const char* const kViewOps[OutdoorData::kParts] = {"Onefun", "Twofun", "ThreeFun", "Fourfun", "FiveFun"};

// A message with one OK button that closes it; the backdrop (the message's object) is returned.
SceneObject& Message(Scene& scene, std::string name, SceneObject& parent, std::string title, std::string body,
                     OutDoorUIManager& ui) {
  SceneObject& box = Panel(scene, std::move(name), parent, {640, 320}, std::move(title), kOrange, 44);
  Label(Widget(scene, "Body", box, {0.5f, 0}, {0, 110}, {580, 90}), std::move(body), 26);
  // Panel hands back the inner box, and the box's parent is the backdrop. The OK button hides that
  // parent, so the box and the backdrop go together.
  SceneObject& panel = *box.parent();
  MakeButton(scene, "OkBtn", box, {0.5f, 1}, {0, -30}, {220, 70}, "OK", kGreen)
      .RequireComponent<Button>()
      .Bind(ui, "ClickSound")
      .Hides(panel);
  return panel;
}

// Binds two operations by name to one button, the click sound first and then the one given. The
// object must already carry a Button. Returning the button lets callers chain more onto it, as the
// tutorial's close button does with Hides.
Button& Clicky(SceneObject& o, OutDoorUIManager& ui, std::string operation) {
  return o.RequireComponent<Button>().Bind(ui, "ClickSound").Bind(ui, std::move(operation));
}

void BuildDrivingHud(Scene& scene, SceneObject& canvas, OutDoorUIManager& ui, VehicleController& truck) {
  SceneObject& panel = Filler(scene, "RccPanel", canvas);
  ui.rcccanfor = &DrivingControls::Build(panel, truck).object();
  // Hidden at first because the player begins on foot; the drivable truck starts hidden as well.
  panel.SetActive(false);
  ui.RccPanel = &panel;
}

// The objective typed at the top, and below it the collapsible help panel: child 1 marks a
// new objective, child 2 holds the first tips, both named by the HUD's indices.
void BuildObjectiveAndHelp(Scene& scene, SceneObject& main, OutDoorUIManager& ui) {
  // Two lines high, the longest objectives take two; under the coins it ends where the help
  // panel begins.
  SceneObject& objective = Widget(scene, "Objective", main, {0.5f, 0}, {0, 20}, {640, 70});
  // Between the countdown and the coins where there is room, else under the coins, clear of
  // the driving HUD's button on the left.
  objective.RequireComponent<RectTransform>().CompactBelow(TopRowWidth(640), {1, 0}, {-20, kSecondRowY});
  Fill(objective, kShade);
  auto& line = Label(objective, "", 26, kOrange, true);
  auto& typer = objective.AddComponent<Typing>();
  typer.textComp = &line;
  typer.typingDelay = 0.03f;
  ui.checktx = &typer;
  ui.object().AddComponent<StageObjective>();  // on the canvas: what comes next, after the mission's own lines

  // Below the timer on the left, clear of the objective and of the walking pad.
  SceneObject& help = Widget(scene, "Help", main, {0, 0}, {20, 190}, {430, 120});
  help.AddComponent<Animator>().SetBool("Help", true);
  Fill(Filler(scene, "Frame", help), kShade);
  static_assert(OutDoorUIManager::kHelpNewChild == 1 && OutDoorUIManager::kHelpOldChild == 2);
  SceneObject& badge = Widget(scene, "NewObjective", help, {0, 0}, {14, 8}, {300, 30});
  Label(badge, "New objective!", 22, kGreen, true, TextAnchor::MiddleLeft);
  badge.SetActive(false);
  // The first tip names the controls on screen, and the keys only where the player has them.
  const bool keys = scene.engine().platform().keyboard;
  auto& tip = help.AddComponent<ControlsTip>();
  tip.walking = ui.TPPanel;
  tip.driving = ui.rcccanfor;
  tip.walkText = keys ? "Walk: W A S D or the arrows" : "Walk: hold the arrows";
  tip.driveText = keys ? "Drive: W A S D or the pedals" : "Drive: hold the pedals";
  tip.line = &Label(Widget(scene, "Tips", help, {0, 0}, {14, 8}, {330, 30}), tip.walkText, 20, kGrey, false,
                    TextAnchor::MiddleLeft);
  ui.HelpTxt = &Label(Widget(scene, "HelpTxt", help, {0, 0}, {14, 44}, {340, 68}),
                      "Fetch five parts from the garage shop and bring them to the garage.", 18, Color::White(), false,
                      TextAnchor::MiddleLeft);
  SceneObject& up = MakeButton(scene, "HelpUpBtn", help, {1, 0}, {-10, 10}, {50, 50}, "?", kOrange, 28);
  SceneObject& down = MakeButton(scene, "HelpDownBtn", help, {1, 0}, {-10, 10}, {50, 50}, "x", kGrey, 28);
  Clicky(up, ui, "HelpUp");
  Clicky(down, ui, "HelpDown");
  up.SetActive(false);
  auto& slide = help.AddComponent<HelpSlide>();
  slide.openButton = &up;
  slide.closeButton = &down;
  ui.Help = &help;
}

// One entry per part along the bottom: child 0 its artwork (a press shows the part), child 1
// its name and price (with the "bought" mark under the buy controls), child 2 the buy
// controls, which the HUD hides once the part is bought.
void BuildShop(Scene& scene, SceneObject& canvas, const OutdoorData& map, OutDoorUIManager& ui, CamLerp& camera) {
  SceneObject& shop = Filler(scene, "ShopPanel", canvas);
  SceneObject& top = Widget(scene, "TopBar", shop, {0.5f, 0}, {0, 0}, {1280, 100});
  StretchAcross(top, 0, 0);
  Fill(top, kShade);
  SceneObject& title = Widget(scene, "Title", top, {0.5f, 0.5f}, {0, 0}, {500, 70});
  Label(title, "GARAGE SHOP", 44, kOrange, true);
  SceneObject& coins = Widget(scene, "CoinBox", top, {1, 0.5f}, {-20, 0}, {230, 70});
  // The back button and the coins take 250 at each end. On a canvas with less than the
  // title's 500 between them the coins close up to their texts' width and the title keeps to
  // the room left between them.
  constexpr float kEnds = 250;
  title.RequireComponent<RectTransform>().CompactBelow(2 * kEnds + 500, {0.5f, 0.5f}, {10, 0}, {400, 70});
  coins.RequireComponent<RectTransform>().CompactBelow(2 * kEnds + 500, {1, 0.5f}, {-20, 0}, {180, 70});
  Label(Widget(scene, "Caption", coins, {0, 0.5f}, {0, 0}, {90, 40}), "Coins", 22, kGrey, false, TextAnchor::MiddleLeft);
  ui.shopcointxt = &Label(Widget(scene, "ShopCoins", coins, {1, 0.5f}, {0, 0}, {130, 60}), "0", 34, kOrange, true,
                          TextAnchor::MiddleRight);
  Clicky(MakeButton(scene, "BackBtn", top, {0, 0.5f}, {20, 0}, {200, 70}, "< BACK", kGrey, 30), ui, "BackBtn");

  // One row of five along the bottom; on a canvas too narrow for it, three over two.
  const float width = 232, gap = 12;
  const float rowWidth = OutdoorData::kParts * (width + gap) + gap;
  Button* coinButtons[OutdoorData::kParts]{};
  for (int i = 0; i < OutdoorData::kParts; ++i) {
    const ShopPart& part = map.parts[static_cast<std::size_t>(i)];
    const int n = i + 1;
    const float x = (static_cast<float>(i) - 2) * (width + gap);
    SceneObject& entry = Widget(scene, "ShopBtn" + std::to_string(n), shop, {0.5f, 1}, {x, -64}, {width, 210});
    const bool upper = i < 3;
    const float column = upper ? static_cast<float>(i) - 1 : static_cast<float>(i) - 3.5f;
    entry.RequireComponent<RectTransform>().CompactBelow(
        rowWidth, {0.5f, 1}, {column * (width + gap), upper ? -64 - 210 - gap : -64});
    Fill(entry, kShade);

    SceneObject& art = MakeButton(scene, "Artwork", entry, {0.5f, 0}, {0, 10}, {width - 20, 60}, "VIEW", InkReadable(part.look.color), 22);
    art.RequireComponent<Button>().Bind(ui, "ClickSound").Bind(camera, kViewOps[i]);
    // Nearer the top where the entries stand in two rows: on a phone held upright it grows to
    // a finger's size (ui/canvas_layout.h) and stays clear of the part's name.
    art.RequireComponent<RectTransform>().CompactBelow(rowWidth, {0.5f, 0}, {0, 4});
    SceneObject& label = Widget(scene, "Label", entry, {0.5f, 0}, {0, 74}, {width - 10, 60});
    label.RequireComponent<RectTransform>().CompactBelow(rowWidth, {0.5f, 0}, {0, 80}, {width - 10, 52});
    Label(label, fmt::format("{}\n{} coins", part.name, kShopPartPrice), 21, Color::White(), true);
    // Under the buy controls, which hide once the part is bought.
    SceneObject& bought = Widget(scene, "Bought", label, {0.5f, 0}, {0, 68}, {width - 20, 56});
    bought.RequireComponent<RectTransform>().CompactBelow(rowWidth, {0.5f, 0}, {0, 62});
    Label(bought, "BOUGHT", 28, kGreen, true);

    SceneObject& buy = Widget(scene, "BuyControls", entry, {0.5f, 1}, {0, -8}, {width - 16, 62});
    Fill(buy, kShade, true);
    coinButtons[i] = &MakeButton(scene, "CoinsBtn", buy, {0, 0.5f}, {4, 0}, {104, 54}, fmt::format("{}", kShopPartPrice),
                                 kOrange, 24)
                          .RequireComponent<Button>()
                          .Bind(ui, "ClickSound")
                          .Bind(camera, kViewOps[i]);
    MakeButton(scene, "VideoBtn", buy, {1, 0.5f}, {-4, 0}, {104, 54}, "VIDEO", kBlue, 22)
        .RequireComponent<Button>()
        .Bind(ui, "ClickSound")
        .Bind(camera, kViewOps[i])
        .Bind(ui, "RewardBuyShop" + std::to_string(n));
    static_assert(OutDoorUIManager::kBuyControlsChild == 2);
    ui.ShopBtn.push_back(&entry);
  }
  // The confirmations after every entry, so that each lies over all of them.
  for (int i = 0; i < OutdoorData::kParts; ++i) {
    const int n = i + 1;
    SceneObject& dialog = Panel(scene, "Shopcorfirm" + std::to_string(n), shop, {620, 320}, "Buy this part?", kOrange, 44);
    SceneObject& dialogPanel = *dialog.parent();
    coinButtons[i]->Shows(dialogPanel);
    Label(Widget(scene, "Body", dialog, {0.5f, 0}, {0, 110}, {560, 70}),
          fmt::format("{} for {} coins?", map.parts[static_cast<std::size_t>(i)].name, kShopPartPrice), 28);
    Clicky(MakeButton(scene, "YesBtn", dialog, {0.5f, 1}, {-130, -30}, {220, 70}, "BUY", kGreen), ui, "BuyShop" + std::to_string(n));
    MakeButton(scene, "NoBtn", dialog, {0.5f, 1}, {130, -30}, {220, 70}, "CANCEL", kGrey)
        .RequireComponent<Button>()
        .Bind(ui, "ClickSound")
        .Hides(dialogPanel);
    ui.Shopcorfirm.push_back(&dialogPanel);
  }
  shop.SetActive(false);
  ui.ShopPanel = &shop;
}

}  // namespace

OutDoorUIManager& BuildOutdoorHud(Scene& scene, const OutdoorData& map, const HudWiring& wiring) {
  auto& ui = HudCanvas<OutDoorUIManager>(scene);
  SceneObject& canvas = ui.object();

  ui.TPPanel = &WalkingPad(scene, "TPPanel", canvas, *wiring.character);
  BuildDrivingHud(scene, canvas, ui, *wiring.truck);
  SceneObject& main = Filler(scene, "MainPanel", canvas);
  ui.MainPanel = &main;
  const TopBar bar = BuildTopBar(scene, main, ui, "Coins");
  ui.timer = bar.timer;
  ui.Coins = bar.coins;
  BuildObjectiveAndHelp(scene, main, ui);
  Guide& guide = BuildGuide(scene, canvas);
  guide.goal = OutdoorGuideGoal(scene.engine());
  // The walking pad's cross and the steering of every scheme too, not only their buttons: a
  // pointer there reads as a part of the controls.
  const auto& driving = *ui.rcccanfor->GetComponent<DrivingControls>();
  guide.keepClear = {bar.timer->object().parent(), bar.coins->object().parent(), ui.Help, &ui.checktx->object(),
                     &ui.TPPanel->GetChild(0), driving.touchSteering, driving.tiltSteering, driving.wheelSteering};
  BuildRouteMap(scene, main, map, guide);
  BuildShop(scene, canvas, map, ui, *wiring.shopCamera);
  ui.InsufficentCoins = &Message(scene, "InsufficentCoins", canvas, "Not enough coins",
                                 "A part costs 500 coins. Watch a video to get it instead.", ui);
  ui.purcheNotComp = &Message(scene, "purcheNotComp", canvas, "Purchase not complete",
                              "Buy all five parts before you leave the shop.", ui);

  SceneObject& tutorial = Panel(scene, "RccPaneltutorial", canvas, {780, 400}, "Fetch the parts", kOrange, 44);
  Label(Widget(scene, "Body", tutorial, {0.5f, 0}, {0, 100}, {700, 180}),
        "Walk to your truck and get in. Drive to the garage shop and park in the green bay for two seconds. "
        "Buy the five parts with coins or videos, then drive back and park at the garage before the time runs out. "
        + std::string(scene.engine().platform().keyboard
                          ? "Drive with the on-screen pedals or W A S D; R sets the truck back on its wheels."
                          : "Drive with the on-screen pedals; RIGHT IT sets the truck back on its wheels."),
        24);
  SceneObject& tutorialPanel = *tutorial.parent();
  Clicky(MakeButton(scene, "CloseBtn", tutorial, {0.5f, 1}, {0, -30}, {240, 70}, "GOT IT", kGreen), ui, "tutorialend")
      .Hides(tutorialPanel);
  ui.RccPaneltutorial = &tutorialPanel;

  // The driving HUD's own button: the tutorial again, for a player who forgot the controls.
  SceneObject& again = MakeButton(scene, "RccPanelbtn", canvas, {0, 0}, {20, 120}, {180, 56}, "HOW TO", kGrey, 24);
  again.RequireComponent<Button>().Bind(ui, "ClickSound").Shows(tutorialPanel);
  again.SetActive(false);
  ui.RccPanelbtn = &again;

  ui.nativeads =
      HudOutcomePanels(scene, ui, {"Mission Complete!", "The parts did not reach the garage in time."}, "nativeads")
          .nativeads;

  AddKeyCaps(scene, canvas);
  SceneObject& loading = LoadingCover(scene, "Loading", canvas);
  loading.SetActive(false);
  ui.Loading = &loading;
  BuildFullscreenCrossPromo(scene, canvas);  // last, so it covers everything, the cover too
  return ui;
}

}  // namespace gy::outdoor
