/*
 * Fills the driver's command table with handlers that press buttons, run frames, queue input,
 * inspect objects and change stored or platform settings. A handler reads and checks its words
 * through DriverArgs, acts on the engine and writes its result into the reply; a refusal is thrown
 * as a DriverError. Presses share one path: the object is found, its Button is checked, and a
 * freshly built canvas layout tells whether something lies above it. Queued keys and pad buttons
 * take effect only when a later command runs frames.
 */
#include "app/driver/driver_commands.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/driver/automation_driver.h"
#include "platform/render/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy {

namespace {

using Args = DriverArgs;

// --- buttons ----------------------------------------------------------------------------------

std::string Describe(const SceneObject& o) { return fmt::format("'{}'", o.Path()); }

// Where the driver lays the canvases out to see what a finger would reach (ui/canvas_layout.h).
std::vector<UiWidget> FingerLayout(const Engine& e) { return BuildLaidOutCanvasLayout(e); }

// Strict: an object is not its own ancestor, so CoveringBranch may climb onto the target itself
// when the thing hit is one of its descendants.
bool IsAncestorOf(const SceneObject& a, const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p == &a) return true;
  }
  return false;
}

// The whole of what covers `target`, named as a player sees it: from the object hit, up to
// the last parent that is neither the target's own ancestor nor a canvas, so the privacy
// dialog covers the home panel rather than the dialog's box.
const SceneObject& CoveringBranch(const SceneObject& hit, const SceneObject& target) {
  // With a hit on Canvas/Dialog/Box and a target Canvas/Home/Play, the walk takes Dialog, then
  // stops at Canvas and returns Dialog. If the hit's own parent already is an ancestor of the
  // target, the hit object itself is returned.
  const SceneObject* branch = &hit;
  for (const SceneObject* p = hit.parent(); p != nullptr; p = p->parent()) {
    if (IsAncestorOf(*p, target) || p->GetComponent<Canvas>() != nullptr) break;
    branch = p;
  }
  return *branch;
}

// What keeps a finger from `b`: a layer over the whole screen, or what is drawn above the
// button at every point of it (ui/hit_test.h, the rule of the window's pointer). Empty when
// nothing does.
std::string WhatCovers(const AutomationDriver& d, const std::vector<UiWidget>& layout, const Button& b) {
  // Asked first because such a layer lies above every canvas and so does not appear in the layout
  // that CoverOf searches.
  if (std::string layer = d.ScreenCover(); !layer.empty()) return layer;
  if (const SceneObject* cover = CoverOf(layout, b)) return Describe(CoveringBranch(*cover, b.object()));
  return {};
}

// The button a press, down or up names.
Button& ButtonOf(SceneObject& o) {
  Button* b = o.GetComponent<Button>();
  if (b == nullptr) throw DriverError(Describe(o) + " has no Button");
  return *b;
}

// Finds the object before counting the words, so an unknown name is reported ahead of a surplus
// word. The checks on the button itself are left to the overload that takes an object.
Button& PressableButton(const AutomationDriver& d, Engine& engine, const Args& args) {
  SceneObject& o = FindObject(engine, args.Word(0, "NAME_OR_PATH"));
  args.NoMoreThan(1);
  return PressableButton(d, engine, o);
}

// The operations among a button's actions whose component is alive, as "Class.operation".
std::vector<std::string> BoundOperations(const std::vector<UIAction>& actions) {
  std::vector<std::string> out;
  for (const UIAction& a : actions) {
    if (const Component* c = a.target.get()) out.push_back(c->className() + "." + a.operation);
  }
  return out;
}

// The operations the clicks of the active buttons run, for a `click` that names none of them.
std::string ClickableOperations(const Engine& e) {
  // A set, so an operation that several buttons run is listed once, and the names come out sorted
  // whatever order the objects are walked in.
  std::set<std::string> ops;
  for (SceneObject* o : e.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      auto* b = dynamic_cast<Button*>(c.get());
      // A button that is not interactable is still listed here, because `click` finds such a
      // button too and refuses it with its own reason.
      if (b == nullptr || !b->enabled()) continue;
      for (const UIAction& a : b->onClick) {
        if (a.target.get() != nullptr) ops.insert(a.operation);
      }
    }
  }
  if (ops.empty()) return "no active button runs an operation";
  return "the active buttons run " + fmt::format("{}", fmt::join(ops, ", "));
}

