#pragma once
// What the avatar, its equipment pictures and the hit effects share: a picture
// drawn in design units around an origin (its anchor), turned into a sprite,
// an attachment that puts the anchor on a bone, or a fitted interface icon.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "art/paint.h"
#include "engine/image.h"
#include "engine/skeleton.h"

namespace gi::art {

// A rendered picture and the pixel (top-left origin, y down) where its design origin fell.
struct Drawn {
  SpriteRef sprite;
  V anchor;
  float resolution = 1;  // pixels per design unit
};

// A picture of `draw(canvas)` on a canvas just big enough for `box`, at `resolution` pixels
// per design unit (soft glows need less than one). Drawn when first shown (or read from
// the art store), so a wardrobe of pictures costs only those worn.
template <class F>
Drawn drawn(std::string name, Box box, F draw, float resolution = 1) {
  constexpr float kPad = 3;  // room for the anti-aliased edge
  int w = int(std::ceil((box.x1 - box.x0) * resolution + 2 * kPad));
  int h = int(std::ceil((box.y1 - box.y0) * resolution + 2 * kPad));
  const V origin{kPad - box.x0 * resolution, kPad - box.y0 * resolution};
  auto paint = [w, h, origin, resolution, draw] {
    Canvas cv(w, h);
    cv.xf = {origin, resolution, 0};
    draw(cv);
    return cv.toImage();
  };
  return {makeLazySprite(std::move(name), w, h, 100, paint), origin, resolution};
}

// An attachment that puts the picture's design origin on its bone's origin. Design x runs
// along the bone's x; design y (down) runs along the bone's -y. `rotation` turns the picture
// about that origin (degrees, counter-clockwise), `scale` grows it.
inline AttachmentData attachAt(const Drawn& d, float rotation = 0, float scale = 1) {
  scale /= d.resolution;
  // The origin in the sprite's own frame: centred, y up.
  V o{d.anchor.x - float(d.sprite->w) / 2, float(d.sprite->h) / 2 - d.anchor.y};
  V r = rotate(o * scale, rotation * kPi / 180);
  return AttachmentData{d.sprite, -r.x, -r.y, rotation, scale};
}

// A shaded part with an ink outline; the shading is centred on the part's box.
template <class S>
void piece(Canvas& cv, const S& s, Rgba c, float ink = 3) {
  Box b = s.box();
  V mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  float r = std::max(b.x1 - b.x0, b.y1 - b.y0) / 2;
  inked(cv, s, Shade{c, mid, r}, inkOf(c), ink);
}

// Several shapes under one outline: every ink first, then every fill, so the parts
// merge without seams between them.
template <class P, class... S>
void merged(Canvas& cv, const P& paint, Rgba ink, float width, const S&... shapes) {
  (cv.fill(grow(shapes, width), ink), ...);
  (cv.fill(shapes, paint), ...);
}

// A band between two edges of equal length (the second is walked backwards), for trims
// and linings that follow an outline without clipping against it.
inline Poly band(const std::vector<V>& outer, const std::vector<V>& inner) {
  std::vector<V> pts = outer;
  pts.insert(pts.end(), inner.rbegin(), inner.rend());
  return Poly(pts);
}

// Points moved sideways off a path by widths[i], to the left of the walking direction
// (y down, so "left" is the path's counter-clockwise side on screen).
inline std::vector<V> offset(const std::vector<V>& path, const std::vector<float>& widths) {
  std::vector<V> out;
  for (size_t i = 0; i < path.size(); ++i) {
    V t = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
    float l = std::max(len(t), 1e-4f);
    out.push_back(path[i] + V{t.y / l, -t.x / l} * widths[i]);
  }
  return out;
}

// A square interface icon: `box` (design units) turned by `angle` (radians, as the canvas
// sees it, y down) and fitted with a margin; the drawing is the same call as the picture's.
// Drawn when first shown, as drawn() pictures are.
template <class F>
SpriteRef iconOf(std::string name, Box box, float angle, F draw, int size = 96, float margin = 6) {
  Xf turn{V{0, 0}, 1, angle};
  Box t = turn.applyBox(box);
  float avail = float(size) - 2 * margin;
  float s = std::min(avail / (t.x1 - t.x0), avail / (t.y1 - t.y0));
  V mid{(t.x0 + t.x1) / 2 * s, (t.y0 + t.y1) / 2 * s};
  auto paint = [size, mid, s, angle, draw] {
    Canvas cv(size, size);
    cv.xf = {V{float(size) / 2 - mid.x, float(size) / 2 - mid.y}, s, angle};
    draw(cv);
    return cv.toImage();
  };
  return makeLazySprite(std::move(name), size, size, 1, paint);
}

// Pictures are independent of each other, so a batch is drawn on a few worker threads
// that take the next index in turn; the results do not depend on how the batch is split.
template <class T>
std::vector<T> inParallel(size_t n, const std::function<T(size_t)>& make) {
  std::vector<T> out(n);
  std::vector<std::exception_ptr> errors(n);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < n;) {
      try {
        out[i] = make(i);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  size_t workers = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), n);
  std::vector<std::thread> pool;
  try {
    for (size_t t = 1; t < workers; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads: this one draws what is left.
  }
  work();
  for (std::thread& t : pool) t.join();
  for (auto& e : errors)
    if (e) std::rethrow_exception(e);
  return out;
}

}  // namespace gi::art
