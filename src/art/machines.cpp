// The machine dungeon's monsters: twelve mechanical families (robots, drones,
// tanks, turrets, clockwork beasts, steel golems, ...), varied per index by
// paint, lamp colour, eyes, antennas, proportions and one fitting.
#include "art/monster_kit.h"

namespace gi::art {
namespace {

constexpr float kCx = kMonsterSize / 2.f;
// Separate from the constant of the same name in features.cpp: both have internal linkage, so they
// can differ. Rivets and horns come from that file and derive their dark tones from the colour
// passed in, so changing this ink leaves them as they are.
const Rgba kInk = rgb(0x1c2030);
const Rgba kWhite = rgb(0xffffff);
const Rgba kRubber = rgb(0x3a3e4a);
const Rgba kSteel = rgb(0xb4bfcc);
const Rgba kGlass = rgb(0x141a28);

// An ink-outlined metal part with a soft sheen near its top.
template <class S>
void plate(Canvas& cv, const S& s, Rgba c, float ink = 4) {
  // The sheen is centred and scaled on the bounding box, using half its longer side as radius, so
  // a foot of half size 28 by 12 is shaded with r = 28. Any shape passed here needs a box(),
  // including the results of clip, cut and unite.
  Box b = s.box();
  V mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  float r = std::max(b.x1 - b.x0, b.y1 - b.y0) / 2;
  inked(cv, s, Shade{c, mid, r, 0.38f, 0.38f, 0.2f}, kInk, ink);
}

void joint(Canvas& cv, V c, float r, Rgba metal) {
  inked(cv, Circle{c, r}, Shade{darker(metal, 0.15f), c, r, 0.5f, 0.4f, 0.2f}, kInk, 3);
  cv.fill(Circle{c, r * 0.38f}, darker(metal, 0.45f));
}

// A limb between two joints.
void limb(Canvas& cv, V a, V b, float r, Rgba metal) {
  // Only end a gets a joint, painted after the bar so that it sits on top. End b is left bare, and
  // callers paint a foot, wheel, fist or claw over it.
  plate(cv, Capsule{a, b, r, r * 0.9f}, metal, 3.5f);
  joint(cv, a, r * 0.8f, metal);
}

// Lamp eyes on a dark screen: the style picks round, angry, happy, pixel, visor or one lens.
void lampEyes(Canvas& cv, V mid, float gap, float r, EyeStyle style, Rgba col) {
  // The visor and the single lens return before the loop because they are one shape centred on
  // mid, not a pair. The bar's half width is gap / 2 + 1.1r: a gap of 28 with r = 5.5 gives about
  // 20.
  if (style == EyeStyle::Glow) {  // a visor bar
    RRect bar{mid, gap / 2 + r * 1.1f, r * 0.55f, r * 0.5f};
    glow(cv, mid, gap + r * 2, col, 0.45f);
    cv.fill(bar, col);
    cv.fill(RRect{mid + V{-gap * 0.25f, -r * 0.12f}, gap * 0.2f, r * 0.18f, r * 0.18f},
            lighter(col, 0.8f));
    return;
  }
  if (style == EyeStyle::Slit) {  // one big round lens
    // The gap plays no part here; the lens is simply 1.45 times the radius of a paired eye, with
    // its bright centre moved left, the way the machines face.
    float R = r * 1.45f;
    glow(cv, mid, R * 3, col, 0.4f);
    cv.fill(Circle{mid, R}, col);
    cv.fill(Circle{mid + V{-R * 0.15f, 0}, R * 0.5f}, lighter(col, 0.75f));
    cv.fill(Circle{mid + V{-R * 0.15f, 0}, R * 0.22f}, kWhite);
    return;
  }
  for (float s : {-1.f, 1.f}) {
    // s mirrors the position of each lamp and the slant of the angry bars. The highlights are not
    // mirrored: they shift left in both eyes, so the pair looks and is lit the same way.
    V c = mid + V{s * gap / 2, 0};
    glow(cv, c, r * 2.6f, col, 0.4f);
    switch (style) {
      case EyeStyle::Angry:
        cv.fill(RRect{c, r * 1.05f, r * 0.5f, r * 0.45f, -s * 0.38f}, col);
        cv.fill(RRect{c + V{-r * 0.2f, -r * 0.05f}, r * 0.4f, r * 0.16f, r * 0.16f, -s * 0.38f},
                lighter(col, 0.8f));
        break;
      case EyeStyle::Sleepy: {
        auto arc = curve(c + V{-r * 0.95f, r * 0.35f}, c + V{0, -r * 1.25f},
                         c + V{r * 0.95f, r * 0.35f}, 8);
        cv.fill(Stroke{arc, std::vector<float>(arc.size(), r * 0.3f)}, col);
        break;
      }
      case EyeStyle::Beady:
        cv.fill(RRect{c, r * 0.72f, r * 0.72f, r * 0.12f}, col);
        cv.fill(RRect{c + V{-r * 0.3f, -r * 0.3f}, r * 0.22f, r * 0.22f, 0}, lighter(col, 0.85f));
        break;
      // Round ends up here. Glow and Slit have already returned above, so the switch does not need
      // cases for them.
      default:
        cv.fill(Circle{c, r}, col);
        cv.fill(Circle{c + V{-r * 0.15f, 0}, r * 0.55f}, lighter(col, 0.6f));
        cv.fill(Circle{c + V{-r * 0.35f, -r * 0.35f}, r * 0.25f}, kWhite);
        break;
    }
  }
}

// A dark glass screen carrying the lamp eyes.
void screen(Canvas& cv, V c, float hw, float hh, const Look& k, float eyeR) {
  // The corner radius follows the shorter half side: a robot screen of 42 to 52 by 28 gets 28 *
  // 0.45 = 12.6 whatever its width.
  RRect glass{c, hw, hh, std::min(hw, hh) * 0.45f};
  inked(cv, glass, Linear{c + V{0, -hh}, c + V{0, hh}, rgb(0x2a3448), kGlass}, kInk, 3);
  // The eyes sit 12% of hw left of centre so the face looks left. With a spacing of 0.9hw the left
  // lamp is centred 0.57hw from the middle and the right one 0.33hw, which leaves room for eyeR
  // before the edge.
  lampEyes(cv, c + V{-hw * 0.12f, -hh * 0.05f}, hw * 0.9f, eyeR, k.eyeStyle, k.eye);
  // The slanted glare is painted after the lamps so that it lies over them like a reflection, and
  // is clipped because its corners would stick out past the rounded glass.
  cv.fill(clip(Poly{c + V{-hw, -hh}, c + V{-hw * 0.3f, -hh}, c + V{-hw * 0.8f, hh}, c + V{-hw, hh}},
               glass),
          withAlpha(kWhite, 0.1f));
}

// A camera lens in a metal ring.
void lens(Canvas& cv, V c, float r, Rgba col) {
  // The halo goes first: the opaque ring and glass then cover its middle and only the light around
  // the rim remains.
  glow(cv, c, r * 2.4f, col, 0.35f);
  inked(cv, Circle{c, r}, Shade{kSteel, c, r, 0.5f, 0.4f, 0.2f}, kInk, 3);
  cv.fill(Circle{c, r * 0.74f}, kGlass);
  // The iris is moved left and slightly down. Its far edge is at about 0.146r + 0.48r = 0.63r,
  // inside the glass radius of 0.74r, so it needs no clip.
  V iris = c + V{-r * 0.14f, r * 0.04f};
  cv.fill(Circle{iris, r * 0.48f}, Radial{iris, r * 0.48f, lighter(col, 0.6f), col});
  cv.fill(Circle{iris, r * 0.2f}, lighter(col, 0.9f));
  cv.fill(Circle{c + V{-r * 0.36f, -r * 0.36f}, r * 0.14f}, withAlpha(kWhite, 0.9f));
}

void lamp(Canvas& cv, V c, float r, Rgba col) {
  glow(cv, c, r * 3, col, 0.5f);
  inked(cv, Circle{c, r}, Radial{c + V{-r * 0.3f, -r * 0.3f}, r * 1.2f, lighter(col, 0.7f), col},
        kInk, 2.5f);
}

// An antenna, twin antennas, a dish or a siren on top of a head; `kind` 0..3.
void topper(Canvas& cv, V top, int kind, const Look& k) {
  // top is the point on the head where the fitting stands, and everything is placed upwards from
  // it. Kind 3 and any value outside 0..2 give the siren.
  switch (kind) {
    case 0:
      // A wide ink stroke under a narrower steel one makes the outline: 3.5 against 2 leaves 1.5
      // of ink at the foot and 1.3 at the tip. Swapping the two lines would hide the steel.
      cv.fill(Capsule{top, top + V{4, -40}, 3.5f, 2.5f}, kInk);
      cv.fill(Capsule{top, top + V{4, -40}, 2, 1.2f}, kSteel);
      lamp(cv, top + V{4, -44}, 8, k.eye);
      break;
    case 1:
      for (float s : {-1.f, 1.f}) {
        V tip = top + V{s * 26, -34};
        cv.fill(Stroke{{top + V{s * 10, 2}, top + V{s * 18, -18}, tip}, {3.5f, 3, 2.5f}}, kInk);
        lamp(cv, tip, 6, k.eye);
      }
      break;
    case 2: {
      V c = top + V{-6, -22};
      cv.fill(Capsule{top, c, 4, 4}, kInk);
      // The ellipse and the half plane that cuts it are turned by the same -0.5, so the dish keeps
      // its shape while tilting. The feed rod below uses -kPi / 2 - 0.5, straight up plus that
      // same tilt; change all of them together.
      plate(cv, clip(Ellipse{c, 26, 24, -0.5f}, HalfPlane{c + V{0, 2}, rotate(V{0, 1}, -0.5f)}),
            k.accent, 3);
      cv.fill(Capsule{c, c + polar(-kPi / 2 - 0.5f, 22), 1.5f, 1.5f}, kInk);
      lamp(cv, c + polar(-kPi / 2 - 0.5f, 24), 4, k.eye);
      break;
    }
    default: {
      plate(cv, RRect{top + V{0, -4}, 16, 6, 2}, kSteel, 3);
      // Cutting the circle through its own centre leaves the upper half as a dome. The glow comes
      // after the base plate and before the dome, so it lights the base but not the lamp glass.
      auto dome = clip(Circle{top + V{0, -10}, 14}, HalfPlane{top + V{0, -10}, V{0, 1}});
      glow(cv, top + V{0, -16}, 44, k.eye, 0.5f);
      inked(cv, dome, Radial{top + V{-4, -18}, 16, lighter(k.eye, 0.7f), k.eye}, kInk, 3);
      break;
    }
  }
}

// Diagonal warning stripes inside a shape.
template <class S>
void hazard(Canvas& cv, const S& s, float step = 22) {
  // Stripes lean right by the full height of the box, so the first must start one height left of
  // it or the top left corner would be left yellow. For a box 14 high and a step of 12, stripes
  // start 14 to the left and repeat every 24. The step must be above 0, as the loop would
  // otherwise not end.
  Box b = s.box();
  cv.fill(s, rgb(0xf2c230));
  for (float x = b.x0 - (b.y1 - b.y0); x < b.x1 + step; x += step * 2)
    cv.fill(clip(Poly{{x, b.y1},
                      {x + step, b.y1},
                      {x + step + (b.y1 - b.y0), b.y0},
                      {x + (b.y1 - b.y0), b.y0}},
                 s),
            rgb(0x2a2a2a));
}

void wheel(Canvas& cv, V c, float r, Rgba hub) {
  // The tyre goes down first and the hub, bolts and cap are stacked on it. The five bolts are
  // 1.2566 apart, a fifth of a turn, and the added 0.8 keeps them visible on small wheels: at r =
  // 14 they are 1.78 instead of 0.98.
  inked(cv, Circle{c, r}, Shade{kRubber, c, r, 0.3f, 0.3f, 0.1f}, kInk, 3);
  plate(cv, Circle{c, r * 0.56f}, hub, 2.5f);
  for (int i = 0; i < 5; ++i)
    cv.fill(Circle{c + polar(float(i) * 1.2566f, r * 0.34f), r * 0.07f + 0.8f}, darker(hub, 0.5f));
  cv.fill(Circle{c, r * 0.14f}, darker(hub, 0.4f));
}

// A track of rubber with wheels inside.
void tread(Canvas& cv, V c, float hw, float hh, Rgba hub) {
  // A corner radius equal to hh gives the belt fully round ends. The centre line of the straight
  // part then runs from c.x - hw + hh to c.x + hw - hh, the range used for both the teeth and the
  // wheels, so hw should be larger than hh.
  RRect belt{c, hw, hh, hh};
  inked(cv, belt, Shade{kRubber, c, hw, 0.25f, 0.3f, 0.1f}, kInk, 4);
  Many<RRect> teeth;
  // Teeth lie only on the straight runs, in pairs above and below, 16 apart. The extra 0.1 lets a
  // last tooth through when rounding puts x just past the end.
  for (float x = c.x - hw + hh; x <= c.x + hw - hh + 0.1f; x += 16) {
    teeth.items.push_back({{x, c.y - hh + 2}, 4, 3, 1});
    teeth.items.push_back({{x, c.y + hh - 2}, 4, 3, 1});
  }
  cv.fill(teeth, darker(kRubber, 0.4f));
  // The wheel count grows with the belt length. With hh = 30, a half width of 112 gives 206 /
  // 43.5, cut to 4, and 124 gives 230 / 43.5, cut to 5. The minimum of 2 also keeps the division
  // by n - 1 below from being a division by zero.
  int n = std::max(2, int((hw * 2 - hh * 0.6f) / (hh * 1.45f)));
  for (int i = 0; i < n; ++i) {
    float x = c.x - hw + hh + (hw * 2 - hh * 2) * float(i) / float(n - 1);
    // The end wheels are larger than those between them, 21 against 16.8 at hh = 30, and sit at
    // the centres of the round ends.
    wheel(cv, {x, c.y}, hh * (i == 0 || i == n - 1 ? 0.7f : 0.56f), hub);
  }
}

void puffs(Canvas& cv, V from, int n, float r) {
  // Each puff is 6 further right, 16 higher, 3 larger and 0.12 fainter than the one before, so
  // three puffs fade from 0.75 to 0.51. Keep n at 7 or less: the eighth puff would have a negative
  // alpha.
  for (int i = 0; i < n; ++i)
    cv.fill(Circle{from + V{float(i) * 6, -float(i) * 16}, r + float(i) * 3},
            withAlpha(rgb(0xe8eef6), 0.75f - 0.12f * float(i)), 3);
}

// 0: a boxy robot with a screen face and claw hands.
Anchor robot(Canvas& cv, const Look& k) {
  // The Look is const, so the draw functions roll a copy of its dice, and painting the same Look
  // twice gives the same proportions. The order of the range calls matters: a new one placed
  // before the others changes the values they return.
  Dice d = k.dice;
  Rgba m = k.body, dark = darker(m, 0.25f);
  float headW = d.range(52, 62), bodyW = d.range(56, 68);
  groundShadow(cv, {kCx, kGround - 4}, 100, 12);
  if (k.extra == 1)  // exhaust pipes on the back
    for (float x : {kCx + 40, kCx + 58}) {
      // The pipes are painted before the body and head, which therefore hide their lower parts and
      // make them look mounted on the back.
      plate(cv, RRect{{x, 150}, 7, 22, 3}, kSteel, 3);
      puffs(cv, {x, 118}, 3, 8);
    }
  for (float s : {-1.f, 1.f}) {
    V hip{kCx + s * 28, 246};
    for (int i = 0; i < 3; ++i)
      plate(cv, RRect{hip + V{0, 8 + float(i) * 11}, 12, 6, 3}, i % 2 ? dark : kSteel, 3);
    plate(cv, RRect{{hip.x - 6, 288}, 28, 12, 6}, dark, 4);
  }
  // Back arm with its claw.
  V bs{kCx + bodyW, 184}, bh{kCx + bodyW + 30, 236};
  limb(cv, bs, bh, 11, dark);
  // Two horns form the claw. They leave the hand 0.5 either side of straight down and bend back by
  // 1.6 times that: with a = 0.5 the bend is -0.8, and the last segment runs at 0.5 - 0.7 = -0.2,
  // so the prongs close on each other.
  for (float a : {0.5f, -0.5f}) horn(cv, bh, kPi / 2 + a, 22, 7, -a * 1.6f, kSteel);
  plate(cv, RRect{{kCx, 204}, bodyW, 46, 14}, m, 4);
  if (k.extra == 2) hazard(cv, RRect{{kCx, 240}, bodyW - 4, 7, 3}, 12);
  // Chest panel: a gauge and buttons (or a lit core).
  RRect panel{{kCx - 8, 202}, bodyW * 0.6f, 26, 6};
  inked(cv, panel, Flat{darker(m, 0.45f)}, kInk, 2.5f);
  // This fitting replaces the gauge and buttons with a lit core, as both would need the same
  // panel.
  if (k.extra == 3) {
    lamp(cv, {kCx - 8, 202}, 16, k.eye);
    cv.fill(ring(Circle{{kCx - 8, 202}, 21}, 3), kSteel);
  } else {
    V g{kCx - 8 - bodyW * 0.3f, 202};
    cv.fill(Circle{g, 14}, rgb(0xf4f0e0));
    // The needle takes one of three positions by variant, at -0.9, -1.4 or -1.9, all in the upper
    // half of the dial since negative angles point up.
    cv.fill(Capsule{g, g + polar(-0.9f - float(k.variant % 3) * 0.5f, 11), 2, 1}, rgb(0xd83a3a));
    for (int i = 0; i < 3; ++i) {
      Rgba b = std::array<Rgba, 3>{rgb(0xff5a5a), rgb(0x5aff7a), rgb(0xffd23a)}[size_t(i)];
      cv.fill(Circle{{kCx + 4 + float(i) * 14, 196}, 5}, b);
    }
    cv.fill(RRect{{kCx + 18, 212}, 18, 3, 1.5f}, rgb(0x101420));
  }
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f}) rivet(cv, {kCx + x * (bodyW - 9), 204 + y * 36}, 3.2f, m);
  // Front arm reaching forwards.
  V fs{kCx - bodyW + 4, 184}, fh{kCx - bodyW - 36, 222};
  // The front arm comes after the body and its rivets so that it passes over the chest; the back
  // arm was painted before the body for the opposite reason.
  limb(cv, fs, fh, 11, m);
  for (float a : {0.55f, -0.55f}) horn(cv, fh + V{-4, 0}, kPi + a, 24, 7.5f, -a * 1.6f, kSteel);
  // limb puts a joint on the shoulder only, so the wrist gets its own here, after the prongs, to
  // cover where they start.
  joint(cv, fh, 9, kSteel);
  // Neck and head.
  plate(cv, RRect{{kCx - 2, 152}, 16, 9, 3}, kSteel, 3);
  V h{kCx - 4, 108};
  for (float s : {-1.f, 1.f}) {
    plate(cv, RRect{h + V{s * (headW + 6), 0}, 8, 16, 4}, dark, 3);
    cv.fill(RRect{h + V{s * (headW + 6), 0}, 8, 2, 0}, kSteel);
  }
  plate(cv, RRect{h, headW, 44, 14}, m, 4);
  screen(cv, h + V{-4, -2}, headW - 10, 28, k, 9);
  cv.fill(RRect{h + V{-6, 34}, 16, 2.5f, 1}, darker(m, 0.5f));
  topper(cv, h + V{0, -44}, k.horns, k);
  // The returned point is 4 below the head's top edge, which lies 44 above h, and the second value
  // is the head's full width. The topper is not counted in either.
  return {h + V{0, -40}, headW * 2};
}

