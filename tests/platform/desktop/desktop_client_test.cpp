#include "platform/desktop/desktop_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/driver/automation_driver.h"
#include "app/driver/client_commands.h"
#include "desktop_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/render.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"
#include "platform/ui/button_keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy::test {
namespace {

using desktop::FramePixels;

// A camera looking at a red box, a green panel in the top-left corner of the canvas and a
// white label: each shows where the core puts it, in its colour.
TEST_F(DesktopTest, DrawsSceneAndCanvasInTheirColours) {
  Open([](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x2040A0);
    cam.transform().SetPosition({0, 0, -5});
    SceneObject& box = s.CreateObject("Box");
    box.AddComponent<MeshRenderer>().sharedMaterial->color = Color::Hex(0xE02020);
    SceneObject& canvas = MakeCanvas(s);
    MakeWidget(s, canvas, "Panel", {0, 0, 200, 100}).AddComponent<Image>().color = Color::Hex(0x20C040);
    auto& label = MakeWidget(s, canvas, "Label", {900, 600, 300, 80}).AddComponent<Text>();
    label.text = "GEARYARD";
    label.fontSize = 48;
    label.bold = true;
  });
  Step();
  const FramePixels f = client->Capture();
  ASSERT_EQ(f.width, 1280);
  ASSERT_EQ(f.height, 720);
  const Rgb panel = At(f, 100, 50), bg = At(f, 1000, 100), box = At(f, 640, 360);
  EXPECT_EQ(panel.r, 0x20);
  EXPECT_EQ(panel.g, 0xC0);
  EXPECT_EQ(panel.b, 0x40);
  EXPECT_EQ(bg.r, 0x20);
  EXPECT_EQ(bg.b, 0xA0);
  // The box faces the camera: red, lit but not white.
  EXPECT_GT(box.r, 80);
  EXPECT_LT(box.g, 40);
  // The label put light pixels into its rectangle.
  int light = 0;
  for (int y = 600; y < 680; ++y) {
    for (int x = 900; x < 1200; ++x) light += At(f, x, y).g > 200 ? 1 : 0;
  }
  EXPECT_GT(light, 500);
}

// A scene for the window-shape tests: a camera's background, a canvas that may be laid out
// 1000 wide, and a button anchored to the canvas's bottom-right corner.
SceneObject* BuildCornerScene(Scene& s, Probe*& probe) {
  s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x2040A0);
  probe = &s.CreateObject("Probe").AddComponent<Probe>();
  SceneObject& canvas = MakeCanvas(s);
  canvas.RequireComponent<Canvas>().minimumWidth = 1000;
  canvas.RequireComponent<RectTransform>().Stretch();
  SceneObject& corner = s.CreateObject("Corner", &canvas);
  corner.AddComponent<RectTransform>().Anchored({1, 1}, {-20, -20}, {200, 100});
  corner.AddComponent<Image>().color = Color::Hex(0x20C040);
  corner.AddComponent<Button>().Bind(*probe, "Hit");
  return &corner;
}

// SDL's size can change while the surface keeps its own: the offscreen driver's surface stays
// as it was made, as an X window does when no window manager carries out a full-screen
// request. The client reads the surface's size each pass, so the layout, the picture read
// back and the clicks stay together instead of drawing a corner of the picture.
TEST_F(DesktopTest, ASizeChangeThatTheSurfaceDoesNotFollowCutsNothing) {
  Probe* probe = nullptr;
  SceneObject* corner = nullptr;
  Open([&](Scene& s) { corner = BuildCornerScene(s, probe); });
  Step();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 480, 720);  // no resize event is pumped
  int sdlW = 0, sdlH = 0;
  SDL_GL_GetDrawableSize(window, &sdlW, &sdlH);
  ASSERT_EQ(sdlW, 480);  // SDL believes in the new size
  Step();
  EXPECT_EQ(client->drawableWidth(), 1280);
  EXPECT_EQ(client->drawableHeight(), 720);
  const FramePixels f = client->Capture();
  ASSERT_EQ(f.width, 1280);
  ASSERT_EQ(f.height, 720);
  // The button is in the surface's corner, drawn there, and a click there reaches it.
  const Rect r = ScreenRectOf(*corner);
  EXPECT_EQ(r, (Rect{1060, 600, 200, 100}));
  const Rgb button = At(f, 1160, 650);
  EXPECT_EQ(button.g, 0xC0);
  Click(CentreOf(*corner));
  EXPECT_EQ(probe->hits, 1);
}

