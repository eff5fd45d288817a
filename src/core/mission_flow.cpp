/*
 * Runs a mission's countdown, its outcome and the work behind its end buttons on behalf of a HUD
 * component. SetUp must come first, since it stores the owner through which the engine is reached.
 * The outcome leaves Running once, either to Failed or through Completing to Completed, and each
 * transition method returns whether it took effect. Countdown only reports that time ran out; it
 * does not fail the mission itself.
 */
#include "core/mission_flow.h"

#include <cmath>

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "platform/base/engine_error.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace gy {

namespace {

constexpr Color kTimerRed{1, 0, 0, 1};

// Cuts toward zero, so 59.9 shows as 59 and -0.006 as 0, never as a negative second.
int Truncated(float seconds) { return static_cast<int>(std::trunc(seconds)); }

}  // namespace

void MissionFlow::SetUp(Component& hud) {
  // Only the address is kept, so the HUD must outlive its use here.
  owner_ = &hud;
  level_ = PlayedLevel(hud.engine().prefs());
  outcome_ = MissionOutcome::Running;
}

Component& MissionFlow::owner() const {
  if (owner_ == nullptr) throw MissingReferenceError("MissionFlow: used before its HUD set it up");
  return *owner_;
}

int MissionFlow::nextLevel() const { return LevelAfter(level_); }

bool MissionFlow::HasNext() const { return !IsLastLevel(level_); }

// --- countdown -------------------------------------------------------------------------------

void MissionFlow::ShowTime(const CountdownFields& c) { c.timer.text = std::to_string(Truncated(c.time)); }

// Returns true when time has run out in a running mission, and sets `halted` so that later calls
// return false. If ResumeCountdown clears `halted` while the time is still below zero, the next
// call returns true again.
bool MissionFlow::Countdown(const CountdownFields& c) {
  if (c.halted) return false;
  if (c.time < kRedBelowSeconds) {
    c.timer.color = kTimerRed;
    SceneObject* blinker = c.timer.object().parent();
    if (blinker == nullptr) throw MissingReferenceError("'" + c.timer.object().Path() + "' has no parent to blink");
    blinker->RequireComponent<Animator>().SetEnabled(true);
  }
  // Expiry is reported one call after the time drops below zero: 0.01 less a frame of 0.016 is
  // -0.006, which shows "0" and returns false, and the next call goes on to the end.
  if (c.time >= 0) {
    c.time -= owner().engine().clock().frameSeconds;
    c.timeint = Truncated(c.time);
    ShowTime(c);
    return false;
  }
  // A mission already completing or decided does not time out.
  if (!running()) return false;
  c.halted = true;
  return true;
}

void MissionFlow::ResumeCountdown(bool& halted) const {
  // Once the outcome has left Running, a halted countdown stays halted.
  if (running()) halted = false;
}

// --- outcome ---------------------------------------------------------------------------------

bool MissionFlow::BeginCompletion() {
  // Taking the outcome out of Running here means a later Fail is refused while the completion
  // plays out.
  if (!running()) return false;
  outcome_ = MissionOutcome::Completing;
  return true;
}

bool MissionFlow::FinishCompletion() {
  // Passes only after BeginCompletion, and only once, so the completion is applied to the saved
  // preferences a single time.
  if (outcome_ != MissionOutcome::Completing) return false;
  outcome_ = MissionOutcome::Completed;
  ApplyCompletion(owner().engine().prefs(), level_);
  return true;
}

bool MissionFlow::Fail() {
  if (!running()) return false;
  outcome_ = MissionOutcome::Failed;
  return true;
}

// --- end buttons -----------------------------------------------------------------------------

void MissionFlow::RunStep(EndStep step, const EndObjects& objects, std::string_view button) {
  Engine& e = owner().engine();
  switch (step) {
    case EndStep::None:
    case EndStep::Placement:  // run by Press, which knows the facade
      return;
    case EndStep::SaveJob:
      // Checked before the write, so a missing job leaves the saved one as it was.
      if (!objects.job) throw EngineError(fmt::format("{}: {} saves a job, but none was handed over", owner().className(), button));
      keys::JObNo.Write(e.prefs(), *objects.job);
      return;
    case EndStep::NextLevel:
      // Uses the level remembered by SetUp, not one read again from the preferences.
      AdvanceToNextLevel(e.prefs(), level_);
      return;
    case EndStep::HideNativeAds:
      objects.nativeads.SetActive(false);
      return;
    case EndStep::ShowLoading:
      objects.loading.SetActive(true);
      return;
    case EndStep::TimeScaleOne:
      e.clock().timeScale = 1;
      return;
  }
}

void MissionFlow::LoadScene(EndScene scene) {
  Engine& e = owner().engine();
  switch (scene) {
    case EndScene::Reload: {
      // Reloads by the name of the scene the HUD's object is in, so no scene name is fixed here.
      const Scene* own = owner().object().scene();
      if (own == nullptr) throw MissingReferenceError(fmt::format("{}: its object is in no scene to reload", owner().className()));
      e.scenes().LoadScene(own->name());
      return;
    }
    case EndScene::MainMenu: e.scenes().LoadScene(kMainMenuScene); return;
    case EndScene::NextLevel: e.scenes().LoadScene(SceneForLevel(nextLevel())); return;
    case EndScene::Garage: e.scenes().LoadScene(kGarageScene); return;
  }
}

}  // namespace gy
