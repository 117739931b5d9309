#pragma once
// Deterministic per-picture randomness: a splitmix64 stream seeded by the
// picture's family and index. The game's own random source is never touched.
#include <cstdint>

namespace gi::art {

class Dice {
 public:
  explicit Dice(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float unit() { return float(next() >> 40) / float(1u << 24); }  // [0, 1)
  float range(float a, float b) { return a + (b - a) * unit(); }
  int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
  bool chance(float p) { return unit() < p; }

 private:
  uint64_t s_;
};

inline uint64_t seedOf(uint64_t a, uint64_t b) { return a * 1000003ull + b * 7919ull + 17; }

}  // namespace gi::art
