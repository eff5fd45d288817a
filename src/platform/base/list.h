// List<T>: the engine's array type for scene-set arrays and per-level tables.
// Indexing is checked: an index out of range raises IndexOutOfRangeError naming the list,
// where std::vector would be undefined behaviour.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/engine_error.h"

namespace gy {

template <class T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> init) : items_(init) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  T& operator[](long long i) { CheckIndex(i, items_.size(), name_.c_str()); return items_[static_cast<std::size_t>(i)]; }
  const T& operator[](long long i) const { CheckIndex(i, items_.size(), name_.c_str()); return items_[static_cast<std::size_t>(i)]; }

  int Length() const { return static_cast<int>(items_.size()); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void clear() { items_.clear(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

  // The name used in error messages ("LevelBtn"); kept as a copy, so any string will do.
  List& Named(std::string name) { name_ = std::move(name); return *this; }

 private:
  std::vector<T> items_;
  std::string name_ = "array";
};

}  // namespace gy
