// UiRenderer: the canvas pass, drawn over the 3D scene. For each widget of the layout, in
// order: its Image (sprite or plain colour, filled from the left by fillAmount), or the
// face of a Button that has no Image; a Slider's track and fill; a Scrollbar's track and
// handle; then its Text. Buttons take the hover, pressed and disabled looks from the
// pointer. Panels and buttons have rounded corners, and the opaque ones a soft shadow below;
// a backdrop that covers its whole canvas stays square. A toast lies in the messages' band that the layout keeps clear (ui/safe_area.h):
// the newest one, as a phone shows one toast at a time.
#pragma once

#include <vector>

#include "platform/ui/canvas_layout.h"
#include "platform/desktop/painter.h"
#include "platform/desktop/sprite_cache.h"
#include "platform/desktop/text_cache.h"
#include "platform/desktop/ui_pointer.h"
#include "platform/device/platform_services.h"

namespace gy {
class Text;
}

namespace gy::desktop {

class UiRenderer {
 public:
  UiRenderer(Painter& painter, TextCache& texts, SpriteCache& sprites)
      : painter_(painter), texts_(texts), sprites_(sprites) {}

  void Draw(const std::vector<UiWidget>& widgets, const UiPointer& pointer);
  void DrawToasts(const std::vector<Toast>& toasts, const Rect& band);
  // A text in `rect` (drawable pixels) with the Text widget's alignment rules.
  void DrawText(const std::string& text, const Rect& rect, int pixelSize, bool bold, const Color& color,
                int anchor);
  // A laid-out text with its top left at `at` (rounded to whole pixels), cut at `maxWidth`.
  void DrawBlock(const TextBlock& block, Vector2 at, const Color& color, float maxWidth);

 private:
  void DrawWidget(const UiWidget& w, const UiPointer& pointer);
  void DropShadow(const Rect& r, float radius, float scale, float alpha);
  Painter& painter_;
  TextCache& texts_;
  SpriteCache& sprites_;
};

// How much a look brightens or darkens a button's colour.
Color ButtonTint(const Color& base, ButtonLook look);

}  // namespace gy::desktop