// The handlers capture the driver and the engine by reference. The engine must outlive them, and a
// copied driver would carry handlers that still act on the original one.
void AddButtonCommands(AutomationDriver& d, Engine& e) {
  d.AddCommand(
      "press",
      [&d, &e](const Args& args, DriverValue& reply) {
        Button& b = PressableButton(d, e, args);
        reply.Set("pressed", b.object().Path());  // before the click, which may rename or rewire
        // A tap, as the window's pointer makes one: a button that acts on the finger's down
        // (RIGHT IT, the pedals) hears it and its release before the click.
        if (!b.onPointerDown.empty() || !b.onPointerUp.empty()) {
          b.PointerDown();
          b.PointerUp();
        }
        b.Click();
      },
      "press NAME_OR_PATH");

  d.AddCommand(
      "click",
      [&d, &e](const Args& args, DriverValue& reply) {
        const std::string& op = args.Word(0, "OPERATION");
        args.NoMoreThan(1);
        // One layout serves the whole search. That holds because no action runs until a button has
        // passed the checks, and the handler returns right after its click.
        const std::vector<UiWidget> layout = FingerLayout(e);
        std::string refused;  // why the first button bound to `op` could not be pressed
        for (SceneObject* o : e.AllObjects()) {
          if (!o->activeInHierarchy()) continue;
          for (auto& c : o->components()) {
            auto* b = dynamic_cast<Button*>(c.get());
            if (b == nullptr || !b->enabled() || !b->IsBoundTo(op)) continue;
            std::string why;
            if (!b->interactable) why = "is not interactable";
            else if (std::string cover = WhatCovers(d, layout, *b); !cover.empty()) why = "is covered by " + cover;
            if (!why.empty()) {
              // A button that cannot be pressed does not end the search, since another one bound
              // to the same operation may be within reach. Only the first reason is kept, and it
              // is thrown only when no candidate passes.
              if (refused.empty()) refused = fmt::format("the button bound to '{}', {}, {}", op, Describe(*o), why);
              continue;
            }
            reply.Set("pressed", o->Path());
            // Runs the click alone, without the down and up actions that `press` sends. Returning
            // at once keeps one command to one button, and leaves both loops before they go on
            // over objects and components the click may have changed.
            b->Click();
            return;
          }
        }
        if (!refused.empty()) throw DriverError(refused);
        throw DriverError(fmt::format("no active button is bound to '{}'; {}", op, ClickableOperations(e)));
      },
      "click OPERATION");

  d.AddCommand(
      "down",
      [&d, &e](const Args& args, DriverValue& reply) {
        Button& b = PressableButton(d, e, args);
        // Written before the action runs, for the same reason as in `press`: the action may rename
        // or move the object.
        reply.Set("held", b.object().Path());
        b.PointerDown();
      },
      "down NAME_OR_PATH");

  d.AddCommand(
      "up",
      [&d, &e](const Args& args, DriverValue& reply) {
        SceneObject& o = FindObject(e, args.Word(0, "NAME_OR_PATH"));
        args.NoMoreThan(1);
        Button& b = ButtonOf(o);
        // A held button hears its release even if it was hidden or covered meanwhile.
        if (!b.held()) PressableButton(d, e, args);
        reply.Set("released", o.Path());
        b.PointerUp();
      },
      "up NAME_OR_PATH");
}

// --- time, operations, keys ---------------------------------------------------------------

// The seconds of play word i asks for, as frames.
long long FramesOf(const AutomationDriver& d, const Args& args, std::size_t i) {
  // Zero is accepted and runs no frames. NaN and infinity do not get past Number, and FramesIn
  // refuses what exceeds the limit: at the default frame time 16666 seconds are 999960 frames and
  // pass, while 16667 seconds are 1000020 and do not.
  const double seconds = args.Number(i, "SECONDS");
  if (seconds < 0) throw args.Fail(fmt::format("SECONDS must not be negative, got {}", args.Word(i, "SECONDS")));
  return d.FramesIn(seconds, args);
}

