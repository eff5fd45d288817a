// AdView: the simulated ad SDKs' screen. A full-screen interstitial or rewarded video covers
// the game area in its network's colour, names the network and the kind of ad, counts down
// the time it runs and offers a Skip control while it runs and a Close control once its
// time is up (which counts as watched to the end). A rewarded video says what it pays, as
// the game's reward dispatcher tells AdServices. Everything is laid out the canvases' way
// (ui/canvas_layout.h) on a 1280×720 reference that fits windows of any shape. Banners lie over the canvases at their
// position (the seven standard ones, and the centre-left and centre-right of AppLovin), at
// the standard banner size. What is on screen is read from AdServices every frame; the
// controls call its Skip and Close. While a full-screen ad shows it takes every click; a
// banner takes the clicks that land on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_services.h"
#include "platform/ui/rect_transform.h"

namespace gy::desktop {

class UiRenderer;
class Painter;

// Where a banner at `position` ("top", "bottom-left", "center", ...) lies in the game area.
Rect BannerRect(const std::string& position, const Rect& gameArea);
// The full-screen ad's controls, in drawable pixels.
Rect AdSkipRect(const Rect& gameArea);
Rect AdCloseRect(const Rect& gameArea);
// The name a network shows itself with ("AdMob", "ironSource", ...).
std::string NetworkTitle(const std::string& network);
// The full-screen ad's lines under its progress bar: how long it runs or that it may be
// closed, and for a rewarded video with a known `reward` what watching it pays (else empty).
std::string AdStatusText(const AdOnScreen& ad);
std::string AdRewardText(const AdOnScreen& ad, const std::string& reward);

class AdView {
 public:
  explicit AdView(AdServices& ads) : ads_(ads) {}

  void Draw(Painter& painter, UiRenderer& ui, const Rect& gameArea, float pointerX, float pointerY);
  // Where the banners on screen lie, for the layout to keep clear of them.
  std::vector<Rect> BannerRects(const Rect& gameArea) const;
  // Whether a full-screen ad covers the game now.
  bool Covers() const { return ads_.showing().has_value(); }
  // Whether the ad layer took the press or release at `point`.
  bool Down(Vector2 point, const Rect& gameArea);
  bool Up(Vector2 point, const Rect& gameArea);

 private:
  enum class Control { None, Skip, Close };
  Control ControlAt(Vector2 point, const Rect& gameArea, const AdOnScreen& ad) const;
  bool OverBanner(Vector2 point, const Rect& gameArea) const;

  AdServices& ads_;
  Control pressed_ = Control::None;
};

}  // namespace gy::desktop
