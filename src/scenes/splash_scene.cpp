/*
 * Builds the app's opening scene out of primitives, widgets and the components that drive them.
 * BuildSplashScene makes the surviving service objects first, then the focus object, the moving 3D
 * pieces and last the canvas. The canvas lies over the 3D view with a translucent tint, so the two
 * halves share nothing but the screen. Nothing here animates or loads by itself: each builder sets
 * starting values and hands references to components such as LoadingManager, which do the work
 * once the scene runs.
 */
#include "scenes/splash_scene.h"

#include <string>

#include "core/loading_manager.h"
#include "core/splash.h"
#include "effects/floating.h"
#include "effects/rotatematerial.h"
#include "effects/rotateobject.h"
#include "effects/rotatetyre.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/scene_building.h"
#include "scenes/service_objects.h"

namespace gy {

using build::Mesh;
using build::Widget;

namespace {

// The dot spacing in BuildLoadingScreen is centred for exactly three, so a different count needs a
// different offset there.
constexpr int kLoadingImageCount = 3;

// A few slowly moving garage pieces behind the loading screen.
void BuildShowcase(Scene& scene) {
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<Camera>().backgroundColor = Color::Hex(0x1B2233);
  camera.transform().SetPosition({0, 2.2f, -7});
  // Looking from height 2.2 at a point 1 above the floor and 7 ahead tilts the view down by about
  // 10 degrees, enough to show the floor's surface.
  camera.transform().LookAt({0, 1, 0});

  SceneObject& floor = scene.CreateObject("Floor");
  floor.transform().SetLocalScale({2, 1, 2});
  // The checker pattern is what makes the scrolling below visible; a plain colour would seem to
  // stand still.
  Mesh(floor, PrimitiveType::Plane, Color::Hex(0x5A6472), "checker");
  floor.AddComponent<rotatematerial>().scrollSpeed = 0.1f;

  SceneObject& gear = scene.CreateObject("Gear");
  gear.transform().SetPosition({-2, 1.6f, 0});
  // Tipping the cylinder 90 degrees about x points its axis along z, so the flat face looks
  // towards the camera. The 0.25 scale below runs along that axis and makes it a disc.
  gear.transform().SetEulerAngles({90, 0, 0});
  gear.transform().SetLocalScale({1.3f, 0.25f, 1.3f});
  Mesh(gear, PrimitiveType::Cylinder, Color::Hex(0xF2A516));
  auto& floating = gear.AddComponent<Floating>();
  floating.degreesPerSecond = 30;
  floating.amplitude = 0.25f;
  floating.frequency = 0.5f;

  // The wheel turns about its own x axis; its mesh lies on that axis.
  SceneObject& tyre = scene.CreateObject("Tyre");
  tyre.transform().SetPosition({2, 0.8f, 0});
  tyre.AddComponent<rotatetyre>();
  SceneObject& rubber = scene.CreateObject("TyreMesh", &tyre);
  // The roll and the scale belong to this child and not to its parent: the parent's x axis stays
  // the axle, and the spoke beside it is not stretched by the rubber's scale.
  rubber.transform().SetLocalEulerAngles({0, 0, 90});
  rubber.transform().SetLocalScale({1.5f, 0.45f, 1.5f});
  Mesh(rubber, PrimitiveType::Cylinder, Color::Hex(0x262626));
  SceneObject& spoke = scene.CreateObject("Spoke", &tyre);
  spoke.transform().SetLocalScale({0.5f, 1.2f, 0.18f});
  Mesh(spoke, PrimitiveType::Box, Color::Hex(0xB8BEC8));

  SceneObject& bolt = scene.CreateObject("Bolt");
  bolt.transform().SetPosition({0, 0.4f, 1});
  bolt.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  Mesh(bolt, PrimitiveType::Box, Color::Hex(0x3FA0D8));
  bolt.AddComponent<rotateobject>().speed = 1.5f;
}

// Widgets are placed by anchor fractions of the canvas, with y counted down from the top, so the
// layout follows the canvas size.
void BuildLoadingScreen(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().referenceResolution = {1280, 720};
  canvas.AddComponent<RectTransform>().Stretch();

  SceneObject& background = scene.CreateObject("Background", &canvas);
  // Over the whole window, past a canvas a banner narrows, as the dialogs' backdrops are.
  background.AddComponent<RectTransform>().Stretch().fillsScreen = true;
  auto& tint = background.AddComponent<Image>();
  tint.color = Color::Hex(0x0D1320, 0.45f);  // lets the showcase show through
  tint.raycastTarget = false;

  SceneObject& title = Widget(scene, "Title", canvas, {0.5f, 0.22f}, {0, 0}, {900, 140});
  auto& titleText = title.AddComponent<Text>();
  titleText.text = "Gearyard";
  titleText.fontSize = 96;
  titleText.bold = true;
  titleText.color = Color::Hex(0xF2A516);

  SceneObject& row = Widget(scene, "LoadingImages", canvas, {0.5f, 0.70f}, {0, 0}, {200, 40});
  List<Ref<Image>> images;
  for (int i = 0; i < kLoadingImageCount; ++i) {
    // Names count from 1 and offsets from the middle: i = 0, 1, 2 gives LoadingImage1 to
    // LoadingImage3 at x = -60, 0 and 60.
    SceneObject& dot = Widget(scene, "LoadingImage" + std::to_string(i + 1), row, {0.5f, 0.5f},
                             {static_cast<float>(i - 1) * 60.0f, 0}, {28, 28});
    auto& image = dot.AddComponent<Image>();
    image.sprite = Sprite::Solid(28, 28, Color::Hex(0xF2A516), "loading-dot");
    image.raycastTarget = false;
    dot.SetActive(false);  // the loading animation shows them one by one
    // An inactive dot still goes into the list, in left to right order.
    images.push_back(&image);
  }

  // On a canvas 720 high the dots, bar and percent text are anchored at 504, 561.6 and 604.8.
  // Moving one means checking the gaps to the others, 57.6 and 43.2.
  SceneObject& bar = Widget(scene, "LoadingBar", canvas, {0.5f, 0.78f}, {0, 0}, {640, 22});
  auto& slider = bar.AddComponent<Slider>();

  SceneObject& percent = Widget(scene, "LoadingText", canvas, {0.5f, 0.84f}, {0, 0}, {240, 40});
  auto& percentText = percent.AddComponent<Text>();
  percentText.text = "0 %";
  percentText.fontSize = 26;

  // Added after its widgets because its fields point at components that must already exist.
  auto& loading = canvas.AddComponent<LoadingManager>();
  // The list is moved out here, so `images` must not be used afterwards.
  loading.loadingImages = std::move(images.Named("loadingImages"));
  loading.loadingBar = &slider;
  loading.loadingText = &percentText;

  scene.CreateObject("Splash").AddComponent<Splash>();
}

}  // namespace

void BuildSplashScene(Scene& scene) {
  BuildServiceObjects(scene);
  scene.CreateObject("FocusRing").AddComponent<FocusNavigator>();
  BuildShowcase(scene);
  BuildLoadingScreen(scene);
}

}  // namespace gy
