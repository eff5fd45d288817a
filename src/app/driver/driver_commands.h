// The automation driver's own commands: stepping time, pressing and holding buttons, calling
// operations, reading objects, widgets, animators and scenes, the preference store, the log
// and toasts, and the platform settings a script switches (platform, reachability, seed).
// Presses go through the window's hit test, so a covered button is refused as a finger would be.
// docs/automation.md lists every command with a sample reply.
#pragma once

namespace gy {

class AutomationDriver;
class Button;
class Engine;
class SceneObject;

void AddBuiltinCommands(AutomationDriver& driver, Engine& engine);

// The Button of `o` when a finger could press it now, as `press` and `down` require: active,
// enabled, interactable and not covered. Raises DriverError naming what stands in the way.
Button& PressableButton(const AutomationDriver& driver, Engine& engine, SceneObject& o);

}  // namespace gy