// 1: a hover drone with two rotors and a camera eye.
Anchor drone(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  // The body height varies by up to 6 either way. All parts are placed relative to c and move with
  // it, while the shadow stays at ground level.
  V c{kCx, 150 + d.range(-6, 6)};
  float rx = d.range(70, 80), ry = d.range(48, 56);
  groundShadow(cv, {kCx, kGround - 4}, 80, 9, 0.18f);
  // Skids.
  for (float s : {-1.f, 1.f})
    cv.fill(Stroke{{c + V{s * 30, ry - 10}, c + V{s * 40, ry + 34}}, {4, 3.5f}}, kInk);
  plate(cv, RRect{c + V{0, ry + 36}, 64, 5, 5}, kSteel, 3);
  if (k.extra == 1) {  // a grabbing claw
    // The cable starts at the underside of the body and is painted before it, so the later body
    // plate hides its upper end.
    cv.fill(Capsule{c + V{0, ry}, c + V{0, ry + 56}, 2, 2}, kInk);
    for (float a : {0.6f, -0.6f})
      horn(cv, c + V{0, ry + 58}, kPi / 2 + a, 20, 6, -a * 1.8f, kSteel);
    joint(cv, c + V{0, ry + 58}, 7, k.accent);
  }
  // Rotor arms and blurred rotors.
  for (float s : {1.f, -1.f}) {
    // The right rotor is painted first and the left one second, so the side facing forwards ends
    // up in front. The arms start at 0.6rx, inside the body, and the body plate covers their roots
    // later.
    V hub = c + V{s * (rx + 26), -ry * 0.7f};
    plate(cv, Capsule{c + V{s * rx * 0.6f, -ry * 0.3f}, hub, 7, 6}, darker(m, 0.2f), 3);
    plate(cv, RRect{hub + V{0, -6}, 9, 10, 3}, kSteel, 3);
    cv.fill(Ellipse{hub + V{0, -16}, 46, 8}, withAlpha(rgb(0xdfe8f2), 0.45f), 2);
    cv.fill(Capsule{hub + V{-42, -16}, hub + V{42, -16}, 2.5f, 2.5f}, withAlpha(kInk, 0.6f));
    cv.fill(Circle{hub + V{0, -16}, 5}, kInk);
    // The side lamps have fixed colours, red on the left and green on the right of the picture,
    // whatever the Look's eye colour is.
    lamp(cv, hub + V{s * 12, 6}, 4, s < 0 ? rgb(0xff4a4a) : rgb(0x4aff7a));
  }
  if (k.extra == 2)  // side pods
    for (float s : {1.f, -1.f}) {
      plate(cv, Capsule{c + V{s * rx * 0.4f - 20, ry - 2}, c + V{s * rx * 0.4f + 20, ry - 2}, 9, 9},
            k.accent, 3);
      cv.fill(Circle{c + V{s * rx * 0.4f - 24, ry - 2}, 4}, kInk);
    }
  auto body = Ellipse{c, rx, ry};
  plate(cv, body, m, 4);
  cv.fill(clip(RRect{c + V{0, ry * 0.55f}, rx, ry * 0.5f, 0}, body), darker(m, 0.18f));
  cv.fill(clip(RRect{c + V{0, ry * 0.08f}, rx, 4, 0}, body), k.accent);
  gloss(cv, Ellipse{c + V{-rx * 0.45f, -ry * 0.55f}, rx * 0.22f, ry * 0.12f, -0.4f});
  float lr = ry * 0.62f;
  // Two of the eye styles become one camera lens with a radius of 0.62ry, about 30 to 35; the rest
  // go to the screen, where lampEyes acts on the style.
  if (k.eyeStyle == EyeStyle::Slit || k.eyeStyle == EyeStyle::Round)
    lens(cv, c + V{-rx * 0.22f, 2}, lr, k.eye);
  else
    screen(cv, c + V{-rx * 0.2f, 0}, rx * 0.55f, ry * 0.42f, k, 8);
  // The siren fitting takes precedence over the antenna. Without it only horns == 1 adds one, and
  // it is passed on as kind 0, so the drone does not show every topper.
  if (k.extra == 3)
    topper(cv, c + V{rx * 0.2f, -ry + 4}, 3, k);
  else if (k.horns == 1)
    topper(cv, c + V{rx * 0.25f, -ry + 4}, 0, k);
  return {c + V{0, -ry}, rx * 1.3f};
}

