// Checks of a screen as a player sees it, for the scene tests: every text readable against
// what lies behind it and large enough on screen, no button under the toasts' band, cut off by
// the window, partly under another widget or, on a phone, smaller than a finger's target.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/contrast.h"
#include "platform/ui/image.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace gy::test {

inline std::string PathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// A widget that takes the clicks of everything under it: a dialog's backdrop, a cover.
inline bool Blocks(const SceneObject& o) {
  const auto* img = o.GetComponent<Image>();
  return img != nullptr && img->isActiveAndEnabled() && img->raycastTarget;
}

// The colour a widget paints over its rectangle, if it paints one: an image's colour, or a
// button's own colour when it has no image. Sprites are not judged here.
inline std::optional<Color> FillOf(const SceneObject& o) {
  if (const auto* img = o.GetComponent<Image>(); img != nullptr && img->isActiveAndEnabled()) {
    if (img->sprite) return std::nullopt;
    return img->color;
  }
  if (const auto* b = o.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) return b->normalColor;
  return std::nullopt;
}

// The colour a widget paints at the canvas point `at` of its rectangle `rect`: FillOf, or for
// an image with a sprite the sprite's pixel there (stretched over the rectangle, as a UI
// image is drawn) tinted by the image's colour.
inline std::optional<Color> FillAt(const SceneObject& o, const Rect& rect, Vector2 at) {
  const auto* img = o.GetComponent<Image>();
  if (img == nullptr || !img->isActiveAndEnabled() || !img->sprite) return FillOf(o);
  const Sprite& s = *img->sprite;
  if (s.width <= 0 || s.height <= 0 || s.rgba.size() < static_cast<std::size_t>(s.width) * s.height * 4 ||
      !(rect.width > 0) || !(rect.height > 0)) {
    return std::nullopt;
  }
  const int x = std::clamp(static_cast<int>((at.x - rect.x) / rect.width * s.width), 0, s.width - 1);
  const int y = std::clamp(static_cast<int>((at.y - rect.y) / rect.height * s.height), 0, s.height - 1);
  const std::uint8_t* px = &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
  const Color& tint = img->color;
  return Color{px[0] / 255.0f * tint.r, px[1] / 255.0f * tint.g, px[2] / 255.0f * tint.b, px[3] / 255.0f * tint.a};
}

inline bool Covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// Every visible text whose contrast with its background is below the readable ratio, as
// "path 'text' ratio". What lies behind the canvas is the 3D view: anything from black
// to white, so both are tried. `screen`: the window the canvases are laid out for.
inline std::vector<std::string> Unreadable(const Engine& engine, Rect screen = {0, 0, 1280, 720}) {
  std::vector<std::string> faults;
  const std::vector<UiWidget> layout = BuildCanvasLayout(engine, screen);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const UiWidget& w = layout[i];
    const auto* text = w.object->GetComponent<Text>();
    if (text == nullptr || !text->isActiveAndEnabled() || text->text.empty()) continue;
    const Vector2 c{w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2};
    if (!w.clip.Contains(c)) continue;  // scrolled out of the canvas
    // Under an opaque widget, or behind a dialog that keeps the player from it, a text is
    // not part of the screen the player reads.
    bool hidden = false;
    for (std::size_t j = i + 1; j < layout.size() && !hidden; ++j) {
      const auto fill = FillOf(*layout[j].object);
      hidden = Covers(layout[j].rect, w.rect) && ((fill && fill->a >= 1) || Blocks(*layout[j].object));
    }
    if (hidden) continue;
    float worst = 21;
    for (const Color backdrop : {Color::Black(), Color::White()}) {
      Color bg = backdrop;
      for (std::size_t j = 0; j <= i; ++j) {
        if (!layout[j].rect.Contains(c)) continue;
        if (const auto fill = FillAt(*layout[j].object, layout[j].rect, c)) bg = Over(*fill, bg);
      }
      Color fg = Over(text->color, bg);
      // A translucent shade drawn later (a locked card's mark) dims the text and its ground alike.
      for (std::size_t j = i + 1; j < layout.size(); ++j) {
        if (!layout[j].rect.Contains(c)) continue;
        if (const auto fill = FillAt(*layout[j].object, layout[j].rect, c)) {
          fg = Over(*fill, fg);
          bg = Over(*fill, bg);
        }
      }
      worst = std::min(worst, ContrastRatio(fg, bg));
    }
    if (worst < kReadableContrast) {
      faults.push_back(PathOf(*w.object) + " '" + text->text + "' " + std::to_string(worst) + ":1");
    }
  }
  return faults;
}

