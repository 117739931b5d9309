/*
 * Generates vertices by stepping an angle around a centre, or a parameter along a curve. The
 * polygon builders don't repeat the first point, because `Poly` joins the last to it; `curve`
 * returns an open list.
 */
#include "art/shapes.h"

namespace gi::art {

Poly regular(V c, float r, int n, float rot) {
  std::vector<V> pts;
  for (int i = 0; i < n; ++i) pts.push_back(c + polar(rot + 2 * kPi * float(i) / float(n), r));
  return Poly(std::move(pts));
}

Poly star(V c, float outer, float inner, int n, float rot) {
  std::vector<V> pts;
  // Half-steps alternate the radii, starting with an outer point at `rot`.
  for (int i = 0; i < 2 * n; ++i)
    pts.push_back(c + polar(rot + kPi * float(i) / float(n), i % 2 ? inner : outer));
  return Poly(std::move(pts));
}

Poly gear(V c, float outer, float inner, int teeth, float rot) {
  // Each tooth: a flat top on the outer radius and a flat root on the inner one.
  std::vector<V> pts;
  float step = 2 * kPi / float(teeth);
  for (int i = 0; i < teeth; ++i) {
    float a = rot + step * float(i);
    // The flat root between teeth spans the remaining 0.4 of a step.
    pts.push_back(c + polar(a - step * 0.30f, inner));
    pts.push_back(c + polar(a - step * 0.18f, outer));
    pts.push_back(c + polar(a + step * 0.18f, outer));
    pts.push_back(c + polar(a + step * 0.30f, inner));
  }
  return Poly(std::move(pts));
}

std::vector<V> curve(V a, V control, V b, int n) {
  std::vector<V> pts;
  // Includes both ends, so n segments yield n + 1 points; n must be at least 1.
  for (int i = 0; i <= n; ++i) {
    float t = float(i) / float(n);
    pts.push_back(lerp(lerp(a, control, t), lerp(control, b, t), t));
  }
  return pts;
}

}  // namespace gi::art
