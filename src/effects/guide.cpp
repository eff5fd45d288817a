#include "effects/guide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A disc with the arrow's tip on its rim toward `angle` (radians, clockwise on screen from
// the right): the pointer's face, whose middle holds the distance.
std::shared_ptr<Sprite> ArrowSprite(float angle, int step) {
  constexpr int kSize = 64;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = fmt::format("guide-arrow-{}", step);
  sprite->width = sprite->height = kSize;
  sprite->rgba.assign(kSize * kSize * 4, 0);
  const Vector2 c(kSize / 2.0f), d(std::cos(angle), std::sin(angle)), n(-d.y, d.x);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Vector2 p = Vector2(x + 0.5f, y + 0.5f) - c;
      const float r = glm::length(p);
      // The tip: a triangle from the disc's edge out to the sprite's rim along d.
      const float along = glm::dot(p, d), across = std::abs(glm::dot(p, n));
      const bool tip = along > 16 && along < 31.5f && across < (31.5f - along) * 0.8f;
      std::uint8_t* px = &sprite->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      if (tip || (r > 20 && r < 23.5f)) {
        px[0] = px[1] = px[2] = px[3] = 255;  // tinted by the image's colour
      } else if (r <= 20) {
        px[0] = px[1] = px[2] = 20;
        px[3] = 190;
      }
    }
  }
  return sprite;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void FindButtons(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
  if (o.GetComponent<Button>() != nullptr) out.emplace_back(&o);
  for (SceneObject* child : o.children()) FindButtons(*child, out);
}

}  // namespace

std::string DistanceText(float metres) { return fmt::format("{} m", static_cast<long>(std::lround(std::max(metres, 0.0f)))); }

Rect PlaceEdgePointer(Vector2 toward, const Rect& bounds, float size, const std::vector<Rect>& keepClear) {
  // The pointer's middle runs round `inner`, a rectangle half its size inside the bounds.
  const float half = size / 2;
  const Rect inner{bounds.x + half, bounds.y + half, std::max(bounds.width - size, 0.0f), std::max(bounds.height - size, 0.0f)};
  const Vector2 mid(inner.x + inner.width / 2, inner.y + inner.height / 2);
  Vector2 d = toward - mid;
  if (!(glm::length(d) > 1e-3f)) d = {0, 1};
  const float tx = std::abs(d.x) > 1e-6f ? (inner.width / 2) / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? (inner.height / 2) / std::abs(d.y) : 1e30f;
  const Vector2 onLine = mid + d * std::min(tx, ty);
  // The perimeter as one line: top left → top right → bottom right → bottom left → back.
  const float w = inner.width, h = inner.height, perimeter = 2 * (w + h);
  const auto at = [&](float s) -> Vector2 {
    s = std::fmod(std::fmod(s, perimeter) + perimeter, perimeter);
    if (s < w) return {inner.x + s, inner.y};
    if ((s -= w) < h) return {inner.x + w, inner.y + s};
    if ((s -= h) < w) return {inner.x + w - s, inner.y + h};
    return {inner.x, inner.y + h - (s - w)};
  };
  float s0 = 0;
  if (std::abs(onLine.y - inner.y) < 0.5f) s0 = onLine.x - inner.x;
  else if (std::abs(onLine.x - (inner.x + w)) < 0.5f) s0 = w + onLine.y - inner.y;
  else if (std::abs(onLine.y - (inner.y + h)) < 0.5f) s0 = w + h + (inner.x + w - onLine.x);
  else s0 = 2 * w + h + (inner.y + h - onLine.y);
  const auto box = [&](Vector2 centre) { return Rect{centre.x - half, centre.y - half, size, size}; };
  const auto clear = [&](const Rect& r) {
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const Rect& k) { return Overlaps(r, k); });
  };
  const float step = std::max(size / 4, 1.0f);
  for (float slide = 0; perimeter > 0 && slide <= perimeter / 2; slide += step) {
    for (const float s : {s0 + slide, s0 - slide}) {
      const Rect r = box(at(s));
      if (clear(r)) return r;
    }
  }
  return box(onLine);
}

void Guide::OnStart() {
  if (canvas) FindButtons(*canvas, buttons_);
  for (int i = 0; i < kArrowSteps; ++i) arrows_.push_back(ArrowSprite(2 * kPi * i / kArrowSteps, i));
  Hide();
}

void Guide::Hide() {
  if (beacon) beacon->SetActive(false);
  if (pointer) pointer->SetActive(false);
  state_.beaconOnScreen = state_.pointerShown = false;
}

