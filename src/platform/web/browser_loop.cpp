#include "platform/web/browser_loop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <cstdio>

namespace gy::web {

namespace {

struct Loop {
  Pass pass;
  std::function<void()> ended;
  double last = -1;
};

void OnePass(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double now = PageSeconds();
  const double dt = loop->last < 0 ? 0.0 : std::max(now - loop->last, 0.0);
  loop->last = now;
  bool goOn = false;
  try {
    goOn = loop->pass(dt);
  } catch (const std::exception& e) {
    // Nothing above a pass would catch it: end the loop with the reason rather than leave the
    // page half alive.
    std::fprintf(stderr, "gearyard: %s\n", e.what());
  }
  if (goOn) return;
  emscripten_cancel_main_loop();
  if (loop->ended) loop->ended();
}

}  // namespace

double PageSeconds() { return emscripten_get_now() / 1000.0; }

void StartBrowserLoop(Pass pass, LoopTiming timing, int timerMs, std::function<void()> ended) {
  // Lives as long as the page: the loop's callbacks come after this returns.
  static Loop loop;
  loop.pass = std::move(pass);
  loop.ended = std::move(ended);
  loop.last = -1;
  emscripten_set_main_loop_arg(&OnePass, &loop, 0, false);
  if (timing == LoopTiming::Timer) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::max(timerMs, 1));
}

}  // namespace gy::web
