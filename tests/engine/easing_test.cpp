// Easing curves against their textbook values.
#include <gtest/gtest.h>

#include "engine/easing.h"

namespace gi {
namespace {

// Checks the easing function against a table of known points, and then the end points and time
// clamping of the curves up to OutBounce.
struct EaseCase {
  Ease curve;
  float t;
  float value;
};

TEST(Easing, KnownValues) {
  // The three OutBounce points fall on different arcs of the curve. At 0.2 the first gives 7.5625
  // * 0.2 * 0.2 = 0.3025.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InOutCirc, 0.75f, 0.9330127f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.75f, 0.984375f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
      {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(ease(c.curve, c.t), c.value, 1e-5) << "curve " << int(c.curve) << " at " << c.t;
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndClampsTime) {
  // The loop counts through the enum's values, so a curve declared after OutBounce would not be
  // reached.
  for (int i = 0; i <= int(Ease::OutBounce); ++i) {
    Ease e = Ease(i);
    EXPECT_NEAR(ease(e, 0), 0, 1e-6) << i;
    EXPECT_NEAR(ease(e, 1), 1, 1e-6) << i;
    // Exact equality is meant here: a time outside 0 to 1 must give the same result as the end it
    // is clamped to.
    EXPECT_EQ(ease(e, -0.5f), ease(e, 0)) << i;
    EXPECT_EQ(ease(e, 1.5f), ease(e, 1)) << i;
  }
}

}  // namespace
}  // namespace gi
