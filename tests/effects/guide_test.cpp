// The guide's edge pointer: where it goes for a goal off screen, that it keeps inside the
// margin and clear of the HUD's buttons, and that the guide shows the beacon or the pointer as
// the camera turns toward or away from the goal; the look's data with its fallbacks.
#include "effects/guide.h"

#include <gtest/gtest.h>

#include "effects/guide_look.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/core/scene_object.h"
#include "platform/engine_fixture.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& r, const Rect& bounds) {
  return r.x >= bounds.x - 1e-3f && r.y >= bounds.y - 1e-3f && r.x + r.width <= bounds.x + bounds.width + 1e-3f &&
         r.y + r.height <= bounds.y + bounds.height + 1e-3f;
}

TEST(PlaceEdgePointer, GoesToTheEdgeTowardTheGoal) {
  const Rect bounds{0, 0, 1000, 600};
  struct Case {
    const char* where;
    Vector2 toward;
    Rect expected;
  };
  const Case cases[] = {
      {"far right, level with the middle", {5000, 300}, {900, 250, 100, 100}},
      {"far left", {-4000, 300}, {0, 250, 100, 100}},
      {"straight up", {500, -9000}, {450, 0, 100, 100}},
      {"below", {500, 4000}, {450, 500, 100, 100}},
      {"up and right, into the corner", {5000, -2200}, {900, 0, 100, 100}},
      {"the middle itself: pointed down", {500, 300}, {450, 500, 100, 100}},
  };
  for (const Case& c : cases) {
    const Rect r = PlaceEdgePointer(c.toward, bounds, 100, {});
    EXPECT_EQ(r, c.expected) << c.where << ": got " << r.x << ", " << r.y;
  }
}

TEST(PlaceEdgePointer, SlidesAlongTheEdgeOffTheButtonsToTheNearestClearPlace) {
  const Rect bounds{16, 16, 1248, 688};
  const std::vector<Rect> buttons{{1080, 460, 180, 240}, {16, 16, 180, 90}};  // bottom right, top left
  struct Case {
    const char* where;
    Vector2 toward;
  };
  const Case cases[] = {
      {"behind the bottom-right button", {3000, 2000}},
      {"behind the top-left box", {-3000, -1700}},
      {"just above the bottom-right button", {3000, 380}},
  };
  for (const Case& c : cases) {
    const Rect r = PlaceEdgePointer(c.toward, bounds, 80, buttons);
    EXPECT_TRUE(Inside(r, bounds)) << c.where;
    for (const Rect& b : buttons) EXPECT_FALSE(Overlaps(r, b)) << c.where << ": at " << r.x << ", " << r.y;
    // It stays near where the line meets the edge: within a button's length of it.
    const Rect free = PlaceEdgePointer(c.toward, bounds, 80, {});
    EXPECT_LT(glm::length(Vector2(r.x - free.x, r.y - free.y)), 260) << c.where;
  }
}

TEST(DistanceText, RoundsToWholeMetres) {
  EXPECT_EQ(DistanceText(22.6f), "23 m");
  EXPECT_EQ(DistanceText(0.2f), "0 m");
  EXPECT_EQ(DistanceText(-3), "0 m");
}

TEST(ProjectToView, AgreesWithWhatTheLensFacesAndMirrorsWhatLiesBehind) {
  Engine engine;
  Camera* lensCamera = nullptr;
  test::LoadTestScene(engine, [&](Scene& scene) { lensCamera = &scene.CreateObject("Lens").AddComponent<Camera>(); });
  Camera& camera = *lensCamera;
  camera.fieldOfView = 60;  // at the origin, facing +z
  const Vector2 view{1280, 720};
  const ViewPoint ahead = ProjectToView(camera, view, {0, 0, 10});
  EXPECT_TRUE(ahead.Within(view));
  EXPECT_NEAR(ahead.pixel.x, 640, 1e-3f);
  EXPECT_NEAR(ahead.pixel.y, 360, 1e-3f);
  // At the top edge of a 60° view: tan 30° up at 10 m.
  const ViewPoint top = ProjectToView(camera, view, {0, 10 * std::tan(glm::radians(30.0f)), 10});
  EXPECT_NEAR(top.pixel.y, 0, 0.01f);
  const ViewPoint right = ProjectToView(camera, view, {30, 0, 10});
  EXPECT_TRUE(right.inFront);
  EXPECT_FALSE(right.Within(view));
  EXPECT_GT(right.pixel.x, 1280);
  // Behind and to the left: its pixel lies far out on the left.
  const ViewPoint behind = ProjectToView(camera, view, {-5, 0, -10});
  EXPECT_FALSE(behind.inFront);
  EXPECT_FALSE(behind.Within(view));
  EXPECT_LT(behind.pixel.x, 0);
  // A portrait view draws wider than the 60° across (render.h): x = 7 at 10 m is in view.
  EXPECT_TRUE(ProjectToView(camera, {480, 720}, {3.5f, 0, 10}).Within({480, 720}));
}

// A lens, a HUD canvas with a button at the bottom right, and the guide with its pieces.
struct GuideScene {
  Engine engine;
  Camera* camera = nullptr;
  Guide* guide = nullptr;
  SceneObject* button = nullptr;
  std::optional<GuideGoal> goal = GuideGoal{"the pick point", {0, 0, 20}, {0, 0, 0}};

