#pragma once
// The one random source of the game: seedable, and riggable by automation.
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>

#include "engine/math.h"

namespace gi {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) : gen_(seed) {}
  void reseed(uint64_t seed) { gen_.seed(seed); rigged_.clear(); }

  // Uniform integer in [lo, hi). A rigged value is returned first; one outside
  // the range throws std::out_of_range (the caller asked for something impossible).
  int rangeInt(int lo, int hi);
  // Uniform point inside the unit sphere (rejection sampling).
  Vec3 insideUnitSphere();
  // Uniform float in [0, 1).
  float unit();

  // The next integer draws return these values, in order.
  void rig(int value) { rigged_.push_back(value); }
  size_t riggedLeft() const { return rigged_.size(); }

 private:
  std::mt19937_64 gen_;
  std::deque<int> rigged_;
};

}  // namespace gi
