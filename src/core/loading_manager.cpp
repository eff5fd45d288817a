/*
 * Runs two independent sequences on one screen: a repeating image row, and a load whose operation
 * is polled once per frame. Each poll turns the raw progress into a bar value with
 * LoadingProgress, and that same value into text with LoadingPercentText, so bar and text agree.
 * The instance has to be published before another component calls LoadLevel through it.
 */
#include "core/loading_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

float LoadingProgress(float rawProgress) {
  if (!(rawProgress > 0)) return 0;  // NaN as well
  // Raw 0.45 gives 0.5; the cap keeps raw values from 0.9 to 1 at exactly 1.
  return std::min(rawProgress / 0.9f, 1.0f);
}

std::string LoadingPercentText(float progress) {
  // Kept within 0..100 (NaN as 0) so the conversion to an integer below is always defined.
  const double scaled = progress > 0 ? std::min(static_cast<double>(progress), 1.0) * 100.0 : 0.0;
  // Halves go to the even neighbour whatever the floating-point rounding mode is.
  double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // 0.125 scales to 12.5 and stays at the even 12, while 0.375 scales to 37.5 and goes up to 38.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return fmt::format("{} %", static_cast<long long>(whole));
}

void LoadingManager::OnCreate() { PublishInstance(instance, *this); }

void LoadingManager::OnStart() { CallRepeating("StartLoading", kFirstLoadingDelay, kLoadingCycle); }

void LoadingManager::LoadLevel(std::string_view sceneName) {
  engine().log().Info(fmt::format("LoadingManager: loading '{}'", sceneName));
  // The name is copied because the sequence runs on after this call returns, when the caller's
  // text may be gone.
  StartSequence(LoadAsynchronously(std::string(sceneName)), "LoadAsynchronously");
}

void LoadingManager::StartLoading() {
  for (const Ref<Image>& image : loadingImages) image->object().SetActive(false);
  StartSequence(Loading(), "Loading");
}

Sequence LoadingManager::Loading() {
  for (int i = 0; i < loadingImages.Length(); ++i) {
    co_await WaitSeconds(kImageInterval);
    loadingImages[i]->object().SetActive(true);
  }
}

Sequence LoadingManager::LoadAsynchronously(std::string sceneName) {
  const auto operation = engine().scenes().LoadSceneAsync(sceneName);
  operation->switchWhenReady = true;
  while (!operation->isDone()) {
    const float progress = LoadingProgress(operation->progress());
    loadingBar->SetValue(progress);
    loadingText->text = LoadingPercentText(progress);
    co_await WaitFrame();
  }
}

}  // namespace gy
