// Animator: animation state as flags. Game code sets bool and float parameters and triggers;
// the client reads them to pose what it draws (a pulsing button, a cut-scene, a walk at the
// character's "Speed"). A trigger stays set until the client (or a test) consumes it with
// ConsumeTrigger. Its clip, set by the scene, says what the animator plays on its own while
// it is enabled.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/core/component.h"

namespace gy {

class Animator final : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kClassName = "Animator";

  // kPulse swells and shrinks the widget it sits on (the level list's next level, the
  // countdown's last seconds); kFlags plays nothing of its own: its flags drive the scene's
  // components (a help panel's slide, a character's walk).
  enum class Clip { kFlags, kPulse };
  Clip clip = Clip::kFlags;

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
  }
  void SetTrigger(const std::string& name) { triggers_.insert(name); ++trigger_count_[name]; }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) != 0; }
  // The state named by Play, if any.
  void Play(const std::string& state) { state_ = state; }
  const std::string& state() const { return state_; }

  const std::map<std::string, bool>& bools() const { return bools_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::set<std::string>& triggers() const { return triggers_; }
  int TriggerCount(const std::string& name) const {
    auto it = trigger_count_.find(name);
    return it == trigger_count_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::set<std::string> triggers_;
  std::map<std::string, int> trigger_count_;
  std::string state_;
};

}  // namespace gy