// The buttons a player can press now that lie in the toasts' band, by path.
inline std::vector<std::string> ButtonsUnderToasts(const Engine& engine, Rect screen = {0, 0, 1280, 720}) {
  const SafeArea safe = ComputeSafeArea(screen, {}, LargestMinimumWidth(engine));
  const std::vector<UiWidget> layout = BuildSafeCanvasLayout(engine, safe);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto* b = layout[i].object->GetComponent<Button>();
    if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable) continue;
    const Rect& r = layout[i].rect;
    const Rect& m = safe.messages;
    if (r.x < m.x + m.width && m.x < r.x + r.width && r.y < m.y + m.height && m.y < r.y + r.height) {
      out.push_back(PathOf(*layout[i].object));
    }
  }
  return out;
}

// The window shapes a player may have: the 16:9 reference, a portrait phone-like window and
// two narrow landscape ones.
inline constexpr Rect kWindowShapes[] = {{0, 0, 1280, 720}, {0, 0, 480, 720}, {0, 0, 800, 600}, {0, 0, 1024, 768}};

inline std::string SizeName(const Rect& r) {
  return std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// Rectangles that share more than a hundredth of a pixel each way: two buttons that only touch
// may meet by a rounding error once a canvas is scaled.
inline bool Overlap(const Rect& a, const Rect& b) {
  constexpr float e = 0.01f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

inline bool Within(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = &o; p != nullptr; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

// What is drawn over part of the widget at `index`, by name: a widget after it in drawing
// order that is not part of it and that paints something (a fill, a text or a button). A
// widget over all of it is a dialog's backdrop or a cover, and keeps it from being pressed.
inline std::string DrawnOver(const std::vector<UiWidget>& layout, std::size_t index) {
  const UiWidget& b = layout[index];
  for (std::size_t j = index + 1; j < layout.size(); ++j) {
    const SceneObject& o = *layout[j].object;
    if (Within(o, *b.object)) continue;
    const auto* img = o.GetComponent<Image>();
    const auto* text = o.GetComponent<Text>();
    const bool paints = (img != nullptr && img->isActiveAndEnabled() && img->color.a > 0) ||
                        (text != nullptr && text->isActiveAndEnabled() && !text->text.empty()) ||
                        o.GetComponent<Button>() != nullptr;
    if (paints && Overlap(layout[j].rect, b.rect) && !Covers(layout[j].rect, b.rect)) return o.name();
  }
  return {};
}

// The buttons of `layout` a player can press now: active, interactable, on their canvas and
// not behind a dialog's backdrop; by index.
inline std::vector<std::size_t> Pressable(const std::vector<UiWidget>& layout) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto* b = layout[i].object->GetComponent<Button>();
    if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable) continue;
    if (!Overlap(layout[i].rect, layout[i].clip)) continue;
    bool behind = false;
    for (std::size_t j = i + 1; j < layout.size() && !behind; ++j) {
      behind = Blocks(*layout[j].object) && Covers(layout[j].rect, layout[i].rect);
    }
    if (!behind) out.push_back(i);
  }
  return out;
}

// A phone held upright, in CSS pixels: the browser lays the canvases out for this shape
// whatever the screen's pixel density, so a widget's size here is its size in CSS pixels.
inline constexpr Rect kPhoneUpright{0, 0, 480, 720};
// The smallest a finger's target may be on a phone, in CSS pixels each way.
inline constexpr float kTouchTarget = 44;

// The buttons a player can press now that come out smaller than `pixels` either way in a
// `window`, as "path w×h".
inline std::vector<std::string> SmallTargets(const Engine& engine, Rect window, float pixels = kTouchTarget) {
  const SafeArea safe = ComputeSafeArea(window, {}, LargestMinimumWidth(engine));
  const std::vector<UiWidget> layout = BuildSafeCanvasLayout(engine, safe);
  std::vector<std::string> out;
  for (const std::size_t i : Pressable(layout)) {
    const UiWidget& w = layout[i];
    // At rest: a pulse shrinks a widget by a few percent for a moment. The pulse is what the
    // widget's scale has beyond its outermost canvas's.
    const Canvas* canvas = nullptr;
    for (const SceneObject* p = w.object; p != nullptr; p = p->parent()) {
      if (const auto* c = p->GetComponent<Canvas>()) canvas = c;
    }
    const float canvasScale =
        canvas == nullptr ? w.scale
                          : CanvasScale(canvas->referenceResolution, canvas->minimumWidth, {window.width, window.height});
    const float pulse = canvasScale > 0 ? w.scale / canvasScale : 1;
    const float width = w.rect.width / pulse, height = w.rect.height / pulse;
    if (width + 0.01f < pixels || height + 0.01f < pixels) {
      out.push_back(PathOf(*w.object) + " " + std::to_string(static_cast<int>(width)) + "x" +
                    std::to_string(static_cast<int>(height)));
    }
  }
  return out;
}

