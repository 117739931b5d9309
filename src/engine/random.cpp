#include "engine/random.h"

#include <string>

namespace gi {

int Rng::rangeInt(int lo, int hi) {
  if (!rigged_.empty()) {
    int v = rigged_.front();
    rigged_.pop_front();
    if (v < lo || v >= hi)
      throw std::out_of_range("rigged value " + std::to_string(v) + " is outside the range [" +
                              std::to_string(lo) + ", " + std::to_string(hi) + ") asked for");
    return v;
  }
  if (hi <= lo) return lo;  // an empty range has one sensible answer and draws nothing
  // Rejection keeps every value equally likely; our own mapping keeps the sequence
  // the same with every standard library.
  const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  const uint64_t reject = (0 - span) % span;  // 2^64 mod span: the biased low end
  uint64_t x;
  do x = gen_();
  while (x < reject);
  return int(int64_t(lo) + int64_t(x % span));
}

float Rng::unit() {
  return float(gen_() >> 40) * (1.0f / 16777216.0f);  // 24 bits: exact in a float, below 1
}

Vec3 Rng::insideUnitSphere() {
  for (;;) {
    Vec3 p{2 * unit() - 1, 2 * unit() - 1, 2 * unit() - 1};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

}  // namespace gi
