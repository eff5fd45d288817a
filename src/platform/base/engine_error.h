// Errors the engine raises where a general-purpose engine would throw: a missing or
// destroyed reference, an index out of range, a scene or operation that does not exist.
// They are caught at the callback boundary (see Engine::Guard), logged as one error line
// naming the component and callback, and the game goes on.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace gy {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by a reference whose target was never set or has been destroyed.
class MissingReferenceError : public EngineError {
 public:
  using EngineError::EngineError;
};

class IndexOutOfRangeError : public EngineError {
 public:
  using EngineError::EngineError;
};

// Throws IndexOutOfRangeError naming what was indexed: "loadingImages[3] out of range (3 entries)".
// Compared in 64 bits: where size_t is 32 (the browser's wasm32), an index past 2^32 would
// otherwise wrap to a small one and pass.
inline void CheckIndex(long long index, std::size_t size, const char* what) {
  if (index < 0 || static_cast<unsigned long long>(index) >= size) {
    throw IndexOutOfRangeError(fmt::format("{}[{}] out of range ({} entries)", what, index, size));
  }
}

}  // namespace gy