// Whether the object a script names is shown: a bare name finds active objects only.
bool IsShown(Engine& e, const std::string& nameOrPath) {
  // A path can lead to an inactive object, hence the second test. A name nothing has counts as not
  // shown, so `until inactive` with a misspelt name succeeds at once.
  const SceneObject* o = e.Find(nameOrPath);
  return o != nullptr && o->activeInHierarchy();
}

// The operations a component's class declares, for a `call` that names none of them.
std::string OperationsOf(const Component& c) {
  std::vector<std::string> names;
  for (const auto& [name, op] : c.Class().operations) names.push_back(name);
  if (names.empty()) return c.className() + " declares no operations";
  return fmt::format("its operations are {}", fmt::join(names, ", "));
}

void AddTimeCommands(AutomationDriver& d, Engine& e) {
  d.AddCommand(
      "step",
      [&d](const Args& args, DriverValue& reply) {
        // The words are all checked before the first frame runs, so a refused line leaves the game
        // where it was. The reply gives the frames really run, which are fewer than asked for when
        // the game quits on the way.
        const long long frames = FramesOf(d, args, 0);
        args.NoMoreThan(1);
        reply.Set("frames", d.RunFrames(frames));
      },
      "step SECONDS");

  d.AddCommand(
      "until",
      [&d, &e](const Args& args, DriverValue& reply) {
        const std::string& what = args.Word(0, "scene|active|inactive");
        // The first word is judged only further down, so with an unknown one a missing name or a
        // bad SECONDS is reported first. Until then it only picks how the message names this
        // argument.
        const std::string& name = args.Word(1, what == "scene" ? "NAME" : "NAME_OR_PATH");
        const long long limit = FramesOf(d, args, 2);
        args.NoMoreThan(3);
        std::function<bool()> done;
        if (what == "scene") {
          // The conditions refer to `name` and the engine by reference. They must not be kept
          // beyond this handler, as the words belong to the arguments of this one command.
          done = [&] {
            const Scene* s = e.scenes().GetActiveScene();
            return s != nullptr && s->name() == name;
          };
        } else if (what == "active") {
          done = [&] { return IsShown(e, name); };
        } else if (what == "inactive") {
          done = [&] { return !IsShown(e, name); };
        } else {
          throw args.Fail(fmt::format("'{}' is none of scene, active, inactive", what));
        }
        const long long ran = d.RunFrames(limit, done);
        // Asked once more because RunFrames tests the condition before each frame: one that
        // becomes true in the last frame is seen only here. With a limit of 0 seconds this is the
        // only test made.
        if (!done()) {
          throw DriverError(fmt::format("{} '{}' not reached after {} frames", what, name, ran));
        }
        reply.Set("frames", ran);
      },
      "until scene NAME SECONDS | until active|inactive NAME_OR_PATH SECONDS");

  d.AddCommand(
      "frames",
      [&d](const Args& args, DriverValue& reply) {
        const long long n = args.Integer(0, "N", 0, AutomationDriver::kMaxFramesPerCommand);
        args.NoMoreThan(1);
        reply.Set("frames", d.RunFrames(n));
      },
      "frames N");

  d.AddCommand(
      "call",
      [&e](const Args& args, DriverValue& reply) {
        const std::string& cls = args.Word(0, "COMPONENT");
        const std::string& op = args.Word(1, "OPERATION");
        args.NoMoreThan(2);
        Component* c = e.FindComponentByClass(cls);
        if (c == nullptr) throw DriverError(fmt::format("no live component of class '{}'", cls));
        if (!c->HasOperation(op)) {
          throw DriverError(fmt::format("{} has no operation '{}'; {}", cls, op, OperationsOf(*c)));
        }
        // Read before the operation runs, since that may rename, move or destroy the object.
        reply.Set("object", c->object().Path());
        // Starts out true and is cleared only after CallOperation has returned, so an exception
        // that Guard catches leaves it set.
        bool failed = true;
        e.Guard(*c, op, [&] {
          c->CallOperation(op);
          failed = false;
        });
        // Guard logged the failure as the game would; the script hears the same line.
        if (failed) throw DriverError(e.log().lines().empty() ? cls + "." + op + " failed" : e.log().lines().back().text);
      },
      "call COMPONENT OPERATION");

  d.AddCommand(
      "key",
      [&e](const Args& args, DriverValue& reply) {
        // "back" and "escape" queue the same key code. The usage text below repeats these names by
        // hand, so a key added here must be added there too.
        static const std::pair<const char*, KeyCode> kKeys[] = {
            {"back", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"up", KeyCode::UpArrow},
            {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
            {"w", KeyCode::W}, {"a", KeyCode::A}, {"s", KeyCode::S}, {"d", KeyCode::D},
            {"space", KeyCode::Space}, {"return", KeyCode::Return}, {"shift", KeyCode::LeftShift},
            {"e", KeyCode::E}, {"p", KeyCode::P}, {"r", KeyCode::R}, {"f", KeyCode::F}, {"tab", KeyCode::Tab}};
        const std::string& name = args.Word(0, "KEY");
        args.NoMoreThan(1);
        for (const auto& [key, code] : kKeys) {
          if (name == key) {
            e.input().QueuePress(code);  // seen by the next frame
            reply.Set("queued", name);
            return;
          }
        }
        throw args.Fail(fmt::format("unknown key '{}'", name));
      },
      "key back|escape|up|down|left|right|w|a|s|d|space|return|shift|e|p|r|f|tab");

  d.AddCommand(
      "pad",
      [&e](const Args& args, DriverValue& reply) {
        // The names SDL's game-controller layer gives the buttons and axes.
        static const std::pair<const char*, KeyCode> kButtons[] = {
            {"a", KeyCode::PadA}, {"b", KeyCode::PadB}, {"x", KeyCode::PadX}, {"y", KeyCode::PadY},
            {"back", KeyCode::PadBack}, {"start", KeyCode::PadStart},
            {"leftshoulder", KeyCode::PadLeftShoulder}, {"rightshoulder", KeyCode::PadRightShoulder},
            {"dpup", KeyCode::PadUp}, {"dpdown", KeyCode::PadDown}, {"dpleft", KeyCode::PadLeft},
            {"dpright", KeyCode::PadRight}};
        static const std::pair<const char*, PadAxis> kAxes[] = {
            {"leftx", PadAxis::LeftX}, {"lefty", PadAxis::LeftY}, {"rightx", PadAxis::RightX},
            {"righty", PadAxis::RightY}, {"lefttrigger", PadAxis::LeftTrigger}, {"righttrigger", PadAxis::RightTrigger}};
        const std::string& name = args.Word(0, "BUTTON_OR_AXIS");
        // Read before the name is looked up, so a missing value is reported even for an unknown
        // button or axis.
        const std::string& value = args.Word(1, "down|up|VALUE");
        args.NoMoreThan(2);
        reply.Set("pad", name);
        // Buttons are tried before axes. No name stands in both tables, so the order does not
        // matter; a shared name would make the axis unreachable.
        for (const auto& [button, code] : kButtons) {
          if (name != button) continue;
          const bool down = args.Either(1, "down", "up");
          e.input().QueuePadButton(code, down);  // seen by the next frame
          // The word itself becomes the key: `pad a down` replies with "pad":"a" and "down":true.
          reply.Set(value, true);
          return;
        }
        for (const auto& [axis, code] : kAxes) {
          if (name != axis) continue;
          const double v = args.Number(1, "VALUE");
          const bool trigger = code == PadAxis::LeftTrigger || code == PadAxis::RightTrigger;
          // Sticks run from -1 to 1 and triggers from 0 to 1, so -0.5 passes for leftx and is
          // refused for lefttrigger. A value outside the range is refused rather than clamped, so
          // the script hears of the slip.
          if (!(v >= (trigger ? 0 : -1) && v <= 1)) {
            throw args.Fail(fmt::format("{} runs from {} to 1, not {}", name, trigger ? 0 : -1, value));
          }
          e.input().SetPadAxis(code, static_cast<float>(v));  // read as it stands, like the tilt
          reply.Set("value", v);
          return;
        }
        throw args.Fail(fmt::format("unknown pad button or axis '{}'", name));
      },
      "pad a|b|x|y|back|start|leftshoulder|rightshoulder|dpup|dpdown|dpleft|dpright down|up, "
      "pad leftx|lefty|rightx|righty|lefttrigger|righttrigger VALUE");

  d.AddCommand(
      "focus",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(0);
        const FocusNavigator* ring = e.FindComponent<FocusNavigator>();
        if (ring == nullptr) throw DriverError("no focus ring in the loaded scenes");
        const std::vector<UiWidget> layout = FingerLayout(e);
        const Button* b = ring->Current(layout);
        // Having no focused button is a normal answer and gives null; only the lack of a
        // FocusNavigator is an error.
        if (b == nullptr) {
          reply.Set("focus", DriverValue());
          return;
        }
        reply.Set("focus", b->object().Path());
        for (const UiWidget& w : layout) {
          // The rect stays in the layout's coordinates, rounded to whole numbers with halves away
          // from zero (10.5 becomes 11), whereas `where` converts to the window's. The loop does
          // not stop at a match, so with several widgets for one object the last one sets the
          // rect; with none the key is left out.
          if (w.object != &b->object()) continue;
          reply.Set("rect", DriverValue::ArrayOf(std::vector<int>{static_cast<int>(std::lround(w.rect.x)), static_cast<int>(std::lround(w.rect.y)),
                                                                  static_cast<int>(std::lround(w.rect.width)), static_cast<int>(std::lround(w.rect.height))}));
        }
      },
      "focus");

  d.AddCommand(
      "timescale",
      [&e](const Args& args, DriverValue& reply) {
        // Read only: a word after the name is refused, so a script that tries to set a value does
        // not take the reply for success. `volume` works the same way.
        args.NoMoreThan(0);
        reply.Set("timescale", e.clock().timeScale);
      },
      "timescale");

  d.AddCommand(
      "volume",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(0);
        reply.Set("volume", e.globalVolume);
      },
      "volume");

  d.AddCommand(
      "quit",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(0);
        // Only asks the engine to quit. The handler still finishes and the script gets its reply;
        // the program ends once it sees quitRequested.
        e.Quit();
        reply.Set("quit", true);
      },
      "quit");
}

