/*
 * Paints the small parts of a monster's face and trim straight onto the canvas it is given, each
 * built from a few filled shapes laid back to front. Nothing is returned or kept between calls, so
 * whatever is painted later covers what came before, both inside a function and between them. A
 * pair of eyes is two single eyes with mirrored brow tilts, and the glowing eye starts with the
 * halo function. Sizes follow from the radius or width passed in, with a lower limit on some ink
 * widths.
 */
#include "art/features.h"

namespace gi::art {
namespace {

const Rgba kInk = rgb(0x2a1a2e);
const Rgba kWhite = rgb(0xffffff);

}  // namespace

void eye(Canvas& cv, V c, float r, EyeStyle style, Rgba iris, V look, float browTilt) {
  float ink = std::max(1.5f, r * 0.16f);
  // At look 1 on one axis the iris reaches 0.3r + 0.64r = 0.94r and stays in the ball, but at (1,
  // 1) it reaches about 1.06r, hence the clips to the ball below.
  V off = look * (r * 0.3f);
  switch (style) {
    case EyeStyle::Beady: {
      cv.fill(Ellipse{c, r * 0.55f, r * 0.7f}, kInk);
      cv.fill(Circle{c + V{-r * 0.18f, -r * 0.25f}, r * 0.2f}, kWhite);
      return;
    }
    case EyeStyle::Glow: {
      glow(cv, c, r * 2.2f, iris, 0.45f);
      inked(cv, Circle{c, r}, darker(iris, 0.55f), kInk, ink);
      cv.fill(Circle{c, r * 0.72f}, iris);
      cv.fill(Circle{c, r * 0.38f}, lighter(iris, 0.75f));
      return;
    }
    case EyeStyle::Slit: {
      inked(cv, Circle{c, r}, Radial{c, r, lighter(iris, 0.35f), iris}, kInk, ink);
      cv.fill(Ellipse{c + off, r * 0.18f, r * 0.72f}, kInk);
      cv.fill(Circle{c + V{-r * 0.4f, -r * 0.4f}, r * 0.2f}, kWhite);
      return;
    }
    default:
      break;
  }
  // Round, angry and sleepy eyes share the white, iris, pupil and highlight; a lid
  // (a half plane) cuts the top off angry and sleepy ones.
  HalfPlane lid{c + V{0, -r * 3}, V{0, 1}};
  // A half plane covers the side its normal points away from, so a downward normal removes what
  // lies above the edge. The starting lid sits 3r up and cuts nothing.
  if (style == EyeStyle::Angry) lid = {c + V{0, -r * 0.25f}, rotate(V{0, 1}, browTilt)};
  if (style == EyeStyle::Sleepy) lid = {c + V{0, -r * 0.05f}, V{0, 1}};
  Circle ball{c, r};
  // The ink disc is cut by a lid pulled back by ink, so its edge sits that much higher than the
  // white's and a dark rim is left along the lid.
  cv.fill(cut(Circle{c, r + ink}, grow(lid, -ink)), kInk);
  cv.fill(cut(ball, lid), kWhite);
  cv.fill(cut(clip(Circle{c + off, r * 0.64f}, ball), lid), iris);
  cv.fill(cut(clip(Circle{c + off, r * 0.36f}, ball), lid), darker(iris, 0.75f));
  V shine =
      style == EyeStyle::Round ? off + V{-r * 0.24f, -r * 0.26f} : off + V{-r * 0.2f, r * 0.12f};
  cv.fill(Circle{c + shine, r * (style == EyeStyle::Round ? 0.22f : 0.15f)}, kWhite);
  if (style != EyeStyle::Round) {
    V d = rotate(V{1, 0}, style == EyeStyle::Angry ? browTilt : 0.f);
    V m = lid.p0;
    cv.fill(Capsule{m - d * (r * 1.15f), m + d * (r * 1.15f), ink * 1.1f, ink * 1.1f}, kInk);
  }
}

void eyes(Canvas& cv, V mid, float gap, float r, EyeStyle style, Rgba iris, V look) {
  eye(cv, mid + V{-gap / 2, 0}, r, style, iris, look, 0.45f);
  eye(cv, mid + V{gap / 2, 0}, r, style, iris, look, -0.45f);
}

void mouth(Canvas& cv, V c, float w, MouthStyle style, Rgba inside) {
  float t = std::max(1.5f, w * 0.07f);
  switch (style) {
    case MouthStyle::Smile: {
      auto pts = curve(c + V{-w / 2, -w * 0.08f}, c + V{0, w * 0.42f}, c + V{w / 2, -w * 0.08f}, 8);
      cv.fill(Stroke{pts, std::vector<float>(pts.size(), t)}, kInk);
      return;
    }
    case MouthStyle::Zigzag: {
      std::vector<V> pts;
      for (int i = 0; i <= 6; ++i)
        pts.push_back(c + V{-w / 2 + w * float(i) / 6, (i % 2 ? 1.f : -1.f) * w * 0.1f});
      cv.fill(Stroke{pts, std::vector<float>(pts.size(), t)}, kInk);
      return;
    }
    case MouthStyle::Open: {
      inked(cv, Ellipse{c, w * 0.32f, w * 0.4f}, inside, kInk, t);
      // The tongue reaches 0.25w + 0.16w = 0.41w down, past the mouth's 0.4w, so it is clipped to
      // the mouth.
      cv.fill(
          clip(Ellipse{c + V{0, w * 0.25f}, w * 0.22f, w * 0.16f}, Ellipse{c, w * 0.32f, w * 0.4f}),
          rgb(0xe8566e));
      return;
    }
    case MouthStyle::Grin: {
      auto shape = clip(Ellipse{c, w / 2, w * 0.38f}, HalfPlane{c + V{0, -w * 0.02f}, V{0, -1}});
      inked(cv, shape, inside, kInk, t);
      // The teeth run from 0.02w above c to 0.10w below it, which puts their top flush with the
      // flat lip.
      cv.fill(clip(RRect{c + V{0, w * 0.04f}, w * 0.44f, w * 0.06f, 0}, shape), kWhite);
      for (int i = -2; i <= 2; ++i)
        cv.fill(Capsule{c + V{w * 0.1f * float(i), 0}, c + V{w * 0.1f * float(i), w * 0.1f},
                        t * 0.35f, t * 0.35f},
                kInk);
      return;
    }
    case MouthStyle::Fangs:
    case MouthStyle::Tusks: {
      auto shape = clip(Ellipse{c, w / 2, w * 0.32f}, HalfPlane{c + V{0, -w * 0.02f}, V{0, -1}});
      inked(cv, shape, inside, kInk, t);
      if (style == MouthStyle::Fangs) {
        for (float s : {-1.f, 1.f}) {
          V b = c + V{s * w * 0.22f, 0};
          inked(cv,
                Poly{b + V{-w * 0.08f, -t * 0.3f}, b + V{w * 0.08f, -t * 0.3f}, b + V{0, w * 0.2f}},
                kWhite, kInk, t * 0.5f);
        }
      } else {
        for (float s : {-1.f, 1.f}) {
          // Tusks start 0.12w below c and rise 0.3w, so their tips end 0.18w above it, outside the
          // mouth; they are not clipped.
          V b = c + V{s * w * 0.32f, w * 0.12f};
          inked(cv,
                Poly{b + V{-w * 0.07f, 0}, b + V{w * 0.07f, 0}, b + V{s * w * 0.05f, -w * 0.3f}},
                rgb(0xfff4d8), kInk, t * 0.5f);
        }
      }
      return;
    }
  }
}

void horn(Canvas& cv, V base, float angle, float l, float w, float bend, Rgba c) {
  std::vector<V> pts;
  std::vector<float> radii;
  V p = base;
  float a = angle;
  const int n = 8;
  for (int i = 0; i <= n; ++i) {
    pts.push_back(p);
    // The radius falls from w to 0.15w over nine points. The turn is added after each step, so the
    // first segment runs at angle and the last at angle + 7/8 of bend.
    radii.push_back(w * (1 - 0.85f * float(i) / float(n)));
    p = p + polar(a, l / float(n));
    a += bend / float(n);
  }
  Stroke s{pts, radii};
  V mid = pts[n / 2];
  inked(cv, s, Shade{c, mid, l * 0.6f}, inkOf(c), std::max(2.f, w * 0.22f));
  for (int i = 2; i < n; i += 2)
    cv.fill(ring(Circle{pts[i], radii[i] * 0.95f}, 1.2f), withAlpha(darker(c, 0.3f), 0.5f));
}

void blush(Canvas& cv, V c, float r, float alpha) {
  cv.fill(Ellipse{c, r, r * 0.6f}, withAlpha(rgb(0xff6f91), alpha), r * 0.6f);
}

void rivet(Canvas& cv, V c, float r, Rgba metal) {
  cv.fill(Circle{c, r + 1}, darker(metal, 0.55f));
  cv.fill(Circle{c, r}, Shade{lighter(metal, 0.15f), c, r, 0.6f, 0.4f, 0.1f});
  cv.fill(Circle{c + V{-r * 0.35f, -r * 0.35f}, r * 0.3f}, withAlpha(kWhite, 0.8f));
}

void glow(Canvas& cv, V c, float r, Rgba col, float alpha) {
  cv.fill(Circle{c, r * 0.55f}, withAlpha(col, alpha * 0.5f), r * 0.9f);
  cv.fill(Circle{c, r * 0.3f}, withAlpha(col, alpha), r * 0.5f);
}

}  // namespace gi::art
