// SDK event handlers of the ad adapters: an SDK event is bound to a member function of a
// component, through a Ref, so an event that arrives after the component is gone does
// nothing, and a failure in the handler is logged as "Class.Handler: what went wrong" like
// every other callback.
//
//   sdk.onInterstitialAdReadyEvent.Add(SdkHandler(*this, "InterstitialAdReadyEvent",
//                                                 &FilesAdsManager::InterstitialAdReadyEvent));
#pragma once

#include <functional>

#include "platform/core/engine.h"
#include "platform/base/ref.h"

namespace gy {

template <class C, class... A>
std::function<void(A...)> SdkHandler(C& self, const char* name, void (C::*handler)(A...)) {
  return [ref = Ref<C>(&self), name, handler](A... args) {
    C* c = ref.get();
    if (c == nullptr) return;
    c->engine().Guard(*c, name, [&] { (c->*handler)(args...); });
  };
}

}  // namespace gy
