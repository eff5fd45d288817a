/*
 * Lays out, draws and hit-tests the simulated ads over the game area. Drawing and clicking use the
 * same rectangle functions, so a control is hit exactly where it is painted; each call works the
 * rectangles out again from the area it is given, so both must get the same area. Ad state is read
 * afresh from AdServices on each call. The one thing kept between calls is the control under the
 * last press, which Down records and Up consumes, so a click needs Down before Up.
 */
#include "platform/desktop/ad_view.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/desktop/painter.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/text.h"

namespace gy::desktop {

namespace {

// An unknown network gets dark grey, while NetworkTitle shows its raw id.
Color NetworkColour(const std::string& network) {
  if (network == "admob") return Color::Hex(0x1A73E8);
  if (network == "applovin") return Color::Hex(0x0F8C6E);
  if (network == "ironsource") return Color::Hex(0x5B2C8F);
  if (network == "videonet") return Color::Hex(0xB3261E);
  return Color::Hex(0x444444);
}

// Sizes are in the 1280×720 reference and scaled with the game area as the canvases are:
// the area's shape in reference pixels is Size(area).
constexpr Vector2 kReference{1280, 720};
float ScaleOf(const Rect& area) { return CanvasScale(kReference, kCompactCanvasWidth, {area.width, area.height}); }
Vector2 Size(const Rect& area) { return CanvasSize(kReference, kCompactCanvasWidth, {area.width, area.height}); }

// Turns reference pixels into drawable ones: offset and size are both scaled, then the area's
// origin is added. At a scale of 1.5 in an area starting at x = 100, a reference x of 200 lands at
// 400.
Rect InArea(const Rect& area, float x, float y, float w, float h) {
  const float s = ScaleOf(area);
  return {area.x + x * s, area.y + y * s, w * s, h * s};
}

// The full-screen ad's card and its lines, drawn at the middle of the area.
Rect InCard(const Rect& area, float x, float y, float w, float h) {
  // Half the difference between the area's reference size and 1280×720 centres the card. A
  // reference size of 1600×720 moves everything 160 to the right.
  const Vector2 size = Size(area);
  return InArea(area, x + (size.x - kReference.x) / 2, y + (size.y - kReference.y) / 2, w, h);
}

constexpr int kCenter = static_cast<int>(TextAnchor::MiddleCenter);

}  // namespace

std::string NetworkTitle(const std::string& network) {
  if (network == "admob") return "AdMob";
  if (network == "applovin") return "AppLovin";
  if (network == "ironsource") return "ironSource";
  if (network == "videonet") return "VideoNet";
  return network;
}

// Starts from bottom centre and lets parts of the name override it, so an empty or unknown
// position ends up there. In a 1280×720 reference that is x = 440, y = 657.5; "top-left" gives 0,
// 0.
Rect BannerRect(const std::string& position, const Rect& area) {
  // The standard 320×50 banner, a quarter larger so its text reads on a desktop screen.
  const float w = 400, h = 62.5f;
  const Vector2 size = Size(area);
  const float refW = size.x;
  float x = (refW - w) / 2, y = size.y - h;
  if (position.rfind("top", 0) == 0) y = 0;
  else if (position.rfind("center", 0) == 0) y = (size.y - h) / 2;
  if (position.find("left") != std::string::npos) x = 0;
  if (position.find("right") != std::string::npos) x = refW - w;
  return InArea(area, x, y, w, h);
}

// The controls keep to the area's corners.
Rect AdSkipRect(const Rect& area) { return InArea(area, Size(area).x - 300, Size(area).y - 110, 260, 70); }
Rect AdCloseRect(const Rect& area) { return InArea(area, Size(area).x - 110, 30, 80, 80); }

std::string AdStatusText(const AdOnScreen& ad) {
  const bool rewarded = ad.kind == AdKind::Rewarded;
  // Rounds up, so 4.2 s left reads 5. The small subtraction keeps a float error just above a whole
  // number, such as 5.0000001, from showing as 6.
  const int secondsLeft = static_cast<int>(std::ceil(ad.timeLeft - 1e-6));
  return ad.canClose ? (rewarded ? "Reward earned - close the ad" : "Close the ad")
         : rewarded  ? fmt::format("Reward in {} s", secondsLeft)
                     : fmt::format("Ad ends in {} s", secondsLeft);
}

std::string AdRewardText(const AdOnScreen& ad, const std::string& reward) {
  if (ad.kind != AdKind::Rewarded || reward.empty()) return {};
  return (ad.canClose ? "Earned: " : "For watching to the end: ") + reward;
}

// A control counts only while the ad offers it, and Skip wins should the two rectangles ever
// overlap.
AdView::Control AdView::ControlAt(Vector2 p, const Rect& area, const AdOnScreen& ad) const {
  if (ad.canSkip && AdSkipRect(area).Contains(p)) return Control::Skip;
  if (ad.canClose && AdCloseRect(area).Contains(p)) return Control::Close;
  return Control::None;
}

std::vector<Rect> AdView::BannerRects(const Rect& area) const {
  std::vector<Rect> rects;
  for (const BannerOnScreen& b : ads_.banners()) {
    if (b.visible) rects.push_back(BannerRect(b.position, area));
  }
  return rects;
}

bool AdView::OverBanner(Vector2 p, const Rect& area) const {
  for (const BannerOnScreen& b : ads_.banners()) {
    if (b.visible && BannerRect(b.position, area).Contains(p)) return true;
  }
  return false;
}

bool AdView::Down(Vector2 p, const Rect& area) {
  // Forgets any earlier press first, so one whose release never arrived cannot pair with a later
  // release.
  pressed_ = Control::None;
  if (auto ad = ads_.showing()) {
    pressed_ = ControlAt(p, area, *ad);
    return true;
  }
  return OverBanner(p, area);
}

bool AdView::Up(Vector2 p, const Rect& area) {
  // The press is taken and cleared before anything else, so it can act once at most. ControlAt
  // then asks again whether the control is still offered: a Skip pressed just before it is
  // withdrawn does nothing on release.
  const Control was = pressed_;
  pressed_ = Control::None;
  if (auto ad = ads_.showing()) {
    // A control acts when the press began and ended on it.
    if (was != Control::None && ControlAt(p, area, *ad) == was) {
      if (was == Control::Skip) ads_.Skip();
      else ads_.Close();
    }
    return true;
  }
  return OverBanner(p, area);
}

void AdView::Draw(Painter& painter, UiRenderer& ui, const Rect& area, float px, float py) {
  const float s = ScaleOf(area);
  // Both ways out of Draw must clear this clip, or it would stay on for whatever is painted next.
  painter.SetClip(area);
  for (const BannerOnScreen& b : ads_.banners()) {
    if (!b.visible) continue;
    const Rect r = BannerRect(b.position, area);
    painter.Fill(r, NetworkColour(b.network));
    painter.Outline(r, std::max(1.0f, 2 * s), Color::White());
    ui.DrawText(NetworkTitle(b.network) + " banner ad", r, static_cast<int>(std::lround(24 * s)), true,
                Color::White(), kCenter);
  }
  const std::optional<AdOnScreen> ad = ads_.showing();
  if (!ad) {
    painter.ClearClip();
    return;
  }
  const Color colour = NetworkColour(ad->network);
  painter.Fill(area, Scaled(colour, 0.45f));
  const Rect card = InCard(area, 190, 110, 900, 460);
  painter.Fill(card, colour);
  painter.Outline(card, 4 * s, Color::White());
  const bool rewarded = ad->kind == AdKind::Rewarded;
  // A reward line takes the card's foot; the lines above close up to make room for it.
  const std::string reward = AdRewardText(*ad, ads_.RewardText());
  // Used as a 0 or 1 factor on the lines' offsets. With a reward the status line moves from 420 to
  // 385 and ends at 445, clear of the reward line at 460.
  const float lift = reward.empty() ? 0 : 1;
  ui.DrawText(NetworkTitle(ad->network), InCard(area, 190, 150, 900, 110), static_cast<int>(std::lround(84 * s)), true,
              Color::White(), kCenter);
  ui.DrawText(rewarded ? "Rewarded video" : "Interstitial ad", InCard(area, 190, 270 - 10 * lift, 900, 60),
              static_cast<int>(std::lround(38 * s)), false, Color::White(), kCenter);
  // The ad's "video": a bar that fills over its running time.
  const double total = std::max(ads_.showTime, 0.001);
  // With a show time of 5 s and 2 s left this is 0.6, or 420 of the bar's 700 units. The floor on
  // the total avoids dividing by zero, and the clamp holds the bar inside its frame when the time
  // left exceeds the show time.
  const float done = static_cast<float>(std::clamp(1.0 - ad->timeLeft / total, 0.0, 1.0));
  const Rect bar = InCard(area, 290, 370 - 30 * lift, 700, 26);
  painter.Fill(bar, Color{0, 0, 0, 0.35f});
  painter.Fill({bar.x, bar.y, bar.width * done, bar.height}, Color::White());
  ui.DrawText(AdStatusText(*ad), InCard(area, 190, 420 - 35 * lift, 900, 60), static_cast<int>(std::lround(34 * s)),
              true, Color::White(), kCenter);
  if (!reward.empty()) {
    ui.DrawText(reward, InCard(area, 190, 460, 900, 60), static_cast<int>(std::lround(32 * s)), true, Color::White(),
                kCenter);
  }

  const Vector2 pointer{px, py};
  if (ad->canSkip) {
    const Rect r = AdSkipRect(area);
    const bool hover = r.Contains(pointer);
    painter.Fill(r, hover ? Color{0, 0, 0, 0.8f} : Color{0, 0, 0, 0.6f});
    painter.Outline(r, 2 * s, Color::White());
    ui.DrawText(rewarded ? "Skip (no reward)" : "Skip ad", r, static_cast<int>(std::lround(24 * s)), true,
                Color::White(), kCenter);
  }
  if (ad->canClose) {
    const Rect r = AdCloseRect(area);
    const bool hover = r.Contains(pointer);
    painter.Fill(r, hover ? Color{0, 0, 0, 0.85f} : Color{0, 0, 0, 0.6f});
    painter.Outline(r, 2 * s, Color::White());
    ui.DrawText("X", r, static_cast<int>(std::lround(44 * s)), true, Color::White(), kCenter);
  }
  painter.ClearClip();
}

}  // namespace gy::desktop