// 2: a little tank with a cannon and a friendly viewport.
Anchor tank(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  float tw = d.range(112, 124);
  V t{kCx + 10, 264};
  groundShadow(cv, {kCx + 10, kGround - 4}, 130, 12);
  V tc{kCx + 22, 180};
  // Cannon (twin for some), pointing at the avatar.
  float len = d.range(96, 120);
  // The list of height offsets decides the number of barrels: {-9, 9} paints two and {0} one. Both
  // branches name the vector type because a conditional cannot choose between bare brace lists.
  for (float dy : k.extra == 1 ? std::vector<float>{-9, 9} : std::vector<float>{0}) {
    // Each barrel rises 8 units from breech to muzzle. The breech lies within the turret, which is
    // painted later and hides it.
    V a = tc + V{-30, dy - 4}, b = tc + V{-30 - len, dy - 12};
    plate(cv, Capsule{a, b, 9, 8}, darker(m, 0.15f), 3.5f);
    plate(cv, RRect{b + V{4, 0}, 10, 12, 3, -0.07f}, kSteel, 3);
  }
  // Hull.
  Poly hull{{kCx + 10 - tw + 10, 232},
            {kCx + 10 - tw + 30, 200},
            {kCx + 10 + tw - 20, 200},
            {kCx + 10 + tw, 232}};
  plate(cv, hull, m, 4);
  // Spikes on the front take the place of the warning strip; a tank has one or the other.
  if (k.extra == 2) {
    for (int i = 0; i < 3; ++i) {
      V p{kCx + 10 - tw + 6, 214 + float(i) * 12};
      inked(cv, Poly{p + V{8, -5}, p + V{-14, 0}, p + V{8, 5}}, kSteel, kInk, 2);
    }
  } else {
    hazard(cv, RRect{{kCx + 10, 224}, tw - 26, 5, 2}, 10);
  }
  tread(cv, t, tw, 30, k.accent);
  // Turret.
  auto turret = clip(Ellipse{tc, 66, 44}, HalfPlane{tc + V{0, 22}, V{0, 1}});
  // The turret is an ellipse cut flat 22 below its centre. It is painted after the barrels, hull
  // and tread, so it rests on all of them.
  plate(cv, turret, m, 4);
  cv.fill(clip(RRect{tc + V{0, 16}, 66, 6, 0}, turret), darker(m, 0.2f));
  plate(cv, RRect{tc + V{14, -42}, 22, 7, 3}, darker(m, 0.1f), 3);
  // Value 2 is used for a pennant here. Of the others, 3 keeps the siren, and 0 and 1 both become
  // the single antenna, so a tank never has a dish or twin antennas.
  if (k.horns != 2)
    topper(cv, tc + V{24, -48}, k.horns == 3 ? 3 : 0, k);
  else {
    cv.fill(Capsule{tc + V{24, -48}, tc + V{30, -100}, 2, 2}, kInk);
    cv.fill(Poly{tc + V{30, -100}, tc + V{70, -90}, tc + V{30, -78}}, k.accent);
  }
  screen(cv, tc + V{-22, -6}, 32, 16, k, 6);
  for (float x : {-48.f, 40.f}) rivet(cv, tc + V{x, 8}, 3, m);
  gloss(cv, Ellipse{tc + V{-30, -28}, 18, 7, -0.3f});
  if (k.extra == 3) puffs(cv, {kCx + tw, 186}, 3, 9);
  return {tc + V{0, -44}, 130};
}