// What keeps a button of the screen from being pressed in a `window` with `banners` on it, as
// "path: why": cut off by the window's edge, lying in the toasts' band or under a banner,
// partly under another widget, or on a phone held upright with no banner smaller than a
// finger's target. Empty when there is no such button (and a screen with no button to press
// at all says so).
inline std::vector<std::string> ButtonFaults(const Engine& engine, Rect window, const std::vector<Rect>& banners = {}) {
  const SafeArea safe = ComputeSafeArea(window, banners, LargestMinimumWidth(engine));
  const std::vector<UiWidget> layout = BuildSafeCanvasLayout(engine, safe);
  const std::vector<std::size_t> buttons = Pressable(layout);
  std::vector<std::string> out;
  if (buttons.empty()) out.push_back("no button to press");
  for (const std::size_t i : buttons) {
    const std::string what = PathOf(*layout[i].object) + ": ";
    if (!Covers(window, layout[i].rect)) out.push_back(what + "cut off by the window");
    if (Overlap(layout[i].rect, safe.messages)) out.push_back(what + "under the toasts");
    for (const Rect& banner : banners) {
      if (Overlap(layout[i].rect, banner)) out.push_back(what + "under a banner");
    }
    if (const std::string over = DrawnOver(layout, i); !over.empty()) out.push_back(what + "partly under " + over);
  }
  const bool phone = window.width == kPhoneUpright.width && window.height == kPhoneUpright.height;
  if (phone && banners.empty()) {
    for (const std::string& f : SmallTargets(engine, window)) out.push_back(f + ": smaller than a finger");
  }
  return out;
}

// The texts the player sees in a `window` that come out smaller than `pixels` on screen, at
// rest (a pulse shrinks a widget by a few percent for a moment).
inline std::vector<std::string> SmallTexts(const Engine& engine, Rect window, float pixels) {
  std::vector<std::string> out;
  for (const UiWidget& w : BuildCanvasLayout(engine, window)) {
    const auto* text = w.object->GetComponent<Text>();
    if (text == nullptr || !text->isActiveAndEnabled() || text->text.empty()) continue;
    const Canvas* canvas = nullptr;
    for (const SceneObject* p = w.object; p != nullptr; p = p->parent()) {
      if (const auto* c = p->GetComponent<Canvas>()) canvas = c;  // the outermost one lays it out
    }
    if (canvas == nullptr) continue;
    const float scale = CanvasScale(canvas->referenceResolution, canvas->minimumWidth, {window.width, window.height});
    if (const float px = static_cast<float>(text->fontSize) * scale; px < pixels) {
      out.push_back(PathOf(*w.object) + " '" + text->text + "' " + std::to_string(px) + " px");
    }
  }
  return out;
}

// Every check above of the screen in every window shape, as "window: fault". The HUD's and
// menu's texts are at least 10 pixels high in a 480×720 window (and so in every wider one).
inline std::vector<std::string> ScreenFaults(const Engine& engine) {
  std::vector<std::string> out;
  for (const Rect& window : kWindowShapes) {
    const std::string size = SizeName(window) + ": ";
    for (const std::string& f : Unreadable(engine, window)) out.push_back(size + "unreadable " + f);
    for (const std::string& f : ButtonFaults(engine, window)) out.push_back(size + f);
    for (const std::string& f : SmallTexts(engine, window, 10)) out.push_back(size + "small " + f);
  }
  return out;
}

// The outdoor HUD's screens in the order a player meets them — walking, driving, the shop —
// each shown as its panels show it and handed to `expect` by name.
template <class Hud, class Expect>
void TourOutdoorHud(Hud& hud, Expect&& expect) {
  expect("walking");
  hud.TPPanel->SetActive(false);
  hud.RccPanel->SetActive(true);
  hud.RccPanelbtn->SetActive(true);
  expect("driving");
  hud.MainPanel->SetActive(false);
  hud.RccPanel->SetActive(false);
  hud.ShopPanel->SetActive(true);
  expect("shop");
}

}  // namespace gy::test
