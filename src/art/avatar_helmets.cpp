// Helmets: the bare head's hair (0) and five grades of five helmets, each a shell
// (cloth, cap, hood, full helm, kettle hat) with trimmings and a crest.
#include <array>
#include <stdexcept>

#include "art/avatar_kit.h"
#include "art/avatar_parts.h"
#include "art/features.h"

namespace gi::art {
namespace {

// Turns a table row into a helmet picture around the head bone's origin. drawHelmet() picks the
// route by shell: hair() alone for the bare head, helm() for metal helmets, cloth() for the rest,
// which itself calls hair() for all but the hood. Only helm() draws crests, and it passes its
// finished shell to crest() so that bands can be clipped to it. helmetBox() reads the same row to
// size the canvas, so a new shell or a taller crest needs a matching box.
enum Shell { Hair, Bandana, Cap, Hood, Helm, Kettle };
// A new value needs a case in crest() and, if it rises above the plain helm's box, one in
// helmetBox(). Goggles need no box case because they sit on the shell.
enum Crest {
  None,
  Plume,
  Horns,
  Wings,
  Crown,
  Spike,
  Fin,
  Halo,
  Flames,
  Goggles,
  BigHorns,
  Dragon
};

// The bare head uses only the main colour. The flags from nasal to gem are read by helm() alone,
// so setting them on a cloth or kettle row draws nothing; the kettle hat has its rivets
// regardless.
struct HelmetSpec {
  Shell shell;
  uint32_t main, trim, crestColour;
  Crest crest;
  bool nasal = false, cheek = false, rivets = false, gem = false;
  uint32_t glow = 0;  // 0 = none
};

// Grades: cloth and leather, iron, steel, gold, mythic.
const std::array<HelmetSpec, kHelmets> kSpecs = {{
    {Hair, 0x7a4a2a, 0, 0, None},
    {Bandana, 0xd8403a, 0xf4e2c8, 0, None},
    {Cap, 0x9a6a3a, 0x6e4526, 0, None},
    {Hood, 0x4e8a3e, 0x2f5a26, 0, None},
    {Helm, 0xb98a52, 0x6e4526, 0x8fd0ff, Goggles},
    {Helm, 0xc98a4a, 0x8a5a2a, 0xe0a860, Spike, false, false, true},
    {Kettle, 0x8e98a6, 0x6a7280, 0, None, false, false, true},
    {Helm, 0x9aa4b2, 0x6a7280, 0, None, true, false, true},
    {Helm, 0x9aa4b2, 0x6a7280, 0xc8403a, Fin, false, true, true},
    {Helm, 0x9aa4b2, 0x6a7280, 0x3a5ab8, Plume, true},
    {Helm, 0x5c6272, 0x3e4250, 0xe8dcc0, Horns, false, true, true},
    {Helm, 0xd4dfec, 0xe8b94a, 0xe0453a, Plume},
    {Helm, 0xd4dfec, 0x5a7ad0, 0x3f7be0, Plume, false, true},
    {Helm, 0xd4dfec, 0x5a7ad0, 0xffffff, Wings, true},
    {Helm, 0xd4dfec, 0x3aa860, 0x3aa860, Fin, true, true},
    {Helm, 0xd4dfec, 0xe8b94a, 0x8a4ad8, Plume, false, false, false, true},
    {Helm, 0xf2c13c, 0xb8862a, 0xfff4e0, Horns, false, true},
    {Helm, 0xf2c13c, 0xb8862a, 0xfff8f0, Wings, false, false, false, true},
    {Helm, 0xf2c13c, 0xd83a4a, 0xf2c13c, Crown, true},
    {Helm, 0xf2c13c, 0xb8862a, 0xe0303a, Plume, false, true, false, true},
    {Helm, 0xe8a07a, 0xa86048, 0x4a3040, BigHorns, false, true},
    {Helm, 0x7fe6ff, 0xc0f4ff, 0xb0f0ff, Crown, false, false, false, true, 0x7fe6ff},
    {Helm, 0xc8342a, 0xf2c13c, 0xf2c13c, Dragon, false, true, false, false, 0xff7a3a},
    {Helm, 0x3a2a4a, 0x8a4ad8, 0x6a3a8a, BigHorns, false, true, false, true, 0xb060ff},
    {Helm, 0xf4f4ff, 0xf2c13c, 0xffffff, Halo, false, false, false, true, 0xfff0a0},
    {Helm, 0x2a2230, 0xff7a2a, 0xff8a2a, Flames, false, true, false, true, 0xff5a2a},
}};

// Positions are mostly offsets from this point, but some are absolute, such as the helm's lower
// edge at y -16 and the boxes. Moving the head centre therefore means revisiting those by hand.
const V h = kHeadCentre;

// Unlike the capes, number 0 is valid here: it is the bare head's hair.
const HelmetSpec& specOf(int n) {
  if (n < 0 || n >= kHelmets) throw std::out_of_range("helmet " + std::to_string(n));
  return kSpecs[size_t(n)];
}

// Spiky hair: a star-like outline round the top and back of the head, the face carved
// out of it and a fringe hanging over the forehead. `full` adds the tuft on top (hats hide it).
void hair(Canvas& cv, Rgba c, bool full) {
  Rgba ink = inkOf(c);
  std::vector<V> outline;
  // From the forehead over the top to the nape (degrees, y down: 0 = front, -90 = up).
  const float angles[] = {-14, -36, -58, -80, -102, -124, -146, -168, -190, -212, -232};
  for (size_t i = 0; i < std::size(angles); ++i) {
    // Even points are tips at 74 and odd ones valleys at 60. The first tip is pulled in to 64 to
    // keep the forehead low.
    float r = i % 2 ? 60.f : 74.f;
    if (i == 0) r = 64;
    outline.push_back(h + polar(angles[i] * kPi / 180, r) + V{-2, -4});
  }
  outline.push_back(h + V{-20, 30});
  // This corner lies inside the face ellipse that is cut away next, so it never shows and the
  // hairline follows the ellipse.
  outline.push_back(h + V{20, 0});
  auto cap = cut(Poly(outline), Ellipse{h + V{34, 28}, 46, 44});
  Many<Poly> fringe;
  for (int i = 0; i < 4; ++i) {
    // Four locks stand 15 apart and overlap at 18 wide. Their tips alternate between 8 and 17
    // above the head centre.
    float x = h.x + 4 + float(i) * 15;
    fringe.items.push_back(
        Poly{{x - 9, h.y - 36}, {x + 9, h.y - 38}, {x + 7, h.y - 8 - float(i % 2) * 9}});
  }
  // One shade serves cap, fringe and tuft, so the light runs across them as a single mass.
  auto shade = Shade{c, h + V{-10, -30}, 74, 0.3f, 0.35f, 0.18f};
  if (full) {
    auto tuft = unite(Capsule{h + V{-6, -60}, h + V{-3, -84}, 6, 4.2f},
                      Capsule{h + V{-3, -84}, h + V{16, -90}, 4.2f, 1.2f});
    merged(cv, shade, ink, 3, cap, fringe, tuft);
  } else {
    merged(cv, shade, ink, 3, cap, fringe);
  }
  // Strands and the shine band across the crown.
  for (float a : {-150.f, -120.f, -60.f})
    cv.fill(clip(Capsule{h + polar(a * kPi / 180, 26), h + polar(a * kPi / 180, 62), 1.6f, 1}, cap),
            withAlpha(ink, 0.5f));
  gloss(cv, Ellipse{h + V{-18, -48}, 20, 7, -0.4f}, 0.35f);
}

// The shell's outline and the opening that leaves the face free.
Ellipse shellEllipse() { return Ellipse{h + V{-1, -4}, 65, 62}; }
// The opening runs from x -8 to 72 around the head centre, past the shell's front edge at 64, so
// the helm is open at the front. The cut, the lip and the glow all use it and stay aligned.
RRect faceWindow() { return RRect{h + V{32, 16}, 40, 32, 22}; }

// Feathers go from the lowest to the most upright, so the upright one ends on top: i = 4 points
// almost straight back at about -173 degrees, i = 0 just behind vertical at -94. Each root passes
// the base by 4 units and is hidden by the knob.
void plume(Canvas& cv, V base, Rgba c, float size) {
  for (int i = 4; i >= 0; --i) {
    float a = -kPi * (0.52f + 0.11f * float(i));
    Rgba f = i % 2 ? lighter(c, 0.25f) : c;
    piece(cv, Ellipse{base + polar(a, 24 * size), 28 * size, 8 * size, a}, f, 2.5f);
  }
  piece(cv, Circle{base, 7}, rgb(0xe8b94a), 2.5f);
}

// A wing on the helmet's side, its feathers sweeping up and back.
void wing(Canvas& cv, V base, Rgba c, float size) {
  for (int i = 3; i >= 0; --i) {
    float a = -kPi * (0.58f + 0.12f * float(i));
    // The front feather is longest at 30 and the rear one 18, before scaling. Centring each at 0.8
    // of its half-length tucks the root under the disc.
    float l = (30 - 4 * float(i)) * size;
    piece(cv, Ellipse{base + polar(a, l * 0.8f), l, 7 * size, a}, i % 2 ? darker(c, 0.1f) : c,
          2.5f);
  }
  piece(cv, Circle{base, 6 * size}, rgb(0xe8b94a), 2.5f);
}

void flames(Canvas& cv, V base, Rgba c) {
  glow(cv, base + V{0, -20}, 60, c, 0.45f);
  for (int i = 0; i < 5; ++i) {
    float x = float(i - 2) * 14;
    // The remainder gives uneven but repeatable heights. For i = 0 to 4 it is 0, 1, 2, 0, 1, so
    // the tongues are 21.6, 34.8, 48, 25.8 and 30.6 long, tallest in the middle.
    float l = 30 + float((i * 7) % 3) * 9 - std::abs(x) * 0.3f;
    V b = base + V{x, 6};
    auto f = unite(Capsule{b, b + V{-5, -l * 0.5f}, 9, 6},
                   Capsule{b + V{-5, -l * 0.5f}, b + V{4, -l}, 6, 0.8f});
    // A grown, darker copy underneath serves as a coloured edge in place of ink.
    cv.fill(grow(f, 2), withAlpha(darker(c, 0.3f), 0.9f));
    cv.fill(f, Linear{b, b + V{0, -l}, lighter(c, 0.5f), withAlpha(c, 0.9f)});
  }
}

// The shell's type is a template parameter because it is a composed shape. Crown and Goggles use
// it to trim their bands to the helmet.
template <class S>
void crest(Canvas& cv, const HelmetSpec& k, const S& shell) {
  Rgba c = rgb(k.crestColour);
  // This is 4 units below the shell's highest level, so crests drawn over the shell overlap it
  // without a gap.
  V top = h + V{-4, -62};
  switch (k.crest) {
    case Plume:
      plume(cv, top + V{-6, 2}, c, 1);
      break;
    case Horns:
      horn(cv, h + V{-36, -44}, -kPi * 0.72f, 38, 9, 0.9f, darker(c, 0.15f));
      horn(cv, h + V{26, -54}, -kPi * 0.4f, 40, 10, -0.9f, c);
      break;
    case BigHorns:
      horn(cv, h + V{-40, -40}, -kPi * 0.85f, 62, 13, 1.6f, darker(c, 0.15f));
      horn(cv, h + V{24, -54}, -kPi * 0.3f, 60, 13, -1.6f, c);
      break;
    case Wings:
      wing(cv, h + V{-26, -40}, c, 1.1f);
      break;
    case Crown: {
      Rgba trim = rgb(k.trim);
      // The bar is far wider than the helmet; clipping gives it ends that follow the shell's
      // curve.
      auto band = clip(shell, RRect{h + V{0, -50}, 90, 8, 0});
      std::vector<V> pts{{h.x - 44, h.y - 54}};
      // Each pass adds a tip and the valley after it. Tips fall at x -34, -12, 10 and 32 from the
      // head centre, alternately 86 and 92 up.
      for (int i = 0; i < 4; ++i) {
        float x = h.x - 34 + float(i) * 22;
        pts.push_back({x, h.y - 86 - float(i % 2) * 6});
        pts.push_back({x + 11, h.y - 62});
      }
      pts.push_back({h.x + 50, h.y - 50});
      pts.push_back({h.x + 48, h.y - 44});
      pts.push_back({h.x - 46, h.y - 46});
      piece(cv, Poly(pts), c);
      piece(cv, band, trim, 2);
      for (int i = 0; i < 4; ++i) {
        // Jewels repeat the tip formula 2 units lower, so both must change together.
        V g{h.x - 34 + float(i) * 22, h.y - 84 - float(i % 2) * 6};
        piece(cv, Circle{g, 4.5f}, i % 2 ? trim : rgb(0x3fa0ff), 1.5f);
      }
      break;
    }
    case Spike:
      piece(cv, Poly{top + V{-9, 6}, top + V{9, 6}, top + V{2, -34}}, c);
      piece(cv, Circle{top + V{0, 4}, 7}, rgb(k.trim), 2.5f);
      break;
    case Fin: {
      // Only the part above the cut is kept, turning the ellipse into a low sail with a flat foot.
      // The ribs shorten towards the ends to stay inside it.
      auto fin = clip(Ellipse{top + V{-2, 8}, 50, 30}, HalfPlane{top + V{0, 6}, V{0, 1}});
      piece(cv, fin, c);
      for (int i = -2; i <= 2; ++i)
        cv.fill(Capsule{top + V{float(i) * 16, 2},
                        top + V{float(i) * 18, -16 + std::abs(float(i)) * 5}, 1.5f, 1.5f},
                withAlpha(darker(c, 0.35f), 0.7f));
      break;
    }
    case Halo:
      wing(cv, h + V{-22, -12}, c, 1.6f);
      // The glow colour is taken from the row without a zero check, so a Halo row has to set one.
      glow(cv, h + V{0, -96}, 70, rgb(k.glow), 0.4f);
      // The wider dark ring goes first and shows on both sides of the gold one as its outline.
      cv.fill(ring(Ellipse{h + V{0, -98}, 40, 11}, 9), inkOf(rgb(k.trim)));
      cv.fill(ring(Ellipse{h + V{0, -98}, 40, 11}, 5), rgb(0xffe27a));
      break;
    case Flames:
      flames(cv, top + V{4, 0}, c);
      break;
    case Goggles:
      cv.fill(clip(RRect{h + V{0, -30}, 90, 5, 0}, grow(shell, 2)), rgb(0x4a3020));
      for (float x : {20.f, 46.f}) {
        piece(cv, Circle{h + V{x, -30}, 11}, rgb(0xc0a060), 2.5f);
        cv.fill(Circle{h + V{x, -30}, 7.5f}, Radial{h + V{x - 3, -33}, 10, lighter(c, 0.6f), c});
        gloss(cv, Ellipse{h + V{x - 3, -34}, 3.5f, 2, 0}, 0.8f);
      }
      break;
    case Dragon: {
      Many<Poly> spikes;
      for (int i = 0; i < 4; ++i) {
        // Spikes start at the top and step back by about 25 degrees each. Their bases are 60 from
        // the centre, slightly within the shell, so no gap opens.
        V b = h + polar(-kPi * (0.5f + 0.14f * float(i)), 60) + V{-4, -4};
        V n = polar(-kPi * (0.5f + 0.14f * float(i)), 1);
        V t{-n.y, n.x};
        // The base is 18 wide and the tip stands 22 out, shifted 6 along the tangent; for the top
        // spike that is a lean to the right.
        spikes.items.push_back(Poly{b + t * 9, b - t * 9, b + n * 22 + t * 6});
      }
      piece(cv, spikes, c, 2.5f);
      horn(cv, h + V{20, -56}, -kPi * 0.22f, 46, 10, -1.1f, rgb(0xfff0d0));
      break;
    }
    case None:
      break;
  }
}

// Layers run from glow to shell to trim to fittings. The order matters because each fitting hides
// the edges beneath it.
void helm(Canvas& cv, const HelmetSpec& k) {
  Rgba main = rgb(k.main), trim = rgb(k.trim);
  // The ellipse is cut flat at y -16 and then loses the face opening. Everything fitted to the
  // helmet below is clipped to or placed on this shape.
  auto shell = cut(clip(shellEllipse(), HalfPlane{V{0, -16}, V{0, 1}}), faceWindow());
  // The glow rings the helmet but leaves the face clear.
  if (k.glow)
    cv.fill(cut(Ellipse{h + V{-1, -10}, 66, 60}, faceWindow()), withAlpha(rgb(k.glow), 0.45f), 26);
  // Horns are drawn first so that the shell covers their roots, while other crests must sit on
  // top. The two opposite tests make crest() run exactly once.
  bool horns = k.crest == Horns || k.crest == BigHorns;
  if (horns) crest(cv, k, shell);  // behind the shell
  inked(cv, shell, Shade{main, h + V{-6, -30}, 70, 0.4f, 0.35f, 0.2f}, inkOf(main), 3.5f);
  // A lip round the face opening and a band along the bottom.
  cv.fill(clip(ring(faceWindow(), 7), shellEllipse()), trim);
  // The band spans y -27 to the cut at -16, which puts the rivets at -21.5 on its centre line.
  cv.fill(clip(shell, HalfPlane{V{0, -27}, V{0, -1}}), trim);
  cv.fill(clip(ring(shellEllipse(), 2), HalfPlane{V{0, -20}, V{0, 1}}),
          withAlpha(inkOf(main), 0.6f));
  gloss(cv, Ellipse{h + V{-22, -44}, 20, 8, -0.5f}, 0.5f);
  if (k.rivets)
    for (float x : {-50.f, -34.f, -18.f}) rivet(cv, {x, -21.5f}, 2.8f, trim);
  if (k.nasal) piece(cv, RRect{h + V{48, -4}, 4.5f, 17, 3}, trim, 2.5f);
  if (k.cheek) {  // a round plate over the ear
    piece(cv, Circle{h + V{-22, 12}, 13}, trim, 2.5f);
    rivet(cv, h + V{-22, 12}, 4, main);
  }
  if (k.gem) {
    // The gem takes the glow's colour if the row has one, and is red otherwise.
    Rgba g = k.glow ? rgb(k.glow) : rgb(0xd83a4a);
    glow(cv, h + V{30, -25}, 22, g, 0.5f);
    piece(cv, Poly{h + V{30, -34}, h + V{38, -25}, h + V{30, -16}, h + V{22, -25}}, g, 2);
    cv.fill(Circle{h + V{28, -28}, 2}, rgb(0xffffff, 0.9f));
  }
  if (!horns) crest(cv, k, shell);
}

// Handles the shells that are not full helms. Hair goes down first where it shows below the hat,
// and the hat then covers its upper part.
void cloth(Canvas& cv, const HelmetSpec& k) {
  Rgba main = rgb(k.main), trim = rgb(k.trim);
  auto shade = Shade{main, h + V{-6, -20}, 74, 0.3f, 0.35f, 0.2f};
  switch (k.shell) {
    case Bandana: {
      // The bandana leaves the crown open, so the tuft is kept; cap and kettle hat pass false
      // because it would poke through the dome.
      hair(cv, rgb(0x7a4a2a), true);
      auto band = clip(grow(shellEllipse(), 1), RRect{h + V{4, -30}, 90, 10, 0, -0.08f});
      Ellipse tail1{h + V{-70, -14}, 18, 7, 0.7f}, tail2{h + V{-66, -2}, 16, 6, 1.2f};
      // Band and tails share one outline, and the knot is drawn afterwards over the place where
      // they meet.
      merged(cv, shade, inkOf(main), 3, band, tail1, tail2);
      piece(cv, Circle{h + V{-60, -26}, 8}, main, 3);
      for (float x : {-30.f, 0.f, 30.f}) cv.fill(Circle{h + V{x, -31 + x * 0.08f}, 2.5f}, trim);
      break;
    }
    case Cap: {
      hair(cv, rgb(0x7a4a2a), false);
      auto dome = clip(Ellipse{h + V{-2, -12}, 63, 58}, HalfPlane{V{0, h.y - 22}, V{0, 1}});
      Ellipse visor{h + V{50, -24}, 34, 8, 0.12f};
      // Merging dome and visor avoids an ink line between them. The trim then fills the dome's
      // lowest 10 units.
      merged(cv, shade, inkOf(main), 3, dome, visor);
      cv.fill(clip(dome, HalfPlane{V{0, h.y - 32}, V{0, -1}}), trim);
      piece(cv, Circle{h + V{-6, -68}, 6}, trim, 2.5f);
      cv.fill(Capsule{h + V{-6, -64}, h + V{-30, -24}, 1.5f, 1.5f}, withAlpha(inkOf(main), 0.5f));
      cv.fill(Capsule{h + V{-6, -64}, h + V{22, -26}, 1.5f, 1.5f}, withAlpha(inkOf(main), 0.5f));
      break;
    }
    case Hood: {
      // The pointed tip at the back is united with the round hood before the face is cut out. The
      // same opening is repeated for the border below, and the two must match. No hair is drawn
      // for this shell.
      auto hood = cut(unite(Ellipse{h + V{-4, -2}, 70, 66},
                            Poly{h + V{-40, -52}, h + V{-96, -40}, h + V{-52, -8}}),
                      RRect{h + V{34, 18}, 42, 36, 26});
      auto hem = clip(hood, HalfPlane{V{0, -2}, V{0, 1}});
      inked(cv, hem, shade, inkOf(main), 3);
      cv.fill(clip(ring(RRect{h + V{34, 18}, 42, 36, 26}, 10), grow(hood, 1)), trim);
      for (float a : {-2.2f, -2.6f})
        cv.fill(Capsule{h + polar(a, 30), h + polar(a, 60), 2, 1}, withAlpha(inkOf(main), 0.45f));
      gloss(cv, Ellipse{h + V{-24, -46}, 20, 8, -0.5f}, 0.35f);
      break;
    }
    case Kettle: {
      hair(cv, rgb(0x7a4a2a), false);
      auto dome = clip(Ellipse{h + V{0, -8}, 60, 62}, HalfPlane{V{0, h.y - 16}, V{0, 1}});
      inked(cv, dome, Shade{main, h + V{-6, -40}, 64, 0.4f, 0.35f, 0.2f}, inkOf(main), 3.5f);
      // The brim follows the dome to cover its flat lower edge. The hatband comes later still, so
      // it stays visible above the brim with the rivets along its middle.
      piece(cv, Ellipse{h + V{6, -15}, 86, 12}, main, 3.5f);
      cv.fill(clip(dome, HalfPlane{V{0, h.y - 26}, V{0, -1}}), trim);
      for (float x : {-30.f, -6.f, 18.f, 42.f}) rivet(cv, h + V{x, -21}, 2.8f, trim);
      gloss(cv, Ellipse{h + V{-20, -48}, 18, 8, -0.5f}, 0.5f);
      break;
    }
    // Hair and Helm never arrive here, since drawHelmet() sends them elsewhere.
    default:
      break;
  }
}

}  // namespace

// Boxes hold each drawing with a few units to spare (a test checks nothing spills out).
Box helmetBox(int n) {
  const HelmetSpec& k = specOf(n);
  Box b{-70, -138, 78, -2};
  // The comma keeps both assignments under the one condition; a semicolon there would apply the
  // second to every helmet.
  if (k.shell == Hair || k.shell == Bandana) b.y0 = -162, b.x0 = -86;
  if (k.shell == Cap) b.y0 = -146, b.x1 = 98, b.x0 = -76;
  if (k.shell == Kettle) b.y0 = -146, b.x1 = 106, b.x0 = -82;
  if (k.shell == Hood) b.x0 = -96, b.y1 = 4;
  // A crest replaces the top edge outright instead of taking the higher of two. That suits the
  // table, where crests appear only on Helm rows, whose top starts at -138.
  switch (k.crest) {
    case Plume:
      b.y0 = -182;
      break;
    case Horns:
      b.y0 = -164;
      break;
    case BigHorns:
      b.y0 = -180;
      break;
    case Wings:
      b.y0 = -168;
      break;
    case Halo:
      b.y0 = -210;
      break;
    case Crown:
      b.y0 = -162;
      break;
    case Spike:
      b.y0 = -166;
      break;
    case Fin:
      b.y0 = -154;
      break;
    case Flames:
      b.y0 = -186;
      break;
    case Dragon:
      b.y0 = -154;
      break;
    default:
      break;
  }
  // Growing comes last so the margin also surrounds the crest: the Halo's top goes from -210 to
  // -222.
  if (k.glow) b = b.grown(12);
  return b;
}

// An invalid number throws from specOf() before anything is painted.
void drawHelmet(Canvas& cv, int n) {
  const HelmetSpec& k = specOf(n);
  if (k.shell == Hair)
    hair(cv, rgb(k.main), true);
  else if (k.shell == Helm)
    helm(cv, k);
  else
    cloth(cv, k);
}

}  // namespace gi::art
