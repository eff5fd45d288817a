// Guide: the way to what the player should reach next, in both missions. The mission's
// wiring tells it the current goal each frame (`goal`: a name, where it is, where the player
// is; none while the player neither walks nor drives). It stands a beacon on the goal, a tall
// see-through column with a chevron bobbing over the goal, seen from afar; when no part of the
// column is in view (a stretch under the HUD's buttons or `keepClear` does not count), a
// pointer at the screen's edge turns toward the goal and says how far it is ("23 m"), inside
// the HUD canvas's margin and clear of those same controls.
//
// The picture is judged as the window draws it: the camera that draws the scene, projected
// on the HUD canvas's laid-out shape (ProjectToView), so a portrait window's wider view is
// what counts. `state()` is what the driver's `guide` command reports.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/render.h"
#include "platform/ui/rect_transform.h"

namespace gy {

class Image;
class Text;
struct Sprite;

struct GuideGoal {
  std::string name;    // "the pick point", "the shop's entrance"
  Vector3 position;    // where the beacon stands
  Vector3 from;        // the player: the character, or the truck while driving
};

struct GuideState {
  std::optional<GuideGoal> goal;
  float distance = 0;          // metres on the ground from the player to the goal
  bool beaconOnScreen = false;
  bool pointerShown = false;
  Rect pointer;                // on the HUD canvas, while shown
  Vector2 canvas{0, 0};        // the HUD canvas's laid-out size the above is measured on
  bool onScreen() const { return beaconOnScreen || pointerShown; }
};

// Where the edge pointer goes for a goal seen at `toward` (canvas pixels; far outside for a
// goal behind the lens): on the edge of `bounds` shrunk by half of `size`, along the line from
// the middle of `bounds` toward it, then slid along that edge to the nearest place clear of
// every rectangle of `keepClear`. Where nothing is clear it stays on the line.
Rect PlaceEdgePointer(Vector2 toward, const Rect& bounds, float size, const std::vector<Rect>& keepClear);

// "23 m": whole metres, rounded.
std::string DistanceText(float metres);

class Guide final : public ComponentOf<Guide> {
 public:
  static constexpr std::string_view kClassName = "Guide";
  // After the frame's delayed calls (where the missions change stage) and after the missions'
  // own after-frame steps: a goal changed this frame is shown, and measured, this frame.
  static constexpr int kExecutionOrder = 30;
  // How many arrows the pointer turns through.
  static constexpr int kArrowSteps = 16;

  std::function<std::optional<GuideGoal>()> goal;  // the mission's wiring
  Ref<SceneObject> beacon;                         // child 0 the column, child 1 the chevron
  Ref<SceneObject> pointer;                        // on the HUD canvas: an Image, a child Text
  Ref<SceneObject> canvas;                         // the HUD canvas the pointer lies on
  // What the pointer keeps clear of besides the canvas's buttons (the small map).
  std::vector<Ref<SceneObject>> keepClear;
  float margin = 16;
  float chevronHeight = 3.4f, bobHeight = 0.5f, bobPerSecond = 0.8f;

  void OnStart() override;
  void OnAfterFrame() override;
  const GuideState& state() const { return state_; }

 private:
  void Hide();
  std::vector<Rect> ClearOf() const;

  GuideState state_;
  std::vector<Ref<SceneObject>> buttons_;  // the canvas's buttons, found once
  std::vector<Ref<Camera>> cameras_;       // the loaded scenes' cameras, found once
  std::vector<std::shared_ptr<Sprite>> arrows_;
  int shownArrow_ = -1;
};

}  // namespace gy