// 3: a tripod turret with twin barrels.
Anchor turret(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  V hub{kCx + 14, 232};
  groundShadow(cv, {kCx + 14, kGround - 4}, 110, 11);
  for (V foot : {V{kCx + 104, 294}, V{kCx - 70, 294}, V{kCx + 20, 298}}) {
    // The three legs share the hub, which is painted after them and covers their upper joints. The
    // foot listed last is the lowest on the page, so it passes in front as the nearest one.
    limb(cv, hub, foot, 8, darker(m, 0.3f));
    plate(cv, RRect{foot + V{0, -2}, 14, 5, 3}, kSteel, 3);
  }
  plate(cv, RRect{hub, 38, 16, 8}, kSteel, 4);
  V h{kCx + 14, 160};
  float r = d.range(58, 66);
  // Ammo box and belt at the back.
  plate(cv, RRect{h + V{r + 12, 40}, 22, 26, 4}, rgb(0x5a6a3a), 3);
  // The curve is used for its points, each of which gets one cartridge. It runs from the ammo box
  // up to the head, and the head plate painted later hides the inner end.
  auto belt = curve(h + V{r + 2, 30}, h + V{r + 24, 0}, h + V{r - 4, -8}, 6);
  for (V p : belt) inked(cv, RRect{p, 3.5f, 6, 2}, rgb(0xe0b040), kInk, 1.5f);
  // Barrels.
  float bl = d.range(100, 124);
  for (float dy : {-14.f, 14.f}) {
    // Barrels start half a radius inside the head, which covers that part. Roughly bl - r / 2
    // stays visible, so the shortest barrel on the largest head still shows about 100 - 33 = 67.
    V a = h + V{-r * 0.5f, dy}, b = a + V{-bl, 0};
    plate(cv, Capsule{a, b, 9, 9}, darker(m, 0.35f), 3.5f);
    plate(cv, RRect{b, 8, 11, 3}, kSteel, 3);
    cv.fill(Circle{b + V{-6, 0}, 4}, kInk);
    if (k.extra == 1) plate(cv, RRect{lerp(a, b, 0.5f), 12, 10, 3}, m, 3);
  }
  auto head = Circle{h, r};
  plate(cv, head, m, 4);
  cv.fill(clip(RRect{h + V{0, r * 0.5f}, r, r * 0.4f, 0}, head), darker(m, 0.2f));
  if (k.extra == 3) hazard(cv, clip(RRect{h + V{0, r * 0.32f}, r, 7, 0}, head), 10);
  plate(cv, RRect{h + V{-r * 0.45f, 0}, 20, r * 0.7f, 8}, darker(m, 0.12f), 3);
  // The turret has a lens for every eye style; the brow below, for angry and sleepy, is the only
  // thing the style changes.
  lens(cv, h + V{-r * 0.1f, -r * 0.42f}, 15, k.eye);
  if (k.eyeStyle == EyeStyle::Angry || k.eyeStyle == EyeStyle::Sleepy)
    cv.fill(RRect{h + V{-r * 0.1f, -r * 0.72f}, 18, 3, 1.5f, 0.35f}, kInk);
  // The angles run from 0.1 to 0.91 of half a turn. Positive angles point down, so the four rivets
  // follow the lower rim, clear of the lens.
  for (int i = 0; i < 4; ++i) rivet(cv, h + polar(kPi * (0.1f + float(i) * 0.27f), r - 9), 3, m);
  gloss(cv, Ellipse{h + V{-r * 0.5f, -r * 0.6f}, r * 0.2f, r * 0.1f, -0.6f});
  // The dish stands where a topper would, so this branch returns early and k.horns has no effect
  // on it. Anything added to the end of this function must be added before this point as well.
  if (k.extra == 2) {  // a radar dish
    V c = h + V{r * 0.5f, -r + 4};
    cv.fill(Capsule{c, c + V{4, -20}, 3, 3}, kInk);
    plate(
        cv,
        clip(Ellipse{c + V{4, -28}, 24, 22, 0.5f}, HalfPlane{c + V{4, -26}, rotate(V{0, 1}, 0.5f)}),
        kSteel, 3);
    return {h + V{0, -r}, r * 1.6f};
  }
  topper(cv, h + V{0, -r + 4}, k.horns, k);
  return {h + V{0, -r}, r * 1.6f};
}

// 4: a clockwork beast with a wind-up key and a gear window.
Anchor clockwork(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  V c{kCx + 14, 214};
  float rx = d.range(80, 90), ry = d.range(56, 64);
  groundShadow(cv, {kCx + 14, kGround - 4}, 120, 12);
  // Spring tail.
  for (int i = 0; i < 6; ++i)
    cv.fill(ring(Ellipse{c + V{rx - 2 + float(i) * 7, -8 - float(i) * 9}, 9, 6, 0.8f}, 3.5f),
            darker(kSteel, 0.2f));
  // Far legs, body, near legs on little wheels.
  for (float x : {c.x - rx * 0.55f, c.x + rx * 0.55f}) {
    // The far legs are 10 further right, thinner and darker, and come before the body; the near
    // legs come after it. That order gives the beast its depth.
    limb(cv, {x + 10, c.y + 20}, {x + 10, 274}, 10, darker(m, 0.25f));
    wheel(cv, {x + 10, 284}, 14, k.accent);
  }
  auto body = Ellipse{c, rx, ry};
  plate(cv, body, m, 4);
  for (float a : {-0.35f, 0.35f})
    cv.fill(clip(ring(Ellipse{c, rx * 0.9f * (1 - std::fabs(a)), ry, a}, 3), body),
            withAlpha(darker(m, 0.35f), 0.6f));
  V win = c + V{12, -4};
  // The window is built from a dark disc, then the gears, then the steel ring and its rivets. The
  // small gear reaches 18.4 + 13 = 31.4 from the centre, past the radius of 30, and the ring
  // painted after it runs along that edge.
  inked(cv, Circle{win, 30}, Flat{rgb(0x2a2030)}, kInk, 3);
  cv.fill(Gear{win + V{-6, 4}, 22, 17, 10, float(k.variant) * 0.3f}, lighter(k.accent, 0.2f));
  cv.fill(Gear{win + V{14, -12}, 13, 10, 8, 0.2f}, darker(kSteel, 0.1f));
  cv.fill(Circle{win + V{-6, 4}, 5}, darker(k.accent, 0.4f));
  cv.fill(ring(Circle{win, 30}, 5), Shade{kSteel, win, 30});
  for (int i = 0; i < 8; ++i) rivet(cv, win + polar(float(i) * kPi / 4, 30), 2.2f, kSteel);
  for (float x : {c.x - rx * 0.35f, c.x + rx * 0.2f}) {
    limb(cv, {x, c.y + 26}, {x - 4, 274}, 11, m);
    wheel(cv, {x - 4, 284}, 15, k.accent);
  }
  // Wind-up key.
  V kb = c + V{rx * 0.35f, -ry};
  plate(cv, RRect{kb + V{0, -10}, 5, 14, 2}, kSteel, 3);
  for (float s : {-1.f, 1.f})
    plate(cv, Ellipse{kb + V{s * 20, -34}, 18, 12, s * 0.35f}, rgb(0xe8c060), 3);
  plate(cv, Circle{kb + V{0, -30}, 7}, rgb(0xe8c060), 3);
  // Head.
  V h{86, 180};
  float hr = d.range(44, 50);
  // Odd variants get pointed ears and even ones round ears. They are painted before the head so
  // that it covers their lower edges.
  int ears = k.variant % 2;
  for (float s : {-1.f, 1.f}) {
    V e = h + V{s * hr * 0.6f + 8, -hr * 0.8f};
    if (ears)
      plate(cv, Poly{e + V{-16, 12}, e + V{s * 4, -30}, e + V{16, 12}}, m, 3.5f);
    else {
      plate(cv, Circle{e, 20}, m, 3.5f);
      cv.fill(Circle{e, 11}, darker(k.accent, 0.1f));
    }
  }
  plate(cv, Circle{h, hr}, m, 4);
  plate(cv, Ellipse{h + V{-hr * 0.7f, 14}, 24, 18}, lighter(m, 0.1f), 3.5f);
  // The nose is an ordinary lamp in a nearly black colour, so it gets the shine and outline of a
  // lamp with only a dark halo.
  lamp(cv, h + V{-hr * 0.7f - 22, 8}, 7, rgb(0x2a2a34));
  if (k.extra == 1)
    for (float a : {-0.2f, 0.15f})
      cv.fill(
          Capsule{h + V{-hr * 0.9f, 20}, h + V{-hr * 0.9f, 20} + polar(kPi + a, 34), 1.3f, 0.8f},
          kInk);
  lampEyes(cv, h + V{-10, -10}, 34, 8, k.eyeStyle, k.eye);
  for (float x : {-0.4f, 0.4f}) rivet(cv, h + V{hr * x + 10, hr * 0.6f}, 2.6f, m);
  if (k.extra == 2) {  // a chimney puffing steam
    plate(cv, RRect{c + V{-rx * 0.3f, -ry - 10}, 9, 16, 2}, rgb(0x4a4a52), 3);
    puffs(cv, c + V{-rx * 0.3f, -ry - 38}, 3, 8);
  }
  // Kind 0 is swapped for the dish, so the clockwork beast has twin antennas, a dish or a siren,
  // but not the single antenna.
  topper(cv, h + V{0, -hr + 4}, k.horns == 0 ? 2 : k.horns, k);
  return {h + V{0, -hr}, hr * 2};
}

