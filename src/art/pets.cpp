// Pet pictures: a baby dragon (attack), an owl with a scroll (promotion) and a
// lucky cat with a coin (gold), each in six level bands that add trimmings in
// turn: accessories, wings, an aura, a crown, and at the top band a golden coat
// and a glow. Figures face right, centred on their canvas, drawn on first use.
#include <array>
#include <stdexcept>
#include <string>

#include "art/art.h"
#include "art/features.h"

namespace gi::art {

// The uncached renderer, for the tests and tools that need fresh pictures.
Image renderPet(int kind, int band);

namespace {

constexpr int kCanvas = 110;
constexpr int kKinds = 3, kBands = 6;
// Where the figure's design origin lands; the figure grows about it with the band.
constexpr V kCentre{55, 56};
constexpr float kInk = 1.8f;
const Rgba kWhite = rgb(0xffffff);
const Rgba kDark = rgb(0x2a1a2e);
const Rgba kGold = rgb(0xf5c542);
const V kLookRight{0.55f, 0.05f};

using Oval = Ellipse;

struct Pal {
  Rgba body, belly, accent, trim, aura;
};

// The same creature in its usual colours, or gilded at the top band.
Pal dragonPal(bool golden) {
  if (golden) return {rgb(0xf2b632), rgb(0xfff0b8), rgb(0xffe27a), rgb(0xd8333f), rgb(0xffd24a)};
  return {rgb(0xee5a3c), rgb(0xffd98a), rgb(0xffa04a), rgb(0x3a8ef0), rgb(0xff6a2a)};
}
Pal owlPal(bool golden) {
  if (golden) return {rgb(0xeeb233), rgb(0xfff3cc), rgb(0xffd86a), rgb(0x7a4ad8), rgb(0xffd24a)};
  return {rgb(0x7465d6), rgb(0xf4e7cf), rgb(0x9d8ff0), rgb(0xd8333f), rgb(0x7f8cff)};
}
Pal catPal(bool golden) {
  if (golden) return {rgb(0xffe7a0), rgb(0xfff8e0), rgb(0xf0a82c), rgb(0xd8333f), rgb(0xffd24a)};
  return {rgb(0xfff7ec), rgb(0xffffff), rgb(0xf39a3c), rgb(0xe8344e), rgb(0xffc84a)};
}

// A shaded part with an ink outline of its own hue.
template <class S>
void part(Canvas& cv, const S& s, Rgba c, float ink = kInk) {
  Box b = s.box();
  V mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  float r = std::max(b.x1 - b.x0, b.y1 - b.y0) / 2;
  inked(cv, s, Shade{c, mid, r}, inkOf(c), ink);
}

void sparkle(Canvas& cv, V c, float r, Rgba col, float alpha = 0.9f) {
  cv.fill(Circle{c, r * 0.5f}, withAlpha(col, alpha * 0.35f), r * 1.2f);
  cv.fill(star(c, r, r * 0.26f, 4, -kPi / 2), withAlpha(lighter(col, 0.6f), alpha));
}

// A soft halo behind the figure; the top band adds rays and a ring of sparkles.
void aura(Canvas& cv, Rgba c, bool golden) {
  cv.fill(Circle{{0, 2}, 24}, withAlpha(c, golden ? 0.42f : 0.3f), 44);
  cv.fill(Circle{{0, 2}, 16}, withAlpha(lighter(c, 0.3f), 0.3f), 24);
  if (!golden) return;
  for (int i = 0; i < 12; ++i) {
    float a = 2 * kPi * float(i) / 12 + 0.13f;
    V d = polar(a, 1), n{-d.y, d.x};
    float l = i % 2 ? 37.f : 43.f;
    cv.fill(Poly{d * 14 + n * 3.5f, d * l, d * 14 - n * 3.5f}, withAlpha(lighter(c, 0.5f), 0.22f),
            3);
  }
}

// Little stars drifting around an aura (more and brighter at the top band).
void twinkles(Canvas& cv, Rgba c, bool golden) {
  const V at[] = {{-38, -30}, {40, -24}, {-40, 22}, {38, 30}, {-20, -41}};
  const float r[] = {4.5f, 3.5f, 3.f, 4.f, 3.f};
  int n = golden ? 5 : 3;
  for (int i = 0; i < n; ++i) sparkle(cv, at[i], r[i] * (golden ? 1.25f : 1.f), c);
}

// A small three-pointed crown standing on `base`, tilted by `tilt` radians.
void crown(Canvas& cv, V base, float w, float tilt, Rgba gem) {
  Xf saved = cv.xf;
  cv.xf = saved.then(base, 1, tilt);
  float h = w * 0.62f;
  Rgba ink = rgb(0x7a4a10);
  Poly top{{-w / 2, 0},    {-w / 2 - 1, -h * 0.9f}, {-w / 4, -h * 0.42f},
           {0, -h * 1.1f}, {w / 4, -h * 0.42f},     {w / 2 + 1, -h * 0.9f},
           {w / 2, 0}};
  inked(cv, top, Linear{{0, -h}, {0, 0}, lighter(kGold, 0.4f), darker(kGold, 0.12f)}, ink, 1.4f);
  for (V p : {V{-w / 2 - 1, -h * 0.9f}, V{0, -h * 1.1f}, V{w / 2 + 1, -h * 0.9f}})
    inked(cv, Circle{p, 1.9f}, lighter(kGold, 0.55f), ink, 1);
  inked(cv, RRect{{0, -1.2f}, w / 2 + 1.5f, 2.6f, 1.2f}, Shade{kGold, {0, -2}, w / 2}, ink, 1.2f);
  inked(cv, Oval{{0, -h * 0.38f}, 2.4f, 2.8f},
        Radial{{-0.8f, -h * 0.45f}, 3, lighter(gem, 0.5f), gem}, ink, 1);
  cv.fill(Circle{{-0.8f, -h * 0.48f}, 0.8f}, withAlpha(kWhite, 0.9f));
  cv.xf = saved;
}

void coin(Canvas& cv, V c, float r) {
  Rgba ink = rgb(0x8a5410);
  inked(cv, Circle{c, r},
        Radial{c + V{-r * 0.35f, -r * 0.4f}, r * 1.4f, lighter(kGold, 0.5f), darker(kGold, 0.1f)},
        ink, 1.4f);
  cv.fill(ring(Circle{c, r * 0.68f}, std::max(0.9f, r * 0.1f)),
          withAlpha(darker(kGold, 0.3f), 0.8f));
  cv.fill(star(c, r * 0.42f, r * 0.18f, 4, -kPi / 2), withAlpha(lighter(kGold, 0.6f), 0.95f));
  gloss(cv, Ellipse{c + V{-r * 0.4f, -r * 0.45f}, r * 0.3f, r * 0.16f, -0.7f}, 0.7f);
}

// A teardrop flame pointing along `dir` (radians), `l` long.
void flame(Canvas& cv, V base, float dir, float l, float w) {
  V d = polar(dir, 1), n{-d.y, d.x};
  auto shape = [&](float k) {
    return blend(Circle{base, w * k},
                 Poly{base + n * (w * k * 0.9f), base + d * (l * k), base - n * (w * k * 0.9f)},
                 w * 0.5f);
  };
  cv.fill(Circle{base + d * (l * 0.3f), l * 0.4f}, withAlpha(rgb(0xffa030), 0.35f), l * 0.5f);
  inked(cv, shape(1), Linear{base + d * l, base, rgb(0xffd23a), rgb(0xff6a1e)}, rgb(0xb0300e),
        1.2f);
  cv.fill(shape(0.55f), rgb(0xfff2a8));
}

// A bat wing: the arm runs from the shoulder `root` up to the `wrist` and out to
// the `tip`; the membrane's trailing edge is scalloped from the tip back to `low`.
void batWing(Canvas& cv, V root, V wrist, V tip, V low, Rgba c) {
  std::vector<V> pts = curve(root, lerp(root, wrist, 0.5f) + V{2, -3}, wrist, 5);
  pts.push_back(tip);
  std::vector<V> joints;
  V prev = tip;
  for (int i = 1; i <= 3; ++i) {
    V b = lerp(tip, low, float(i) / 3);
    if (i < 3) b = b + (b - wrist) * 0.1f;
    auto arc = curve(prev, lerp(lerp(prev, b, 0.5f), wrist, 0.2f), b, 4);
    pts.insert(pts.end(), arc.begin() + 1, arc.end());
    if (i < 3) joints.push_back(b);
    prev = b;
  }
  inked(cv, Poly(pts), Linear{low, wrist, darker(c, 0.1f), lighter(c, 0.2f)}, inkOf(c), kInk);
  for (V j : joints) cv.fill(Capsule{wrist, j, 0.9f, 0.5f}, withAlpha(inkOf(c), 0.75f));
  Rgba bone = darker(c, 0.25f);
  cv.fill(Stroke{{root, wrist, tip}, {1.6f, 1.4f, 0.7f}}, bone);
  inked(cv, Circle{wrist, 1.7f}, lighter(c, 0.3f), inkOf(c), 0.9f);
}

// A feathered wing: a fan of rounded feathers from `root` spreading between two angles.
void featherWing(Canvas& cv, V root, float from, float to, float l, Rgba c, int feathers) {
  for (int i = feathers - 1; i >= 0; --i) {
    float t = float(i) / float(feathers - 1);
    float a = from + (to - from) * t;
    float fl = l * (1 - 0.32f * t);
    V tip = root + polar(a, fl);
    Rgba fc = mix(lighter(c, 0.25f), c, t);
    inked(cv, Capsule{root, tip, 2.5f, 4.2f}, Shade{fc, lerp(root, tip, 0.6f), fl * 0.6f}, inkOf(c),
          1.4f);
  }
  inked(cv, Oval{root + polar(from + 0.15f, l * 0.25f), l * 0.3f, l * 0.16f, from + 0.15f},
        Shade{c, root, l * 0.3f}, inkOf(c), 1.4f);
}

// Kind 0: a round baby dragon with a flame-tipped tail.
void dragon(Canvas& cv, int band, const Pal& p) {
  if (band >= 2) {
    batWing(cv, {0, -6}, {-8, -40}, {-27, -37}, {-12, -8}, darker(p.accent, 0.15f));
    batWing(cv, {-6, 0}, {-28, -33}, {-47, -14}, {-22, 10}, p.accent);
  }
  // Tail, its flame growing with the band.
  std::vector<V> tail = curve({-14, 22}, {-40, 30}, {-40, 6}, 8);
  std::vector<float> tr;
  for (size_t i = 0; i < tail.size(); ++i)
    tr.push_back(6.5f - 4.5f * float(i) / float(tail.size() - 1));
  part(cv, Stroke{tail, tr}, p.body);
  flame(cv, tail.back() + V{0, -1}, -kPi / 2 - 0.25f, 9 + 1.6f * float(band),
        4 + 0.4f * float(band));
  // Back spikes, drawn behind the body so only their tips show.
  for (int i = 0; i < 4; ++i) {
    float a = -kPi * (0.98f - 0.14f * float(i));
    V b = V{-4, 14} + V{std::cos(a) * 20, std::sin(a) * 17};
    V d = polar(a, 1), n{-d.y, d.x};
    part(cv, Poly{b + n * 3.6f, b + d * 7.5f, b - n * 3.6f}, p.accent, 1.4f);
  }
  for (float x : {-12.f, 6.f}) part(cv, Oval{{x, 31}, 7, 4.5f}, darker(p.body, 0.1f));
  Oval body{{-4, 14}, 21, 18};
  part(cv, body, p.body);
  cv.fill(clip(Oval{{5, 18}, 12, 13}, body), Shade{p.belly, {5, 18}, 13, 0.2f, 0.15f, 0.05f});
  for (float y : {12.f, 18.f, 24.f})
    cv.fill(clip(Capsule{{-8, y}, {18, y}, 0.6f, 0.6f}, Oval{{5, 18}, 11, 12}),
            withAlpha(darker(p.belly, 0.25f), 0.7f));
  gloss(cv, Ellipse{{-15, 5}, 5, 2.6f, -0.6f}, 0.5f);
  // Horns behind the head, longer from the first band on.
  float hl = band >= 1 ? 12 : 9;
  horn(cv, {-2, -23}, -kPi * 0.5f - 0.75f, hl, 3.4f, 0.7f, p.belly);
  horn(cv, {11, -26}, -kPi * 0.5f - 0.35f, hl * 0.9f, 3.2f, 0.6f, p.belly);
  auto head = blend(Circle{{8, -10}, 18}, Oval{{24, -4}, 11.5f, 9}, 5);
  part(cv, head, p.body);
  cv.fill(clip(Oval{{27, 0}, 9, 5}, head), withAlpha(lighter(p.body, 0.25f), 0.6f));
  gloss(cv, Ellipse{{1, -21}, 6, 3, -0.4f}, 0.6f);
  cv.fill(Oval{{32, -7}, 1.3f, 1.6f}, inkOf(p.body));
  eye(cv, {5, -12}, 6.2f, EyeStyle::Round, rgb(0xffb020), kLookRight);
  eye(cv, {18, -13}, 5.6f, EyeStyle::Round, rgb(0xffb020), kLookRight);
  mouth(cv, {26, 1}, 10, MouthStyle::Smile);
  cv.fill(Poly{{22.5f, 2.3f}, {25.5f, 2.6f}, {24.2f, 5.4f}}, kWhite);
  blush(cv, {13, -2}, 4, 0.4f);
  // Arm in front of the belly.
  part(cv, Capsule{{8, 9}, {15, 15}, 4.2f, 3.6f}, p.body);
  if (band >= 1) {  // a scarf tied at the back, its ends streaming behind
    Rgba s = p.trim;
    part(cv, Poly{{-12, 5}, {-26, 4}, {-30, 10}, {-22, 9}, {-27, 15}, {-12, 9}}, darker(s, 0.08f),
         1.4f);
    part(cv, RRect{{4, 6}, 15, 3.6f, 3.4f, 0.08f}, s, 1.4f);
    part(cv, Circle{{-11, 6}, 3.6f}, s, 1.4f);
    for (float x : {-2.f, 6.f, 14.f}) cv.fill(Circle{{x, 6.4f}, 1}, withAlpha(kWhite, 0.8f));
  }
  if (band >= 4) crown(cv, {5, -26}, 17, -0.18f, p.trim);
}

// Kind 1: a round owl, face turned right, later holding a scroll.
void owl(Canvas& cv, int band, const Pal& p) {
  Rgba wing = darker(p.body, 0.12f);
  if (band >= 2) {
    featherWing(cv, {-14, -4}, -kPi * 0.5f - 0.5f, -kPi + 0.2f, 34, wing, 5);
    featherWing(cv, {14, -4}, -kPi * 0.5f + 0.5f, -0.2f, 30, wing, 5);
  }
  for (float x : {-7.f, 8.f})
    for (int t = -1; t <= 1; ++t)
      part(cv, Capsule{{x, 31}, {x + 2.6f * float(t), 36}, 2, 1.6f}, rgb(0xf5a623), 1.2f);
  // Ear tufts behind the head.
  part(cv, Poly{{-18, -16}, {-21, -35}, {-4, -26}}, p.accent, 1.6f);
  part(cv, Poly{{8, -27}, {22, -37}, {22, -16}}, p.accent, 1.6f);
  auto body = blend(Circle{{1, -8}, 22}, Oval{{0, 12}, 24, 21}, 8);
  part(cv, body, p.body);
  auto bellyShape = Oval{{5, 17}, 15, 14};
  cv.fill(clip(bellyShape, body), Shade{p.belly, {5, 17}, 15, 0.2f, 0.2f, 0.05f});
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 3 - (row == 2); ++i) {
      V c{-4 + 8 * float(i) + (row == 1 ? 4.f : 0.f) + (row == 2 ? 4.f : 0.f), 11 + 6 * float(row)};
      auto pts = curve(c + V{-2.4f, -1.2f}, c + V{0, 1.6f}, c + V{2.4f, -1.2f}, 4);
      cv.fill(Stroke{pts, std::vector<float>(pts.size(), 0.6f)},
              withAlpha(darker(p.belly, 0.35f), 0.8f));
    }
  gloss(cv, Ellipse{{-12, -22}, 6, 3, -0.6f}, 0.55f);
  // Face disc and eyes.
  // The face is turned right: the far eye sits nearer the middle.
  const V farEye{1, -8}, nearEye{17, -8};
  auto disc = blend(Circle{farEye, 10.5f}, Circle{nearEye, 10}, 4);
  inked(cv, disc, Shade{p.belly, {9, -8}, 16, 0.2f, 0.2f, 0.08f}, inkOf(p.body), 1.3f);
  eye(cv, farEye, 7.4f, EyeStyle::Round, rgb(0xffb52e), kLookRight);
  eye(cv, nearEye, 7.6f, EyeStyle::Round, rgb(0xffb52e), kLookRight);
  for (V e : {farEye, nearEye})  // wise brows
    cv.fill(Capsule{e + V{-6, -10.5f}, e + V{5, -9}, 1.1f, 0.7f}, inkOf(p.body));
  inked(cv, Poly{{8, -3}, {14.5f, -3}, {12, 4}},
        Linear{{10, -3}, {12, 4}, rgb(0xffc24a), rgb(0xf08a1a)}, rgb(0x8a4a0a), 1.1f);
  blush(cv, {-4, 1}, 3.5f, 0.35f);
  blush(cv, {24, 1}, 3.5f, 0.35f);
  if (band < 2)  // folded wings at the sides
    for (float s : {-1.f, 1.f}) {
      Oval w{{s * 22, 10}, 7.5f, 15, -s * 0.25f};
      part(cv, w, wing);
      for (int i = 0; i < 2; ++i)
        cv.fill(
            clip(Capsule{{s * 18, 10 + 6 * float(i)}, {s * 27, 14 + 6 * float(i)}, 0.6f, 0.6f}, w),
            withAlpha(darker(wing, 0.3f), 0.7f));
    }
  if (band >= 1) {
    // A rolled scroll in front, tied with a ribbon.
    Xf saved = cv.xf;
    cv.xf = saved.then({12, 25}, 1, -0.35f);
    Rgba paper = rgb(0xf6e7c1);
    part(cv, RRect{{0, 0}, 12, 4.2f, 2}, paper, 1.3f);
    for (float x : {-12.f, 12.f}) part(cv, Oval{{x, 0}, 2.4f, 5.2f}, darker(paper, 0.12f), 1.3f);
    part(cv, RRect{{0, 0}, 2, 4.8f, 0.6f}, p.trim, 1.1f);
    part(cv, Poly{{-1, 4}, {-4, 9}, {0, 7}, {3, 9}, {1, 4}}, p.trim, 1);
    cv.xf = saved;
    // A monocle on the near eye, its chain hanging down.
    cv.fill(ring(Circle{nearEye, 8.9f}, 1.4f), rgb(0xd8a020));
    cv.fill(Circle{nearEye, 8.3f}, withAlpha(rgb(0xcfe8ff), 0.18f));
    auto chain = curve(nearEye + V{7, 5}, {27, 6}, {21, 12}, 6);

    cv.fill(Stroke{chain, std::vector<float>(chain.size(), 0.55f)}, rgb(0xd8a020));
  }
  if (band >= 4) crown(cv, {3, -28}, 16, 0.05f, p.trim);
}

// Kind 2: a sitting lucky cat hugging a gold coin.
void cat(Canvas& cv, int band, const Pal& p) {
  Rgba patch = p.accent;
  if (band >= 2) {
    featherWing(cv, {-6, 0}, -kPi * 0.5f - 0.35f, -kPi * 0.5f - 1.1f, 26, darker(p.belly, 0.1f), 4);
    featherWing(cv, {-12, 4}, -kPi * 0.5f - 0.75f, -kPi + 0.15f, 34, p.belly, 5);
  }
  // Tail curling up behind.
  std::vector<V> tail = curve({-14, 28}, {-42, 30}, {-34, 2}, 8);
  std::vector<float> tr(tail.size(), 4.6f);
  tr.back() = 4;
  part(cv, Stroke{tail, tr}, p.body);
  cv.fill(Circle{tail.back(), 4.4f}, patch);
  Oval body{{-2, 18}, 20, 17};
  part(cv, body, p.body);
  cv.fill(clip(Oval{{-16, 12}, 10, 8}, body), withAlpha(patch, 0.95f));
  part(cv, Oval{{-11, 29}, 10, 6}, p.body);
  for (float x : {4.f, 15.f}) part(cv, Oval{{x, 33}, 5.5f, 3.6f}, p.body);
  // Ears behind the head.
  for (auto e : {std::array<V, 3>{V{-16, -16}, V{-15, -36}, V{-1, -25}},
                 std::array<V, 3>{V{9, -26}, V{24, -34}, V{23, -14}}}) {
    part(cv, Poly{e[0], e[1], e[2]}, e[0].x < 0 ? patch : p.body, 1.6f);
    V c = (e[0] + e[1] + e[2]) * (1.f / 3);
    cv.fill(Poly{lerp(c, e[0], 0.55f), lerp(c, e[1], 0.6f), lerp(c, e[2], 0.55f)}, rgb(0xff9fb0));
  }
  Oval head{{4, -10}, 22, 17.5f};
  part(cv, head, p.body);
  cv.fill(clip(Circle{{-14, -20}, 12}, head), withAlpha(patch, 0.95f));
  gloss(cv, Ellipse{{-6, -21}, 6, 2.8f, -0.3f}, 0.5f);
  // Happy closed eyes, a pink nose, a small mouth and whiskers.
  for (V c : {V{4, -11}, V{17, -11}}) {
    auto arc = curve(c + V{-3.8f, 1.4f}, c + V{0, -4.2f}, c + V{3.8f, 1.4f}, 6);
    cv.fill(Stroke{arc, std::vector<float>(arc.size(), 1.1f)}, kDark);
  }
  cv.fill(Oval{{12, -5.5f}, 2, 1.4f}, rgb(0xf06a86));
  for (float s : {-1.f, 1.f}) {
    auto m = curve({12, -4}, {12 + s * 1.2f, -1}, {12 + s * 3, -2.6f}, 4);
    cv.fill(Stroke{m, std::vector<float>(m.size(), 0.6f)}, kDark);
  }
  for (float y : {-6.f, -3.f}) {
    cv.fill(Capsule{{24, y}, {32, y - 1.5f + (y + 4.5f) * 0.8f}, 0.5f, 0.35f},
            withAlpha(kDark, 0.7f));
    cv.fill(Capsule{{-15, y}, {-23, y - 1 + (y + 4.5f) * 0.6f}, 0.5f, 0.35f},

            withAlpha(kDark, 0.6f));
  }
  blush(cv, {-1, -4}, 3.6f, 0.45f);
  blush(cv, {24, -4}, 3.2f, 0.45f);
  if (band >= 1) {  // a red collar with a bell
    auto collar = curve({-12, 5}, {5, 11}, {21, 4}, 8);
    part(cv, Stroke{collar, std::vector<float>(collar.size(), 2.2f)}, p.trim, 1.2f);
  }
  coin(cv, {9, 18}, band >= 1 ? 10.5f : 8.5f);
  part(cv, Oval{{0, 19}, 4.5f, 5, 0.3f}, p.body, 1.4f);
  part(cv, Oval{{19, 16}, 4.2f, 5, -0.3f}, p.body, 1.4f);
  if (band >= 1) {
    V b{5, 10};
    inked(cv, Circle{b, 3.6f},
          Radial{b + V{-1, -1.2f}, 4.5f, lighter(kGold, 0.5f), darker(kGold, 0.15f)}, rgb(0x8a5410),
          1);
    cv.fill(Capsule{b + V{-2.6f, 0.4f}, b + V{2.6f, 0.4f}, 0.4f, 0.4f}, rgb(0x8a5410));
    cv.fill(Circle{b + V{0, 1.8f}, 0.8f}, rgb(0x8a5410));
  }
  if (band >= 4) crown(cv, {4, -26}, 16, 0.12f, rgb(0x3ac46a));
}

Image render(int kind, int band) {
  Canvas cv(kCanvas, kCanvas);
  bool golden = band == kBands - 1;
  Pal p = kind == 0 ? dragonPal(golden) : kind == 1 ? owlPal(golden) : catPal(golden);
  // Each figure's own middle (the dragon's wings and tail reach further left).
  const V shift[kKinds] = {{4, 0}, {0, 1}, {2, 0}};
  float scale = 0.82f + 0.03f * float(band);
  cv.xf = {kCentre, scale};
  if (band >= 3) aura(cv, p.aura, golden);
  cv.xf = {kCentre + shift[kind] * scale, scale};
  if (kind == 0) dragon(cv, band, p);
  if (kind == 1) owl(cv, band, p);
  if (kind == 2) cat(cv, band, p);
  cv.xf = {kCentre, scale};
  if (band >= 3) twinkles(cv, golden ? kGold : p.aura, golden);
  return cv.toImage();
}

void check(int kind, int band) {
  if (kind < 0 || kind >= kKinds || band < 0 || band >= kBands)
    throw std::out_of_range("no pet picture for kind " + std::to_string(kind) + ", band " +
                            std::to_string(band));
}

}  // namespace

Image renderPet(int kind, int band) {
  check(kind, band);
  return render(kind, band);
}

SpriteRef pet(int kind, int band) {
  check(kind, band);
  static std::array<SpriteRef, kKinds * kBands> cache;
  SpriteRef& slot = cache[size_t(kind * kBands + band)];
  // Lazy: the stage sets up all six bands of each pet and shows one.
  if (!slot)
    slot = makeLazySprite("pet" + std::to_string(kind) + "_" + std::to_string(band), kCanvas,
                          kCanvas, 100, [kind, band] { return render(kind, band); });
  return slot;
}

}  // namespace gi::art
