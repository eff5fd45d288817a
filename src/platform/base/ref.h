// Ref<T>: a reference to an object or component that may outlive its target.
//
// Scene wiring, static `instance` fields, delayed calls and sequences hold Refs, never raw
// pointers. A Ref knows when its target is gone: `if (ref)` tests it, and `ref->` or `*ref`
// on a missing target raises MissingReferenceError instead of touching freed memory.
// Every object and component owns a LifeToken; a Ref shares it, so the label of a destroyed
// target is still there for the error message.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/engine_error.h"

namespace gy {

// Owned by every SceneObject and Component; expiring it is what makes Refs go dead.
struct LifeToken {
  bool alive = true;
  std::string label;  // "Menu_Manager on 'Canvas'", for error messages
};

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<LifeToken>()) {}
  // However the owner goes (destroyed, or freed with its scene or engine), Refs see it gone.
  ~Lifetime() { Expire(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  const std::shared_ptr<LifeToken>& token() const { return token_; }
  void Expire() { token_->alive = false; }
  bool Alive() const { return token_->alive; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: allows `ref = nullptr`
  // Any engine type with a lifetime() accessor converts.
  Ref(T* target) {  // NOLINT: implicit, like assigning a scene reference
    if (target != nullptr) {
      ptr_ = target;
      token_ = target->lifetime().token();
    }
  }
  // A converted Ref keeps its target's token, so a dead one still names what it was.
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other)  // NOLINT
      : ptr_(other.ptr_), token_(other.token_) {}

  explicit operator bool() const { return ptr_ != nullptr && token_->alive; }
  bool IsSet() const { return ptr_ != nullptr; }  // set once, even if now destroyed

  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
  T& Get() const {
    if (ptr_ == nullptr) throw MissingReferenceError(fmt::format("reference to {} is not set", TypeLabel()));
    if (!token_->alive) throw MissingReferenceError(fmt::format("{} has been destroyed but is still referenced", Label()));
    return *ptr_;
  }
  // Null when missing or destroyed.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* get_unchecked() const { return ptr_; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U> friend class Ref;

  // "a Recorder", "an AdsLoader": the target's class where it declares one.
  static std::string TypeLabel() {
    if constexpr (requires { T::kClassName; }) {
      const std::string_view name = T::kClassName;
      const bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
      return fmt::format("{} {}", vowel ? "an" : "a", name);
    } else {
      return "an object";
    }
  }
  const std::string& Label() const { return token_->label; }

  T* ptr_ = nullptr;
  std::shared_ptr<const LifeToken> token_;
};

}  // namespace gy