// 5: a steel golem with a glowing core.
Anchor steelGolem(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body, dark = darker(m, 0.22f);
  float bw = d.range(78, 88);
  groundShadow(cv, {kCx, kGround - 4}, 130, 13);
  for (float s : {-1.f, 1.f}) {
    plate(cv, RRect{{kCx + s * 36, 262}, 24, 26, 6}, dark, 4);
    plate(cv, RRect{{kCx + s * 36 - 6, 290}, 32, 10, 4}, darker(m, 0.35f), 4);
  }
  auto torso = Poly{{kCx - bw, 140}, {kCx + bw, 140}, {kCx + bw - 18, 246}, {kCx - bw + 18, 246}};
  plate(cv, torso, m, 5);
  // The seams are thin bars as long as the torso or longer; clipping trims them to its sides,
  // which slope in by 18 towards the waist.
  cv.fill(clip(RRect{{kCx, 190}, 2, 60, 0}, torso), withAlpha(kInk, 0.5f));
  cv.fill(clip(RRect{{kCx, 222}, bw, 2, 0}, torso), withAlpha(kInk, 0.5f));
  if (k.extra == 3) hazard(cv, RRect{{kCx, 238}, bw - 22, 7, 2}, 10);
  for (float x : {-1.f, -0.5f, 0.5f, 1.f}) rivet(cv, {kCx + x * (bw - 16), 152}, 3.2f, m);
  for (float x : {-1.f, 1.f}) rivet(cv, {kCx + x * (bw - 30), 232}, 3.2f, m);
  V core{kCx - 6, 184};
  // The core needs this order: halo, dark socket, lit disc, then the steel ring between disc and
  // socket. The four clamps start at the socket's edge, 22 out, and 0.78 turns them onto the
  // diagonals.
  glow(cv, core, 90, k.eye, 0.55f);
  inked(cv, Circle{core, 22}, Flat{darker(m, 0.5f)}, kInk, 3);
  cv.fill(Circle{core, 16}, Radial{core + V{-4, -4}, 18, lighter(k.eye, 0.8f), k.eye});
  cv.fill(ring(Circle{core, 19}, 3), kSteel);
  for (int i = 0; i < 4; ++i)
    cv.fill(Capsule{core + polar(float(i) * kPi / 2 + 0.78f, 22),
                    core + polar(float(i) * kPi / 2 + 0.78f, 30), 2.5f, 2},
            kSteel);
  // Arms: big fists.
  for (float s : {1.f, -1.f}) {
    V sh{kCx + s * (bw + 14), 150};
    V fist{kCx + s * (bw + 28), 244};
    // The limb ends 20 above the fist's centre, and the fist is 24 high each way, so the bare end
    // is hidden. The shoulder plate of radius 32 likewise covers the joint that limb painted.
    limb(cv, sh, fist + V{0, -20}, 16, dark);
    plate(cv, RRect{fist, 26, 24, 9}, m, 4);
    for (int i = -1; i <= 1; ++i)
      cv.fill(RRect{fist + V{float(i) * 13, -12}, 1.5f, 8, 0}, withAlpha(kInk, 0.6f));
    plate(cv, Circle{sh, 32}, lighter(m, 0.06f), 4);
    rivet(cv, sh + V{-s * 4, -8}, 3.5f, m);
    if (k.extra == 2) {
      plate(cv, RRect{sh + V{s * 10, -40}, 7, 14, 2}, rgb(0x4a4a52), 3);
      puffs(cv, sh + V{s * 10, -64}, 2, 7);
    }
  }
  V h{kCx - 6, 108};
  // Joining the two shapes before painting gives the helmet a single outline, with no ink line
  // where the round top meets the jaw.
  auto helm = unite(Circle{h, 38}, RRect{h + V{0, 14}, 38, 18, 6});
  plate(cv, helm, lighter(m, 0.08f), 4);
  RRect slit{h + V{-4, 6}, 28, 8, 4};
  inked(cv, slit, Flat{kGlass}, kInk, 2);
  // The single lens style is turned into the visor bar, whose half width of about 20 suits a slit
  // with a half width of 28. The other styles pass through as they are.
  lampEyes(cv, h + V{-4, 6}, 28, 5.5f, k.eyeStyle == EyeStyle::Slit ? EyeStyle::Glow : k.eyeStyle,
           k.eye);
  cv.fill(RRect{h + V{0, -22}, 6, 14, 3}, darker(m, 0.2f));
  // This family calls no topper. horns counts only when it is 1, and then gives the same pair as
  // the fitting does; the two horns mirror each other in angle and bend.
  if (k.extra == 1 || k.horns == 1) {
    horn(cv, h + V{-28, -18}, -kPi * 0.7f, 40, 10, -0.9f, kSteel);
    horn(cv, h + V{28, -18}, -kPi * 0.3f, 40, 10, 0.9f, kSteel);
  }
  return {h + V{0, -36}, 90};
}

// 6: a spider bot with a cluster of lamp eyes.
Anchor spider(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body, legC = darker(m, 0.35f);
  // Builds: 0 plain, 1 a low, broad crawler, 2 a tall strider with its body raised.
  const int form = k.variant % 3;
  // y grows downwards, so a lift of 34 lowers the body for the crawler and -36 raises it for the
  // strider. The body, head and hips move with it, while the feet stay near the ground and the
  // legs stretch to fit.
  const float lift = form == 1 ? 34 : form == 2 ? -36 : 0, knee = form == 2 ? 70 : 44;
  V b{kCx + 34, 176 + lift};
  V h{104, 196 + lift};
  groundShadow(cv, {kCx + 10, kGround - 4}, 130, 11);
  // Inside this lambda knee is a point that hides the height of the same name above. The joint is
  // painted after the leg so that it covers the bend.
  auto leg = [&](V hip, V knee, V foot, Rgba c) {
    plate(cv, Stroke{{hip, knee, foot}, {8, 6.5f, 3}}, c, 3);
    joint(cv, knee, 6, c);
  };
  // Legs fan out: the front pair reaches forwards, the back pair backwards.
  auto legs = [&](float dx, float dy, Rgba c) {
    const float kneeX[3] = {-54, -12, 44}, footX[3] = {-86, -30, 66};
    for (int i = 0; i < 3; ++i) {
      V hip{b.x - 50 + float(i) * 40 + dx, b.y + 18 + dy};
      // The hip already contains dy, so taking it off again puts the knees of the near and far
      // sets at the same height, b.y + 18 - knee. The foot's y does not depend on lift at all.
      leg(hip, hip + V{kneeX[i], -knee - dy}, V{hip.x + footX[i], 296 - dy * 0.3f}, c);
    }
  };
  // The far set goes before the abdomen and the near set after it, so the body sits between them.
  legs(18, -8, darker(legC, 0.25f));
  if (k.extra == 2) {  // a cannon on the back
    plate(cv, Capsule{b + V{-10, -60}, b + V{-90, -80}, 8, 7}, darker(m, 0.2f), 3);
    plate(cv, RRect{b + V{0, -56}, 22, 14, 5}, kSteel, 3);
  }
  // Arguments in braces are evaluated left to right, so the width is rolled before the height.
  // With parentheses and a constructor that order would not be guaranteed, and the same Look could
  // come out differently.
  auto abdomen = form == 1 ? Ellipse{b, d.range(86, 94), d.range(42, 48)}
                           : Ellipse{b, d.range(74, 84), d.range(54, 60)};
  plate(cv, abdomen, m, 4);
  if (k.extra == 1 || k.extra == 3)
    for (int i = -1; i <= 1; ++i)
      cv.fill(clip(RRect{b + V{float(i) * 26, 0}, 6, 60, 3, 0.3f}, abdomen),
              k.extra == 3 ? withAlpha(lighter(k.eye, 0.3f), 0.9f) : k.accent);
  gloss(cv, Ellipse{b + V{-30, -34}, 22, 9, -0.35f});
  legs(0, 0, legC);
  plate(cv, Ellipse{h, 46, 38}, lighter(m, 0.05f), 4);
  // Eye cluster.
  int n = 3 + k.variant % 4;
  for (int i = 0; i < n; ++i) {
    float t = n == 1 ? 0.5f : float(i) / float(n - 1);
    V p = h + V{-26 + 34 * t, -8 - 10 * std::sin(kPi * t)};
    float r = i == n / 2 ? 8.f : 5.5f;
    lamp(cv, p, r, k.eye);
  }
  for (float s : {-1.f, 1.f})
    horn(cv, h + V{-30, 18 + s * 6}, kPi - s * 0.5f, 20, 5, s * 0.9f, kSteel);
  // The siren is replaced by twin antennas on this small head; kinds 0 to 2 are used as they come.
  topper(cv, h + V{6, -36}, k.horns == 3 ? 1 : k.horns, k);
  return {b + V{0, -56}, 130};
}