// --- objects, widgets, animators, scenes ------------------------------------------------------

// Objects by name and whether each is shown by itself: a map for writing scripts.
DriverValue ObjectList(const std::vector<SceneObject*>& objects) {
  DriverValue list = DriverValue::Array();
  for (const SceneObject* o : objects) {
    DriverValue entry = DriverValue::Object();
    entry.Set("name", o->name());
    entry.Set("activeSelf", o->activeSelf());
    list.Push(std::move(entry));
  }
  return list;
}

// The scene `describe` lists the roots of: the active one without an argument, or the loaded
// scene of that name when no object has it (an object's name wins, as it always did).
const Scene* SceneToDescribe(Engine& e, const Args& args) {
  if (args.empty()) {
    const Scene* active = e.scenes().GetActiveScene();
    if (active == nullptr) throw DriverError("no scene is loaded");
    return active;
  }
  const std::string& name = args.Word(0, "NAME_OR_PATH");
  // A bare name finds active objects only, so an inactive object called Menu does not hide a scene
  // called Menu, while an active one does. Null tells the caller to treat the word as an object.
  if (e.Find(name) != nullptr) return nullptr;
  for (const Scene* s : e.scenes().loadedScenes()) {
    if (s->name() == name) return s;
  }
  // Tried last, so a loaded scene of the same name is taken first.
  if (name == e.scenes().survivors().name()) return &e.scenes().survivors();
  // Nothing matched. The caller goes on to FindObject with the same word, and that raises the
  // error for the unknown name.
  return nullptr;
}

