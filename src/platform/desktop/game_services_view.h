// GameServicesView: the game services' leaderboard and achievement screens in the window.
// While one is up it lies over the whole game, lists its entries (the local player's best
// per leaderboard; each achievement with its progress, steps and lock), and takes every
// click; its Close button, or the back key (Escape), closes it and the game comes back.
#pragma once

#include "platform/base/math.h"
#include "platform/sdk/game_services.h"
#include "platform/ui/rect_transform.h"

namespace gy::desktop {

class Painter;
class UiRenderer;

class GameServicesView {
 public:
  explicit GameServicesView(GameServices& services) : services_(services) {}

  bool Covers() const { return services_.screen() != GameServicesScreen::None; }
  void Draw(Painter& painter, UiRenderer& ui, const Rect& gameArea, Vector2 pointer) const;
  // A click while a screen is up: closes it on the Close button; true when the screen took it.
  bool Click(Vector2 point, const Rect& gameArea);
  // The back key: closes the screen; true when there was one.
  bool Back() { return services_.CloseScreen(); }

 private:
  static Rect CloseButton(const Rect& gameArea);
  GameServices& services_;
};

}  // namespace gy::desktop
