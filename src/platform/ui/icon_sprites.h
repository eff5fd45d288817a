// Icons the game draws itself: small sprites made from shapes at start-up (no image files),
// shown by an Image beside the coins, the countdown, the pause key and the parts counter.
// Each is made once and shared by every Image that shows it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/image.h"

namespace gy {

inline constexpr std::string_view kCoinsIcon = "coins";
inline constexpr std::string_view kTimeIcon = "time";
inline constexpr std::string_view kPauseIcon = "pause";
inline constexpr std::string_view kPartsIcon = "parts";

// The icon of that name (its Sprite's `name`); throws std::invalid_argument for another name.
std::shared_ptr<Sprite> IconSprite(std::string_view name);

}  // namespace gy
