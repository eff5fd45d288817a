#include "scenes/main_menu_scene.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "core/level_table.h"
#include "core/pref_keys.h"
#include "effects/rotateobject.h"
#include "effects/type_writer_effects.h"
#include "menu/cam_lerp.h"
#include "menu/menu_manager.h"
#include "menu/scroll_view.h"
#include "menu/text_reader.h"
#include "platform/io/data_file.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/sdk/vehicle_controls.h"
#include "menu/coins_gain_toast.h"
#include "scenes/hud_palette.h"
#include "scenes/promo_panels.h"
#include "scenes/scene_building.h"
#include "menu/store_marks.h"
#include "scenes/vehicle_looks.h"
#include "services/ads_loader.h"

namespace gy {

using namespace build;
using namespace palette;

namespace {

constexpr float kShowroomRadius = 10;   // vehicles stand on a circle round the origin,
constexpr float kViewpointRadius = 5;   // the camera looks out at them from inside it
constexpr float kLevelSpacing = 140;
constexpr float kLevelButtonSize = 120;
// The smallest texts of the menu: 10 px on a phone held upright (480×720 lays the menu out
// 1000 wide, at 0.48 of its size).
constexpr int kSmallText = 21;
// The privacy policy's text and the licences' notices, in the assets folder.
constexpr const char* kPrivacyPolicyFile = "privacy_policy.txt";
constexpr const char* kNoticesFile = "notices.txt";

// For buttons whose press runs a menu operation: the click sound is bound first, then the
// operation. The object must already carry a Button. Operations are given as strings, so the
// compiler does not notice when one is misspelt or renamed in Menu_Manager.
void Bind(SceneObject& o, Menu_Manager& menu, std::string operation) {
  o.RequireComponent<Button>().Bind(menu, "ClickSound").Bind(menu, std::move(operation));
}

// For buttons that need the sound but no menu operation, or more than one action: the Button is
// returned so that Bind, Shows and Hides can be chained onto it.
Button& Clicky(SceneObject& o, Menu_Manager& menu) { return o.RequireComponent<Button>().Bind(menu, "ClickSound"); }

// A dialog: a backdrop that keeps clicks from the menu, a box, a title and a line of text.
SceneObject& Dialog(Scene& scene, std::string name, SceneObject& parent, Vector2 size, std::string title,
                   std::string body) {
  SceneObject& dialog = Filler(scene, std::move(name), parent);
  dialog.RequireComponent<RectTransform>().fillsScreen = true;  // the whole window dims, banners or not
  Fill(dialog, Color::Hex(0x05080F, 0.7f), true);
  SceneObject& box = Widget(scene, "Box", dialog, {0.5f, 0.5f}, {0, 0}, size);
  Fill(box, kPanel, true);
  Label(Widget(scene, "Title", box, {0.5f, 0}, {0, 24}, {size.x - 40, 50}), std::move(title), 38, kOrange, true);
  if (!body.empty()) {
    Label(Widget(scene, "Body", box, {0.5f, 0}, {0, 90}, {size.x - 60, size.y - 200}), std::move(body), 24);
  }
  return box;
}

SceneObject& CoinBox(Scene& scene, std::string name, SceneObject& parent, Text*& counter) {
  SceneObject& box = Widget(scene, std::move(name), parent, {1, 0}, {-30, 15}, {260, 60});
  Fill(box, Color::Hex(0x0D1320, 0.8f));
  Label(Widget(scene, "Caption", box, {0, 0.5f}, {16, 0}, {100, 40}), "Coins", 24, kGrey, false, TextAnchor::MiddleLeft);
  // Between the caption's word and the count, which is set to the right.
  Icon(Widget(scene, "Icon", box, {0, 0.5f}, {92, 0}, {32, 32}), kCoinsIcon);
  counter = &Label(Widget(scene, "Count", box, {1, 0.5f}, {-16, 0}, {140, 44}), "0", 32, kOrange, true,
                   TextAnchor::MiddleRight);
  return box;
}

// --- showroom ------------------------------------------------------------------------------------

Vector3 OnCircle(int index, float radius, float height) {
  // Each index is a quarter turn: at radius 10, index 0 lies at z = 10, index 1 at x = 10, index 2
  // at z = -10 and index 3 at x = -10. Index 4 would land on index 0 again, so a fifth vehicle
  // needs a smaller step than 90 degrees.
  const float angle = glm::radians(90.0f * static_cast<float>(index));
  return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

SceneObject& BuildVehicle(Scene& scene, SceneObject& showroom, int index) {
  SceneObject& stand = scene.CreateObject("Stand" + std::to_string(index), &showroom);
  stand.transform().SetPosition(OnCircle(index, kShowroomRadius, 0));
  Part(scene, "Turntable", &stand, PrimitiveType::Cylinder, Color::Hex(0x3A4252), {0, 0.05f, 0}, {6.5f, 0.1f, 6.5f});

  // The vehicle is a sibling of the turntable under the stand, not its parent, so its rotation
  // leaves the disc still. Being centred on the stand, it spins in place instead of swinging round
  // the showroom.
  SceneObject& vehicle = scene.CreateObject("Vehicle" + std::to_string(index), &stand);
  vehicle.transform().SetLocalPosition({0, 0.1f, 0});
  vehicle.AddComponent<rotateobject>().speed = 0.3f;  // turns slowly on its stand
  BuildVehicleBody(scene, vehicle, index);
  return vehicle;
}

// Fills menu.StoreObject in vehicle order. Viewpoints here and info panels in BuildStore are made
// in the same order, so index k has to stay the same vehicle in all three.
void BuildShowroom(Scene& scene, Menu_Manager& menu) {
  SceneObject& showroom = scene.CreateObject("Showroom");
  SceneObject& floor = Part(scene, "Floor", &showroom, PrimitiveType::Plane, Color::Hex(0x5A6472), {0, 0, 0}, {4, 1, 4});
  floor.RequireComponent<MeshRenderer>().sharedMaterial->texture = "checker";
  for (int k = 0; k < kVehicleCount; ++k) menu.StoreObject.push_back(&BuildVehicle(scene, showroom, k));

  // One viewpoint per vehicle, in vehicle order, so the camera's viewpoint follows the store.
  SceneObject& viewpoints = scene.CreateObject("Viewpoints");
  for (int k = 0; k < kVehicleCount; ++k) {
    SceneObject& view = scene.CreateObject("View" + std::to_string(k), &viewpoints);
    // The position is set before LookAt, because the direction is worked out from where the object
    // stands. View 0 stands at (0, 2.4, 5) and looks at (0, 0.9, 10): 5 outward and 1.5 down, a
    // gentle look down on the vehicle.
    view.transform().SetPosition(OnCircle(k, kViewpointRadius, 2.4f));
    view.transform().LookAt(OnCircle(k, kShowroomRadius, 0.9f));
  }

  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<Camera>().backgroundColor = kNight;
  // The camera starts exactly on the first vehicle's viewpoint, so the menu does not open with a
  // flight from the origin. This needs at least one viewpoint to exist by now.
  camera.transform().SetPosition(viewpoints.GetChild(0).transform().position());
  camera.transform().SetRotation(viewpoints.GetChild(0).transform().rotation());
  camera.AddComponent<CamLerp>().parent = &viewpoints;
}

// A text the game ships in its assets (`what` names it, as "The privacy policy"); if it cannot
// be read, a line that says so and where it should be (and an error line in the log).
std::string ShippedText(Engine& engine, const char* file, const std::string& what) {
  const std::string path = (std::filesystem::path(engine.assetsDir()) / file).string();
  std::string text, why;
  if (ReadDataFile(path, text, &why, 256u << 10)) return text;
  engine.log().Errorf("{} cannot be read: {}", what, why);
  return what + " could not be read. It comes with the game as " + std::string(file) + ".";
}

// The reader's page: 16 lines of 21 px, at most 25 px apart in the game's font, inside 450.
constexpr Vector2 kReaderPage{800, 450};
constexpr int kReaderLines = 16;
constexpr int kReaderText = kSmallText;
// The page buttons are a finger's size on a phone held upright (44 px at 0.48 of 92).
constexpr float kPageButton = 92;

// A dialog over the whole menu that reads a long text a page at a time (menu/text_reader.h):
// the page, the page buttons with a scrollbar between them on its right, and the button that
// closes it (`closeName`, labelled `closeLabel`). Returns the dialog, hidden.
SceneObject& BuildReader(Scene& scene, SceneObject& canvas, Menu_Manager& menu, std::string name, std::string title,
                         std::string_view text, const char* closeName, const char* closeLabel) {
  SceneObject& box = Dialog(scene, std::move(name), canvas, {960, 640}, std::move(title), "");
  SceneObject& dialog = *box.parent();
  Text& page = Label(Widget(scene, "Body", box, {0, 0}, {30, 86}, kReaderPage), "", kReaderText, Color::White(), false,
                     TextAnchor::UpperLeft);
  SceneObject& up = MakeButton(scene, "PageUpBtn", box, {1, 0}, {-24, 86}, {kPageButton, kPageButton}, "\u25B2", kGrey, 36);
  SceneObject& down = MakeButton(scene, "PageDownBtn", box, {1, 0}, {-24, 86 + kReaderPage.y - kPageButton},
                                 {kPageButton, kPageButton}, "\u25BC", kGrey, 36);
  const float barHeight = kReaderPage.y - 2 * kPageButton - 24;
  SceneObject& track = Widget(scene, "Scrollbar", box, {1, 0}, {-24 - (kPageButton - 24) / 2, 86 + kPageButton + 12},
                              {24, barHeight});
  auto& bar = track.AddComponent<Scrollbar>();
  bar.vertical = true;
  auto& reader = dialog.AddComponent<TextReader>();
  reader.page = &page;
  reader.scrollbar = &bar;
  reader.scrollControls = {&up, &down, &track};
  reader.linesPerPage = kReaderLines;
  // TextWidth's unit is about 0.64 em; three units spare for the renderer's own margins.
  reader.lineWidth = kReaderPage.x / (static_cast<float>(kReaderText) * 0.64f) - 3;
  reader.SetText(text);
  Clicky(up, menu).Bind(reader, "PageUp");
  Clicky(down, menu).Bind(reader, "PageDown");
  Clicky(MakeButton(scene, closeName, box, {0.5f, 1}, {0, -28}, {240, 68}, closeLabel, kGreen), menu).Hides(dialog);
  dialog.SetActive(false);
  return dialog;
}

// --- home, settings, quit ------------------------------------------------------------------------

void BuildSoundPair(Scene& scene, SceneObject& box, Menu_Manager& menu, float y, const char* caption,
                    const char* offName, const char* onName, const char* turnOff, const char* turnOn,
                    Ref<SceneObject>& onField, Ref<SceneObject>& offField) {
  // Two buttons share one place and only one shows at a time. Each is named for what pressing it
  // does, while its caption tells the present state: for Music, "MenuSoundOff" reads "ON", and a
  // press runs MenusoundOFF and puts "MenuSoundOn", reading "OFF", in its place. The names and
  // operations are passed off first, but the two fields on first; both fields have the same type,
  // so swapping them would still compile.
  Label(Widget(scene, std::string(caption) + "Label", box, {0, 0}, {60, y}, {300, 60}), caption, 28, Color::White(),
        false, TextAnchor::MiddleLeft);
  // The "off" button shows while the sound is on: pressing it turns the sound off.
  SceneObject& off = MakeButton(scene, offName, box, {1, 0}, {-60, y}, {180, 60}, "ON", kGreen);
  SceneObject& on = MakeButton(scene, onName, box, {1, 0}, {-60, y}, {180, 60}, "OFF", kGrey);
  // Wired only after both buttons exist, since each one has to name the other.
  Clicky(off, menu).Bind(menu, turnOff).Hides(off).Shows(on);
  Clicky(on, menu).Bind(menu, turnOn).Hides(on).Shows(off);
  // The pair starts in the "sound is on" state. Both buttons go to the menu's fields, so it can
  // switch them to match a different state.
  on.SetActive(false);
  offField = &off;
  onField = &on;
}

void BuildSettings(Scene& scene, SceneObject& canvas, SceneObject& settingsButton, Menu_Manager& menu) {
  SceneObject& box = Dialog(scene, "SettingsPanel", canvas, {720, 520}, "Settings", "");
  SceneObject& panel = *box.parent();
  // Far enough apart that the toggles, grown to a finger's size on a phone held upright, keep
  // clear of each other.
  BuildSoundPair(scene, box, menu, 92, "Music", "MenuSoundOff", "MenuSoundOn", "MenusoundOFF", "MenusoundOn",
                 menu.MenuSoundOn, menu.MenuSoundOff);
  BuildSoundPair(scene, box, menu, 188, "Sound effects", "GameSoundOff", "GameSoundOn", "GameSoundOFF", "GameSoundON",
                 menu.GameSoundOn, menu.GameSoundOff);

  Label(Widget(scene, "ControlsLabel", box, {0, 0}, {60, 270}, {400, 40}), "Driving controls", 28, Color::White(), false,
        TextAnchor::MiddleLeft);
  struct Scheme {
    const char* name;
    const char* text;
    const char* operation;
    MobileController scheme;
  };
  const Scheme schemes[] = {{"ButtonsBtn", "Buttons", "button", MobileController::TouchScreen},
                            {"TiltBtn", "Tilt", "Gyro", MobileController::Gyro},
                            {"WheelBtn", "Wheel", "Steering", MobileController::SteeringWheel}};
  std::vector<SceneObject*> checks;
  std::vector<SceneObject*> buttons;
  for (int i = 0; i < 3; ++i) {
    SceneObject& b = MakeButton(scene, schemes[i].name, box, {0.5f, 0}, {static_cast<float>(i - 1) * 210, 330},
                               {190, 64}, schemes[i].text, kBlue);
    SceneObject& check = Widget(scene, "Chosen", b, {0.5f, 1}, {0, 12}, {150, 8});
    Fill(check, kOrange);
    // The scheme lasts while the program runs, so the mark shows the one in force now.
    check.SetActive(VehicleControls::mobileController() == schemes[i].scheme);
    checks.push_back(&check);
    buttons.push_back(&b);
  }
  for (int i = 0; i < 3; ++i) {
    Button& b = Clicky(*buttons[static_cast<std::size_t>(i)], menu).Bind(menu, schemes[i].operation);
    for (int j = 0; j < 3; ++j) {
      if (j != i) b.Hides(*checks[static_cast<std::size_t>(j)]);
    }
    b.Shows(*checks[static_cast<std::size_t>(i)]);
  }
  Clicky(MakeButton(scene, "CloseBtn", box, {0.5f, 1}, {125, -24}, {220, 64}, "CLOSE"), menu).Hides(panel);
  panel.SetActive(false);
  Clicky(settingsButton, menu).Shows(panel);
  // Who made what the game is built on, and under which licences: over the settings, which
  // BACK returns to. The game's version heads it.
  SceneObject& credits = BuildReader(scene, canvas, menu, "CreditsPanel", "Credits",
                                     std::string("Gearyard ") + GEARYARD_VERSION + "\n\n" +
                                         ShippedText(scene.engine(), kNoticesFile, "The notices"),
                                     "BackBtn", "BACK");
  Clicky(MakeButton(scene, "CreditsBtn", box, {0.5f, 1}, {-125, -24}, {220, 64}, "CREDITS", kGrey), menu).Shows(credits);
}

void BuildHome(Scene& scene, SceneObject& canvas, Menu_Manager& menu, SceneObject& levels, SceneObject& store) {
  SceneObject& home = Filler(scene, "HomePanel", canvas);
  Fill(home, Color::Hex(0x0D1320, 0.55f));  // lets the showroom show through
  // The title and tagline have no face of their own: a band keeps them readable whatever
  // part of the showroom lies behind.
  Fill(Widget(scene, "TitleBand", home, {0.5f, 0.22f}, {0, 0}, {960, 230}), Color::Hex(0x0D1320, 0.85f));
  Label(Widget(scene, "Title", home, {0.5f, 0.16f}, {0, 0}, {900, 130}), "Gearyard", 96, kOrange, true);
  Label(Widget(scene, "Tagline", home, {0.5f, 0.3f}, {0, 0}, {900, 40}), "Build two cars, part by part.", 28);
  Text* counter = nullptr;
  CoinBox(scene, "CoinBox", home, counter);
  menu.coins = counter;

  SceneObject& play = MakeButton(scene, "PlayBtn", home, {0.5f, 0.45f}, {0, 0}, {380, 96}, "PLAY", kGreen, 46);
  Bind(play, menu, "playbtnfunc");
  play.RequireComponent<Button>().Shows(levels).Hides(home);
  SceneObject& shop = MakeButton(scene, "StoreBtn", home, {0.5f, 0.6f}, {0, 0}, {380, 72}, "VEHICLE STORE");
  Clicky(shop, menu).Shows(store).Hides(home);
  // The store's opening is reported, and the game services' screens are opened, through the
  // facade, which the splash made before the menu.
  SceneObject& leaderboard =
      MakeButton(scene, "LeaderboardBtn", home, {1, 0.45f}, {-150, 0}, {260, 80}, "LEADERBOARD", kBlue, 26);
  SceneObject& achievements =
      MakeButton(scene, "AchievementsBtn", home, {1, 0.45f}, {-150, 92}, {260, 80}, "ACHIEVEMENTS", kBlue, 26);
  HomeSideColumn(leaderboard, 1000);
  HomeSideColumn(achievements, 1000);
  if (AdsLoader::instance) {
    shop.RequireComponent<Button>().Bind(*AdsLoader::instance, "OpenShopEventLog");
    Clicky(leaderboard, menu).Bind(*AdsLoader::instance, "ShowLeaderboardUI");
    Clicky(achievements, menu).Bind(*AdsLoader::instance, "ShowAchievementsUI");
  }
  // The button says what the video pays; the gain is said again when it is paid.
  Bind(MakeButton(scene, "FreeCoinsBtn", home, {0.5f, 0.72f}, {0, 0}, {380, 72}, "FREE COINS +100", kBlue), menu,
       "ShowRewardedVideo");
  home.AddComponent<CoinsGainToast>();

  SceneObject& settings = MakeButton(scene, "SettingsBtn", home, {0.5f, 0.84f}, {-345, 0}, {210, 62}, "SETTINGS", kGrey, 22);
  SceneObject& rate = MakeButton(scene, "RateBtn", home, {0.5f, 0.84f}, {-115, 0}, {210, 62}, "RATE US", kGrey, 22);
  SceneObject& more = MakeButton(scene, "MoreGamesBtn", home, {0.5f, 0.84f}, {115, 0}, {210, 62}, "MORE GAMES", kGrey, 22);
  Bind(rate, menu, "RateUSBtn");
  Bind(more, menu, "MoreGameBtn");
  // The store opens in another program, or not at all where none is set up to: the press
  // is answered here either way (a failure to open is only logged).
  Engine& engine = scene.engine();
  for (SceneObject* b : {&rate, &more}) {
    b->RequireComponent<Button>().onClick.push_back(UIAction::Call(
        [&engine] { engine.platform().ShowToast("Opening the store\u2026", engine.clock().unscaledSeconds); }));
  }
  SceneObject& quit = MakeButton(scene, "QuitBtn", home, {0.5f, 0.84f}, {345, 0}, {210, 62}, "QUIT", kRed, 22);

  // The maker's other games: the small panel, and the full-screen window through the facade.
  // They stand under the time reward's button, as the game services' stand on the right.
  SceneObject& crossPromo = MakeButton(scene, "CrossPromoBtn", home, {0, 0.45f}, {150, 88}, {260, 72}, "NEW GAMES", kBlue, 26);
  // Far enough below it that both, grown to a finger's size on a phone held upright, keep
  // clear of each other.
  SceneObject& topPick = MakeButton(scene, "TopPickBtn", home, {0, 0.45f}, {150, 184}, {260, 72}, "TOP PICK", kBlue, 26);
  HomeSideColumn(crossPromo, 280);
  HomeSideColumn(topPick, 280);
  Clicky(crossPromo, menu);
  AddFullscreenPromoOpener(Clicky(topPick, menu));

  BuildSettings(scene, canvas, settings, menu);

  SceneObject& box = Dialog(scene, "QuitDialog", canvas, {580, 300}, "Leave the garage?", "Your progress is saved.");
  SceneObject& dialog = *box.parent();
  Bind(MakeButton(scene, "YesBtn", box, {0.5f, 1}, {-120, -28}, {200, 64}, "YES", kRed), menu, "Quityes");
  Clicky(MakeButton(scene, "NoBtn", box, {0.5f, 1}, {120, -28}, {200, 64}, "NO", kGreen), menu).Hides(dialog);
  dialog.SetActive(false);
  Clicky(quit, menu).Shows(dialog);
}

// --- level list ----------------------------------------------------------------------------------

TypeWriterEffects& ObjectiveLine(Scene& scene, SceneObject& panel, std::string name, float y, int fontSize, Color color,
                                 bool bold, std::vector<std::string> lines, AudioSource& keys) {
  // As wide as the panel less 40 at each side: 1200 on a 1280-wide canvas.
  SceneObject& o = Widget(scene, std::move(name), panel, {0.5f, y}, {0, 0}, {1200, 48});
  StretchAcross(o, 40, 40);
  auto& text = Label(o, "", fontSize, color, bold);
  auto& writer = o.AddComponent<TypeWriterEffects>();
  writer.LevelObjectiveText = &text;
  writer.LevelsDescription = List<std::string>(std::move(lines)).Named("LevelsDescription");
  // The menu's click source: muting sound effects silences the typing too.
  writer.efxSource = &keys;
  writer.typeSound1 = "key";
  writer.typeSound2 = "click";
  return writer;
}

SceneObject& BuildLevelList(Scene& scene, SceneObject& canvas, Menu_Manager& menu, const LevelTable& table,
                           AudioSource& keys) {
  SceneObject& panel = Filler(scene, "LevelSelectionPanel", canvas);
  Fill(panel, kNight, true);
  Label(Widget(scene, "Title", panel, {0.5f, 0}, {0, 22}, {600, 60}), "Select Level", 44, kOrange, true);
  Clicky(MakeButton(scene, "BackBtn", panel, {0, 0}, {30, 15}, {160, 60}, "BACK", kGrey), menu).Hides(panel);

  SceneObject& previews = Widget(scene, "Previews", panel, {0.5f, 0.22f}, {0, 0}, {640, 200});
  for (const LevelInfo& level : table.levels()) {
    const bool outdoor = level.kind == LevelKind::Outdoor;
    SceneObject& preview = Filler(scene, "Preview" + std::to_string(level.level), previews);
    Fill(preview, outdoor ? Color::Hex(0x244A2C) : Color::Hex(0x2E3F58));
    Label(Widget(scene, "Number", preview, {0.5f, 0.35f}, {0, 0}, {600, 80}), "Level " + std::to_string(level.level), 60,
          Color::White(), true);
    const std::string kind = outdoor ? "Outdoor drive to the garage shop"
                                     : (level.craneJob ? "Crane mission" : "Garage mission") +
                                           std::string(level.car == 1 ? " - first car" : " - second car");
    Label(Widget(scene, "Kind", preview, {0.5f, 0.72f}, {0, 0}, {600, 40}), kind, 26, kOrange);
    preview.SetActive(false);
    menu.Images.push_back(&preview);
  }

  auto& titles = ObjectiveLine(scene, panel, "ObjectiveText1", 0.5f, 32, kOrange, true, table.Titles(), keys);
  titles.SoundPlay = false;  // one set of key sounds for the two lines
  ObjectiveLine(scene, panel, "ObjectiveText2", 0.57f, 26, Color::White(), false, table.Objectives(), keys);
  menu.ObjectiveText1 = &titles.object();
  menu.ObjectiveText2 = panel.Find("ObjectiveText2");

  SceneObject& view = Widget(scene, "LevelList", panel, {0.5f, 0.76f}, {0, 0}, {1280, 150});
  StretchAcross(view, 0, 0);
  const float contentWidth = kLevelSpacing * static_cast<float>(table.count()) + 20;
  SceneObject& content = Widget(scene, "Content", view, {0, 0.5f}, {0, 0}, {contentWidth, 150});
  // A locked card says what opens it, where the start button would be.
  SceneObject& note = Widget(scene, "LockedNote", panel, {1, 1}, {-30, -70}, {320, 76});
  Fill(note, kPanel);
  Text& noteText = Label(note, "", 22, Color::White(), true);
  note.SetActive(false);
  Engine& engine = scene.engine();

  for (const LevelInfo& level : table.levels()) {
    const bool outdoor = level.kind == LevelKind::Outdoor;
    SceneObject& b = Widget(scene, std::to_string(level.level), content, {0, 0.5f},
                           {20 + kLevelSpacing * static_cast<float>(level.level - 1), 0}, {kLevelButtonSize, kLevelButtonSize});
    b.AddComponent<Button>().normalColor = outdoor ? Color::Hex(0x5FB06A) : kBlue;
    Bind(b, menu, "LevelBtnFunc");
    auto& pulse = b.AddComponent<Animator>();
    pulse.clip = Animator::Clip::kPulse;
    pulse.SetEnabled(false);  // pulses only on the marked or picked level
    Label(Widget(scene, "Kind", b, {0.5f, 0}, {0, 5}, {110, 26}), outdoor ? "DRIVE" : "GARAGE", kSmallText, kInk, true);
    // Inside the card, at a size where the marked level's "Unlock" fits on one line: the
    // card's pulse scales the label with it, so it stays inside at the largest swell too.
    Label(Widget(scene, "Label", b, {0.5f, 0.5f}, {0, 0}, {110, 60}), std::to_string(level.level), 26, kInk, true);
    if (level.level == 1) {
      Filler(scene, "Open", b);  // level 1 is never locked: no mark, the slot keeps the layout
    } else {
      // The mark is the card's face in greys: ink on a shaded button would not read.
      SceneObject& lock = Filler(scene, "Lock", b);
      Fill(lock, kLocked);
      Label(Widget(scene, "Kind", lock, {0.5f, 0}, {0, 5}, {110, 26}), outdoor ? "DRIVE" : "GARAGE", kSmallText, kGrey, true);
      Label(Widget(scene, "Number", lock, {0.5f, 0.5f}, {0, 0}, {110, 60}), std::to_string(level.level), 32, kGrey, true);
      Label(Widget(scene, "Text", lock, {0.5f, 1}, {0, -6}, {110, 26}), "LOCKED", kSmallText, kGrey, true);
    }
    // The card's lock mark (child 2) is shown while the level is locked.
    b.RequireComponent<Button>().onClick.push_back(
        UIAction::Call([&engine, card = Ref<SceneObject>(&b), note = Ref<SceneObject>(&note), text = Ref<Text>(&noteText)] {
          const bool locked = card->GetChild(2).name() == "Lock" && card->GetChild(2).activeSelf();
          if (locked) {
            const int unlocked = std::max(1, keys::UnlockLevel.Read(engine.prefs()));
            text->text = "Complete level " + std::to_string(unlocked) + " to go on";
          }
          note->SetActive(locked);
        }));
    SceneObject& highlight = Widget(scene, "Highlight", b, {0.5f, 1}, {0, 16}, {kLevelButtonSize, 10});
    Fill(highlight, kOrange);
    highlight.SetActive(false);
    menu.LevelBtn.push_back(&b);
  }

  // From 140 to 380 short of the right edge: clear of the start button on any width.
  SceneObject& bar = Widget(scene, "Scrollbar", panel, {0.5f, 0.885f}, {-120, 0}, {760, 20});
  StretchAcross(bar, 140, 380);
  auto& scrollbar = bar.AddComponent<Scrollbar>();
  scrollbar.size = 1280 / contentWidth;
  auto& scroll = view.AddComponent<ScrollView>();
  scroll.content = &content.RequireComponent<RectTransform>();
  scroll.scrollbar = &scrollbar;
  scroll.contentWidth = contentWidth;
  menu.levelcontest = &bar;

  SceneObject& start = MakeButton(scene, "StartBtn", panel, {1, 1}, {-30, -70}, {260, 76}, "START", kGreen, 38);
  Bind(start, menu, "LevelBtnnext");
  menu.Levelbtnnextbtn = &start;
  menu.LevelSelectionPanel = &panel;
  return panel;
}

// Buttons stay above the toasts' band at the foot of the canvas (platform/ui/safe_area.h).

// --- store ---------------------------------------------------------------------------------------

SceneObject& BuildStore(Scene& scene, SceneObject& canvas, Menu_Manager& menu) {
  SceneObject& store = Filler(scene, "StorePanel", canvas);
  SceneObject& top = Widget(scene, "TopBar", store, {0.5f, 0}, {0, 0}, {1280, 90});
  StretchAcross(top, 0, 0);
  Fill(top, Color::Hex(0x0D1320, 0.85f));
  Label(Widget(scene, "Title", top, {0.5f, 0.5f}, {0, 0}, {600, 60}), "Vehicle Store", 42, kOrange, true);
  Clicky(MakeButton(scene, "BackBtn", store, {0, 0}, {30, 15}, {160, 60}, "BACK", kGrey), menu).Hides(store);
  Text* counter = nullptr;
  CoinBox(scene, "StoreCoinBox", store, counter);
  menu.shoppanelearning = counter;

  // Vehicle k's panel is named by its ownership key: "GunObj2" for vehicle 1, and so on.
  for (int k = 0; k < kVehicleCount; ++k) {
    const VehicleLook& look = kVehicleLooks[k];
    SceneObject& info = Widget(scene, "GunObj" + std::to_string(k + 1), store, {0, 1}, {30, -70}, {440, 190});
    Fill(info, Color::Hex(0x0D1320, 0.9f));
    Label(Widget(scene, "Name", info, {0, 0}, {20, 14}, {400, 50}), look.name, 36, Color::White(), true,
          TextAnchor::MiddleLeft);
    Label(Widget(scene, "Price", info, {0, 0}, {20, 70}, {150, 50}), std::to_string(look.price), 40, kOrange, true,
          TextAnchor::MiddleLeft);
    Label(Widget(scene, "Coins", info, {0, 0}, {140, 70}, {280, 50}), k == 0 ? "coins - yours already" : "coins", kSmallText,
          kGrey, false, TextAnchor::MiddleLeft);
    Label(Widget(scene, "Details", info, {0, 0}, {20, 126}, {400, 50}), look.details, kSmallText, Color::White(), false,
          TextAnchor::MiddleLeft);
    info.SetActive(k == 0);
    menu.InfoPanel.push_back(&info);
  }

  SceneObject& left = MakeButton(scene, "StoreLeftbtn", store, {0, 0.5f}, {30, 0}, {90, 130}, "<", kOrange, 64);
  Bind(left, menu, "LeftBtn");
  left.SetActive(false);  // the store opens on the first vehicle
  Bind(MakeButton(scene, "StoreRightbtn", store, {1, 0.5f}, {-30, 0}, {90, 130}, ">", kOrange, 64), menu, "Rightbtn");
  menu.StoreLeftbtn = &left;
  menu.StoreRightbtn = store.Find("StoreRightbtn");

  SceneObject& lock = Widget(scene, "Lock", store, {0.5f, 0}, {0, 120}, {320, 64});
  Fill(lock, Color::Hex(0x7A1F1A, 0.9f));
  Label(lock, "LOCKED", 34, Color::White(), true);
  lock.SetActive(false);
  SceneObject& buy = MakeButton(scene, "Buybtn", store, {1, 1}, {-30, -70}, {260, 80}, "BUY", kOrange, 40);
  Bind(buy, menu, "BuyBtnFunc");
  buy.SetActive(false);
  SceneObject& select = MakeButton(scene, "SelectBtn", store, {1, 1}, {-30, -70}, {260, 80}, "SELECT", kGreen, 40);
  Bind(select, menu, "SelectionBtn");
  // A word that the press was taken; browsing on or leaving the store takes it away.
  SceneObject& chosen = Widget(scene, "SelectedNote", store, {1, 1}, {-30, -160}, {440, 44});
  Fill(chosen, Color::Hex(0x0D1320, 0.9f));
  Label(chosen, "Selected for your next mission", 24, kGreen, true);
  chosen.SetActive(false);
  select.RequireComponent<Button>().Shows(chosen);
  for (SceneObject* away : {&left, store.Find("StoreRightbtn"), store.Find("BackBtn")}) {
    away->RequireComponent<Button>().Hides(chosen);
  }
  menu.Lock = &lock;
  menu.Buybtn = &buy;
  menu.SelectBtn = &select;

  SceneObject& noCashBox = Dialog(scene, "NoCash", store, {620, 320}, "Not enough coins",
                                 "Finish missions or watch a video for free coins, then come back.");
  Bind(MakeButton(scene, "OkBtn", noCashBox, {0.5f, 1}, {0, -28}, {200, 64}, "OK"), menu, "Nocashwait");
  menu.NoCash = noCashBox.parent();
  menu.NoCash->SetActive(false);

  SceneObject& confirm = Dialog(scene, "BuyConfirmationDialog", store, {620, 300}, "Buy this vehicle?",
                               "The price is taken from your coins.");
  SceneObject& confirmDialog = *confirm.parent();
  Bind(MakeButton(scene, "YesBtn", confirm, {0.5f, 1}, {-120, -28}, {200, 64}, "BUY", kGreen), menu, "BuyConfirm");
  Clicky(MakeButton(scene, "NoBtn", confirm, {0.5f, 1}, {120, -28}, {200, 64}, "CANCEL", kGrey), menu).Hides(confirmDialog);
  confirmDialog.SetActive(false);
  menu.BuyConfirmationDialog = &confirmDialog;

  // What the info panel no longer says once a vehicle is owned, and which one is selected
  // (on the select button itself).
  auto& marks = store.AddComponent<StoreMarks>();
  marks.menu = &menu;
  marks.selectText = &select.RequireComponent<Text>();
  SceneObject& owned = Widget(scene, "OwnedName", store, {0, 1}, {30, -70}, {440, 80});
  Fill(owned, Color::Hex(0x0D1320, 0.9f));
  marks.ownedNameText = &Label(Widget(scene, "Name", owned, {0, 0.5f}, {20, 0}, {400, 60}), "", 32, Color::White(), true,
                               TextAnchor::MiddleLeft);
  marks.ownedName = &owned;
  owned.SetActive(false);  // until the store's first frame says otherwise
  marks.confirmQuestion = &confirm.Find("Body")->RequireComponent<Text>();
  std::vector<std::string> names;
  for (const VehicleLook& look : kVehicleLooks) names.emplace_back(look.name);
  marks.names = List<std::string>(std::move(names)).Named("names");
  return store;
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
  const LevelTable& table = LevelTable::Of(scene.engine());

  SceneObject& manager = scene.CreateObject("MenuManager");
  auto& click = manager.AddComponent<AudioSource>();
  click.clip = "click";
  auto& menu = manager.AddComponent<Menu_Manager>();
  const Settings& settings = scene.engine().platform().settings;
  menu.storeAppLink = settings.GetString("menu.store.appLink", menu.storeAppLink);
  menu.storeDeveloperPage = settings.GetString("menu.store.developerPage", menu.storeDeveloperPage);
  menu.developerId = settings.GetString("menu.store.developerId", menu.developerId);

  auto& music = scene.CreateObject("MenuMusic").AddComponent<AudioSource>();
  music.clip = "music";
  music.loop = music.playOnCreate = true;
  auto& ocean = scene.CreateObject("OceanSound").AddComponent<AudioSource>();
  ocean.clip = "ambient";
  ocean.loop = ocean.playOnCreate = true;
  menu.MenuMusic = &music;
  menu.oceansound = &ocean;

  BuildShowroom(scene, menu);

  SceneObject& canvas = scene.CreateObject("Canvas");
  auto& c = canvas.AddComponent<Canvas>();
  c.referenceResolution = {1280, 720};
  c.minimumWidth = kCompactCanvasWidth;  // every panel's rows fit 1000 wide (checked by the scene tests)
  canvas.AddComponent<RectTransform>().Stretch();

  // Panels the home panel opens are built first so its buttons can name them; drawing
  // follows the hierarchy, so the home panel goes in front of them.
  SceneObject& levels = BuildLevelList(scene, canvas, menu, table, click);
  SceneObject& store = BuildStore(scene, canvas, menu);
  store.SetActive(false);
  BuildHome(scene, canvas, menu, levels, store);
  SceneObject& home = *canvas.Find("HomePanel");
  levels.Find("BackBtn")->RequireComponent<Button>().Shows(home).Hides(*levels.Find("LockedNote"));
  store.Find("BackBtn")->RequireComponent<Button>().Shows(home);
  BuildCrossPromoPanel(scene, canvas, home.Find("CrossPromoBtn")->RequireComponent<Button>());

  // The desktop build shows no ads, so its dialog does not say it does.
  const bool desktop = scene.engine().platform().platform == DevicePlatform::Desktop;
  SceneObject& privacy =
      Dialog(scene, "PrivacyPolicyDialog", canvas, {780, 380}, "Privacy Policy",
             desktop ? "Gearyard counts how the game is played. Click Accept to agree to our privacy policy and start "
                       "building."
                     : "Gearyard shows ads and counts how the game is played. Tap Accept to agree to our privacy policy "
                       "and start building.");
  Bind(MakeButton(scene, "AcceptBtn", privacy, {0.5f, 1}, {140, -28}, {240, 68}, "ACCEPT", kGreen), menu,
       "PrivacyPolicyAcceptbtn");
  SceneObject& read = MakeButton(scene, "ReadBtn", privacy, {0.5f, 1}, {-140, -28}, {240, 68}, "READ IT", kGrey);
  menu.PrivacyPolicyDialog = privacy.parent();
  menu.PrivacyPolicyDialog->SetActive(false);  // shown at scene start until accepted
  // The policy itself, over the dialog; closing it goes back to the dialog.
  SceneObject& policy = BuildReader(scene, canvas, menu, "PrivacyPolicyText", "Privacy Policy",
                                    ShippedText(scene.engine(), kPrivacyPolicyFile, "The privacy policy"), "CloseBtn",
                                    "CLOSE");
  Clicky(read, menu).Shows(policy);
  BuildFullscreenCrossPromo(scene, canvas);

  SceneObject& loading = LoadingCover(scene, "Loading", canvas);
  loading.SetActive(false);
  menu.Loading = &loading;
  menu.Loading1 = &LoadingCover(scene, "Loading1", canvas);  // hidden 2 s after the menu is created
}

}  // namespace gy
