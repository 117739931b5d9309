/*
 * Computes the alpha of a rounded rectangle pixel by pixel, from the distance between each pixel's
 * centre and the outline.
 */
#include "platform/rounded_rect.h"

#include <algorithm>
#include <cmath>

namespace gi {

Image roundedRectMask(int w, int h, float radius) {
  Image img(std::max(w, 0), std::max(h, 0));
  float r = std::clamp(radius, 0.f, std::min(w, h) / 2.f);
  float hw = w / 2.f, hh = h / 2.f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Signed distance from the pixel centre to the rounded outline.
      float px = std::fabs(x + 0.5f - hw) - (hw - r);
      float py = std::fabs(y + 0.5f - hh) - (hh - r);
      float outside =
          std::hypot(std::max(px, 0.f), std::max(py, 0.f)) + std::min(std::max(px, py), 0.f) - r;
      // A centre exactly on the outline gets 0.5, stored as alpha 128; half a pixel further in is
      // full.
      float cover = std::clamp(0.5f - outside, 0.f, 1.f);
      img.at(x, y) = (uint32_t(std::lround(cover * 255)) << 24) | 0xffffffu;
    }
  }
  return img;
}

}  // namespace gi
