/*
 * Turns a picture by an angle and writes the result, with its size and offset, into the caller's
 * TurnedPicture. turnPicture takes the covering rectangle from turnedBounds and fills it with
 * transparent pixels. Exact multiples of 90 degrees are then copied by index; for other angles
 * each result pixel looks back into the source, so the turning leaves no holes.
 */
#include "platform/soft_turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gi {
namespace {

// The whole pixels the turned picture covers, as SDL bounds them: the picture's corner
// pixel centres turned, floored and ceiled; a quarter turn swaps the sides exactly.
SDL_Rect turnedBounds(int w, int h, double degrees, SDL_FPoint centre, double sinA, double cosA) {
  double xs[4], ys[4];
  const double px[4] = {0.5, w - 0.5, 0.5, w - 0.5}, py[4] = {0.5, 0.5, h - 0.5, h - 0.5};
  for (int i = 0; i < 4; ++i) {
    double sx = px[i] - centre.x, sy = py[i] - centre.y;
    xs[i] = cosA * sx - sinA * sy + centre.x;
    ys[i] = sinA * sx + cosA * sy + centre.y;
  }
  int x0 = int(std::floor(std::min({xs[0], xs[1], xs[2], xs[3]})));
  int x1 = int(std::ceil(std::max({xs[0], xs[1], xs[2], xs[3]})));
  int y0 = int(std::floor(std::min({ys[0], ys[1], ys[2], ys[3]})));
  int y1 = int(std::ceil(std::max({ys[0], ys[1], ys[2], ys[3]})));
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  const int quarter = int(degrees / 90);
  if (quarter == degrees / 90) {
    // Sine and cosine of a quarter turn are not exact, so the bounds could come out a pixel too
    // large. The exact sides also keep the copy loop in turnPicture, which has no range test,
    // inside the source.
    r.w = quarter % 2 ? h : w;
    r.h = quarter % 2 ? w : h;
  }
  return r;
}

}  // namespace

void turnPicture(const uint32_t* px, int stride, int w, int h, double degrees, SDL_FPoint centre,
                 bool flipX, TurnedPicture& out) {
  const double rad = degrees * (std::numbers::pi / 180.0);
  const double sinA = std::sin(rad), cosA = std::cos(rad);
  SDL_Rect b = turnedBounds(w, h, degrees, centre, sinA, cosA);
  out.at = {b.x, b.y};
  out.w = std::max(b.w, 0);
  out.h = std::max(b.h, 0);
  out.px.assign(size_t(out.w) * size_t(out.h), 0u);
  if (out.px.empty() || w <= 0 || h <= 0) return;
  auto src = [&](int x, int y) { return px[size_t(y) * size_t(stride) + size_t(x)]; };

  int quarter = int(degrees / 90);
  if (quarter == degrees / 90) {
    // Whole quarter turns copy pixels without sampling.
    quarter %= 4;
    // A C++ remainder keeps its sign: -90 degrees gives -1, which becomes 3, the same as 270.
    if (quarter < 0) quarter += 4;
    for (int y = 0; y < out.h; ++y) {
      uint32_t* d = out.px.data() + size_t(y) * size_t(out.w);
      for (int x = 0; x < out.w; ++x) {
        int sx, sy;
        switch (quarter) {
          case 0: sx = flipX ? w - 1 - x : x, sy = y; break;
          // With w = 3 and h = 2, unflipped, result pixel (0, 0) reads source (0, 1): the
          // bottom-left corner comes to the top left.
          case 1: sx = flipX ? w - 1 - y : y, sy = h - 1 - x; break;
          case 2: sx = flipX ? x : w - 1 - x, sy = h - 1 - y; break;
          default: sx = flipX ? y : w - 1 - y, sy = x; break;
        }
        d[x] = src(sx, sy);
      }
    }
    return;
  }

  // Each pixel centre of the result turned back into the picture, in 16.16 fixed point,
  // the increments rounded as SDL rounds them.
  const int isin = int(-sinA * 65536.0), icos = int(cosA * 65536.0);
  const int cx = int(centre.x * 65536.0), cy = int(centre.y * 65536.0);
  const int half = 1 << 15;
  for (int y = 0; y < out.h; ++y) {
    const double fx = double(b.x) + 0.5 - centre.x, fy = double(b.y) + y + 0.5 - centre.y;
    int sdx = int((icos * fx - isin * fy) + cx - half);
    int sdy = int((isin * fx + icos * fy) + cy - half);
    uint32_t* d = out.px.data() + size_t(y) * size_t(out.w);
    for (int x = 0; x < out.w; ++x, sdx += icos, sdy += isin) {
      // The shift rounds down, so -1 stays -1; a division would give 0 and smear column 0
      // outwards.
      const int sx = sdx >> 16, sy = sdy >> 16;
      // A negative index becomes a huge unsigned number, so one comparison tests both ends; misses
      // stay transparent.
      if (unsigned(sx) < unsigned(w) && unsigned(sy) < unsigned(h)) d[x] = src(flipX ? w - 1 - sx : sx, sy);
    }
  }
}

}  // namespace gi