// 7: a two-legged walker with a glass cockpit.
Anchor walker(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body, dark = darker(m, 0.3f);
  V c{kCx + 6, 134};
  float bw = d.range(66, 76);
  groundShadow(cv, {kCx + 6, kGround - 4}, 100, 12);
  auto legs = [&](float dx, Rgba col) {
    // Each joint is placed from the one before it: the knee lies 34 forwards of the hip and the
    // ankle 30 back again, which gives the bird-like bend. Moving dx moves the whole leg, foot
    // included.
    V hip = c + V{dx, 36}, knee = hip + V{-34, 50}, ankle = knee + V{30, 58};
    plate(cv, Stroke{{hip, knee, ankle}, {12, 10, 8}}, col, 3.5f);
    joint(cv, knee, 9, col);
    plate(cv, Poly{ankle + V{-30, 24}, ankle + V{-6, -4}, ankle + V{14, -4}, ankle + V{24, 24}},
          kSteel, 3);
    joint(cv, hip, 11, col);
  };
  // The far leg and the missile rack are painted before the hull and so partly hidden by it. The
  // near leg comes after the hull and gun pod, with its hip joint on top.
  legs(24, darker(dark, 0.2f));
  if (k.extra == 1) {  // a missile rack
    plate(cv, RRect{c + V{30, -50}, 30, 18, 4}, dark, 3);
    for (int i = 0; i < 3; ++i)
      inked(cv, Circle{c + V{10 + float(i) * 20, -50}, 6}, Flat{rgb(0xe84a3a)}, kInk, 2);
  }
  auto body = RRect{c, bw, 42, 20};
  plate(cv, body, m, 4);
  cv.fill(clip(RRect{c + V{0, 30}, bw, 12, 0}, body), dark);
  if (k.extra == 3) hazard(cv, RRect{c + V{20, 28}, 34, 6, 2}, 10);
  // Cockpit glass facing left.
  auto glass = clip(Ellipse{c + V{-bw * 0.45f, -4}, 42, 30}, body);
  // The canopy is clipped to the hull because it would stick out at the front: with bw = 66 it
  // reaches 29.7 + 42 = 71.7. The eyes are painted on the glass and the reflection after them.
  inked(cv, glass, Linear{c + V{-bw, -40}, c + V{-bw * 0.2f, 30}, rgb(0x6ad8ff), rgb(0x1a3a6a)},
        kInk, 3);
  lampEyes(cv, c + V{-bw * 0.55f, -4}, 26, 6, k.eyeStyle, k.eye);
  cv.fill(clip(Ellipse{c + V{-bw * 0.6f, -18}, 14, 6, -0.4f}, glass), withAlpha(kWhite, 0.6f));
  // Gun pod under the body.
  plate(cv, Capsule{c + V{-10, 44}, c + V{-bw - 40, 44}, 8, 6}, darker(m, 0.1f), 3);
  plate(cv, RRect{c + V{-bw - 36, 44}, 8, 9, 2}, kSteel, 3);
  for (float x : {0.2f, 0.6f}) rivet(cv, c + V{bw * x, -22}, 3, m);
  legs(-8, dark);
  if (k.extra == 2) lamp(cv, c + V{bw - 10, -30}, 7, rgb(0xffb030));
  topper(cv, c + V{10, -42}, k.horns, k);
  return {c + V{0, -42}, bw * 1.8f};
}

// 8: a one-wheeled bot with springy arms.
Anchor unicycle(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  V w{kCx, 250};
  float wr = d.range(42, 48);
  V c{kCx, 148};
  float r = d.range(62, 70);
  groundShadow(cv, {kCx, kGround - 4}, 70, 11);
  for (float s : {-1.f, 1.f})
    plate(cv, Capsule{c + V{s * 16, r * 0.7f}, w + V{s * 16, 0}, 5, 5}, kSteel, 3);
  wheel(cv, w, wr, k.accent);
  for (int i = 0; i < 12; ++i)
    cv.fill(RRect{w + polar(float(i) * kPi / 6, wr - 3), 2, 4, 1, float(i) * kPi / 6},
            darker(kRubber, 0.4f));
  // Arms.
  for (float s : {1.f, -1.f}) {
    V sh = c + V{s * r * 0.9f, 20};
    V hand = sh + V{s * 34, 40};
    // Only the front hand is raised, and only to hold the wrench. It has to change before the
    // curve is built, since the arm is drawn through to this point.
    if (s < 0 && k.extra == 2) hand = sh + V{-40, -14};
    std::vector<V> pts = curve(sh, sh + V{s * 26, -6}, hand, 6);
    // The arm is stroked twice along the same points, leaving 2.5 of ink on each side of the
    // steel. Sizing the radii from pts keeps one per point, whatever number curve returns.
    cv.fill(Stroke{pts, std::vector<float>(pts.size(), 5.5f)}, kInk);
    cv.fill(Stroke{pts, std::vector<float>(pts.size(), 3)}, kSteel);
    plate(cv, Circle{hand, 11}, k.accent, 3);
    if (s < 0 && k.extra == 2) {  // a wrench
      plate(cv, Capsule{hand + V{-4, 4}, hand + V{-18, -40}, 4, 4}, kSteel, 2.5f);
      // Cutting a small block from the disc leaves the open jaw of the wrench; plate then outlines
      // the notch along with the rest.
      plate(cv, cut(Circle{hand + V{-20, -46}, 10}, RRect{hand + V{-22, -56}, 4, 8, 0}), kSteel,
            2.5f);
    }
  }
  auto body = Circle{c, r};
  plate(cv, body, m, 4);
  cv.fill(clip(RRect{c + V{0, r * 0.62f}, r, r * 0.38f, 0}, body), darker(m, 0.2f));
  cv.fill(clip(RRect{c + V{0, r * 0.28f}, r, 4, 0}, body), k.accent);
  screen(cv, c + V{-8, -8}, r * 0.68f, r * 0.4f, k, 9);
  gloss(cv, Ellipse{c + V{-r * 0.5f, -r * 0.62f}, r * 0.2f, r * 0.1f, -0.6f});
  for (float s : {-1.f, 1.f}) plate(cv, RRect{c + V{s * r, 0}, 7, 14, 3}, darker(m, 0.2f), 3);
  // Two fittings override the topper: 1 forces the siren and 3 the dish. Only with 0 or 2 does
  // k.horns decide.
  int top = k.extra == 1 ? 3 : k.extra == 3 ? 2 : k.horns;
  topper(cv, c + V{0, -r + 2}, top, k);
  return {c + V{0, -r}, r * 1.5f};
}