void AddInspectCommands(AutomationDriver& d, Engine& e) {
  d.AddCommand(
      "get",
      [&e](const Args& args, DriverValue& reply) {
        SceneObject& o = FindObject(e, args.Word(0, "NAME_OR_PATH"));
        args.NoMoreThan(1);
        reply.Set("name", o.name());
        reply.Set("path", o.Path());
        reply.Set("activeSelf", o.activeSelf());
        reply.Set("activeInHierarchy", o.activeInHierarchy());
        // Text and Image exclude each other because both would write "color": an object with both
        // reports its Text's. The components below are looked up independently, and a key is left
        // out when its component is missing.
        if (auto* t = o.GetComponent<Text>()) {
          reply.Set("text", t->text);
          reply.Set("color", t->color);
        } else if (auto* i = o.GetComponent<Image>()) {
          reply.Set("color", i->color);
        }
        if (auto* s = o.GetComponent<Slider>()) reply.Set("slider", s->value());
        if (auto* s = o.GetComponent<Scrollbar>()) reply.Set("scrollbar", s->value());
        if (auto* b = o.GetComponent<Button>()) reply.Set("interactable", b->interactable);
        reply.Set("position", o.transform().position());
      },
      "get NAME_OR_PATH");

  // Apart from `get`, whose replies scripts and documents already compare byte for byte.
  d.AddCommand(
      "describe",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(1);
        if (const Scene* scene = SceneToDescribe(e, args)) {
          reply.Set("scene", scene->name());
          reply.Set("roots", ObjectList(scene->roots()));
          return;
        }
        SceneObject& o = FindObject(e, args.Word(0, "NAME_OR_PATH"));
        reply.Set("path", o.Path());
        DriverValue components = DriverValue::Array();
        for (const auto& c : o.components()) components.Push(c->className());
        reply.Set("components", std::move(components));
        reply.Set("children", ObjectList(o.children()));
        if (const Button* b = o.GetComponent<Button>()) {
          DriverValue operations = DriverValue::Object();
          const std::pair<const char*, const std::vector<UIAction>*> kinds[] = {
              {"click", &b->onClick}, {"down", &b->onPointerDown}, {"up", &b->onPointerUp}};
          for (const auto& [kind, actions] : kinds) {
            // A kind without a live action is left out, but "operations" itself is set for every
            // Button. An empty object therefore marks a button with nothing bound to it, and a
            // missing key an object without a Button.
            if (std::vector<std::string> ops = BoundOperations(*actions); !ops.empty()) {
              operations.Set(kind, DriverValue::ArrayOf(ops));
            }
          }
          reply.Set("operations", std::move(operations));
        }
      },
      "describe [NAME_OR_PATH|SCENE]");

  d.AddCommand(
      "anim",
      [&e](const Args& args, DriverValue& reply) {
        SceneObject& o = FindObject(e, args.Word(0, "NAME_OR_PATH"));
        args.NoMoreThan(1);
        auto* a = o.GetComponent<Animator>();
        if (a == nullptr) throw DriverError(Describe(o) + " has no Animator");
        reply.Set("path", o.Path());
        // A disabled Animator is reported, not refused, so a script can tell it from a missing
        // one.
        reply.Set("enabled", a->enabled());
        reply.Set("state", a->state());
        DriverValue bools = DriverValue::Object();
        for (const auto& [name, value] : a->bools()) bools.Set(name, value);
        reply.Set("bools", std::move(bools));
        DriverValue triggers = DriverValue::Array();
        for (const std::string& name : a->triggers()) triggers.Push(name);
        reply.Set("triggers", std::move(triggers));
      },
      "anim NAME_OR_PATH");

  d.AddCommand(
      "scene",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(0);
        Scene* active = e.scenes().GetActiveScene();
        // Null when no scene is active. Both branches are spelled as DriverValue because the
        // conditional needs one common type.
        reply.Set("active", active ? DriverValue(active->name()) : DriverValue());
        DriverValue list = DriverValue::Array();
        for (Scene* s : e.scenes().loadedScenes()) list.Push(s->name());
        reply.Set("scenes", std::move(list));
        // Present only while the name of a pending scene is not empty, so a script can test for
        // the key alone.
        if (std::string pending = e.scenes().pendingScene(); !pending.empty()) reply.Set("pending", pending);
      },
      "scene");

  d.AddCommand(
      "move",
      [&e](const Args& args, DriverValue& reply) {
        SceneObject& o = FindObject(e, args.Word(0, "NAME_OR_PATH"));
        const Vector3 p(static_cast<float>(args.Number(1, "X")), static_cast<float>(args.Number(2, "Y")),
                        static_cast<float>(args.Number(3, "Z")));
        args.NoMoreThan(4);
        // Number accepts any finite double, but narrowing to float can overflow: 1e39 becomes
        // infinite and is caught here. All checks come before SetPosition, so a refused line does
        // not move the object.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) throw args.Fail("the position is out of range");
        // The physics world reads poses from the transforms at its next step.
        o.transform().SetPosition(p);
        reply.Set("path", o.Path());
        // Read back from the transform rather than echoed from the words, so the reply shows the
        // position the object now reports.
        reply.Set("position", o.transform().position());
      },
      "move NAME_OR_PATH X Y Z");
}

