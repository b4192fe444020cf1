#pragma once
// One shared random generator for the whole game, seedable so that runs and tests repeat.
// Integer ranges exclude the top; float ranges include both ends.

#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t nextU64();
  // [lo, hi) for integers; returns lo when hi <= lo.
  int range(int lo, int hi);
  // [lo, hi] for floats.
  float range(float lo, float hi);
  // [0, 1]
  float value();

 private:
  uint64_t s_[4];
};

// The process-wide generator.
Random& random();

}  // namespace eng