// 9: a drilling machine on tracks.
Anchor driller(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  V c{kCx + 36, 200};
  float bw = d.range(74, 84);
  groundShadow(cv, {kCx + 10, kGround - 4}, 130, 12);
  if (k.extra == 2 || k.extra == 3) {
    plate(cv, RRect{c + V{bw - 24, -70}, 9, 26, 3}, rgb(0x4a4a52), 3);
    puffs(cv, c + V{bw - 22, -106}, 3, 8);
  }
  // The drill: a cone with spiral grooves.
  V base = c + V{-bw + 10, 4};
  float dl = d.range(104, 122);
  // The cone's wide end lies 10 inside the body's front edge, so the collar and body painted later
  // hide the joint between them.
  Poly cone{base + V{0, -40}, base + V{-dl, 0}, base + V{0, 40}};
  inked(cv, cone,
        Linear{base + V{0, -40}, base + V{0, 40}, lighter(kSteel, 0.4f), darker(kSteel, 0.35f)},
        kInk, 4);
  for (int i = 0; i < 5; ++i) {
    float x = float(i) * dl / 5;
    // The grooves are equal bars a fifth of the drill's length apart. Clipping them to the cone
    // shortens them towards the tip, so they read as a spiral.
    cv.fill(clip(RRect{base + V{-x - 10, 0}, 4, 44, 2, -0.45f}, cone),
            withAlpha(darker(kSteel, 0.55f), 0.8f));
  }
  plate(cv, RRect{base + V{4, 0}, 14, 46, 6}, k.accent, 3.5f);
  tread(cv, {c.x - 10, 264}, bw + 16, 30, k.accent);
  auto body = RRect{c, bw, 46, 20};
  plate(cv, body, m, 4);
  // The fitting with no chimney has tighter warning stripes, 8 wide instead of 12.
  hazard(cv, clip(RRect{c + V{0, 34}, bw, 8, 0}, body), k.extra == 1 ? 8.f : 12.f);
  for (float x : {-0.6f, 0.f, 0.6f}) rivet(cv, c + V{bw * x, 18}, 3, m);
  // A cockpit dome with the eyes.
  V h = c + V{-14, -44};
  auto dome = clip(Circle{h, 42}, HalfPlane{h + V{0, 8}, V{0, 1}});
  inked(cv, dome, Linear{h + V{-30, -40}, h + V{30, 8}, rgb(0x8adcf8), rgb(0x28507a)}, kInk, 3.5f);
  lampEyes(cv, h + V{-8, -10}, 30, 7, k.eyeStyle, k.eye);
  cv.fill(clip(Ellipse{h + V{-20, -26}, 10, 5, -0.6f}, dome), withAlpha(kWhite, 0.7f));
  // The sill lies on the line where the dome was cut, 8 below h, and covers that edge; it must
  // come after the glass and eyes.
  plate(cv, RRect{h + V{0, 8}, 46, 6, 3}, darker(m, 0.2f), 3);
  // Only an antenna fits the dome, so horns 1 and 3 both give kind 0 and the other values leave it
  // bare.
  if (k.horns == 1 || k.horns == 3) topper(cv, h + V{14, -40}, 0, k);
  return {h + V{0, -42}, 100};
}

// 10: a floating sentinel orb with a ring and thrusters.
Anchor orb(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body;
  V c{kCx, 150};
  float r = d.range(70, 78);
  groundShadow(cv, {kCx, kGround - 4}, 70, 9, 0.16f);
  // Thruster flames.
  for (float s : {-1.f, 1.f}) {
    V t = c + V{s * r * 0.45f, r * 0.82f};
    cv.fill(Capsule{t + V{0, 10}, t + V{0, 54}, 11, 2}, withAlpha(rgb(0xffb03a), 0.7f), 4);
    cv.fill(Capsule{t + V{0, 10}, t + V{0, 36}, 6, 1}, rgb(0xfff0b0), 2);
    plate(cv, RRect{t, 12, 12, 4}, darker(m, 0.3f), 3);
  }
  float tilt = -0.18f;
  Ellipse ringE{c, r * 1.45f, r * 0.32f, tilt};
  auto band = ring(ringE, 8);
  Rgba ringC = k.accent;
  // The ring is painted in two halves, one before the sphere and one after it, which makes it seem
  // to pass around. Both cuts go through c with opposite normals and the same tilt as the ellipse,
  // so together they cover the band once. The band grown by 3 in ink goes under each half as its
  // outline.
  cv.fill(clip(grow(band, 3), HalfPlane{c, rotate(V{0, -1}, tilt)}), kInk);
  cv.fill(clip(band, HalfPlane{c, rotate(V{0, -1}, tilt)}), darker(ringC, 0.2f));
  if (k.extra == 1)
    for (int i = 0; i < 6; ++i) {
      // Six spikes stand 60 degrees apart, starting at 30. Their bases lie 4 inside the sphere's
      // edge, so the sphere painted later hides them, and the tips reach r + 26.
      float a = float(i) * kPi / 3 + kPi / 6;
      V p = c + polar(a, r - 4);
      plate(cv, Poly{p + polar(a + 1.6f, 10), p + polar(a, 30), p + polar(a - 1.6f, 10)}, kSteel,
            3);
    }
  if (k.extra == 2)
    for (float s : {-1.f, 1.f})
      plate(cv,
            Poly{c + V{s * r * 0.8f, -20}, c + V{s * (r + 40), -50}, c + V{s * (r + 30), 10},
                 c + V{s * r * 0.9f, 20}},
            k.accent, 3);
  auto sphere = Circle{c, r};
  plate(cv, sphere, m, 4);
  cv.fill(clip(ring(Circle{c, r * 0.62f}, 3), sphere), withAlpha(kInk, 0.45f));
  // Removing the inner circle first leaves the horizontal seam only between the round panel and
  // the sphere's edge, so it does not cross the panel.
  cv.fill(clip(RRect{c, r, 2, 0}, cut(sphere, Circle{c, r * 0.62f})), withAlpha(kInk, 0.45f));
  for (int i = 0; i < 6; ++i) rivet(cv, c + polar(float(i) * kPi / 3 + 0.5f, r * 0.8f), 2.8f, m);
  V e = c + V{-r * 0.14f, -2};
  // These two styles are shown as a pair of lamps on dark glass. Every other style becomes the
  // large lens, so they all look alike on the orb.
  if (k.eyeStyle == EyeStyle::Beady || k.eyeStyle == EyeStyle::Angry) {
    inked(cv, Circle{e, r * 0.5f}, Flat{kGlass}, kInk, 3);
    lampEyes(cv, e, r * 0.42f, r * 0.12f, k.eyeStyle, k.eye);
  } else {
    lens(cv, e, r * 0.5f, k.eye);
  }
  gloss(cv, Ellipse{c + V{-r * 0.45f, -r * 0.6f}, r * 0.22f, r * 0.1f, -0.6f});
  cv.fill(clip(grow(band, 3), HalfPlane{c, rotate(V{0, 1}, tilt)}), kInk);
  cv.fill(clip(band, HalfPlane{c, rotate(V{0, 1}, tilt)}),
          Shade{ringC, c + V{0, r * 0.2f}, r * 1.4f});
  for (int i = 0; i < 5; ++i) {
    // The lamps step from -1.2r to 1.2r, and the ellipse equation gives their depth: 0.3r for the
    // middle one and about 0.17r for the outer two. They are then turned by the ring's tilt. The
    // offset must stay below 1.45r or the root would be of a negative number.
    V p = c + rotate(V{-r * 1.2f + float(i) * r * 0.6f,
                       r * 0.3f * std::sqrt(1 - std::pow((-1.2f + float(i) * 0.6f) / 1.45f, 2.f))},
                     tilt);
    cv.fill(Circle{p, 3.5f}, lighter(k.eye, 0.4f));
  }
  topper(cv, c + V{0, -r + 2}, k.horns, k);
  return {c + V{0, -r}, r * 1.5f};
}