// --- preferences, log, toasts -------------------------------------------------------------

const char* StoredType(const std::optional<PreferenceStore::Value>& v) {
  // Names the type the store holds, which need not be the type a command asked for. Null means the
  // key holds nothing.
  if (!v) return nullptr;
  if (std::holds_alternative<std::int32_t>(*v)) return "int";
  if (std::holds_alternative<float>(*v)) return "float";
  return "text";
}

void AddStoreCommands(AutomationDriver& d, Engine& e) {
  d.AddCommand(
      "pref",
      [&e](const Args& args, DriverValue& reply) {
        const std::string& verb = args.Word(0, "get|set");
        const std::string& type = args.Word(1, "int|float|text");
        const std::string& key = args.Word(2, "KEY");
        // Both words are checked before the store is touched. The branches below rely on this:
        // they treat every verb but "set" as get, and every type but int and float as text.
        if (verb != "get" && verb != "set") throw args.Fail(fmt::format("'{}' is neither get nor set", verb));
        if (type != "int" && type != "float" && type != "text") throw args.Fail(fmt::format("unknown type '{}'", type));
        PreferenceStore& prefs = e.prefs();
        if (verb == "set") {
          if (type == "int") {
            // The 32-bit limits are passed to Integer, so the cast cannot change the value:
            // 2147483647 is stored, 2147483648 is refused.
            prefs.SetInt(key, static_cast<std::int32_t>(args.Integer(3, "VALUE", std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max())));
            args.NoMoreThan(4);
          } else if (type == "float") {
            const double v = args.Number(3, "VALUE");
            args.NoMoreThan(4);
            // Must come before the cast, as Number lets any finite double through and 1e39 has no
            // float value. Precision may still be lost: 0.1 is stored as the nearest float.
            if (std::abs(v) > std::numeric_limits<float>::max()) throw args.Fail("VALUE does not fit a 32-bit float");
            prefs.SetFloat(key, static_cast<float>(v));
          } else {
            prefs.SetString(key, args.Rest(3, "VALUE"));  // a text may hold spaces
          }
        } else {
          args.NoMoreThan(3);
        }
        reply.Set("key", key);
        reply.Set("type", type);
        // A set reads the value back just as a get does, so both replies have the same shape and
        // show what a read of that type returns.
        if (type == "int") reply.Set("value", prefs.GetInt(key));
        else if (type == "float") reply.Set("value", prefs.GetFloat(key));
        else reply.Set("value", prefs.GetString(key));
        // Shows whether the key is there at all and under which type, which "value" alone cannot
        // tell: "stored" is null when the key holds nothing.
        const char* stored = StoredType(prefs.Raw(key));
        reply.Set("stored", stored ? DriverValue(stored) : DriverValue());
      },
      "pref get int|float|text KEY | pref set int|float|text KEY VALUE");

  d.AddCommand(
      "log",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(0);
        // Made as an array up front, so with no lines to report the reply holds an empty list
        // rather than null.
        DriverValue lines = DriverValue::Array();
        for (const LogLine& l : e.log().TakeNew()) {
          DriverValue line = DriverValue::Object();
          line.Set("level", Log::LevelName(l.level));
          line.Set("text", l.text);
          lines.Push(std::move(line));
        }
        reply.Set("lines", std::move(lines));
      },
      "log");

  d.AddCommand(
      "toast",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(0);
        reply.Set("toasts", DriverValue::ArrayOf(e.platform().TakeNewToasts()));
      },
      "toast");
}

