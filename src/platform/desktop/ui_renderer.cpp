#include "platform/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/widget_geometry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy::desktop {

Color ButtonTint(const Color& base, ButtonLook look) {
  switch (look) {
    case ButtonLook::Hover: return Scaled(base, 1.15f);
    case ButtonLook::Pressed: return Scaled(base, 0.72f);
    case ButtonLook::Disabled: return WithAlpha(Scaled(base, 0.6f), 0.75f);
    case ButtonLook::Normal: break;
  }
  return base;
}

namespace {

// Only opaque panels and buttons cast a shadow: it is left out under them, and a see-through
// panel's shadow would only darken what shows through it.
constexpr float kShadowedAlpha = 0.99f;

bool CoversClip(const Rect& r, const Rect& clip) {
  return r.x <= clip.x + 1 && r.y <= clip.y + 1 && r.x + r.width >= clip.x + clip.width - 1 &&
         r.y + r.height >= clip.y + clip.height - 1;
}

// About a tenth of the canvas's reference unit, less on thin bars so they stay bars.
float CornerRadius(const Rect& r, float scale) { return std::min(10 * scale, std::min(r.width, r.height) / 4); }

}  // namespace

void UiRenderer::DropShadow(const Rect& r, float radius, float scale, float alpha) {
  const Rect below{r.x, r.y + 3 * scale, r.width, r.height};
  painter_.Shadow(below, radius, 6 * scale, Color{0, 0, 0, 0.35f * alpha});
}

void UiRenderer::Draw(const std::vector<UiWidget>& widgets, const UiPointer& pointer) {
  const Rect* clip = nullptr;
  for (const UiWidget& w : widgets) {
    // The first widget sets a clip because the pointer starts null; after that, neighbours with
    // equal clips share one SetClip call. The pointer refers into `widgets`, which must not change
    // during the loop.
    if (clip == nullptr || !(*clip == w.clip)) {
      clip = &w.clip;
      painter_.SetClip(w.clip);
    }
    DrawWidget(w, pointer);
  }
  // Without this, whatever is painted next would still be cut to the last widget's clip.
  painter_.ClearClip();
}

void UiRenderer::DrawWidget(const UiWidget& w, const UiPointer& pointer) {
  SceneObject& o = *w.object;
  const Button* button = o.GetComponent<Button>();
  if (button != nullptr && !button->isActiveAndEnabled()) button = nullptr;
  const ButtonLook look = button ? pointer.LookOf(*button) : ButtonLook::Normal;
  // A pressed button sinks a little, so the press is felt.
  Rect r = w.rect;
  if (look == ButtonLook::Pressed) r.y += 2 * w.scale;

  if (auto* img = o.GetComponent<Image>(); img != nullptr && img->isActiveAndEnabled()) {
    const Color c = button ? ButtonTint(img->color, look) : img->color;
    const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
    const Rect part{r.x, r.y, r.width * fill, r.height};
    if (const SpriteTexture* tex = sprites_.Get(img->sprite)) {
      painter_.Textured(part, tex->texture, c, {tex->uv.x, tex->uv.y, tex->uv.width * fill, tex->uv.height});
    } else if (CoversClip(r, w.clip)) {
      // A backdrop over the whole canvas stays square to its edges.
      painter_.Fill(part, c);
    } else {
      const float radius = CornerRadius(r, w.scale);
      if (c.a >= kShadowedAlpha) DropShadow(part, radius, w.scale, c.a);
      painter_.RoundedFill(part, radius, c);
    }
  } else if (button != nullptr) {
    const Color c = ButtonTint(button->normalColor, look);
    const float radius = CornerRadius(r, w.scale);
    const float edge = std::max(1.0f, 2 * w.scale);
    // Pressed, the button lies on the page: its shadow goes.
    if (look != ButtonLook::Pressed && c.a >= kShadowedAlpha) DropShadow(r, radius, w.scale, c.a);
    painter_.RoundedFill(r, radius, c);
    painter_.RoundedBorder(r, radius, edge, Scaled(c, 0.7f));
  }

  if (auto* s = o.GetComponent<Slider>(); s != nullptr && s->isActiveAndEnabled()) {
    painter_.Fill(r, s->backgroundColor);
    painter_.Fill(SliderFill(r, s->value()), s->fillColor);
  }
  if (auto* s = o.GetComponent<Scrollbar>(); s != nullptr && s->isActiveAndEnabled()) {
    painter_.Fill(r, WithAlpha(Scaled(s->handleColor, 0.35f), 0.6f));
    painter_.Fill(ScrollbarHandle(*s, r), s->interactable ? s->handleColor : Scaled(s->handleColor, 0.6f));
  }
  if (auto* t = o.GetComponent<Text>(); t != nullptr && t->isActiveAndEnabled()) {
    DrawText(t->text, r, static_cast<int>(std::lround(static_cast<float>(t->fontSize) * w.scale)), t->bold, t->color,
             static_cast<int>(t->alignment));
  }
}

