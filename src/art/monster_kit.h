#pragma once
// What the monster families share: the per-index look, the design space
// (320 x 320 units, ground at y = 300, facing left towards the avatar) and
// the head anchor where a boss's crown or crest goes.
#include <array>

#include "art/dice.h"
#include "art/features.h"

namespace gi::art {

inline constexpr int kMonsterSize = 320;
inline constexpr float kGround = 300;
inline constexpr int kFamilies = 12;

struct Look {
  int variant = 0;  // index / families
  Rgba body, accent, eye;
  EyeStyle eyeStyle = EyeStyle::Round;
  MouthStyle mouthStyle = MouthStyle::Smile;
  int horns = 0;   // 0 none, 1 pair, 2 single, 3 small pair
  int extra = 0;   // a family-specific trimming, 0..3
  float size = 1;  // overall scale about the ground centre
  bool boss = false;
  Dice dice{0};
};

// Where a crown sits: the top centre of the head and the head's width.
struct Anchor {
  V top;
  float width;
};

// Picks palette entry `variant`, shifting the hue past the end of the list so
// later indexes keep giving new colours.
template <size_t N>
Rgba paletteColour(const std::array<uint32_t, N>& palette, int variant, Dice& dice) {
  Rgba c = rgb(palette[size_t(variant) % N]);
  int round = variant / int(N);
  if (round == 0) return c;
  // Rotate the hue by a golden-ratio step per round, keeping brightness.
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float h = 0;
  if (mx > mn) {
    if (mx == c.r)
      h = (c.g - c.b) / (mx - mn) / 6;
    else if (mx == c.g)
      h = (2 + (c.b - c.r) / (mx - mn)) / 6;
    else
      h = (4 + (c.r - c.g) / (mx - mn)) / 6;
  }
  float s = mx > 0 ? (mx - mn) / mx : 0;
  return hsv(h + 0.618f * float(round) + dice.range(-0.04f, 0.04f), std::max(s, 0.45f), mx);
}

// A shaded, ink-outlined part: the shading is centred on the part's box.
template <class S>
void part(Canvas& cv, const S& s, Rgba c, float ink = 4) {
  Box b = s.box();
  V mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  float r = std::max(b.x1 - b.x0, b.y1 - b.y0) / 2;
  inked(cv, s, Shade{c, mid, r}, inkOf(c), ink);
}

// The normal dungeon's creatures and the machine dungeon's machines: draw
// family `look.variant`-th member into the canvas (its xf maps the design space).
Anchor drawCreature(Canvas& cv, int family, const Look& look);
Anchor drawMachine(Canvas& cv, int family, const Look& look);
Look creatureLook(int index, bool boss);
Look machineLook(int index, bool boss);

}  // namespace gi::art
