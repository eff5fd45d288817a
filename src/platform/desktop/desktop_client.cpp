#include "platform/desktop/desktop_client.h"
#include "platform/desktop/gl_api.h"

#include <optional>

#include "platform/io/line_reader.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <set>
#include <thread>

#include "platform/desktop/ad_view.h"
#include "platform/desktop/audio_player.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/safe_area.h"
#include "platform/desktop/debug_overlay.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/game_services_view.h"
#include "platform/desktop/key_map.h"
#include "platform/desktop/notification_view.h"
#include "platform/desktop/pad_map.h"
#include "platform/desktop/painter.h"
#include "platform/desktop/sanitizer_support.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/screenshot.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/browser_download.h"
#endif
#include "platform/desktop/sprite_cache.h"
#include "platform/desktop/text_cache.h"
#include "platform/desktop/ui_pointer.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/view_target.h"
#include "platform/desktop/window.h"
#include "platform/core/engine.h"


namespace gy {

using namespace desktop;

namespace {

// SDL itself: started first and shut down last, after every GL object and font is gone.
struct SdlSession {
  bool started = false;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  ~SdlSession() {
    if (!started) return;
    if (hand != nullptr) SDL_FreeCursor(hand);
    if (arrow != nullptr) SDL_FreeCursor(arrow);
    if (TTF_WasInit() != 0) TTF_Quit();
    SDL_Quit();
  }
};

// A desktop has no gyroscope: the mouse's horizontal position over the game stands in for
// the sideways tilt, −1 g at the left edge to 1 g at the right, flat in the middle.
void TiltFromPointer(Engine& engine, Vector2 point, const Rect& area) {
  if (!(area.width > 0)) return;
  const float x = std::clamp((point.x - area.x) / area.width * 2 - 1, -1.0f, 1.0f);
  engine.input().SetAcceleration({x, 0, -std::sqrt(1 - x * x)});
}

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

#if !defined(__EMSCRIPTEN__)
// Where the GL has got to: the frame given last, marked by a fence. Waiting on it before the
// next frame is given keeps one frame in flight, so the rasteriser draws one frame while the
// game makes the next, and never more than one queues up.
struct FrameFence {
  GLsync sync = nullptr;
  FrameFence() = default;
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;
  ~FrameFence() {
    if (sync != nullptr) glDeleteSync(sync);
  }
  void WaitForLastAndMark() {
    if (sync != nullptr) {
      glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);  // a stuck driver: go on after 5 s
      glDeleteSync(sync);
    }
    sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
};
#endif

struct DesktopClient::Parts {
  explicit Parts(Engine& e)
      : audio(e.log()), texts(e.log(), atlas), sprites(atlas), ui(painter, texts, sprites), pad(e), engine(e) {
    atlas.SetBeforeReset([this] { painter.Flush(); });
  }
  SdlSession session;
  AudioPlayer audio;
  Window window;
#if !defined(__EMSCRIPTEN__)
  FrameFence lastFrame;  // goes before the window's context does
#endif
  Painter painter;
  SceneRenderer scene;
  ViewTarget view;           // the 3D view's own picture, when drawn below the window's resolution
  float renderScale = 1;
  bool viewReused = false;
  UiAtlas atlas{2048};  // the glyphs' and the sprites' pages
  TextCache texts;
  SpriteCache sprites;
  UiRenderer ui;
  UiPointer pointer;
  DebugOverlay overlay;
  std::unique_ptr<AdView> ads;
  std::unique_ptr<GameServicesView> gameServices;
  Vector2 pointerAt{-1, -1};
  std::set<SDL_Scancode> heldKeys;  // mapped keys that are down, released if the window loses focus
  PadSlot pad;
  Ref<FocusNavigator> focus;  // found again when the one known is gone

