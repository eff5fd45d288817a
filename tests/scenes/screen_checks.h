// Checks of a screen as a player sees it, for the scene tests: every text readable against
// what lies behind it, and no button under the toasts' band.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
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
        if (const auto fill = FillOf(*layout[j].object); fill && layout[j].rect.Contains(c)) bg = Over(*fill, bg);
      }
      Color fg = Over(text->color, bg);
      // A translucent shade drawn later (a locked card's mark) dims the text and its ground alike.
      for (std::size_t j = i + 1; j < layout.size(); ++j) {
        if (const auto fill = FillOf(*layout[j].object); fill && layout[j].rect.Contains(c)) {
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

}  // namespace gy::test
