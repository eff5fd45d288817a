/*
 * Draws the current notification banners as a stack from the top of the game's area, each with a
 * coloured badge, a title and a text. Nothing is kept between frames: position and movement follow
 * from the banner's age at `now`, so the caller passes the live banners each frame.
 */
#include "platform/desktop/notification_view.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/painter.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/ui/text.h"

namespace gy::desktop {

namespace {

// The app's icons are package resources the simulated phone does not have: each icon name
// gets a badge of its own colour with the app's initial.
Color IconColor(const std::string& icon) {
  // The same name gives the same colour each time. Overflow merely wraps, as the type is unsigned,
  // and an empty name takes the first colour.
  std::size_t h = 0;
  for (char c : icon) h = h * 31 + static_cast<unsigned char>(c);
  const Color palette[] = {Color::Hex(0xF2A516), Color::Hex(0x3FA0D8), Color::Hex(0x4CAF50), Color::Hex(0xD8553F)};
  return palette[h % 4];
}

}  // namespace

void NotificationView::Draw(Painter& painter, UiRenderer& ui, const std::vector<NotificationBanner>& banners,
                            const Rect& area, double now) {
  const float scale = CanvasScale({1280, 720}, kCompactCanvasWidth, {area.width, area.height});
  float top = area.y + 12 * scale;
  for (const NotificationBanner& b : banners) {
    // Slides down over its first quarter second and up over its last.
    const double age = now - b.shownAt;
    const double left = NotificationService::kBannerSeconds - age;
    // 0 is hidden, 1 fully in: at an age of 0.1 s it is 0.4. The clamp keeps an expired banner
    // hidden.
    const float slide = static_cast<float>(std::clamp(std::min(age, left) / 0.25, 0.0, 1.0));
    const float w = std::min(area.width - 24 * scale, 620 * scale), h = 96 * scale;
    // At slide 0 the first banner's lower edge lies exactly on the area's top edge.
    const Rect box{area.x + (area.width - w) / 2, top - (1 - slide) * (h + 12 * scale), w, h};
    painter.Fill(box, Color{0.97f, 0.97f, 0.97f, 0.96f});
    const float icon = 56 * scale;
    const Rect badge{box.x + 18 * scale, box.y + (h - icon) / 2, icon, icon};
    painter.Fill(badge, IconColor(b.icon));
    ui.DrawText("G", badge, static_cast<int>(std::lround(34 * scale)), true, Color::White(),
                static_cast<int>(TextAnchor::MiddleCenter));
    const float textX = badge.x + icon + 16 * scale;
    const float textW = box.x + w - textX - 16 * scale;
    ui.DrawText(b.title, {textX, box.y + 14 * scale, textW, 32 * scale}, static_cast<int>(std::lround(24 * scale)), true,
                Color::Hex(0x1B1B1B), static_cast<int>(TextAnchor::MiddleLeft));
    ui.DrawText(b.text, {textX, box.y + 50 * scale, textW, 32 * scale}, static_cast<int>(std::lround(19 * scale)), false,
                Color::Hex(0x404040), static_cast<int>(TextAnchor::MiddleLeft));
    // Advancing by the visible share makes the banners below move up smoothly as this one leaves.
    top += (h + 10 * scale) * slide;
  }
}

}  // namespace gy::desktop
