#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/engine.h"
#include "platform/ui/hit_test.h"

namespace gy {

namespace {

struct Step {
  KeyCode key;
  Vector2 direction;  // screen pixels, y down
  bool arrow;         // an arrow key, which steering may have claimed
};

constexpr Step kSteps[] = {
    {KeyCode::PadUp, {0, -1}, false},     {KeyCode::PadDown, {0, 1}, false},
    {KeyCode::PadLeft, {-1, 0}, false},   {KeyCode::PadRight, {1, 0}, false},
    {KeyCode::UpArrow, {0, -1}, true},    {KeyCode::DownArrow, {0, 1}, true},
    {KeyCode::LeftArrow, {-1, 0}, true},  {KeyCode::RightArrow, {1, 0}, true},
};

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The reachable buttons in reading order: top to bottom by their centres, where buttons
// whose centres lie within half a button's height of a row's first one make one row, read
// left to right (a row's buttons of different heights are rarely centred to the pixel).
std::vector<const UiWidget*> Candidates(const std::vector<UiWidget>& layout) {
  std::vector<const UiWidget*> out;
  for (const UiWidget& w : layout) {
    if (ReachableButton(layout, w) != nullptr) out.push_back(&w);
  }
  const auto x = [](const UiWidget* w) { return Centre(w->rect).x; };
  const auto y = [](const UiWidget* w) { return Centre(w->rect).y; };
  std::stable_sort(out.begin(), out.end(), [&](const UiWidget* a, const UiWidget* b) { return y(a) < y(b); });
  for (auto row = out.begin(); row != out.end();) {
    const float reach = y(*row) + (*row)->rect.height / 2;
    auto end = std::find_if(row, out.end(), [&](const UiWidget* w) { return y(w) >= reach; });
    std::stable_sort(row, end, [&](const UiWidget* a, const UiWidget* b) { return x(a) < x(b); });
    row = end;
  }
  return out;
}

bool ListsKey(const Button& b, KeyCode key) { return std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end(); }

// An arrow is the focus ring's only where nothing else on screen takes it. Controls that
// claim the arrows stay shown under the pause panel, but with the game stopped nothing walks
// or steers: there the arrows walk the panel's buttons.
bool ArrowFree(const Input& in, bool stopped, const std::vector<const UiWidget*>& candidates, KeyCode key) {
  if (in.arrowsClaimed() && !stopped) return false;
  return std::none_of(candidates.begin(), candidates.end(),
                      [&](const UiWidget* w) { return ListsKey(*w->object->GetComponent<Button>(), key); });
}

}  // namespace

Button* FocusNavigator::Current(const std::vector<UiWidget>& layout) const {
  Button* b = focused_.get();
  if (b == nullptr) return nullptr;
  for (const UiWidget& w : layout) {
    if (w.object == &b->object()) return ReachableButton(layout, w);
  }
  return nullptr;
}

Button* FocusNavigator::Current() const { return Current(BuildLaidOutCanvasLayout(engine())); }

const UiWidget* FocusNavigator::Next(const std::vector<UiWidget>& layout, KeyCode key, bool backwards) const {
  const std::vector<const UiWidget*> all = Candidates(layout);
  if (all.empty()) return nullptr;
  const Button* current = Current(layout);
  auto at = std::find_if(all.begin(), all.end(), [&](const UiWidget* w) { return current != nullptr && w->object == &current->object(); });
  if (key == KeyCode::Tab) {
    if (at == all.end()) return backwards ? all.back() : all.front();
    const auto i = static_cast<std::size_t>(at - all.begin());
    return all[(i + (backwards ? all.size() - 1 : 1)) % all.size()];
  }
  if (at == all.end()) return all.front();
  const Vector2 from = Centre((*at)->rect);
  const Vector2 d = std::find_if(std::begin(kSteps), std::end(kSteps), [&](const Step& s) { return s.key == key; })->direction;
  // The nearest button ahead, a step across counting twice a step along, so a button straight
  // ahead wins over a closer one off to the side.
  const UiWidget* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const UiWidget* w : all) {
    if (w == *at) continue;
    const Vector2 c = Centre(w->rect);
    const float along = (c.x - from.x) * d.x + (c.y - from.y) * d.y;
    if (along <= 0.5f) continue;
    const float across = std::abs((c.x - from.x) * d.y - (c.y - from.y) * d.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = w;
    }
  }
  return best;
}

void FocusNavigator::Release() {
  Ref<Button> held = std::move(pressed_);
  pressed_ = nullptr;
  if (Button* b = held.get()) b->PointerUp();
}

void FocusNavigator::OnCreate() { engine().KeepAcrossScenes(object()); }

void FocusNavigator::OnFrame() {
  Input& in = engine().input();
  if (pressed_ && (in.keysUp().count(pressKey_) != 0 || !in.GetKey(pressKey_))) Release();
  const auto& down = in.keysDown();
  const bool tab = down.count(KeyCode::Tab) != 0;
  const bool step = std::any_of(std::begin(kSteps), std::end(kSteps), [&](const Step& s) { return down.count(s.key) != 0; });
  const bool press = down.count(KeyCode::Return) != 0 || down.count(KeyCode::PadA) != 0;
  if (!tab && !step && !press) return;

  const std::vector<UiWidget> layout = BuildLaidOutCanvasLayout(engine());
  if (press) {
    if (Button* b = Current(layout)) {
      const KeyCode key = down.count(KeyCode::Return) != 0 ? KeyCode::Return : KeyCode::PadA;
      in.Consume(key);
      Release();
      Ref<Button> ref = b;
      if (b->PointerDown()) {
        pressed_ = ref;
        pressKey_ = key;
      }
      if (Button* alive = ref.get()) alive->Click();
      return;  // the click may have changed the screen; moves wait for the next frame
    }
  }
  std::optional<KeyCode> move;
  if (tab) {
    move = KeyCode::Tab;
  } else {
    const std::vector<const UiWidget*> all = Candidates(layout);
    for (const Step& s : kSteps) {
      if (down.count(s.key) != 0 && (!s.arrow || ArrowFree(in, engine().clock().timeScale <= 0, all, s.key))) {
        move = s.key;
        break;
      }
    }
  }
  if (!move) return;
  if (const UiWidget* w = Next(layout, *move, *move == KeyCode::Tab && in.GetKey(KeyCode::LeftShift))) {
    focused_ = w->object->GetComponent<Button>();
  } else if (Button* b = Current(layout)) {
    ScrollToward(*b, *move);
  }
}

void FocusNavigator::ScrollToward(Button& from, KeyCode key) {
  // Nothing further that way on screen: a list the focused button lies in turns on by the
  // wheel's notch, so the next press finds what it brought into view.
  const Step* step = std::find_if(std::begin(kSteps), std::end(kSteps), [&](const Step& s) { return s.key == key; });
  if (step == std::end(kSteps)) return;
  Scrollbar* bar = ListScrollbar(&from.object());
  if (bar == nullptr) return;
  // A vertical bar counts 1 at the top.
  const float along = bar->vertical ? -step->direction.y : step->direction.x;
  if (along != 0) bar->SetValue(bar->value() + kScrollStep * along);
}

void FocusNavigator::OnDisable() {
  Release();
  focused_ = nullptr;
}

}  // namespace gy
