// Weapons: a wooden sword (0), then five materials of ten (iron, steel, gold, crystal,
// flame), each ten in ten shapes that grow with the number. Grip at the origin, blade along +x;
// +y is the edge that leads a downward chop.
#include <array>
#include <stdexcept>
#include <string>

#include "art/avatar_kit.h"
#include "art/avatar_parts.h"
#include "art/features.h"

namespace gi::art {
namespace {

// Turns a weapon number into a kind, a length and a palette, then builds the picture from shared
// pieces. specOf() feeds both weaponBox() and drawWeapon(), so the box and the drawing start from
// the same figures. Each shape function paints back to front: handle first, then the blade or head
// through metal(), then guard and gem, so the order of calls decides what covers what. The order
// of Kind is also the index into the lengths, tips and sides tables, so a new or moved kind needs
// the same change in all three.
enum Kind { Sword, Saber, Axe, Broad, Mace, Rapier, Cleaver, Great, DoubleAxe, Hero };

// The tier switches on decoration: a pommel gem from 1, guard gems from 2, the aura from 3, facets
// at 3 only and fire at 4 only. Tiers below 3 leave aura unset because metal() reads it only from
// 3 up.
struct Metal {
  int tier = -1;  // -1 wood, 0 iron .. 4 flame
  Rgba blade, tip, guard, grip, gem, aura;
};

// The length counts from kGuardX, not from the grip, so the iron sword's point lies at 14 + 84 =
// 98.
struct WeaponSpec {
  Kind kind;
  float length;  // of the blade or haft beyond the guard
  Metal m;
};

constexpr float kGuardX = 14;  // the guard sits just in front of the hand

const std::array<uint32_t, 10> kGems = {0xe8364a, 0x3f8cff, 0x3ac060, 0xb050f0, 0xffb020,
                                        0x30d0d0, 0xff60b0, 0xf0f0f0, 0x70e040, 0xff7030};

// Any number outside 0 to kWeapons-1 throws before a table is indexed. The wooden sword returns
// early because it belongs to no group of ten.
WeaponSpec specOf(int n) {
  if (n < 0 || n >= kWeapons) throw std::out_of_range("weapon " + std::to_string(n));
  static const std::array<float, 10> lengths = {84, 86, 92, 84, 86, 100, 80, 104, 96, 102};
  WeaponSpec s;
  if (n == 0) {
    s.kind = Sword;
    s.length = 76;
    s.m = {-1, rgb(0xc48a52), rgb(0xc48a52), rgb(0x8a5a30), rgb(0xe8dcc0), {}, {}};
    return s;
  }
  // Taking 1 off skips the wooden sword. Number 28 gives t = 2 and k = 7, a gold Great of length
  // 104 * 1.11 = 115.44.
  int t = (n - 1) / 10, k = (n - 1) % 10;
  s.kind = Kind(k);
  s.length = lengths[size_t(k)] * (1 + 0.055f * float(t));
  // Moving three colours on per tier gives one shape a different gem in iron, steel and gold: the
  // Hero takes entries 9, 2 and 5. Crystal and flame ignore this pick and set their own gem.
  Rgba gem = rgb(kGems[size_t(k + t * 3) % kGems.size()]);
  switch (t) {
    case 0:
      s.m = {0, rgb(0xb4bfcc), rgb(0xd0d8e0), rgb(0xb07a3a), rgb(0x6b4226), gem, {}};
      break;
    case 1:
      s.m = {1, rgb(0xdce6f2), rgb(0xffffff), rgb(0x4a6fc0), rgb(0x2d3b66), gem, {}};
      break;
    case 2:
      s.m = {2, rgb(0xffd35a), rgb(0xfff2b0), rgb(0xb02a3a), rgb(0x3a1a22), gem, {}};
      break;
    case 3:
      s.m = {3,
             rgb(0x8fe8ff),
             rgb(0xe8fbff),
             rgb(0x8e6bd6),
             rgb(0x3a2a6a),
             rgb(0xd080ff),
             rgb(0x7fe6ff)};
      break;
    // Only t = 4 arrives here, since the highest number, 50, gives 49 / 10 = 4.
    default:
      s.m = {4,
             rgb(0xe8401a),
             rgb(0xffe060),
             rgb(0x2b2233),
             rgb(0x1a1420),
             rgb(0xffd040),
             rgb(0xff6a20)};
      break;
  }
  return s;
}

// Tongues of fire trailing from both edges of the blade, drawn behind it.
void fire(Canvas& cv, float x0, float x1, float hw, Rgba c) {
  // The roots run from 10% to 85% of the blade on alternate edges. (i * 5) % 3 yields 0, 2, 1, so
  // the lengths go 16, 28, 22 and repeat, which keeps the flames from looking even.
  for (int i = 0; i < 6; ++i) {
    float x = x0 + (x1 - x0) * (0.1f + 0.15f * float(i));
    float l = 16 + float((i * 5) % 3) * 6;
    float side = i % 2 ? 1.f : -1.f;
    V b{x, side * hw * 0.6f}, m = b + V{-l * 0.25f, side * l * 0.55f},
                              tip = b + V{-l * 0.7f, side * l};
    // Two capsules sharing the point m, both 4 wide there, make one bent, tapering tongue that
    // leans back towards the hand.
    cv.fill(Capsule{b, m, 6, 4}, withAlpha(c, 0.85f), 2);
    cv.fill(Capsule{m, tip, 4, 0.6f}, withAlpha(c, 0.85f), 2);
    cv.fill(Capsule{b, m, 3, 1.5f}, withAlpha(rgb(0xffe070), 0.9f));
  }
}

// The blade (or head) silhouette with the material's look: aura, fire, shading, shine.
template <class S>
void metal(Canvas& cv, const S& s, const Metal& m, float x0, float x1, float hw) {
  // Aura and flames go down before the blade, which then hides their roots. weaponBox() tests the
  // same tiers to make room for them, so the two conditions must change together.
  if (m.tier >= 3)
    cv.fill(Ellipse{{(x0 + x1) / 2, 0}, (x1 - x0) / 2 + 4, hw + 4}, withAlpha(m.aura, 0.4f), 16);
  if (m.tier == 4) fire(cv, x0, x1, hw, m.aura);
  Linear paint{V{x0, 0}, V{x1, 0}, m.blade, m.tip};
  // Wood gets two grain lines that draw together towards the tip, then returns, so it has neither
  // the bevel shine nor the facets below.
  if (m.tier == -1) {
    inked(cv, s, paint, inkOf(m.blade), 3);
    for (float y : {-hw * 0.4f, hw * 0.35f})
      cv.fill(clip(Capsule{{x0 + 6, y}, {x1 - 10, y * 0.6f}, 1, 1}, s),
              withAlpha(darker(m.blade, 0.35f), 0.6f));
    return;
  }
  inked(cv, s, paint, inkOf(m.blade), 3);
  // The upper bevel catches the light.
  cv.fill(clip(s, HalfPlane{{0, -hw * 0.15f}, V{0, 1}}), withAlpha(lighter(m.tip, 0.5f), 0.45f));
  // Slanted facets at 25, 50 and 75% of the length. They span the full height, so they are clipped
  // to the silhouette.
  if (m.tier == 3)
    for (int i = 1; i < 4; ++i) {
      float x = x0 + (x1 - x0) * float(i) / 4;
      cv.fill(clip(Capsule{{x - 8, -hw}, {x + 8, hw}, 1.2f, 1.2f}, s),
              withAlpha(rgb(0xffffff), 0.55f));
    }
}

// The pommel's edge lies 12 behind back: at -28 by default, and at -36 for great(), which passes
// -24. That is why weaponBox() gives Great more room behind the hand.
void grip(Canvas& cv, const Metal& m, float back = -16) {
  piece(cv, Capsule{{back, 0}, {kGuardX - 2, 0}, 5, 5}, m.grip, 2.5f);
  for (float x = back + 5; x < kGuardX - 4; x += 6)
    cv.fill(Capsule{{x - 2, -4}, {x + 2, 4}, 1, 1}, withAlpha(darker(m.grip, 0.45f), 0.8f));
  piece(cv, Circle{{back - 5, 0}, 7}, m.guard, 2.5f);
  if (m.tier >= 1) cv.fill(Circle{{back - 5, 0}, 3.5f}, m.gem);
}

// Draws nothing below gold, so shapes can call it for every tier; mace() and hero() fill the empty
// spot themselves for iron and steel.
void gemAt(Canvas& cv, V c, float r, const Metal& m) {
  if (m.tier < 2) return;
  glow(cv, c, r * 3, m.gem, 0.45f);
  piece(cv, Poly{c + V{0, -r}, c + V{r, 0}, c + V{0, r}, c + V{-r, 0}}, m.gem, 1.8f);
  cv.fill(Circle{c + V{-r * 0.3f, -r * 0.3f}, r * 0.3f}, rgb(0xffffff, 0.85f));
}

void crossGuard(Canvas& cv, const Metal& m, float hh) {
  piece(cv, RRect{{kGuardX, 0}, 4.5f, hh, 3}, m.guard, 2.5f);
  for (float s : {-1.f, 1.f}) piece(cv, Circle{{kGuardX + 2, s * hh}, 4.5f}, m.guard, 2);
  gemAt(cv, {kGuardX, 0}, 4, m);
}

// hw is half the blade's height. A sharp blade of 6.5 tapers over 11.7 to a point, while a blunt
// one of 11 tapers over 8.8 to an end face from -3.3 to 3.3.
void sword(Canvas& cv, const Metal& m, float l, float hw, bool blunt) {
  float x1 = kGuardX + l, tip = blunt ? hw * 0.8f : hw * 1.8f;
  Poly blade{
      {kGuardX, -hw}, {x1 - tip, -hw}, {x1, blunt ? -hw * 0.3f : 0}, {x1, blunt ? hw * 0.3f : 0},
      {x1 - tip, hw}, {kGuardX, hw}};
  grip(cv, m);
  metal(cv, blade, m, kGuardX, x1, hw);
  cv.fill(Capsule{{kGuardX + 6, 0}, {x1 - tip - 4, 0}, hw * 0.2f, hw * 0.12f},
          withAlpha(darker(m.blade, 0.3f), 0.6f));
  crossGuard(cv, m, hw + 10);
}

void saber(Canvas& cv, const Metal& m, float l) {
  std::vector<V> top, bottom;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {
    // The bend grows with the square of s, so the blade leaves the guard straight and has risen 20
    // by its end (y is down).
    float s = float(i) / float(n), x = kGuardX + l * s, bend = -20 * s * s;
    top.push_back({x, -6 + bend});
    // The cubic terms hold the lower edge nearly parallel for the first half, then pull it in: its
    // distance from the bend line shrinks from 7 to 1.05.
    bottom.push_back({x - 6 * s * s * s, 7 * (1 - 0.85f * s * s * s) + bend});
  }
  std::vector<V> pts = top;
  // The point lies 6 beyond the nominal length; the lower edge is then walked backwards so that
  // the outline closes without crossing itself.
  pts.push_back({kGuardX + l + 6, -6 - 20 - 4});
  pts.insert(pts.end(), bottom.rbegin(), bottom.rend());
  grip(cv, m);
  metal(cv, Poly(pts), m, kGuardX, kGuardX + l, 7);
  piece(cv, Ellipse{{kGuardX, 2}, 5, 13}, m.guard, 2.5f);
  cv.fill(ring(Ellipse{{kGuardX - 6, 8}, 12, 7}, 3), m.guard);
  gemAt(cv, {kGuardX, 2}, 3.5f, m);
}

// l is how far the stick runs past the guard line. mace() passes less than its full length, so
// that the stick ends hidden inside the head.
void haft(Canvas& cv, const Metal& m, float l) {
  Rgba wood = m.tier <= 0 ? rgb(0x8a5a30) : darker(m.guard, 0.2f);
  piece(cv, Capsule{{-20, 0}, {kGuardX + l, 0}, 4.5f, 4.5f}, wood, 2.5f);
  for (float x : {-8.f, 4.f}) piece(cv, RRect{{x, 0}, 3, 6, 1.5f}, m.grip, 1.5f);
  piece(cv, Circle{{-22, 0}, 6}, m.guard, 2.5f);
}

// side (1 or -1) mirrors the head across the haft. size stretches only the cutting edge; the root
// stays 20 wide and 3 off the axis, where the collar drawn later covers it.
Poly axeHead(float x, float side, float size) {
  std::vector<V> pts{{x - 10, 3 * side}, {x + 10, 3 * side}};
  auto edge = curve({x + 22 * size, 30 * side * size}, {x, 44 * side * size},
                    {x - 22 * size, 30 * side * size}, 6);
  pts.insert(pts.end(), edge.begin(), edge.end());
  return Poly(pts);
}

void axe(Canvas& cv, const Metal& m, float l, bool twin) {
  float x = kGuardX + l * 0.74f;
  haft(cv, m, l);
  if (twin) {
    metal(cv, axeHead(x, -1, 1.05f), m, x - 22, x + 22, 30);
  } else {
    // The single axe balances its head with a small spike on the back, where the twin has a
    // mirrored second head.
    metal(cv, Poly{{x - 5, -3}, {x + 5, -3}, {x, -18}}, m, x - 5, x + 5, 10);
  }
  metal(cv, axeHead(x, 1, twin ? 1.05f : 1.15f), m, x - 22, x + 22, 30);
  piece(cv, RRect{{x, 0}, 9, 7, 2}, m.guard, 2.5f);
  // This end spike reaches 14 past the length, which the axes' larger entries in the tips table
  // allow for.
  metal(cv, Poly{{kGuardX + l - 2, -4}, {kGuardX + l + 14, 0}, {kGuardX + l - 2, 4}}, m,
        kGuardX + l, kGuardX + l + 14, 4);
  gemAt(cv, {x, 0}, 4, m);
}

void mace(Canvas& cv, const Metal& m, float l) {
  // The head's centre is at 80% of the length, so its points pass the end: for 86, 68.8 + 27 =
  // 95.8, within the 13 extra that weaponBox() adds.
  V c{kGuardX + l * 0.8f, 0};
  haft(cv, m, l * 0.7f);
  metal(cv, star(c, 27, 15, 8, kPi / 8), m, c.x - 27, c.x + 27, 27);
  inked(cv, Circle{c, 16}, Shade{m.guard, c, 16}, inkOf(m.guard), 2.5f);
  gemAt(cv, c, 6, m);
  if (m.tier < 2) rivet(cv, c, 5, m.blade);
}

void rapier(Canvas& cv, const Metal& m, float l) {
  float x1 = kGuardX + l;
  grip(cv, m);
  metal(cv, Poly{{kGuardX, -3.5f}, {x1 - 10, -2}, {x1, 0}, {x1 - 10, 2}, {kGuardX, 3.5f}}, m,
        kGuardX, x1, 3.5f);
  // The wider dark ring goes first and shows as an outline around the guard-coloured one.
  cv.fill(ring(Ellipse{{kGuardX - 6, 7}, 16, 10}, 3.5f), inkOf(m.guard));
  cv.fill(ring(Ellipse{{kGuardX - 6, 7}, 16, 10}, 2), m.guard);
  piece(cv, Ellipse{{kGuardX, 0}, 4, 14}, m.guard, 2.5f);
  gemAt(cv, {kGuardX, 0}, 3.5f, m);
}

void cleaver(Canvas& cv, const Metal& m, float l) {
  float x1 = kGuardX + l;
  grip(cv, m);
  Poly blade{{kGuardX, -7}, {x1, -9}, {x1 + 4, 10}, {x1 - 12, 22}, {kGuardX + 8, 16}, {kGuardX, 8}};
  // The hole is cut from the silhouette itself, so an aura behind the blade shows through it.
  metal(cv, cut(blade, Circle{{x1 - 10, -1}, 4}), m, kGuardX, x1, 12);
  cv.fill(Capsule{{kGuardX + 4, -5}, {x1 - 2, -7}, 2, 2}, withAlpha(darker(m.blade, 0.35f), 0.7f));
  piece(cv, RRect{{kGuardX, 2}, 4.5f, 14, 3}, m.guard, 2.5f);
  gemAt(cv, {kGuardX, 2}, 3.5f, m);
}

void great(Canvas& cv, const Metal& m, float l) {
  float x1 = kGuardX + l, hw = 10;
  grip(cv, m, -24);
  Poly blade{{kGuardX, -hw}, {x1 - 18, -hw - 1}, {x1, 0}, {x1 - 18, hw + 1}, {kGuardX, hw}};
  metal(cv, blade, m, kGuardX, x1, hw);
  cv.fill(Capsule{{kGuardX + 16, 0}, {x1 - 24, 0}, 2.2f, 1.4f},
          withAlpha(darker(m.blade, 0.3f), 0.6f));
  for (float s : {-1.f, 1.f}) {
    auto w = curve({kGuardX, 0}, {kGuardX + 2, s * 22}, {kGuardX + 14, s * 30}, 5);
    // curve() is asked for 5 steps, and its points 0, 2 and 5 carry two capsules, both 5 wide
    // where they meet. Uniting them gives each arm a single outline.
    piece(cv, unite(Capsule{w[0], w[2], 6, 5}, Capsule{w[2], w[5], 5, 3.5f}), m.guard, 2.5f);
  }
  piece(cv, RRect{{kGuardX + 6, 0}, 8, hw + 2, 3}, m.guard, 2.5f);
  gemAt(cv, {kGuardX + 6, 0}, 5, m);
}

void hero(Canvas& cv, const Metal& m, float l) {
  float x1 = kGuardX + l, hw = 9;
  grip(cv, m);
  // The blade is widest a quarter of the way along, 11 each side, and narrows to 7.2 just before
  // the point.
  Poly blade{{kGuardX, -hw},       {kGuardX + l * 0.25f, -hw - 2}, {x1 - 16, -hw * 0.8f}, {x1, 0},
             {x1 - 16, hw * 0.8f}, {kGuardX + l * 0.25f, hw + 2},  {kGuardX, hw}};
  metal(cv, blade, m, kGuardX, x1, hw);
  // Four studs evenly spaced from 14 past the guard line to 26 short of the point, whatever the
  // length.
  for (int i = 0; i < 4; ++i)
    cv.fill(Circle{{kGuardX + 14 + float(i) * (l - 40) / 3, 0}, 2.2f},
            withAlpha(m.tier >= 2 ? m.gem : m.tip, 0.9f));
  for (float s : {-1.f, 1.f}) {
    Poly wingPart{
        {kGuardX - 2, s * 4}, {kGuardX + 6, s * 30}, {kGuardX - 8, s * 24}, {kGuardX - 14, s * 12}};
    piece(cv, wingPart, m.guard, 2.5f);
  }
  piece(cv, Circle{{kGuardX, 0}, 8}, m.guard, 2.5f);
  gemAt(cv, {kGuardX, 0}, 5, m);
  if (m.tier < 2) cv.fill(Circle{{kGuardX, 0}, 3.5f}, m.gem.a > 0 ? m.gem : m.tip);
}

}  // namespace

Box weaponBox(int n) {
  WeaponSpec s = specOf(n);
  // Past the blade's end (axe spikes, mace heads) and half the height across it (guards,
  // heads, curves), by kind; a test checks that every drawing fits.
  static const std::array<float, 10> tips = {5, 8, 19, 5, 13, 5, 9, 5, 19, 5};
  static const std::array<float, 10> sides = {25, 34, 48, 29, 29, 21, 27, 37, 44, 34};
  float side = sides[size_t(s.kind)];
  // Flames reach hw * 0.6 + 28 sideways. For the cleaver that is 7.2 + 28 = 35.2, more than its
  // own 27.
  if (s.m.tier == 4) side = std::max(side, 36.f);  // the fire
  float back = s.kind == Great ? -38 : -30;
  Box b{back, -side, kGuardX + s.length + tips[size_t(s.kind)], side};
  return s.m.tier >= 3 ? b.grown(8) : b;
}

// A bad number throws in specOf() before anything is painted. The broad sword and the double axe
// reuse sword() and axe() with other arguments.
void drawWeapon(Canvas& cv, int n) {
  WeaponSpec s = specOf(n);
  const Metal& m = s.m;
  switch (s.kind) {
    case Sword:
      sword(cv, m, s.length, 6.5f, false);
      break;
    case Saber:
      saber(cv, m, s.length);
      break;
    case Axe:
      axe(cv, m, s.length, false);
      break;
    case Broad:
      sword(cv, m, s.length, 11, true);
      break;
    case Mace:
      mace(cv, m, s.length);
      break;
    case Rapier:
      rapier(cv, m, s.length);
      break;
    case Cleaver:
      cleaver(cv, m, s.length);
      break;
    case Great:
      great(cv, m, s.length);
      break;
    case DoubleAxe:
      axe(cv, m, s.length, true);
      break;
    case Hero:
      hero(cv, m, s.length);
      break;
  }
}

}  // namespace gi::art