// --- platform settings ----------------------------------------------------------------------

void AddPlatformCommands(AutomationDriver& d, Engine& e) {
  d.AddCommand(
      "platform",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(1);
        // Without a word the command only reports the platform. An unknown name throws before the
        // assignment, so the earlier setting stays.
        if (!args.empty()) {
          std::optional<DevicePlatform> p = ParsePlatform(args.Word(0, "NAME"));
          if (!p) throw args.Fail(fmt::format("unknown platform '{}'", args.Word(0, "NAME")));
          e.platform().platform = *p;
        }
        reply.Set("platform", PlatformName(e.platform().platform));
      },
      "platform [android|iphone|desktop]");

  d.AddCommand(
      "online",
      [&e](const Args& args, DriverValue& reply) {
        args.NoMoreThan(1);
        const bool on = args.Either(0, "on", "off");
        // Both words set an override: `on` asks for Local reachability instead of lifting an
        // earlier override.
        e.platform().OverrideReachability(on ? Reachability::Local : Reachability::None);
        reply.Set("online", on);
      },
      "online on|off");

  // Without a window there is no picture to take; the window's program puts the real `shot`
  // in place of this one.
  d.AddCommand(
      "shot",
      [](const Args& args, DriverValue&) {
        // Called only for its check: a line without FILE gets the message about the missing word
        // instead of the refusal below.
        args.Rest(0, "FILE");
        throw DriverError("needs the window: a headless run draws nothing (leave out --headless)");
      },
      "shot FILE");

  d.AddCommand(
      "seed",
      [&e](const Args& args, DriverValue& reply) {
        // The range starts at 0 so that the cast to unsigned keeps the value, and ends at 2^63 -
        // 1, the largest number a reply can echo unchanged.
        const long long seed = args.Integer(0, "N", 0, std::numeric_limits<long long>::max());
        args.NoMoreThan(1);
        e.random().Seed(static_cast<std::uint64_t>(seed));
        reply.Set("seed", seed);
      },
      "seed N");
}

}  // namespace

