// The colours every screen's widgets share, so the menu and both mission HUDs read as one
// game: button colours by their role, and the panels' and shades' dark blues. Each pairing
// in use reads at 4.5:1 or more (ink on every button colour, the light colours on the dark
// ones); the menu's scene test checks every text it shows. Also the one mark on the ground
// that both missions' tutorials send the player to by its colour.
#pragma once

#include "platform/base/math.h"

namespace gy::palette {

inline const Color kInk = Color::Hex(0x1B1B1B);     // text on a bright button
inline const Color kOrange = Color::Hex(0xF2A516);  // the main action, counts of coins
inline const Color kGreen = Color::Hex(0x3FC04A);   // go on: resume, next, buy
inline const Color kBlue = Color::Hex(0x3FA0D8);    // replay
inline const Color kRed = Color::Hex(0xE65C4F);     // warnings, the countdown's end
inline const Color kGrey = Color::Hex(0x8A94A6);    // back, home, close; captions
inline const Color kPanel = Color::Hex(0x263042);   // a dialog's box
inline const Color kShade = Color::Hex(0x0D1320, 0.9f);   // the HUD's boxes over the 3D view: dark enough for grey text over any of it
inline const Color kLocked = Color::Hex(0x1E2636);  // a locked level's face
inline const Color kNight = Color::Hex(0x1B2233);   // the loading covers, the menu's backdrops
inline const Color kPad = Color::Hex(0x0D1320, 0.45f);    // the on-screen pads' backdrops
inline const Color kPanelGrey = Color::Hex(0xB4BCCB);  // captions on a dialog's box, where kGrey is too dark
inline const Color kPanelRed = Color::Hex(0xFF8A80);   // a warning title on a dialog's box

// The yellow ring where the player picks something up: a part in the garage, the truck outdoors.
inline const Color kPickRing = Color::Hex(0xF2C230);

}  // namespace gy::palette
