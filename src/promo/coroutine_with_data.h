// CoroutineWithData: runs one sequence for a caller and keeps the last value it produced.
//
//   CoroutineWithData download(*this, downloadImage(i), "downloadImage");
//   co_await download.coroutine;                  // until downloadImage has ended
//   const bool* ok = std::get_if<bool>(&download.result());
//
// The result lives in a state shared with the running sequence, so a caller that is stopped
// first leaves nothing behind that the sequence could write into.
#pragma once

#include <memory>
#include <string>

#include "platform/timing/sequence.h"

namespace gy {

class Component;

class CoroutineWithData {
 public:
  // Starts `target` and `Run` on `owner` at once; both run to their first wait now.
  CoroutineWithData(Component& owner, Sequence target, std::string name = {});

  SequenceHandle target;     // the sequence run
  SequenceHandle coroutine;  // Run: ends in the frame `target` ends
  // The value `target` produced last; std::monostate when none (it failed or was stopped).
  const SequenceValue& result() const { return state_->result; }

 private:
  struct State {
    SequenceValue result;
  };
  static Sequence Run(SequenceHandle target, std::shared_ptr<State> state);
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace gy