  GuideScene() {
    test::LoadTestScene(engine, [this](Scene& scene) { Build(scene); });
    engine.Frame(1.0f / 60);
  }
  void Build(Scene& scene) {
    SceneObject& lens = scene.CreateObject("Lens");
    camera = &lens.AddComponent<Camera>();
    lens.transform().SetPosition({0, 2, 0});
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().referenceResolution = {1280, 720};
    canvas.AddComponent<RectTransform>().Stretch();
    button = &scene.CreateObject("ActionBtn", &canvas);
    button->AddComponent<RectTransform>().Anchored({1, 1}, {-20, -20}, {240, 240});
    button->AddComponent<Button>();
    SceneObject& beacon = scene.CreateObject("Beacon");
    scene.CreateObject("Column", &beacon).transform().SetLocalScale({1, 7, 1});
    scene.CreateObject("Chevron", &beacon);
    SceneObject& pointer = scene.CreateObject("Pointer", &canvas);
    pointer.AddComponent<RectTransform>().Anchored({0, 0}, {0, 0}, {80, 80});
    pointer.AddComponent<Image>();
    scene.CreateObject("Distance", &pointer).AddComponent<Text>();
    guide = &scene.CreateObject("Guide").AddComponent<Guide>();
    guide->beacon = &beacon;
    guide->pointer = &pointer;
    guide->canvas = &canvas;
    guide->goal = [this] { return goal; };
  }
  void Face(float yaw) {
    camera->transform().SetEulerAngles({0, yaw, 0});
    engine.Frame(1.0f / 60);
  }
};

TEST(Guide, ShowsTheBeaconInViewElseThePointerWithTheDistance) {
  GuideScene s;
  s.Face(0);  // facing the goal
  EXPECT_TRUE(s.guide->state().beaconOnScreen);
  EXPECT_FALSE(s.guide->state().pointerShown);
  EXPECT_TRUE(s.guide->beacon->activeSelf());
  EXPECT_FALSE(s.guide->pointer->activeSelf());
  EXPECT_EQ(s.guide->beacon->transform().position(), Vector3(0, 0, 20));

  for (const float yaw : {90.0f, 180.0f, -120.0f}) {
    s.Face(yaw);
    const GuideState& st = s.guide->state();
    EXPECT_FALSE(st.beaconOnScreen) << yaw;
    EXPECT_TRUE(st.pointerShown) << yaw;
    EXPECT_TRUE(st.onScreen()) << yaw;
    EXPECT_TRUE(s.guide->pointer->activeSelf()) << yaw;
    EXPECT_EQ(s.guide->pointer->GetChild(0).GetComponent<Text>()->text, "20 m") << yaw;
    EXPECT_FALSE(Overlaps(st.pointer, s.button->GetComponent<RectTransform>()->CanvasRect())) << yaw;
    EXPECT_TRUE(Inside(st.pointer, {16, 16, 1248, 688})) << yaw;
  }
  // Turned right (the goal on the left): the pointer is on the left edge.
  s.Face(90);
  EXPECT_LT(s.guide->state().pointer.x, 100);

  s.goal.reset();  // a close-up: nothing to head for
  s.Face(90);
  EXPECT_FALSE(s.guide->beacon->activeSelf());
  EXPECT_FALSE(s.guide->pointer->activeSelf());
  EXPECT_FALSE(s.guide->state().onScreen());
}

// The HUD's own controls hide what lies under them: a column seen only behind a panel the
// guide keeps clear of (the walking pad) counts as out of view, and the pointer comes up
// beside the panel instead.
TEST(Guide, ABeaconUnderTheHudsControlsIsPointedAt) {
  GuideScene s;
  Scene& scene = *s.guide->object().scene();
  SceneObject& pad = scene.CreateObject("Pad", s.guide->canvas.get());
  pad.AddComponent<RectTransform>().Anchored({0.5f, 0.5f}, {0, 0}, {400, 720});  // over the middle, top to bottom
  s.guide->keepClear.push_back(&pad);
  s.Face(0);
  const GuideState& st = s.guide->state();
  EXPECT_FALSE(st.beaconOnScreen);
  EXPECT_TRUE(st.pointerShown);
  EXPECT_FALSE(Overlaps(st.pointer, pad.GetComponent<RectTransform>()->CanvasRect()));

  pad.SetActive(false);
  s.Face(0);
  EXPECT_TRUE(s.guide->state().beaconOnScreen);
  EXPECT_FALSE(s.guide->state().pointerShown);
}

TEST(GuideLook, ReadsTheShippedLookAndFallsBackEntryByEntry) {
  EngineConfig config;
  config.assetsDir = std::string(GEARYARD_SOURCE_DIR) + "/assets";
  Engine engine(config);
  const int errors = engine.log().CountErrors();
  const GuideLook& shipped = GuideLook::Of(engine);
  EXPECT_EQ(engine.log().CountErrors(), errors);
  EXPECT_EQ(shipped.map.corner, MapCorner::TopRight);
  EXPECT_GT(shipped.beacon.colour.a, 0);
  EXPECT_LT(shipped.beacon.colour.a, 1);

  const GuideLook broken = GuideLook::Parse(
      R"({"beacon": {"height": -3, "alpha": 0.3}, "map": {"corner": "middle", "size": 300}})", "guide.json", engine.log());
  const GuideLook fallback;
  EXPECT_EQ(broken.beacon.height, fallback.beacon.height);
  EXPECT_FLOAT_EQ(broken.beacon.colour.a, 0.3f);
  EXPECT_EQ(broken.map.corner, MapCorner::TopRight);
  EXPECT_EQ(broken.map.size, 300);
  EXPECT_EQ(engine.log().CountErrors(), errors + 2);  // the height and the corner
}

}  // namespace
}  // namespace gy