// 11: a crab mech with a big pincer and eyes on stalks.
Anchor crab(Canvas& cv, const Look& k) {
  Dice d = k.dice;
  Rgba m = k.body, legC = darker(m, 0.3f);
  V c{kCx + 22, 206};
  float rx = d.range(84, 94), ry = d.range(44, 50);
  groundShadow(cv, {kCx + 10, kGround - 4}, 130, 12);
  for (int i = 0; i < 3; ++i) {
    V hip = c + V{-20 + float(i) * 34, 20};
    // The far legs bend backwards and are painted before everything but the shadow; the near ones
    // further down lean forwards and come after the shell.
    plate(cv,
          Stroke{{hip, hip + V{30 + float(i) * 6, -4}, hip + V{44 + float(i) * 10, 74}}, {6, 5, 3}},
          darker(legC, 0.25f), 3);
  }
  // Back claw.
  V bs = c + V{rx * 0.6f, -ry * 0.4f};
  limb(cv, bs, bs + V{30, -50}, 9, legC);
  V bc = bs + V{30, -64};
  plate(cv, Poly{bc + V{-14, 14}, bc + V{-6, -22}, bc + V{8, -10}, bc + V{2, 10}}, m, 3);
  plate(cv, Poly{bc + V{4, 14}, bc + V{22, -14}, bc + V{18, 12}}, m, 3);
  if (k.extra == 2) {  // a cannon on the back
    plate(cv, Capsule{c + V{10, -ry - 6}, c + V{-60, -ry - 24}, 8, 7}, darker(m, 0.2f), 3);
    plate(cv, RRect{c + V{14, -ry - 4}, 20, 12, 5}, kSteel, 3);
  }
  // Eye stalks.
  for (float s : {-1.f, 1.f}) {
    // The stalks start 8 below the -ry line, inside the taller shell, which is painted later and
    // hides their feet.
    V base = c + V{-rx * 0.35f + s * 18, -ry + 8};
    V top = base + V{s * 6 - 4, -44};
    cv.fill(Capsule{base, top, 5, 4}, kInk);
    cv.fill(Capsule{base, top, 3, 2.5f}, kSteel);
    inked(cv, Circle{top, 12}, Flat{kGlass}, kInk, 3);
    // With a gap of 0 both passes of lampEyes land on the same spot, so each stalk carries one
    // eye. The visor and the single lens are swapped for round lamps.
    lampEyes(
        cv, top + V{-2, 0}, 0, 6.5f,
        k.eyeStyle == EyeStyle::Glow || k.eyeStyle == EyeStyle::Slit ? EyeStyle::Round : k.eyeStyle,
        k.eye);
  }
  // The shell is an ellipse of height 1.3ry cut flat at 0.6ry below c, which gives a high back and
  // a level belly.
  auto shell = clip(Ellipse{c, rx, ry * 1.3f}, HalfPlane{c + V{0, ry * 0.6f}, V{0, 1}});
  plate(cv, shell, m, 4);
  if (k.extra == 1 || k.extra == 3)
    for (int i = 0; i < 4; ++i)
      cv.fill(clip(Circle{c + V{-rx * 0.5f + float(i) * rx * 0.35f, -ry * 0.3f}, 8}, shell),
              k.extra == 3 ? lighter(k.eye, 0.2f) : k.accent);
  cv.fill(clip(RRect{c + V{0, ry * 0.4f}, rx, 5, 0}, shell), darker(m, 0.3f));
  for (float x : {-0.5f, 0.f, 0.5f}) rivet(cv, c + V{rx * x, ry * 0.2f}, 3, m);
  gloss(cv, Ellipse{c + V{-rx * 0.4f, -ry * 0.8f}, 24, 9, -0.25f});
  // Mouth grille.
  for (int i = 0; i < 3; ++i) cv.fill(RRect{c + V{-rx * 0.62f, -4 + float(i) * 8}, 10, 2, 1}, kInk);
  for (int i = 0; i < 3; ++i) {  // near legs
    V hip = c + V{-40 + float(i) * 38, 26};
    plate(cv,
          Stroke{{hip, hip + V{-20 - float(i) * 4, -6}, hip + V{-30 - float(i) * 6, 68}},
                 {7, 6, 3.5f}},
          legC, 3);
  }
  // The big front pincer.
  V fs = c + V{-rx * 0.7f, 10};
  V fe = fs + V{-40, -30};
  // The arm and pincer come last because they are nearest. Later changes to the legs or shell
  // should stay above this point.
  limb(cv, fs, fe, 12, legC);
  V p = fe + V{-24, -22};
  float sz = d.range(1.f, 1.2f);
  // Only the offsets are scaled, so a larger pincer grows around p while the elbow stays where it
  // is; the joint painted last covers the place where they meet.
  plate(cv,
        Poly{p + V{20, 30} * sz, p + V{-22, 6} * sz, p + V{-36, -30} * sz, p + V{-8, -16} * sz,
             p + V{14, 2} * sz},
        m, 4);
  plate(cv, Poly{p + V{18, 34} * sz, p + V{-18, 26} * sz, p + V{-38, 8} * sz, p + V{-6, 10} * sz},
        lighter(m, 0.08f), 4);
  joint(cv, fe, 10, legC);
  // The point is 8 above the centres of the two eyes, not on the shell. The crab calls no topper,
  // so k.horns has no effect on it.
  return {c + V{-rx * 0.35f, -ry - 44}, 100};
}

}  // namespace

Look machineLook(int index, bool boss) {
  // Rows follow the case order in drawMachine, one per family, with five base colours each. The
  // accent table must keep the same order, or a machine would be painted in another family's
  // colours.
  static const std::array<std::array<uint32_t, 5>, kFamilies> bodies = {{
      {0x8aa6c4, 0xe8b84a, 0xe0604a, 0x6ac0a0, 0xb0a0e0},  // robot
      {0xe8ecf2, 0xf0a040, 0x5a8ae0, 0xd85a7a, 0x7ac05a},  // drone
      {0x7a9a5a, 0xc8a060, 0x5a7ab0, 0xb05a4a, 0x9a8ab0},  // tank
      {0x8a929e, 0xd8c040, 0x4aa0b0, 0xc86a3a, 0xa06ac0},  // turret
      {0xd8a848, 0xc87848, 0xb8c0c8, 0xe8c870, 0xa86a48},  // clockwork
      {0x8a96a8, 0x6a7a8a, 0xa07a5a, 0x5a6a9a, 0xb0b8c0},  // steel golem
      {0x7a86a0, 0xb04a4a, 0x4a8a6a, 0x6a5aa0, 0xd0a040},  // spider
      {0xe8e0d0, 0xf08a30, 0x4a7ac8, 0x8ab04a, 0xd84a6a},  // walker
      {0x5ac0e0, 0xf07aa0, 0xf0d040, 0x9a7ae0, 0x7ad090},  // unicycle
      {0xf0b030, 0xe06a3a, 0x5aa05a, 0x4a8ad0, 0xb0b0b8},  // driller
      {0xc8d0da, 0x3a4a6a, 0xe8c060, 0xb04a6a, 0x5ab0a0},  // orb
      {0xe0603a, 0x4a90d0, 0x8a6ad0, 0xd0a040, 0x3aa080},  // crab
  }};
  static const std::array<std::array<uint32_t, 5>, kFamilies> accents = {{
      {0xf0c040, 0x5a7ab0, 0xf0e0c0, 0xe0605a, 0x60d0e0},
      {0xf05a4a, 0x4a5a7a, 0xf0d040, 0x4ad0f0, 0xf0f0f0},
      {0x5a6a4a, 0x8a5a3a, 0xd0d0d0, 0xe0c040, 0x6a5a8a},
      {0xd8503a, 0x3a3a40, 0xf0f0f0, 0x5a5a60, 0xf0c040},
      {0xc04a3a, 0x4a7ac0, 0xe0c060, 0x6aa04a, 0xa04ac0},
      {0xf0c040, 0xe05a3a, 0x5ad0f0, 0x9af06a, 0xf06ad0},
      {0xf0d040, 0xf0f0f0, 0xf07a3a, 0x5ad0f0, 0x3a3a40},
      {0xd84a3a, 0x3a3a40, 0xf0f0f0, 0xf0c040, 0x5a8ae0},
      {0xf0c040, 0x5a5ae0, 0xe05a5a, 0xf0f0f0, 0x4a7a5a},
      {0x4a4a52, 0xf0c040, 0xe0e0e0, 0xf07a3a, 0x5a7ab0},
      {0xf0c040, 0x5ad0f0, 0xd84a3a, 0xf0f0f0, 0x9af06a},
      {0xf0d040, 0xf0f0f0, 0xf0a040, 0x5a5a60, 0xf07aa0},
  }};
  static const std::array<uint32_t, 7> lamps = {0x4af0ff, 0xff4a4a, 0x6aff7a, 0xffb030,
                                                0xff5ae0, 0x6a9aff, 0xfff07a};
  static const std::array<EyeStyle, 6> eyeCycle = {EyeStyle::Round, EyeStyle::Glow,
                                                   EyeStyle::Angry, EyeStyle::Beady,
                                                   EyeStyle::Slit,  EyeStyle::Sleepy};
  // The index must not be negative, as the remainder is used to index the tables. Index 29 gives
  // family 5 and variant 2: the steel golem with eye style 7 % 6 = 1, horns (2 + 1) % 4 = 3 and
  // extra 7 % 4 = 3.
  int family = index % kFamilies;
  Look k;
  k.variant = index / kFamilies;
  k.boss = boss;
  // Bosses use a different first seed value, so a boss and an ordinary monster with the same index
  // get different dice.
  k.dice = Dice(seedOf(boss ? 12 : 2, uint64_t(index)));
  k.body = paletteColour(bodies[size_t(family)], k.variant, k.dice);
  k.accent = paletteColour(accents[size_t(family)], k.variant, k.dice);
  // Steps of 3 through seven colours visit each of them before repeating, so neighbouring machines
  // differ in lamp colour. Index 29 gives (87 + 2) % 7 = 5.
  k.eye = rgb(lamps[(size_t(index) * 3 + size_t(k.variant)) % lamps.size()]);
  k.eyeStyle = eyeCycle[size_t(k.variant + family) % eyeCycle.size()];
  // Dividing by 3 lets three neighbouring families share a value within a variant. The eye style
  // and extra both use variant + family instead, so those two change together.
  k.horns = (k.variant + family / 3) % 4;
  k.extra = (k.variant + family) % 4;
  // This roll uses the Look's own dice, so the draw functions copy them in the state it leaves.
  // Another roll added here would change the proportions of every machine.
  k.size = k.dice.range(0.92f, 1.0f);
  return k;
}

Anchor drawMachine(Canvas& cv, int family, const Look& k) {
  // The remainder accepts a running index as well as a family number. It should match the index
  // given to machineLook, which picked the colours for that family; the default takes 11.
  switch (family % kFamilies) {
    case 0:
      return robot(cv, k);
    case 1:
      return drone(cv, k);
    case 2:
      return tank(cv, k);
    case 3:
      return turret(cv, k);
    case 4:
      return clockwork(cv, k);
    case 5:
      return steelGolem(cv, k);
    case 6:
      return spider(cv, k);
    case 7:
      return walker(cv, k);
    case 8:
      return unicycle(cv, k);
    case 9:
      return driller(cv, k);
    case 10:
      return orb(cv, k);
    default:
      return crab(cv, k);
  }
}

}  // namespace gi::art
