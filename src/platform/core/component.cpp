/*
 * Passes a component's requests on to the engine of its object: switching it on or off, delayed
 * calls and sequences. Operations and sequences given by name are looked up in the class's tables
 * first, and an undeclared name raises EngineError. The engine is reached through object_, which
 * starts out null, so these requests need a component that already belongs to an object.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace gy {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Engine& e = engine();
  // Before OnCreate, or during a build, only the flag changes; CreateAndEnable reads it later and
  // sends OnEnable if it is still set.
  if (!awoken_ || e.building()) return;
  // Enabling under a hidden object sends nothing yet: OnEnable follows when the object is shown.
  // Disabling needs no such test, because SendDisable ignores a component with no OnEnable
  // outstanding.
  if (enabled && object_->activeInHierarchy()) {
    e.SendEnable(*this);
  } else if (!enabled) {
    e.SendDisable(*this);
  }
}

bool Component::HasOperation(std::string_view name) const {
  return Class().operations.find(name) != Class().operations.end();
}

void Component::CallOperation(std::string_view name) {
  auto it = Class().operations.find(name);
  if (it == Class().operations.end()) {
    throw EngineError(fmt::format("{} has no operation '{}'", className(), name));
  }
  it->second(*this);
}

void Component::ScheduleCall(const char* what, const std::string& operation, float delay, bool repeating, float rate,
                             CallClock clock) {
  // Checking the name now makes a wrong one fail at the caller, not later when the call falls due.
  if (!HasOperation(operation)) throw EngineError(fmt::format("{}: {} has no operation '{}'", what, className(), operation));
  // The negated comparison also rejects NaN, which a plain "rate < 1e-5f" would let through.
  if (repeating && !(rate >= 1e-5f)) {
    throw EngineError(fmt::format("{} {}.{}: the repeat rate must be above 0.00001", what, className(), operation));
  }
  const Clock& time = engine().clock();
  const double now = clock == CallClock::Real ? time.unscaledSeconds : time.gameSeconds;
  // A negative delay counts as zero: at 12 s, a delay of 2.5 is due at 14.5 and a delay of -3 at
  // 12. A rate of -1 marks a call that runs once.
  engine().delayedCalls().Schedule(*this, operation, now + std::max(0.0f, delay), repeating ? rate : -1, clock);
}

void Component::CallLater(const std::string& operation, float delay) {
  ScheduleCall("CallLater", operation, delay, false, 0, CallClock::Game);
}

void Component::CallRepeating(const std::string& operation, float firstDelay, float rate) {
  ScheduleCall("CallRepeating", operation, firstDelay, true, rate, CallClock::Game);
}

void Component::CallLaterRealtime(const std::string& operation, float delay) {
  ScheduleCall("CallLaterRealtime", operation, delay, false, 0, CallClock::Real);
}

void Component::CallRepeatingRealtime(const std::string& operation, float firstDelay, float rate) {
  ScheduleCall("CallRepeatingRealtime", operation, firstDelay, true, rate, CallClock::Real);
}

void Component::CancelCalls() { engine().delayedCalls().Cancel(*this); }
void Component::CancelCall(const std::string& operation) { engine().delayedCalls().Cancel(*this, operation); }
bool Component::IsCallPending(const std::string& operation) const { return engine().delayedCalls().IsScheduled(*this, operation); }
bool Component::IsAnyCallPending() const { return engine().delayedCalls().IsScheduled(*this); }

SequenceHandle Component::StartSequence(Sequence sequence, std::string name) {
  // The engine this runs in refuses sequences on inactive objects; so do we.
  if (!object_->activeInHierarchy()) {
    throw EngineError(fmt::format("{}: sequence '{}' could not be started because '{}' is inactive", className(), name, object_->name()));
  }
  // Only the object has to be active; a disabled component can still start a sequence.
  return engine().sequences().Start(*this, std::move(sequence), std::move(name));
}

SequenceHandle Component::StartSequence(const std::string& name) {
  auto it = Class().sequences.find(name);
  if (it == Class().sequences.end()) throw EngineError(fmt::format("{} has no sequence '{}'", className(), name));
  // The name goes along so that StopSequence can be given the same name.
  return StartSequence(it->second(*this), name);
}

void Component::StopSequence(const std::string& name) { engine().sequences().Stop(*this, name); }
void Component::StopSequence(SequenceHandle handle) { engine().sequences().Stop(handle.id); }
void Component::StopAllSequences() { engine().sequences().StopAll(*this); }

}  // namespace gy
