// Random: the engine's seedable random numbers. The generator and the mapping to ranges are
// written here (not std:: distributions, whose results differ between standard libraries),
// so a seeded headless run draws the same numbers on every machine.
#pragma once

#include <cstdint>

namespace gy {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();
  // Integer in [min, max), like the engine's integer Range; returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  float Value();  // [0, 1]

 private:
  std::uint64_t s_[4]{};
};

}  // namespace gy
