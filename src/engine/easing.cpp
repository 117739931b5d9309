/*
 * Turns time into progress with one closed formula per curve, chosen by a switch and holding no
 * state. In-out curves join two halves at t = 0.5. Back curves leave [0, 1] on the way, so callers
 * must not rely on bounded progress.
 */
#include "engine/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gi {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

float sq(float x) { return x * x; }
float cube(float x) { return x * x * x; }
float root(float x) { return std::sqrt(std::max(0.f, x)); }  // rounding must not make NaN

// Four parabolas that meet at 1. As d * d equals n, the first reaches 1 at t = 1/d; the later ones
// dip to 0.75, 0.9375 and 0.984375 and climb back to 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * sq(t - 1.5f / d) + 0.75f;
  if (t < 2.5f / d) return n * sq(t - 2.25f / d) + 0.9375f;
  return n * sq(t - 2.625f / d) + 0.984375f;
}

}  // namespace

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - sq(1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - sq(-2 * t + 2) / 2;
    case Ease::InCubic: return cube(t);
    case Ease::OutCubic: return 1 - cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * cube(t) : 1 - cube(-2 * t + 2) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InCirc: return 1 - root(1 - t * t);
    case Ease::OutCirc: return root(1 - sq(t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - root(1 - sq(2 * t))) / 2 : (root(1 - sq(-2 * t + 2)) + 1) / 2;
    // exp2(-10) is about 0.001, so without the test the curve would not start at exactly 0.
    case Ease::InExpo: return t == 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InBack: return (kBack + 1) * cube(t) - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * cube(t - 1) + kBack * sq(t - 1);
    case Ease::InOutBack:
      // At t = 0.25 this gives 0.25 * (1.797 - 2.595) / 2, about -0.1: the pull back below the
      // start.
      return t < 0.5f ? sq(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                      : (sq(2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::OutBounce: return outBounce(t);
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace gi