void UiRenderer::DrawText(const std::string& text, const Rect& r, int pixelSize, bool bold, const Color& color,
                          int anchor) {
  const auto a = static_cast<TextAnchor>(anchor);
  const TextAlign align = (a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft) ? TextAlign::Left
                          : a == TextAnchor::MiddleRight                              ? TextAlign::Right
                                                                                      : TextAlign::Center;
  const TextBlock* block = texts_.Get(text, pixelSize, bold, static_cast<int>(std::max(r.width, 0.0f)), align);
  if (block == nullptr) return;
  const auto tw = static_cast<float>(block->width), th = static_cast<float>(block->height);
  float x = r.x + (r.width - tw) / 2;
  if (align == TextAlign::Left) x = r.x;
  if (align == TextAlign::Right) x = r.x + r.width - tw;
  float y = r.y + (r.height - th) / 2;
  if (a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter) y = r.y;
  if (a == TextAnchor::LowerCenter) y = r.y + r.height - th;
  DrawBlock(*block, {x, y}, color, tw);
}

void UiRenderer::DrawBlock(const TextBlock& block, Vector2 at, const Color& color, float maxWidth) {
  // Whole pixels keep the glyphs sharp: each glyph's texels land on pixels unfiltered.
  const float x = std::round(at.x), y = std::round(at.y);
  for (const TextQuad& q : block.quads) {
    const float room = maxWidth - q.at.x;
    if (room <= 0) continue;
    // A glyph over the block's cut is cut with it.
    const float kept = std::min(1.0f, room / q.at.width);
    painter_.Textured({x + q.at.x, y + q.at.y, q.at.width * kept, q.at.height}, q.texture, color,
                      {q.uv.x, q.uv.y, q.uv.width * kept, q.uv.height});
  }
}

void UiRenderer::DrawToasts(const std::vector<Toast>& toasts, const Rect& band) {
  if (toasts.empty() || !(band.height > 0)) return;
  // One toast at a time, the newest, so none ever spills out of its band over a button.
  const Toast& toast = toasts.back();
  const float scale = band.height / kMessageBand.height;
  int px = static_cast<int>(std::lround(24 * scale));
  const TextBlock* tex = texts_.Get(toast.text, px, false, 0, TextAlign::Center);
  // A long one (a file's path) is set smaller to fit the band rather than cut.
  const float room = band.width - 60 * scale;
  if (tex != nullptr && static_cast<float>(tex->width) > room && room > 0) {
    px = std::max(10, static_cast<int>(static_cast<float>(px) * room / static_cast<float>(tex->width)));
    tex = texts_.Get(toast.text, px, false, 0, TextAlign::Center);
  }
  const float tw = tex ? std::min(static_cast<float>(tex->width), band.width - 40 * scale) : 0;
  const float th = tex ? static_cast<float>(tex->height) : static_cast<float>(px);
  const float padX = 28 * scale, padY = 10 * scale;
  const float h = std::min(band.height - 4 * scale, th + 2 * padY);
  const Rect box{band.x + (band.width - tw) / 2 - padX, band.y + (band.height - h) / 2, tw + 2 * padX, h};
  painter_.RoundedFill(box, std::min(h / 2, 18 * scale), Color{0.12f, 0.12f, 0.12f, 0.88f});
  if (tex) DrawBlock(*tex, {box.x + padX, box.y + (h - th) / 2}, Color::White(), tw);
}

}  // namespace gy::desktop
