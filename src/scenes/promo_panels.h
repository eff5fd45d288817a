// Scene content of the cross-promotion: the menu's small panel, the full-screen window and the
// native-ad panels. Each promotion component sits on an object of its own that stays active
// for the whole scene (a hidden object's component would start only when first shown and
// stop when hidden again); the windows and panels are separate objects that it fills.
//
//   BuildCrossPromoPanel(scene, canvas, opener);     // opener's click shows the panel
//   BuildFullscreenCrossPromo(scene, canvas);        // the window the ads facade opens
//   AddFullscreenPromoOpener(button);                // a control that asks the facade for it
//   BuildNativeAdPanel(scene, hud.Find("Nativeads")) // fills a HUD's native-ad panel
//
// The descriptor addresses and `logOn` come from the settings (promo.*).
#pragma once

namespace gy {

class Button;
class FullscreenCrossPromotionHandler;
class NativeAdsHandler;
class Scene;
class SceneObject;
class SelfCrossPromotionHandler;

// A small window ("CrossPromoPanel") with the promoted app's icon, a play button and an OK
// button that closes it; hidden until `opener` is clicked.
SelfCrossPromotionHandler& BuildCrossPromoPanel(Scene& scene, SceneObject& canvas, Button& opener);

// The full-screen window ("FullscreenPromo"), hidden; its close control closes it 0.55 s of
// game time after the press. Build it last on the canvas so it covers everything.
FullscreenCrossPromotionHandler& BuildFullscreenCrossPromo(Scene& scene, SceneObject& canvas);

// Adds to `button` a click that opens the full-screen window through the ads facade (which
// refuses while the game is paused: the window's close waits for game time).
void AddFullscreenPromoOpener(Button& button);
// A small "TOP PICK" button at the top right of a mission's outcome box, opening the window.
void AddTopPickButton(Scene& scene, SceneObject& box);

// Fills `parent` (a HUD's `Nativeads` panel) with an icon and a play button, filled by a
// NativeAdsHandler on an object of its own at the scene's root ("NativeAds" + parent's name),
// so it runs whether the panel shows or not.
NativeAdsHandler& BuildNativeAdPanel(Scene& scene, SceneObject& parent);

}  // namespace gy
