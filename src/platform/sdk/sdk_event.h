// SdkEvent: an event of a simulated ad SDK that handlers subscribe to and unsubscribe from,
// the C++ form of the SDKs' `event += handler` / `event -= handler`.
//
//   int id = sdk.onInterstitialAdReadyEvent.Add([self] { ... });
//   sdk.onInterstitialAdReadyEvent.Remove(id);
// Emit calls the handlers in the order they were added; a handler may remove itself or
// others while the event is being emitted. SDKs emit only in the engine's services phase.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace gy {

template <class... A>
class SdkEvent {
 public:
  using Handler = std::function<void(A...)>;

  int Add(Handler h) {
    handlers_.emplace_back(next_, std::move(h));
    return next_++;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
  }
  std::size_t size() const { return handlers_.size(); }

  void Emit(A... args) const {
    const auto copy = handlers_;
    for (const auto& [id, h] : copy) {
      if (Subscribed(id)) h(args...);
    }
  }

 private:
  bool Subscribed(int id) const {
    for (const auto& e : handlers_) {
      if (e.first == id) return true;
    }
    return false;
  }
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

}  // namespace gy
