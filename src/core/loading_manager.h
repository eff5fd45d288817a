// LoadingManager: the loading screen of the splash scene. It loads a scene asynchronously
// while it animates a row of images and shows the load's progress as a bar and a "NN %" text.
//
// The component publishes itself in `instance` when it is created; Splash reaches it there
// and calls LoadLevel("MainMenu"). From scene start on, StartLoading runs every 2 s (first
// after 0.02 s): it hides every image and starts a `Loading` sequence that shows image k
// (k + 1) × 0.5 s later. Earlier `Loading` sequences are not stopped and run on to their end.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/timing/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy {

// The bar's value for a raw load progress: the load reaches 0.9 before activation, so 0.9
// and above show a full bar.
float LoadingProgress(float rawProgress);
// The percentage text for a bar value: the nearest integer of value × 100, halves to the
// even neighbour, then " %" ("50 %").
std::string LoadingPercentText(float progress);

class LoadingManager : public ComponentOf<LoadingManager> {
 public:
  static constexpr std::string_view kClassName = "LoadingManager";
  static void DeclareOperations(Operations<LoadingManager>& ops) {
    ops.Add("StartLoading", &LoadingManager::StartLoading);
    ops.AddSequence("Loading", &LoadingManager::Loading);
  }

  static inline Ref<LoadingManager> instance;

  // Scene-set inputs.
  List<Ref<Image>> loadingImages = List<Ref<Image>>().Named("loadingImages");
  Ref<Slider> loadingBar;
  Ref<Text> loadingText;

  void OnCreate() override;
  void OnStart() override;

  // Starts loading `sceneName` (replacing every loaded scene) and returns at once.
  void LoadLevel(std::string_view sceneName);
  // Hides every loading image, then starts a new `Loading` sequence.
  void StartLoading();

  Sequence Loading();
  Sequence LoadAsynchronously(std::string sceneName);

  static constexpr float kFirstLoadingDelay = 0.02f;
  static constexpr float kLoadingCycle = 2.0f;
  static constexpr double kImageInterval = 0.5;
};

}  // namespace gy
