#include "promo/coroutine_with_data.h"

#include "platform/core/component.h"

namespace gy {

CoroutineWithData::CoroutineWithData(Component& owner, Sequence sequence, std::string name) {
  target = owner.StartSequence(std::move(sequence), name);
  state_->result = target.lastValue();
  coroutine = owner.StartSequence(Run(target, state_), name.empty() ? std::string() : name + ".Run");
}

Sequence CoroutineWithData::Run(SequenceHandle target, std::shared_ptr<State> state) {
  // Each value the target produces goes on to the next frame; the latest is the result.
  while (target.IsRunning()) {
    co_await target;
    state->result = target.lastValue();
  }
  state->result = target.lastValue();
}

}  // namespace gy