  // The canvases keep clear of the banners on screen and of the toasts' band.
  SafeArea Safe() const {
    const Rect area = window.GameArea();
    return ComputeSafeArea(area, ads ? ads->BannerRects(area) : std::vector<Rect>{}, LargestMinimumWidth(engine));
  }
  std::vector<UiWidget> Layout() const { return BuildSafeCanvasLayout(engine, Safe()); }
  // The layout the pointer's events share within one pass of the loop: made for the first
  // event that needs it and dropped after anything that may run game code or move a widget
  // (a press, a release, a scroll, a drag, a key, the window changing), so a burst of mouse
  // moves lays the screen out once.
  std::optional<std::vector<UiWidget>> eventLayout;
  const std::vector<UiWidget>& EventLayout() {
    if (!eventLayout) eventLayout = Layout();
    return *eventLayout;
  }
  // What the canvases were last given their sizes for: the game area, its pixels per point
  // and the canvases known.
  Vector2 sizedFor{0, 0};
  float sizedPixelsPerPoint = 0;
  std::uint64_t sizedCanvases = 0;
  bool sized = false;
  const Engine& engine;
};

DesktopClient::DesktopClient(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)), parts_(std::make_unique<Parts>(engine)) {}

DesktopClient::~DesktopClient() = default;

std::vector<UiWidget> DesktopClient::Layout() const { return parts_->Layout(); }

bool DesktopClient::Open(std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("the video system did not start: ") + SDL_GetError();
    return false;
  }
  parts_->session.started = true;
  parts_->session.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  parts_->session.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  WindowOptions w;
  w.width = options_.width;
  w.height = options_.height;
  w.fullscreen = options_.fullscreen;
  w.vsync = options_.vsync && options_.benchFrames <= 0;
  w.multisamples = options_.multisamples;
  if (!parts_->window.Open(w, error)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The offscreen driver accepts a swap interval but has no display to wait for.
  vsync_in_effect_ = w.vsync && SDL_GL_GetSwapInterval() != 0 && !(driver != nullptr && std::string(driver) == "offscreen");
  PinGraphicsDriverLibraries();
  if (!parts_->painter.Init(error) || !parts_->scene.Init(error, SceneRenderer::QualityFor(parts_->window.renderer())) ||
      !parts_->view.Init(error)) {
    return false;
  }
  parts_->renderScale = ChooseRenderScale(parts_->window.renderer(), options_.renderScale);
  std::string overlayError;
  if (!parts_->overlay.Init(parts_->window.handle(), parts_->window.glContext(), &overlayError)) {
    engine_.log().Warning(overlayError);
  }
  parts_->ads = std::make_unique<AdView>(AdServices::Of(engine_));
  parts_->gameServices = std::make_unique<GameServicesView>(GameServices::Of(engine_));
  // No sound card is no reason to stop: the game goes on silent.
  parts_->audio.Open();
  parts_->pad.Open();
  opened_ = true;
  return true;
}

void DesktopClient::HandleEvents() {
  Parts& p = *parts_;
  SDL_Event e;
  p.eventLayout.reset();  // the frame and any driver command since have changed the screen
  while (SDL_PollEvent(&e) != 0) {
    // Only a move that drags nothing leaves the screen as it was.
    struct DropUnlessPlainMove {
      Parts& p;
      const SDL_Event& e;
      ~DropUnlessPlainMove() {
        if (e.type != SDL_MOUSEMOTION || p.pointer.dragging()) p.eventLayout.reset();
      }
    } drop{p, e};
    if (p.overlay.ProcessEvent(e)) {
      // A press on the game released over the overlay still lets go of what it held.
      if (e.type == SDL_MOUSEBUTTONUP) p.pointer.Cancel();
      continue;
    }
    // A pad's B is the back key there too: it closes a game-services screen.
    if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_B && p.gameServices->Covers()) {
      p.gameServices->Back();
      continue;
    }
    if (p.pad.Handle(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        engine_.Quit();
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Nothing stays held while the window is away.
          p.pointer.Cancel();
          for (SDL_Scancode key : p.heldKeys) ApplyKey(engine_, key, false, false);
          p.heldKeys.clear();
          p.pad.Release();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode key = e.key.keysym.scancode;
        if (key == SDL_SCANCODE_F1 || key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12) {
          if (!down || e.key.repeat != 0) break;
          if (key == SDL_SCANCODE_F1) p.overlay.Toggle();
#if !defined(__EMSCRIPTEN__)
          // In the browser F11 is the browser's: it makes the page full screen, and the
          // canvas follows the page.
          if (key == SDL_SCANCODE_F11) p.window.ToggleFullscreen();
#endif
          if (key == SDL_SCANCODE_F12) TakeScreenshot();
          break;
        }
        // The back key closes a game-services screen instead of reaching the game.
        if (key == SDL_SCANCODE_ESCAPE && p.gameServices->Covers()) {
          if (down && e.key.repeat == 0) p.gameServices->Back();
          break;
        }
        if (ApplyKey(engine_, key, down, e.key.repeat != 0)) {
          if (down) p.heldKeys.insert(key);
          else p.heldKeys.erase(key);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        p.pointerAt = p.window.PointerToDrawable(e.motion.x, e.motion.y);
        p.pointer.Move(p.EventLayout(), p.pointerAt);
        TiltFromPointer(engine_, p.pointerAt, p.window.GameArea());
        break;
      case SDL_MOUSEWHEEL: {
        if (p.ads->Covers() || p.gameServices->Covers()) break;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        p.pointer.Wheel(p.EventLayout(), p.pointerAt, flip * static_cast<float>(e.wheel.y),
                        flip * static_cast<float>(e.wheel.x));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        p.pointerAt = p.window.PointerToDrawable(e.button.x, e.button.y);
        // A game-services screen lies over everything; the ads lie over the canvases: each
        // takes its clicks first.
        if (p.gameServices->Covers()) {
          if (e.type == SDL_MOUSEBUTTONUP) p.gameServices->Click(p.pointerAt, p.window.GameArea());
          p.pointer.Cancel();
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
          if (p.ads->Down(p.pointerAt, p.window.GameArea())) p.pointer.Cancel();
          else p.pointer.Down(p.EventLayout(), p.pointerAt);
        } else if (!p.ads->Up(p.pointerAt, p.window.GameArea())) {
          p.pointer.Up(p.EventLayout(), p.pointerAt);
        } else {
          p.pointer.Cancel();
        }
        break;
      default:
        break;
    }
  }
}

void DesktopClient::Draw(float frameMs) {
  Parts& p = *parts_;
  const int w = p.window.drawableWidth(), h = p.window.drawableHeight();
  const Rect area = p.window.GameArea();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  p.viewReused = false;
  if (p.renderScale < 1) {
    // Fewer pixels shaded, then spread over the game area; a view that would come out the
    // same as the picture kept is not drawn again.
    const PixelSize size = ScaledViewSize(static_cast<int>(area.width), static_cast<int>(area.height), p.renderScale);
    p.view.Begin(size);
    const Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    if (p.scene.Draw(engine_, whole, size.height, p.view.picture())) p.view.Keep(p.scene.lastViewKey());
    else p.viewReused = true;
    p.view.End();
    p.view.Show(static_cast<int>(area.x), static_cast<int>(static_cast<float>(h) - area.y - area.height),
                static_cast<int>(area.width), static_cast<int>(area.height));
  } else {
    p.scene.Draw(engine_, area, h);
  }

  const std::vector<UiWidget> layout = p.Layout();
  // The layout may have moved under a resting pointer: hover follows, and the pointer is a
  // hand over what can be clicked.
  if (p.pointerAt.x >= 0) p.pointer.Move(layout, p.pointerAt);
  SDL_Cursor* cursor =
      p.pointer.overButton() && !p.ads->Covers() && !p.gameServices->Covers() ? p.session.hand : p.session.arrow;
  if (cursor != nullptr && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
  p.painter.Begin(w, h);
  p.ui.Draw(layout, p.pointer);
  if (!p.ads->Covers() && !p.gameServices->Covers()) DrawFocusRing(layout);
  p.ads->Draw(p.painter, p.ui, area, p.pointerAt.x, p.pointerAt.y);
  p.ui.DrawToasts(engine_.platform().VisibleToasts(engine_.clock().unscaledSeconds), p.Safe().messages);
  p.gameServices->Draw(p.painter, p.ui, area, p.pointerAt);
  NotificationView::Draw(p.painter, p.ui, NotificationService::Of(engine_).banners(), area, engine_.clock().realSeconds);
  p.painter.End();
  p.overlay.Draw(engine_, frameMs);
}

void DesktopClient::DrawFocusRing(const std::vector<UiWidget>& layout) {
  Parts& p = *parts_;
  if (!p.focus) p.focus = engine_.FindComponent<FocusNavigator>();
  const FocusNavigator* ring = p.focus.get();
  const Button* b = ring != nullptr ? ring->Current(layout) : nullptr;
  if (b == nullptr) return;
  for (const UiWidget& w : layout) {
    if (w.object != &b->object()) continue;
    // Just outside the button, thick enough to see on any of the panels' colours: a dark
    // band under a light one.
    const float t = std::max(3.0f, 4 * w.scale);
    const Rect outer{w.rect.x - 2 * t, w.rect.y - 2 * t, w.rect.width + 4 * t, w.rect.height + 4 * t};
    const Rect inner{w.rect.x - t, w.rect.y - t, w.rect.width + 2 * t, w.rect.height + 2 * t};
    p.painter.Outline(outer, t, Color::Hex(0x10141C));
    p.painter.Outline(inner, t, Color::Hex(0xFFE14D));
    return;
  }
}

bool DesktopClient::Step(float dt) {
  if (!opened_) return false;
  const Uint64 start = SDL_GetPerformanceCounter();
  parts_->window.Sync();
  HandleEvents();
  // The core's widgets that measure themselves see the canvases as this window lays them out.
  // Given again only when the window's shape or the set of canvases changed since.
  const Rect area = parts_->window.GameArea();
  Parts& p = *parts_;
  const Vector2 size{area.width, area.height};
  const float pixelsPerPoint = parts_->window.PixelsPerPoint().x;
  if (!p.sized || !(size == p.sizedFor) || pixelsPerPoint != p.sizedPixelsPerPoint ||
      p.sizedCanvases != engine_.canvases().changes()) {
    SetCanvasSizes(engine_, size, pixelsPerPoint);
    p.sized = true;
    p.sizedFor = size;
    p.sizedPixelsPerPoint = pixelsPerPoint;
    p.sizedCanvases = engine_.canvases().changes();
  }
  if (!quit_) {
    engine_.Frame(std::clamp(dt, 0.0f, 0.1f));
    if (engine_.platform().quitRequested()) quit_ = true;
  }
  parts_->audio.Sync(engine_);
  Draw(last_frame_ms_);
  parts_->window.Swap();
#if !defined(__EMSCRIPTEN__)
  // Without a display's vsync nothing holds the loop back, and the software rasteriser would
  // queue frames until it stalls for seconds; waiting for the frame before keeps the loop
  // (and the measured frame time) honest while this one is drawn. In the browser the page's
  // frames hold the loop back, and a wait for the GPU process there would stall the page's
  // one thread on every frame.
  if (!vsync_in_effect_) parts_->lastFrame.WaitForLastAndMark();
#endif
  parts_->texts.EndFrame();
  parts_->sprites.EndFrame();
  last_frame_ms_ = static_cast<float>(Seconds(SDL_GetPerformanceCounter() - start) * 1000.0);
  return !quit_;
}

const SceneRenderer& DesktopClient::sceneRenderer() const { return parts_->scene; }
float DesktopClient::renderScale() const { return parts_->renderScale; }
bool DesktopClient::lastViewReused() const { return parts_->viewReused; }
int DesktopClient::uiDrawCalls() const { return parts_->painter.drawCalls(); }

FramePixels DesktopClient::Capture() {
  if (!opened_) return {};
  parts_->window.Sync();
  Draw(last_frame_ms_);
  glFinish();
  return ReadFrame(drawableWidth(), drawableHeight());
}

bool DesktopClient::SaveScreenshot(const std::string& path, std::string* error) {
  if (!opened_) {
    if (error) *error = "the window is not open";
    return false;
  }
  return WritePng(Capture(), path, error);
}

void DesktopClient::TakeScreenshot() {
  std::string err;
  const std::string name = "screenshot-" + std::to_string(engine_.clock().frameCount) + ".png";
  // Said on screen too: a key that writes a file silently seems to do nothing.
  const double now = engine_.clock().unscaledSeconds;
#if defined(__EMSCRIPTEN__)
  // In the browser the picture is the player's download; the save folder would keep it in
  // the browser's storage, out of reach.
  const std::string path = "/tmp/" + name;
  if (SaveScreenshot(path, &err) && web::OfferDownload(path, name, "image/png", &err)) {
    engine_.log().Info("screenshot: downloaded as " + name);
    engine_.platform().ShowToast("Screenshot downloaded: " + name, now, 3.5);
    return;
  }
#else
  const std::string& dir = engine_.platform().dataDir;
  const std::string path = dir.empty() ? name : dir + "/" + name;
  if (SaveScreenshot(path, &err)) {
    engine_.log().Info("screenshot: " + path);
    engine_.platform().ShowToast("Screenshot saved: " + path, now, 3.5);
    return;
  }
#endif
  engine_.log().Warning("screenshot failed: " + err);
  engine_.platform().ShowToast("The screenshot could not be saved", now);
}

Vector2 DesktopClient::DrawableToWindow(Vector2 d) const {
  const Vector2 one = parts_->window.PointerToDrawable(1000, 1000) / 1000.0f;
  return {one.x > 0 ? d.x / one.x : d.x, one.y > 0 ? d.y / one.y : d.y};
}

int DesktopClient::drawableWidth() const { return parts_->window.drawableWidth(); }
int DesktopClient::drawableHeight() const { return parts_->window.drawableHeight(); }
// Through SDL's queue, so the key meets the same rules as a player's (the back key closes a
// game-services screen first).
void DesktopClient::PushKeyPress(int scancode, int keycode) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  e.key.keysym.sym = keycode;
  e.key.windowID = SDL_GetWindowID(parts_->window.handle());
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void DesktopClient::PressBack() { PushKeyPress(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }
void DesktopClient::PressFullscreenKey() { PushKeyPress(SDL_SCANCODE_F11, SDLK_F11); }

bool DesktopClient::overlayVisible() const { return parts_->overlay.visible(); }
void DesktopClient::SetOverlayVisible(bool visible) { parts_->overlay.SetVisible(visible); }

int DesktopClient::Run(const CommandHandler& handler, const RefusalHandler& refuse) {
  // The script is read without ever blocking a frame: a pass takes a line only once it has
  // arrived, and a line over the limit is refused without being kept.
  std::optional<LineReader> script;
  if (options_.scriptFd >= 0 && handler) script.emplace(options_.scriptFd);
  std::vector<double> benchMs;
  double benchCpuStart = 0;
  FramePacer pacer(PacedFramesPerSecond(options_.framesPerSecondCap(), vsync_in_effect_, parts_->window.refreshRate()));
  const Uint64 opened = SDL_GetPerformanceCounter();
  Uint64 last = opened;
  for (;;) {
    if (script) {
      std::string line, reply;
      switch (script->Next(line, 0)) {
        // One command per pass, so the window shows each step it takes. Blank lines and
        // comments get no reply.
        case LineReader::Result::Line: reply = handler(line); break;
        case LineReader::Result::TooLong: if (refuse) reply = refuse(script->TooLongMessage()); break;
        case LineReader::Result::NoLineYet: break;
        case LineReader::Result::Stopped:
        case LineReader::Result::End: script.reset(); break;
      }
      if (!reply.empty()) std::cout << reply << '\n' << std::flush;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto dt = static_cast<float>(Seconds(now - last));
    last = now;
    // The CPU clock starts with the first measured frame.
    if (options_.benchFrames > 0 && !script && benchMs.empty()) benchCpuStart = ProcessCpuMs();
    const bool alive = Step(dt);
    if (options_.benchFrames > 0 && !script) {
      benchMs.push_back(last_frame_ms_);
      if (static_cast<int>(benchMs.size()) >= options_.benchFrames) {
        Scene* active = engine_.scenes().GetActiveScene();
        const FrameSummary summary = Summarize(benchMs, ProcessCpuMs() - benchCpuStart);
        std::cout << FormatSummary(summary, drawableWidth(), drawableHeight(), active ? active->name() : "") << '\n';
        std::cout << "2D pass of the last frame: " << uiDrawCalls() << " draw calls\n";
        return 0;
      }
    }
    if (!options_.screenshotFile.empty() && Seconds(SDL_GetPerformanceCounter() - opened) >= options_.screenshotAfter) {
      std::string err;
      if (!SaveScreenshot(options_.screenshotFile, &err)) {
        std::fprintf(stderr, "gearyard: %s\n", err.c_str());
        return 1;
      }
      engine_.log().Info("screenshot: " + options_.screenshotFile);
      return 0;
    }
    if (!alive) return 0;
    // The sleep counts into the next pass's frame time (the game's clock), not into the
    // measured cost of this one.
    const double sleep = pacer.SleepAfterPass(Seconds(SDL_GetPerformanceCounter()));
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
}

int RunDesktop(DesktopClient& client, const CommandHandler& commandHandler, const RefusalHandler& refuse,
               const std::function<void()>& opened) {
  if (auto message = MissingDisplayMessage()) {
    std::fputs(message->c_str(), stderr);
    return 2;
  }
  std::string error;
  if (!client.Open(&error)) {
    std::fprintf(stderr, "gearyard: %s\n%s", error.c_str(), NoDisplayHelp().c_str());
    return 1;
  }
  if (opened) opened();
  return client.Run(commandHandler, refuse);
}

int RunDesktop(Engine& engine, const DesktopOptions& options, CommandHandler commandHandler) {
  DesktopClient client(engine, options);
  return RunDesktop(client, commandHandler);
}

}  // namespace gy
