#pragma once
// Signed distance shapes (negative inside, design units, y down) and the
// combinators that build figures from them. Each shape has sd(p) and box().
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/raster.h"

namespace gi::art {

struct Circle {
  V c;
  float r;
  float sd(V p) const { return len(p - c) - r; }
  Box box() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

// Approximate distance; exact enough for a one-pixel edge. Towards the centre it blends
// into -min(rx, ry) so it stays continuous there: the rasteriser extrapolates distances
// across solid blocks, and a jump at the centre would come out as stray ink inside.
struct Ellipse {
  V c;
  float rx, ry;
  float rot = 0;
  float sd(V p) const {
    V q = rot == 0 ? p - c : rotate(p - c, -rot);
    float k0 = std::sqrt(q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry));
    float k1 = std::sqrt(q.x * q.x / (rx * rx * rx * rx) + q.y * q.y / (ry * ry * ry * ry));
    float m = std::min(rx, ry);
    float g = k1 > 1e-6f ? k0 / k1 : m;
    return (k0 - 1) * (m + (g - m) * smooth(0, 0.6f, k0));
  }
  Box box() const {
    float m = std::max(rx, ry);
    return {c.x - m, c.y - m, c.x + m, c.y + m};
  }
};

struct RRect {
  V c;
  float hw, hh, r = 0;
  float rot = 0;
  float sd(V p) const {
    V q = rot == 0 ? p - c : rotate(p - c, -rot);
    float qx = std::fabs(q.x) - (hw - r), qy = std::fabs(q.y) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
  }
  Box box() const {
    float m = std::sqrt(hw * hw + hh * hh);
    if (rot == 0) return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    return {c.x - m, c.y - m, c.x + m, c.y + m};
  }
};

// A segment with a radius at each end (tapered limb, blade, tail piece).
struct Capsule {
  V a, b;
  float ra, rb;
  float sd(V p) const {
    V pb = b - a, pp = p - a;
    float h = dot(pb, pb);
    float k = ra - rb;
    if (h <= k * k + 1e-4f) {  // one end swallows the other
      return std::min(len(pp) - ra, len(p - b) - rb);
    }
    // Exact distance to the hull of the two end circles.
    float qx = std::fabs(pp.x * pb.y - pp.y * pb.x) / h, qy = dot(pp, pb) / h;
    float cx = std::sqrt(h - k * k), cy = k;
    float cross = cx * qy - cy * qx, m = cx * qx + cy * qy, n = qx * qx + qy * qy;
    if (cross < 0) return std::sqrt(h * n) - ra;
    if (cross > cx) return std::sqrt(h * (n + 1 - 2 * qy)) - rb;
    return m - ra;
  }
  Box box() const {
    float m = std::max(ra, rb);
    return {std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
            std::max(a.y, b.y) + m};
  }
};

struct Poly {
  struct Edge {
    V a, e;     // start and direction to the next point
    float inv;  // 1 / |e|^2
  };
  std::vector<Edge> edges;
  Box bounds;
  Poly() = default;
  explicit Poly(const std::vector<V>& v) {
    bounds = {v[0].x, v[0].y, v[0].x, v[0].y};
    for (size_t i = 0; i < v.size(); ++i) {
      V a = v[i], b = v[(i + 1) % v.size()];
      V e = b - a;
      float l2 = dot(e, e);
      if (l2 <= 0) continue;
      edges.push_back({a, e, 1 / l2});
      bounds = bounds.unite({a.x, a.y, a.x, a.y});
    }
  }
  Poly(std::initializer_list<V> pts) : Poly(std::vector<V>(pts)) {}
  float sd(V p) const {
    float d = 1e18f;
    bool inside = false;
    for (const Edge& g : edges) {
      float wx = p.x - g.a.x, wy = p.y - g.a.y;
      float t = std::min(1.f, std::max(0.f, (wx * g.e.x + wy * g.e.y) * g.inv));
      float bx = wx - g.e.x * t, by = wy - g.e.y * t;
      d = std::min(d, bx * bx + by * by);
      // Crossing count of a ray towards +x: the edge spans p's row and p lies on its left.
      bool up = g.a.y <= p.y, down = g.a.y + g.e.y <= p.y;
      float cross = g.e.x * wy - g.e.y * wx;
      if (up != down && ((cross > 0) == up)) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
  }
  Box box() const { return bounds; }
};

// A chain of tapered segments through points with a radius at each point.
struct Stroke {
  std::vector<V> pts;
  std::vector<float> radii;
  float sd(V p) const {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      d = std::min(d, Capsule{pts[i], pts[i + 1], radii[i], radii[i + 1]}.sd(p));
    return d;
  }
  Box box() const {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    float m = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      b = b.unite({pts[i].x, pts[i].y, pts[i].x, pts[i].y});
      m = std::max(m, radii[i]);
    }
    return b.grown(m);
  }
};

// Everything on the side of the line through p0 that n points away from.
struct HalfPlane {
  V p0, n;  // n: unit normal pointing outside
  float sd(V p) const { return dot(p - p0, n); }
  Box box() const { return {-1e4f, -1e4f, 1e4f, 1e4f}; }  // only for clip/cut
};

// The union of many shapes of one kind.
template <class S>
struct Many {
  std::vector<S> items;
  float sd(V p) const {
    float d = 1e9f;
    for (const S& s : items) d = std::min(d, s.sd(p));
    return d;
  }
  Box box() const {
    Box b = items.front().box();
    for (const S& s : items) b = b.unite(s.box());
    return b;
  }
};

// A union that rounds the crease between its parts over k units.
template <class A, class B>
struct Blend {
  A a;
  B b;
  float k;
  float sd(V p) const {
    float da = a.sd(p), db = b.sd(p);
    float h = clamp01(0.5f + 0.5f * (db - da) / k);
    return db + (da - db) * h - k * h * (1 - h);
  }
  Box box() const { return a.box().unite(b.box()); }
};

template <class A, class B>
struct Union {
  A a;
  B b;
  float sd(V p) const { return std::min(a.sd(p), b.sd(p)); }
  Box box() const { return a.box().unite(b.box()); }
};
template <class A, class B>
struct Subtract {
  A a;
  B b;
  float sd(V p) const { return std::max(a.sd(p), -b.sd(p)); }
  Box box() const { return a.box(); }
};
template <class A, class B>
struct Intersect {
  A a;
  B b;
  float sd(V p) const { return std::max(a.sd(p), b.sd(p)); }
  Box box() const { return a.box(); }
};
template <class A>
struct Grow {
  A a;
  float k;
  float sd(V p) const { return a.sd(p) - k; }
  Box box() const { return a.box().grown(std::max(k, 0.f)); }
};
template <class A>
struct Ring {
  A a;
  float half;
  float sd(V p) const { return std::fabs(a.sd(p)) - half; }
  Box box() const { return a.box().grown(half); }
};

template <class A, class B>
Union<A, B> unite(A a, B b) {
  return {std::move(a), std::move(b)};
}
template <class A, class B>
Subtract<A, B> cut(A a, B b) {
  return {std::move(a), std::move(b)};
}
template <class A, class B>
Intersect<A, B> clip(A a, B b) {
  return {std::move(a), std::move(b)};
}
template <class A, class B>
Blend<A, B> blend(A a, B b, float k) {
  return {std::move(a), std::move(b), k};
}
template <class A>
Grow<A> grow(A a, float k) {
  return {std::move(a), k};
}
template <class A>
Ring<A> ring(A a, float width) {
  return {std::move(a), width / 2};
}

// A toothed wheel: teeth of the outer radius on a disc of the inner one.
struct Gear {
  V c;
  float outer, inner;
  int teeth;
  float rot = 0;
  float sd(V p) const {
    V q = p - c;
    float step = 2 * kPi / float(teeth);
    float a = std::atan2(q.y, q.x) - rot;
    float k = std::round(a / step) * step;
    V t = rotate(q, -(k + rot));  // the nearest tooth points along +x
    float rr = len(q);
    float disc = rr - inner;
    float half = (outer - inner) * 0.5f;
    float tw = inner * std::sin(step * 0.5f) * 0.55f;
    float qx = std::fabs(t.x - (inner + half)) - half, qy = std::fabs(t.y) - tw;
    float tooth = len(V{std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f);
    return std::min(disc, tooth);
  }
  Box box() const { return {c.x - outer, c.y - outer, c.x + outer, c.y + outer}; }
};

// The ground below a height profile (y down: inside where y > height(x)),
// sampled every `step` units from x0; distances are vertical ones scaled by the slope.
struct Skyline {
  float x0 = 0, step = 1, bottom = 0;
  std::vector<float> heights;
  float sd(V p) const {
    float u = std::clamp((p.x - x0) / step, 0.f, float(heights.size() - 1));
    size_t i = std::min(size_t(u), heights.size() - 2);
    float t = u - float(i);
    float h = heights[i] + (heights[i + 1] - heights[i]) * t;
    float slope = (heights[i + 1] - heights[i]) / step;
    return std::max((h - p.y) / std::sqrt(1 + slope * slope), p.y - bottom);
  }
  Box box() const {
    float top = *std::min_element(heights.begin(), heights.end());
    return {x0, top, x0 + step * float(heights.size() - 1), bottom};
  }
};

// Polygon builders.
Poly regular(V c, float r, int n, float rot = 0);
Poly star(V c, float outer, float inner, int n, float rot = 0);
Poly gear(V c, float outer, float inner, int teeth, float rot = 0);
// Points of a quadratic curve a→b bent towards control, `n` segments.
std::vector<V> curve(V a, V control, V b, int n);

}  // namespace gi::art
