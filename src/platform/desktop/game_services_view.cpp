/*
 * Paints the leaderboards or achievements screen over a given area and takes the clicks made while
 * it is up. Which screen is open and what it lists are read from services_ at each Draw, so the
 * view keeps no copy of them. Draw and Click both take the button's place from CloseButton, so
 * they must be given the same area for the picture and the hit test to agree.
 */
#include "platform/desktop/game_services_view.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/desktop/painter.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/ui/text.h"

namespace gy::desktop {

namespace {

constexpr int kLeft = static_cast<int>(TextAnchor::MiddleLeft);
constexpr int kCentre = static_cast<int>(TextAnchor::MiddleCenter);
constexpr int kRight = static_cast<int>(TextAnchor::MiddleRight);

// Left and top edges count as inside, right and bottom do not, so two rectangles that touch never
// both claim a point.
bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

}  // namespace

Rect GameServicesView::CloseButton(const Rect& area) {
  const float s = CanvasScale({1280, 720}, kCompactCanvasWidth, {area.width, area.height});
  // At s = 1 in a 1280x720 area at the origin this is x 530 to 750 and y 620 to 684, centred with
  // 36 left below.
  return {area.x + area.width / 2 - 110 * s, area.y + area.height - 100 * s, 220 * s, 64 * s};
}

void GameServicesView::Draw(Painter& painter, UiRenderer& ui, const Rect& area, Vector2 pointer) const {
  const GameServicesScreen screen = services_.screen();
  if (screen == GameServicesScreen::None) return;
  const float s = CanvasScale({1280, 720}, kCompactCanvasWidth, {area.width, area.height});
  // Text sizes are whole pixels: at s = 0.75 a size of 18 becomes 13.5 and rounds to 14.
  auto px = [s](float size) { return static_cast<int>(std::lround(size * s)); };
  painter.Fill(area, Color::Hex(0x202124));
  painter.Fill({area.x, area.y, area.width, 84 * s}, Color::Hex(0x01875F));
  const bool boards = screen == GameServicesScreen::Leaderboards;
  ui.DrawText(boards ? "Leaderboards" : "Achievements", {area.x + 40 * s, area.y, area.width - 80 * s, 84 * s}, px(34),
              true, Color::White(), kLeft);
  ui.DrawText(services_.playerName(), {area.x + 40 * s, area.y, area.width - 80 * s, 84 * s}, px(24), false,
              Color::White(), kRight);

  const float rowX = area.x + area.width / 2 - 480 * s, rowW = 960 * s, rowH = 72 * s;
  float y = area.y + 112 * s;
  // Draws at the shared y and then moves it down, so the order of calls is the order on screen. At
  // s = 1 the rows start 112, 196, 280 below the top of the area, 84 apart.
  auto row = [&](const std::string& title, const std::string& detail, const std::string& value, Color mark) {
    painter.Fill({rowX, y, rowW, rowH}, Color::Hex(0x303134));
    painter.Fill({rowX, y, 10 * s, rowH}, mark);
    ui.DrawText(title, {rowX + 30 * s, y + 6 * s, rowW * 0.7f, 34 * s}, px(24), true, Color::White(), kLeft);
    ui.DrawText(detail, {rowX + 30 * s, y + 38 * s, rowW * 0.7f, 28 * s}, px(18), false, Color::Hex(0xBDC1C6), kLeft);
    ui.DrawText(value, {rowX, y, rowW - 30 * s, rowH}, px(28), true, Color::Hex(0xF2A516), kRight);
    y += rowH + 12 * s;
  };
  if (boards) {
    for (const std::string& id : services_.leaderboardIds()) {
      const auto entries = services_.Leaderboard(id);
      if (entries.empty()) {
        row(id, "no score yet", "-", Color::Hex(0x5F6368));
      }
      for (const LeaderboardEntry& e : entries) row(id, "1. " + e.player, fmt::format("{}", e.score), Color::Hex(0x01875F));
    }
  } else {
    for (const AchievementState& a : services_.Achievements()) {
      row(a.id, a.unlocked ? "unlocked" : fmt::format("{} of {} steps", a.steps, services_.achievementSteps()),
          fmt::format("{:.0f} %", a.progress), a.unlocked ? Color::Hex(0xF2A516) : Color::Hex(0x5F6368));
    }
  }
  // Painted after the rows, so the button stays on top where a long list reaches it.
  const Rect close = CloseButton(area);
  painter.Fill(close, Inside(close, pointer) ? Color::Hex(0x1AA37A) : Color::Hex(0x01875F));
  ui.DrawText("CLOSE", close, px(28), true, Color::White(), kCentre);
}

// While the screen covers the game each click returns true, even one that misses the button, so
// the caller can tell it was taken here.
bool GameServicesView::Click(Vector2 point, const Rect& area) {
  if (!Covers()) return false;
  if (Inside(CloseButton(area), point)) services_.CloseScreen();
  return true;
}

}  // namespace gy::desktop