// A press needs the button active, interactable and within a finger's reach, as on the
// screen: a script cannot press through the privacy dialog or a loading cover.
Button& PressableButton(const AutomationDriver& d, Engine& engine, SceneObject& o) {
  Button& b = ButtonOf(o);
  // The order sets which reason a script hears when several apply: a hidden object is reported as
  // not active, even if its Button is disabled as well.
  if (!o.activeInHierarchy()) throw DriverError(Describe(o) + " is not active");
  if (!b.enabled()) throw DriverError(Describe(o) + " has its Button disabled");
  if (!b.interactable) throw DriverError(Describe(o) + " is not interactable");
  // Comes last because it has to lay out the canvases, which is wasted work for a button already
  // refused. The layout is built anew for each press, as earlier commands may have moved or hidden
  // widgets.
  if (std::string cover = WhatCovers(d, FingerLayout(engine), b); !cover.empty()) {
    throw DriverError(Describe(o) + " is covered by " + cover);
  }
  return b;
}

void AddBuiltinCommands(AutomationDriver& driver, Engine& engine) {
  // The five groups share no command name, so their order is free. If two came to share one, the
  // group added later would replace the earlier command without an error.
  AddTimeCommands(driver, engine);
  AddButtonCommands(driver, engine);
  AddInspectCommands(driver, engine);
  AddStoreCommands(driver, engine);
  AddPlatformCommands(driver, engine);
}

}  // namespace gy
