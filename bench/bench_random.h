#pragma once

#include <cstdint>

/// A small random generator whose sequence is fixed by its seed on every
/// platform, so that a benchmark's generated input is the same everywhere.
class BenchRandom {
 public:
  explicit BenchRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  /// A number in [0, bound).
  unsigned Below(unsigned bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<unsigned>(state_ % bound);
  }

 private:
  uint64_t state_;
};
