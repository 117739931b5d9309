// The random source: ranges, rigging, determinism, the unit sphere.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/random.h"

namespace gi {
namespace {

TEST(Rng, SameSeedSameSequenceOnEveryStandardLibrary) {
  Rng a(42), b(42);
  std::vector<int> seq;
  for (int i = 0; i < 8; ++i) {
    int v = a.rangeInt(0, 100);
    EXPECT_EQ(v, b.rangeInt(0, 100));
    seq.push_back(v);
  }
  // Pinned: our own mapping over mt19937_64, so a change of either shows here.
  EXPECT_EQ(seq, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
  // Reseeding must put the generator back at its start, so the next draw equals the first one
  // above.
  a.reseed(42);
  EXPECT_EQ(a.rangeInt(0, 100), seq[0]);
}

struct RangeCase {
  int lo, hi;
};

TEST(Rng, StaysInsideTheHalfOpenRangeAndReachesBothEnds) {
  // {7, 8} holds a single value, which is both ends at once. {INT_MIN, INT_MAX} has a width that
  // doesn't fit in an int.
  const RangeCase cases[] = {{0, 2}, {1, 101}, {-5, 5}, {7, 8}, {INT_MIN, INT_MAX}};
  Rng rng(7);
  for (const RangeCase& c : cases) {
    bool low = false, high = false;
    for (int i = 0; i < 5000; ++i) {
      int v = rng.rangeInt(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      low |= v == c.lo;
      high |= v == c.hi - 1;
    }
    // Widened to 64 bits because the last case would overflow int. Only narrow ranges are expected
    // to hit both ends: with 100 values, 5000 draws miss a given one with a chance of 0.99^5000,
    // practically nil.
    if (int64_t(c.hi) - c.lo <= 200) {
      EXPECT_TRUE(low && high) << c.lo << ".." << c.hi;
    }
  }
  EXPECT_EQ(rng.rangeInt(3, 3), 3);  // empty range: its lower end
}

TEST(Rng, RoughlyUniform) {
  Rng rng(3);
  int counts[6] = {};
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[rng.rangeInt(0, 6)];
  // 60000 draws over 6 values give 10000 each; the tolerance is a twentieth of that, 500.
  for (int c : counts) EXPECT_NEAR(c, n / 6, n / 6 / 20);
}

TEST(Rng, RiggedValuesComeFirstAndMustFitTheRange) {
  Rng rng(1), plain(1);
  rng.rig(5);
  rng.rig(99);
  EXPECT_EQ(rng.riggedLeft(), 2u);
  EXPECT_EQ(rng.rangeInt(1, 101), 5);
  EXPECT_EQ(rng.rangeInt(1, 101), 99);
  // plain has not drawn yet, so equality shows that the two rigged values left the generator at
  // its first number.
  EXPECT_EQ(rng.rangeInt(1, 101), plain.rangeInt(1, 101));  // rigging draws nothing
  rng.rig(100);
  try {
    rng.rangeInt(0, 100);
    FAIL() << "expected out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "rigged value 100 is outside the range [0, 100) asked for");
  }
  // The value that didn't fit is used up as well, so it can't fail a second draw.
  EXPECT_EQ(rng.riggedLeft(), 0u);
}

TEST(Rng, InsideUnitSphereAndUnit) {
  Rng rng(11);
  Vec3 sum;
  int octant0 = 0;
  for (int i = 0; i < 4000; ++i) {
    Vec3 p = rng.insideUnitSphere();
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.f);
    sum = sum + p;
    // One octant is an eighth of the sphere, so about 500 of 4000 points should fall in it. The
    // means alone would miss a lopsided but balanced spread.
    octant0 += p.x > 0 && p.y > 0 && p.z > 0;
    float u = rng.unit();
    ASSERT_GE(u, 0.f);
    ASSERT_LT(u, 1.f);
  }
  EXPECT_NEAR(sum.x / 4000, 0, 0.05);
  EXPECT_NEAR(sum.y / 4000, 0, 0.05);
  EXPECT_NEAR(sum.z / 4000, 0, 0.05);
  EXPECT_NEAR(octant0, 500, 100);
}

}  // namespace
}  // namespace gi
