#pragma once
// Paints (colour as a function of the design point and the distance to the
// edge) and the drawing habits every family shares: ink outlines, gloss, shadows.
#include "art/raster.h"
#include "art/shapes.h"

namespace gi::art {

struct Flat {
  Rgba c;
  Rgba operator()(V, float) const { return c; }
};

struct Linear {
  V p0, p1;
  Rgba c0, c1;
  Rgba operator()(V p, float) const {
    V e = p1 - p0;
    return mix(c0, c1, clamp01(dot(p - p0, e) / dot(e, e)));
  }
};

struct Radial {
  V c;
  float r;
  Rgba c0, c1;
  Rgba operator()(V p, float) const { return mix(c0, c1, clamp01(len(p - c) / r)); }
};

// Soft volume: lit from the upper left, darker towards the lower right and the rim.
struct Shade {
  Rgba base;
  V c;
  float r;
  float light, dark, rim;
  float invR, invRim;
  Shade(Rgba base_, V c_, float r_, float light_ = 0.30f, float dark_ = 0.34f, float rim_ = 0.16f)
      : base(base_),
        c(c_),
        r(r_),
        light(light_),
        dark(dark_),
        rim(rim_),
        invR(1 / r_),
        invRim(1 / (r_ * 0.22f)) {}
  Rgba operator()(V p, float d) const {
    float t = std::clamp(((p.x - c.x) * -0.55f + (p.y - c.y) * -0.835f) * invR, -1.f, 1.f);
    Rgba k = t > 0 ? lighter(base, t * light) : darker(base, -t * dark);
    float e = clamp01(1 + d * invRim);
    return darker(k, e * e * rim);
  }
};

// Fill with an ink outline of `width` drawn first, behind the fill.
template <class S, class P>
void inked(Canvas& cv, const S& s, const P& paint, Rgba ink, float width) {
  cv.fillInked(s, paint, ink, width);
}
template <class S>
void inked(Canvas& cv, const S& s, Rgba c, Rgba ink, float width) {
  inked(cv, s, Flat{c}, ink, width);
}

// Ink colour for a body colour: a deep, saturated dark of the same hue.
inline Rgba inkOf(Rgba c) { return withAlpha(darker(c, 0.68f), 1); }

// A soft white highlight.
inline void gloss(Canvas& cv, Ellipse e, float alpha = 0.55f) {
  cv.fill(e, withAlpha(rgb(0xffffff), alpha), 2.5f);
}

// A soft shadow on the ground.
inline void groundShadow(Canvas& cv, V c, float rx, float ry, float alpha = 0.28f) {
  cv.fill(Ellipse{c, rx, ry}, withAlpha(rgb(0x1a1020), alpha), ry * 0.9f);
}

}  // namespace gi::art
