// The driver's command for the cross-promotion components:
//   promo [self|fullscreen|nativeads]   each component's descriptor, pick and cached files
// docs/automation.md shows it with a sample reply.
#pragma once

namespace gy {

class AutomationDriver;
class Engine;

void AddPromoCommands(AutomationDriver& driver, Engine& engine);

}  // namespace gy
