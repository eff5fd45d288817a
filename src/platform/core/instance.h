// The static `instance` pattern: a component that others call publishes itself in a static
// field, and callers reach it only through that field. The field is a Ref, so a caller that
// reaches a component whose scene has ended gets a MissingReferenceError, not freed memory.
//
//   class AdsLoader : public ComponentOf<AdsLoader> {
//    public:
//     static inline Ref<AdsLoader> instance;
//     void OnCreate() override { if (!ClaimInstance(instance, *this)) return; ... }
//   };
#pragma once

#include "platform/core/engine.h"
#include "platform/base/ref.h"

namespace gy {

// Publishes `self` unless another live instance holds the field. A later duplicate destroys
// its own object and returns false (the first instance stays).
template <class T>
bool ClaimInstance(Ref<T>& field, T& self) {
  if (field && field.get() != &self) {
    self.engine().Destroy(self.object());
    return false;
  }
  field = &self;
  return true;
}

// Publishes `self` unconditionally (components whose newest instance is the one to use).
template <class T>
void PublishInstance(Ref<T>& field, T& self) { field = &self; }

}  // namespace gy