// A portrait window is filled: the 3D view to its edges, and the canvas laid out 1000 wide at
// its shape, its corner button in the window's corner.
TEST_F(DesktopTest, APortraitWindowIsFilledAndLaidOutForItsShape) {
  Probe* probe = nullptr;
  SceneObject* corner = nullptr;
  DesktopOptions portrait;
  portrait.width = 480;
  portrait.height = 720;
  Open([&](Scene& s) { corner = BuildCornerScene(s, probe); }, portrait);
  Step();
  const FramePixels f = client->Capture();
  ASSERT_EQ(f.width, 480);
  ASSERT_EQ(f.height, 720);
  // No letterbox: the camera's background at the top and the bottom.
  for (int y : {5, 715}) {
    const Rgb bg = At(f, 100, y);
    EXPECT_EQ(bg.b, 0xA0) << y;
  }
  const Rect r = ScreenRectOf(*corner);
  EXPECT_FLOAT_EQ(r.x + r.width, 480 - 20 * 0.48f);
  EXPECT_FLOAT_EQ(r.y + r.height, 720 - 20 * 0.48f);
  EXPECT_FLOAT_EQ(r.width, 200 * 0.48f);
  Click(CentreOf(*corner));
  EXPECT_EQ(probe->hits, 1);
}

// A sprite shows its pixels; a sprite swapped in at run time (a decoded download) shows at once;
// fillAmount fills from the left.
TEST_F(DesktopTest, SpritesAndFill) {
  Image* icon = nullptr;
  Open([&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    icon = &MakeWidget(s, canvas, "Icon", {100, 100, 200, 100}).AddComponent<Image>();
    icon->sprite = Sprite::Solid(4, 4, Color::Hex(0xFF0000));
  });
  Step();
  EXPECT_EQ(At(client->Capture(), 200, 150).r, 0xFF);
  // Two by two pixels, decoded from a PNG the way a downloaded icon is.
  const std::string file = ::testing::TempDir() + "/gearyard-icon-" + std::to_string(::getpid()) + ".png";
  desktop::FramePixels png;
  png.width = png.height = 2;
  png.rgba = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::string error;
  ASSERT_TRUE(desktop::WritePng(png, file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  icon->sprite = Sprite::Decode({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, &error);
  ASSERT_NE(icon->sprite, nullptr) << error;
  std::remove(file.c_str());
  Step();
  EXPECT_EQ(At(client->Capture(), 200, 150).b, 0xFF);
  icon->fillAmount = 0.5f;
  const FramePixels half = client->Capture();
  EXPECT_EQ(At(half, 150, 150).b, 0xFF);
  EXPECT_EQ(At(half, 250, 150).b, 0);
}

// The picture changes camera in the same frame as the core does.
TEST_F(DesktopTest, CameraSwitchShowsAtOnce) {
  Camera *first = nullptr, *second = nullptr;
  Open([&](Scene& s) {
    first = &s.CreateObject("Menu Camera").AddComponent<Camera>();
    first->backgroundColor = Color::Hex(0x102030);
    second = &s.CreateObject("Showroom Camera").AddComponent<Camera>();
    second->backgroundColor = Color::Hex(0xC08040);
    second->depth = -1;
  });
  Step();
  EXPECT_EQ(At(client->Capture(), 10, 10).r, 0x10);
  second->depth = 2;
  EXPECT_EQ(At(client->Capture(), 10, 10).r, 0xC0);
  second->object().SetActive(false);
  EXPECT_EQ(At(client->Capture(), 10, 10).r, 0x10);
  first->SetEnabled(false);
  EXPECT_EQ(At(client->Capture(), 10, 10).r, 0);  // no camera: black
}

// A click by window coordinates reaches the bound operation once; a press that slides off
// the button before the release is not a click; hold buttons get down and up.
TEST_F(DesktopTest, MouseClicksReachButtons) {
  Probe* probe = nullptr;
  SceneObject *play = nullptr, *hold = nullptr, *off = nullptr;
  Open([&](Scene& s) {
    probe = &s.CreateObject("Probe").AddComponent<Probe>();
    SceneObject& canvas = MakeCanvas(s);
    play = &MakeWidget(s, canvas, "Play", {540, 300, 200, 80});
    play->AddComponent<Image>();
    play->AddComponent<Button>().Bind(*probe, "Hit");
    hold = &MakeWidget(s, canvas, "Gas", {1000, 500, 120, 120});
    hold->AddComponent<Button>().OnDown(*probe, "Down").OnUp(*probe, "Up");
    off = &MakeWidget(s, canvas, "Off", {100, 500, 120, 120});
    off->AddComponent<Button>().Bind(*probe, "Hit");
    off->GetComponent<Button>()->interactable = false;
  });
  Step();
  Click(CentreOf(*play));
  EXPECT_EQ(probe->hits, 1);

  PushMouse(SDL_MOUSEBUTTONDOWN, CentreOf(*play));
  PushMouse(SDL_MOUSEMOTION, {20, 20});
  PushMouse(SDL_MOUSEBUTTONUP, {20, 20});
  Step();
  EXPECT_EQ(probe->hits, 1);

  PushMouse(SDL_MOUSEBUTTONDOWN, CentreOf(*hold));
  Step(3);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 0);
  EXPECT_TRUE(hold->GetComponent<Button>()->held());
  PushMouse(SDL_MOUSEBUTTONUP, CentreOf(*hold));
  Step();
  EXPECT_EQ(probe->ups, 1);

  Click(CentreOf(*off));
  EXPECT_EQ(probe->hits, 1);
  // A hidden button is not there to be clicked.
  play->SetActive(false);
  Click({640, 340});
  EXPECT_EQ(probe->hits, 1);
}

// Shows a dialog when its button is clicked.
class Opener : public ComponentOf<Opener> {
 public:
  static constexpr std::string_view kClassName = "Opener";
  static void DeclareOperations(Operations<Opener>& ops) { ops.Add("Open", &Opener::Open); }
  Ref<SceneObject> dialog;
  int opens = 0;
  void Open() {
    ++opens;
    dialog->SetActive(true);
  }
};

// The pointer's events of one pass share a layout only while nothing changes the screen: a
// click that opens a dialog over the pointer sends the next click, in the same pass, to the
// dialog's button.
TEST_F(DesktopTest, EventsOfOnePassSeeWhatTheEventsBeforeThemChanged) {
  Probe* probe = nullptr;
  Opener* opener = nullptr;
  SceneObject *open = nullptr, *dialog = nullptr;
  Open([&](Scene& s) {
    probe = &s.CreateObject("Probe").AddComponent<Probe>();
    opener = &s.CreateObject("Opener").AddComponent<Opener>();
    SceneObject& canvas = MakeCanvas(s);
    open = &MakeWidget(s, canvas, "Open", {540, 300, 200, 80});
    open->AddComponent<Image>();
    open->AddComponent<Button>().Bind(*opener, "Open");
    SceneObject& top = MakeCanvas(s, 1);
    dialog = &MakeWidget(s, top, "Dialog", {0, 0, 1280, 720});
    dialog->AddComponent<Image>();
    SceneObject& confirm = MakeWidget(s, *dialog, "Confirm", {540, 300, 200, 80});
    confirm.AddComponent<Image>();
    confirm.AddComponent<Button>().Bind(*probe, "Hit");
    dialog->SetActive(false);
  });
  opener->dialog = dialog;
  Step();
  const Vector2 at = CentreOf(*open);
  PushMouse(SDL_MOUSEMOTION, at);
  PushMouse(SDL_MOUSEMOTION, at + Vector2{2, 0});
  PushMouse(SDL_MOUSEBUTTONDOWN, at);
  PushMouse(SDL_MOUSEBUTTONUP, at);     // opens the dialog over the button
  PushMouse(SDL_MOUSEMOTION, at + Vector2{1, 1});
  PushMouse(SDL_MOUSEBUTTONDOWN, at);
  PushMouse(SDL_MOUSEBUTTONUP, at);     // on the dialog's own button
  Step();
  EXPECT_EQ(opener->opens, 1);
  EXPECT_EQ(probe->hits, 1);
}

// `where` gives the window point a real pointer presses the widget at (a browser test clicks
// there), and refuses what is not on screen.
TEST_F(DesktopTest, WhereNamesThePointThatPressesTheWidget) {
  Probe* probe = nullptr;
  SceneObject* play = nullptr;
  Open([&](Scene& s) {
    probe = &s.CreateObject("Probe").AddComponent<Probe>();
    SceneObject& canvas = MakeCanvas(s);
    play = &MakeWidget(s, canvas, "Play", {900, 520, 200, 80});
    play->AddComponent<Image>();
    play->AddComponent<Button>().Bind(*probe, "Hit");
  });
  AutomationDriver driver(engine);
  AddClientCommands(driver, engine, *client);
  Step();
  const auto where = nlohmann::json::parse(driver.Execute("where Play"));
  ASSERT_TRUE(where["ok"].get<bool>()) << where.dump();
  const Vector2 centre{where["center"][0].get<float>(), where["center"][1].get<float>()};
  EXPECT_NEAR(centre.x, CentreOf(*play).x, 1.0f);
  EXPECT_NEAR(centre.y, CentreOf(*play).y, 1.0f);
  EXPECT_GT(where["rect"][2].get<float>(), 0);
  Click(centre);
  EXPECT_EQ(probe->hits, 1);

  play->SetActive(false);
  const auto hidden = nlohmann::json::parse(driver.Execute("where Canvas/Play"));
  EXPECT_FALSE(hidden["ok"].get<bool>());
  EXPECT_NE(hidden["error"].get<std::string>().find("not on screen"), std::string::npos) << hidden.dump();
}

// A pressed button looks darker than a resting one, a hovered one lighter.
TEST_F(DesktopTest, ButtonLooksFollowThePointer) {
  SceneObject* button = nullptr;
  Open([&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    button = &MakeWidget(s, canvas, "Play", {540, 300, 200, 80});
    button->AddComponent<Image>().color = Color::Hex(0x808080);
    button->AddComponent<Button>();
  });
  Step();
  const Vector2 c = CentreOf(*button);
  const int normal = At(client->Capture(), 640, 340).r;
  PushMouse(SDL_MOUSEMOTION, c);
  Step();
  const int hover = At(client->Capture(), 640, 340).r;
  PushMouse(SDL_MOUSEBUTTONDOWN, c);
  Step();
  const int pressed = At(client->Capture(), 640, 340).r;
  EXPECT_EQ(normal, 0x80);
  EXPECT_GT(hover, normal);
  EXPECT_LT(pressed, normal);
}

// Sliders that are not progress bars, and scrollbars, follow a drag.
TEST_F(DesktopTest, SlidersAndScrollbarsFollowDrags) {
  Slider *volume = nullptr, *progress = nullptr;
  Scrollbar* list = nullptr;
  Open([&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    volume = &MakeWidget(s, canvas, "Volume", {100, 100, 400, 40}).AddComponent<Slider>();
    volume->interactable = true;
    progress = &MakeWidget(s, canvas, "Loading", {100, 200, 400, 40}).AddComponent<Slider>();
    list = &MakeWidget(s, canvas, "List", {100, 300, 400, 40}).AddComponent<Scrollbar>();
    list->size = 0.2f;
    SceneObject& strip = MakeWidget(s, canvas, "Strip", {100, 400, 400, 60});
    MakeWidget(s, strip, "Item", {0, 0, 60, 60}).AddComponent<Image>();
  });
  Step();
  PushMouse(SDL_MOUSEBUTTONDOWN, {120, 120});
  PushMouse(SDL_MOUSEMOTION, {400, 120});
  Step();
  EXPECT_NEAR(volume->value(), 0.75f, 0.01f);
  EXPECT_TRUE(volume->held);
  PushMouse(SDL_MOUSEMOTION, {900, 500});  // dragged past the end
  PushMouse(SDL_MOUSEBUTTONUP, {900, 500});
  Step();
  EXPECT_FLOAT_EQ(volume->value(), 1.0f);
  EXPECT_FALSE(volume->held);
  PushMouse(SDL_MOUSEMOTION, {100, 120});  // released: no longer follows
  Step();
  EXPECT_FLOAT_EQ(volume->value(), 1.0f);

  Click({300, 220});
  EXPECT_FLOAT_EQ(progress->value(), 0.0f);

  // The wheel over a list turns the scrollbar beside it.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;  // towards the player: on along the list
  PushMouse(SDL_MOUSEMOTION, {120, 420});
  SDL_PushEvent(&wheel);
  Step();
  EXPECT_NEAR(list->value(), 0.2f, 0.001f);
  list->SetValue(0);

  // Grab the handle (at 100..180) in its middle and move it 160 px right.
  PushMouse(SDL_MOUSEBUTTONDOWN, {140, 320});
  PushMouse(SDL_MOUSEMOTION, {300, 320});
  PushMouse(SDL_MOUSEBUTTONUP, {300, 320});
  Step();
  EXPECT_NEAR(list->value(), 0.5f, 0.01f);
}

// Driving on the desktop: the mouse's horizontal position is the phone's tilt, the wheel
// widget is held while dragged, and key R holds the "right the truck" button.
TEST_F(DesktopTest, TheMouseTiltsTheWheelDragsAndKeyRRightsTheTruck) {
  VehicleControls::SetMobileController(MobileController::SteeringWheel);
  VehicleController* car = nullptr;
  DrivingControls* panel = nullptr;
  Open([&](Scene& s) {
    SceneObject& ground = s.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {100, 1, 100};
    SceneObject& truck = s.CreateObject("Truck");
    truck.transform().SetPosition({0, 1.5f, 0});
    truck.transform().SetEulerAngles({0, 0, 90});  // on its side
    car = &truck.AddComponent<VehicleController>();
    car->rightAfterSeconds = -1;
    SceneObject& canvas = MakeCanvas(s);
    canvas.AddComponent<ButtonKeys>();  // R presses the button that lists it, as on the HUD
    panel = &DrivingControls::Build(canvas, *car);
  });
  VehicleControls::Reset();
  car->canControl = true;
  Step();
  const Rect area = desktop::Letterbox(static_cast<float>(client->drawableWidth()),
                                       static_cast<float>(client->drawableHeight()), 16.0f / 9.0f);
  const struct { float at; float tilt; } tilts[] = {{0.75f, 0.5f}, {0.5f, 0}, {0, -1}, {1, 1}};
  for (const auto& t : tilts) {
    PushMouse(SDL_MOUSEMOTION, client->DrawableToWindow({area.x + area.width * t.at, area.y + 10}));
    Step();
    EXPECT_NEAR(engine.input().acceleration().x, t.tilt, 0.01f) << t.at;
  }

  SceneObject& wheel = panel->wheel->object();
  const Vector2 c = CentreOf(wheel);
  PushMouse(SDL_MOUSEBUTTONDOWN, c);
  PushMouse(SDL_MOUSEMOTION, {c.x + 400, c.y});
  Step();
  EXPECT_TRUE(panel->wheel->held);
  EXPECT_GT(car->steerInput(), 0.5f) << "dragged right";
  PushMouse(SDL_MOUSEBUTTONUP, {c.x + 400, c.y});
  Step(60);
  EXPECT_FALSE(panel->wheel->held);
  EXPECT_EQ(car->steerInput(), 0) << "let go, it turned back";

  ASSERT_TRUE(car->tippedOver());
  PushKey(SDL_SCANCODE_R, true);
  Step();
  PushKey(SDL_SCANCODE_R, false);
  Step(60);
  EXPECT_FALSE(car->tippedOver());
}

// Escape is the device back key; arrows are held while down.
TEST_F(DesktopTest, KeysReachTheCoreInput) {
  Probe* probe = nullptr;
  Open([&](Scene& s) { probe = &s.CreateObject("Probe").AddComponent<Probe>(); });
  Step();
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  PushKey(SDL_SCANCODE_UP, true);
  Step();
  EXPECT_TRUE(probe->sawEscape);
  // The page's back button is the back key too.
  probe->sawEscape = false;
  Step();
  client->PressBack();
  Step();
  EXPECT_TRUE(probe->sawEscape);
  Step(2);
  EXPECT_TRUE(engine.input().GetKey(KeyCode::UpArrow));
  EXPECT_FALSE(engine.input().GetKeyDown(KeyCode::Escape));
  PushKey(SDL_SCANCODE_UP, false);
  Step();
  EXPECT_FALSE(engine.input().GetKey(KeyCode::UpArrow));
  // A key held while the window loses focus is let go.
  PushKey(SDL_SCANCODE_D, true);
  Step();
  EXPECT_TRUE(engine.input().GetKey(KeyCode::D));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  Step();
  EXPECT_FALSE(engine.input().GetKey(KeyCode::D));
}

// The "_MainTex" offset scrolls a textured material; a playing particle effect shows and is
// gone once it has played.
TEST_F(DesktopTest, TextureScrollAndParticleBurst) {
  MeshRenderer* floor = nullptr;
  ParticleSystem* burst = nullptr;
  Open([&](Scene& s) {
    SceneObject& cam = s.CreateObject("Camera");
    cam.AddComponent<Camera>().backgroundColor = Color::Black();
    cam.transform().SetPosition({0, 0, -3});
    SceneObject& quad = s.CreateObject("Belt");
    floor = &quad.AddComponent<MeshRenderer>();
    floor->primitive = PrimitiveType::Plane;
    floor->material().texture = "stripes";
    quad.transform().SetEulerAngles({-90, 0, 0});  // stands up, facing the camera
    quad.transform().SetLocalScale({0.3f, 1, 0.3f});
    SceneObject& fx = s.CreateObject("Epic");
    fx.transform().SetPosition({0, 0, -1.5f});
    burst = &fx.AddComponent<ParticleSystem>();
    burst->playOnCreate = false;
    burst->color = Color::Hex(0x00FFFF);
  });
  Step();
  auto row = [&](const FramePixels& f) {
    std::vector<int> r;
    for (int x = 500; x < 780; x += 4) r.push_back(At(f, x, 300).r);
    return r;
  };
  const auto before = row(client->Capture());
  floor->material().SetTextureOffset("_MainTex", {1.0f / 16, 0});  // half a stripe
  const auto after = row(client->Capture());
  EXPECT_NE(before, after);
  floor->material().SetTextureOffset("_MainTex", {1, 0});  // a whole texture width
  EXPECT_EQ(row(client->Capture()), before);

  auto cyan = [&](const FramePixels& f) {
    int n = 0;
    for (int y = 0; y < f.height; y += 2) {
      for (int x = 0; x < f.width; x += 2) {
        const Rgb p = At(f, x, y);
        n += (p.b > 150 && p.g > 150 && p.r < 100) ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_EQ(cyan(client->Capture()), 0);
  burst->Play();
  Step(12);
  EXPECT_GT(cyan(client->Capture()), 20);
  Step(150);
  EXPECT_EQ(cyan(client->Capture()), 0);
}

// Toasts show over every canvas while they last.
TEST_F(DesktopTest, ToastsShowWhileTheyLast) {
  Open([](Scene& s) {
    SceneObject& canvas = MakeCanvas(s, 100);
    MakeWidget(s, canvas, "Cover", {0, 0, 1280, 720}).AddComponent<Image>().color = Color::Hex(0x0000FF);
  });
  Step();
  engine.platform().ShowToast("No Internet Connction", engine.clock().unscaledSeconds, 0.5);
  Step();
  auto nonBlue = [&](const FramePixels& f) {
    int n = 0;
    for (int y = 500; y < 720; ++y) {
      for (int x = 300; x < 980; ++x) n += At(f, x, y).b < 200 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(nonBlue(client->Capture()), 1000);
  Step(40);
  EXPECT_EQ(nonBlue(client->Capture()), 0);
}

// A screenshot is a PNG of the picture; an unwritable path is reported, not crashed on.
TEST_F(DesktopTest, ScreenshotWritesPng) {
  Open([](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0xFF8000); });
  Step();
  const std::string path = ::testing::TempDir() + "/gearyard-shot-" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(client->SaveScreenshot(path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto sprite = Sprite::Decode(bytes, &error);
  ASSERT_NE(sprite, nullptr) << error;
  EXPECT_EQ(sprite->width, 1280);
  EXPECT_EQ(sprite->height, 720);
  EXPECT_EQ(sprite->rgba[0], 0xFF);
  EXPECT_EQ(sprite->rgba[1], 0x80);
  std::remove(path.c_str());
  EXPECT_FALSE(client->SaveScreenshot("/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

// F1 opens the overlay over the game; F12 writes a screenshot into the data directory.
TEST_F(DesktopTest, OverlayAndScreenshotKeys) {
  // Its own folder per process: two test runs on one machine must not count each other's files.
  const std::string dir = ::testing::TempDir() + "/gearyard-f12-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine.platform().dataDir = dir;
  Open([](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x000000);
    SceneObject& canvas = MakeCanvas(s);
    MakeWidget(s, canvas, "Label", {0, 0, 200, 50}).AddComponent<Text>().text = "hello";
  });
  Step();
  const FramePixels closed = client->Capture();
  PushKey(SDL_SCANCODE_F1, true);
  PushKey(SDL_SCANCODE_F1, false);
  Step(2);
  EXPECT_TRUE(client->overlayVisible());
  const FramePixels open = client->Capture();
  int changed = 0;
  for (int y = 0; y < 400; y += 2) {
    for (int x = 0; x < 600; x += 2) changed += closed.At(x, y) != open.At(x, y) ? 1 : 0;
  }
  EXPECT_GT(changed, 10000);  // the scene tree and inspector windows
  PushKey(SDL_SCANCODE_F12, true);
  PushKey(SDL_SCANCODE_F12, false);
  Step();
  int pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) pngs += entry.path().extension() == ".png";
  EXPECT_EQ(pngs, 1);
  EXPECT_TRUE(engine.log().Contains("screenshot: " + dir));
  std::filesystem::remove_all(dir);
}

// The window closing ends the game the way quitting does.
TEST_F(DesktopTest, ClosingTheWindowQuits) {
  Open([](Scene&) {});
  EXPECT_TRUE(client->Step(1.0f / 60));
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(client->Step(1.0f / 60));
  EXPECT_TRUE(engine.platform().quitRequested());
}

}  // namespace
}  // namespace gy::test
