#pragma once
// Blending straight onto an RGB888 surface, for the software renderer's slow cases:
// SDL blends a tinted or faded texture, and any translucent rectangle, one channel
// at a time through a generic routine. These loops give the very same bytes (the
// same integer formulas) several times faster.
#include <SDL.h>

#include <cstdint>

namespace gi {

// Source pixels: 0xAARRGGBB words with straight alpha, `stride` words a row.
struct PixelSource {
  const uint32_t* px = nullptr;
  int stride = 0;
  SDL_Rect rect{};        // the part to draw
  bool mirrored = false;  // right to left
};

// `rect` blended with colour c (alpha c.a), clipped to `clip`.
void blendFillRgb888(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip);

// The source part, tinted by c.rgb and faded by c.a, blended at dst's top-left corner
// (the source part's size), clipped to `clip`.
void blendTintedRgb888(const PixelSource& src, SDL_Surface* dst, SDL_Point at, SDL_Color c,
                       const SDL_Rect& clip);

}  // namespace gi