std::vector<Rect> Guide::ClearOf() const {
  std::vector<Rect> out;
  for (const auto* list : {&buttons_, &keepClear}) {
    for (const Ref<SceneObject>& o : *list) {
      if (!o || !o->activeInHierarchy() || o.get() == pointer.get()) continue;
      if (const auto* rt = o->GetComponent<RectTransform>()) out.push_back(rt->CanvasRect());
    }
  }
  return out;
}

void Guide::OnAfterFrame() {
  state_.goal = goal ? goal() : std::nullopt;
  // The cameras are looked for once (the missions make none later), and again should none of
  // those found be drawing: a search of every object each frame cost a third of an outdoor frame.
  const Camera* camera = MainCameraOf(cameras_);
  if (camera == nullptr) {
    cameras_.clear();
    for (Camera* c : engine().FindComponents<Camera>()) cameras_.emplace_back(c);
    camera = MainCameraOf(cameras_);
  }
  if (!state_.goal || camera == nullptr || !canvas) {
    Hide();
    return;
  }
  const GuideGoal& g = *state_.goal;
  state_.distance = glm::length(Vector2(g.position.x - g.from.x, g.position.z - g.from.z));
  const Canvas* c = canvas->GetComponent<Canvas>();
  state_.canvas = c ? c->LayoutSize() : Vector2(1280, 720);

  float height = 0;
  if (beacon) {
    beacon->SetActive(true);
    beacon->transform().SetPosition(g.position);
    SceneObject& column = beacon->GetChild(0);
    height = column.transform().localScale().y * 2;
    // The chevron bobs at a head's height over the goal, where the player looks, and turns
    // its face to the lens; the column above it is what is seen from afar.
    SceneObject& chevron = beacon->GetChild(1);
    const float t = static_cast<float>(engine().clock().gameSeconds);
    const float bob = bobHeight * std::sin(2 * kPi * bobPerSecond * t);
    chevron.transform().SetLocalPosition({0, chevronHeight + bob, 0});
    const Vector3 look = camera->transform().position() - g.position;
    chevron.transform().SetLocalEulerAngles({0, glm::degrees(std::atan2(look.x, look.z)), 0});
  }
  // Seen when any stretch of the column is in view and not under the HUD's own controls: a
  // ring behind the walking pad or the pedals is as lost to the player as one off screen.
  const std::vector<Rect> covered = ClearOf();
  state_.beaconOnScreen = false;
  for (int i = 0; i <= 8 && !state_.beaconOnScreen; ++i) {
    const Vector3 p = g.position + Vector3(0, height * static_cast<float>(i) / 8, 0);
    const ViewPoint seen = ProjectToView(*camera, state_.canvas, p);
    state_.beaconOnScreen = seen.Within(state_.canvas) &&
                            std::none_of(covered.begin(), covered.end(), [&](const Rect& r) { return r.Contains(seen.pixel); });
  }
  state_.pointerShown = !state_.beaconOnScreen && pointer;
  if (!pointer) return;
  pointer->SetActive(state_.pointerShown);
  if (!state_.pointerShown) return;

  const ViewPoint seen = ProjectToView(*camera, state_.canvas, g.position + Vector3(0, 1, 0));
  auto& rt = *pointer->GetComponent<RectTransform>();
  const float size = rt.sizeDelta.x;
  const Rect bounds{margin, margin, state_.canvas.x - 2 * margin, state_.canvas.y - 2 * margin};
  state_.pointer = PlaceEdgePointer(seen.pixel, bounds, size, covered);
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {state_.pointer.x, state_.pointer.y};
  // The arrow turns toward the goal from the pointer's own place.
  const Vector2 mid(state_.pointer.x + size / 2, state_.pointer.y + size / 2);
  const Vector2 d = seen.pixel - mid;
  const float angle = std::atan2(d.y, d.x);
  const int step = static_cast<int>(std::lround(angle / (2 * kPi) * kArrowSteps) + kArrowSteps) % kArrowSteps;
  if (step != shownArrow_) {
    if (auto* image = pointer->GetComponent<Image>()) image->sprite = arrows_.at(static_cast<std::size_t>(step));
    shownArrow_ = step;
  }
  if (pointer->childCount() > 0) {
    if (auto* text = pointer->GetChild(0).GetComponent<Text>()) text->text = DistanceText(state_.distance);
  }
}

}  // namespace gy
