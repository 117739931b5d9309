#pragma once
// Pixel work shared by the sheet tools: 0xAARRGGBB images composited onto an opaque sheet.
#include <cstdint>

#include "engine/image.h"

namespace gi::sheet {

// `src` (straight alpha) over an opaque `dst`.
inline uint32_t over(uint32_t dst, uint32_t src) {
  uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  auto ch = [&](int s) {
    uint32_t d = (dst >> s) & 255, c = (src >> s) & 255;
    return ((c * a + d * (255 - a) + 127) / 255) << s;
  };
  return 0xff000000u | ch(16) | ch(8) | ch(0);
}

inline void fillRect(Image& sheet, int x, int y, int w, int h, uint32_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) sheet.at(i, j) = c;
}

}  // namespace gi::sheet
