// Shared set-up of the desktop client's tests: an engine with one test scene, an offscreen
// client on it, and helpers that click by window coordinates through SDL's event queue, so
// a test goes through the same path as a player's mouse.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/desktop/desktop_client.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {

// Counts the operations a test scene binds its widgets to.
class Probe : public ComponentOf<Probe> {
 public:
  static constexpr std::string_view kClassName = "Probe";
  static void DeclareOperations(Operations<Probe>& ops) {
    ops.Add("Hit", &Probe::Hit);
    ops.Add("Down", &Probe::Down);
    ops.Add("Up", &Probe::Up);
  }
  int hits = 0, downs = 0, ups = 0;
  bool sawEscape = false;
  void Hit() { ++hits; }
  void Down() { ++downs; }
  void Up() { ++ups; }
  void OnFrame() override { sawEscape = sawEscape || engine().input().GetKeyDown(KeyCode::Escape); }
};

class DesktopTest : public ::testing::Test {
 protected:
  void Open(SceneBuilder build, DesktopOptions options = {}) {
    engine.scenes().Register("Test", std::move(build));
    engine.scenes().LoadFirstScene();
    options.vsync = false;
    client = std::make_unique<DesktopClient>(engine, options);
    std::string error;
    ASSERT_TRUE(client->Open(&error)) << error;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) client->Step(1.0f / 60);
  }
  // A widget's rectangle in drawable pixels, as laid out now.
  Rect ScreenRectOf(const SceneObject& o) {
    for (const UiWidget& w : client->Layout()) {
      if (w.object == &o) return w.rect;
    }
    ADD_FAILURE() << o.name() << " is not laid out";
    return {};
  }
  // The centre of a widget in window coordinates.
  Vector2 CentreOf(const SceneObject& o) {
    const Rect r = ScreenRectOf(o);
    return client->DrawableToWindow({r.x + r.width / 2, r.y + r.height / 2});
  }
  static void PushMouse(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(at.x);
      e.motion.y = static_cast<Sint32>(at.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&e);
  }
  void Click(Vector2 at) {
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Step();
  }
  static void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // Pixel channels of the current picture, 0..255.
  struct Rgb {
    int r, g, b;
  };
  static Rgb At(const desktop::FramePixels& f, int x, int y) {
    const std::uint32_t p = f.At(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
  }

  Engine engine;
  std::unique_ptr<DesktopClient> client;
};

}  // namespace gy::test
