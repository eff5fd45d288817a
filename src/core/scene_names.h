// The names of the scenes in the build. Every scene change names one of these fixed texts;
// no code builds a scene name at run time.
//   "Splash"        the first scene of the build: the loading screen that opens "MainMenu"
//   "MainMenu"      the menu, the level list and the vehicle store
//   "garage_scene"  every crane mission; "OutdoorEnv" the outdoor missions (levels 2 and 13)
// "Pause", "Main Menu" (with a space) and "Game Over" are the targets of the pause- and
// game-over-screen button components; the game's own flow never opens them.
#pragma once

#include <string_view>

namespace gy {

inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kMainMenuScene = "MainMenu";
inline constexpr std::string_view kGarageScene = "garage_scene";
inline constexpr std::string_view kOutdoorScene = "OutdoorEnv";
inline constexpr std::string_view kPauseScene = "Pause";
inline constexpr std::string_view kMainMenuSpacedScene = "Main Menu";
inline constexpr std::string_view kGameOverScene = "Game Over";

}  // namespace gy
