#pragma once
// Easing curves as pure functions of normalised time t in [0, 1] -> progress.
namespace gi {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InCirc, OutCirc, InOutCirc,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  OutBounce,
};

// The curve used when a tween names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float ease(Ease curve, float t);

}  // namespace gi
