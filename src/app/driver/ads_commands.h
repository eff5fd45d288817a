// The driver's commands for the simulated phone's ads and the remote configuration:
//   ads fill NETWORK interstitial|rewarded|banner on|off   a network's fill from now on
//   ads showing                    the full-screen ad on screen and the banners
//   ads finish|skip|fail|close     the viewer ends the ad on screen
//   remote KEY true|false|null     supplies (or withdraws) a remote configuration flag
// docs/automation.md shows each with a sample reply.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

void AddAdsCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
