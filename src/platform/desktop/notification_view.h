// NotificationView: the phone's notification banner in the window. A local notification
// delivered while the game runs slides in at the top for a few seconds, with its icon,
// title and text, over the game and its canvases; it takes no presses.
#pragma once

#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/sdk/notification_service.h"

namespace gy::desktop {

class Painter;
class UiRenderer;

class NotificationView {
 public:
  // `area` is the game's area in drawable pixels; `now` the engine's real time.
  static void Draw(Painter& painter, UiRenderer& ui, const std::vector<NotificationBanner>& banners, const Rect& area,
                   double now);
};

}  // namespace gy::desktop
