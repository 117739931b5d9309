#pragma once
// Turning a picture by nearest pixel exactly as SDL's software renderer does for a turned
// copy, so the painter can blend the result itself (soft_blend.h): the same pixels without
// SDL's temporary surfaces and its generic blending routine.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gi {

struct TurnedPicture {
  std::vector<uint32_t> px;  // 0xAARRGGBB, w a row; alpha 0 outside the turned picture
  int w = 0, h = 0;
  SDL_Point at{};  // its top-left, from the top-left of the picture before turning
};

// The w x h picture (0xAARRGGBB, `stride` words a row) turned clockwise by `degrees` about
// `centre` (in its pixels), mirrored across first when flipX.
void turnPicture(const uint32_t* px, int stride, int w, int h, double degrees, SDL_FPoint centre,
                 bool flipX, TurnedPicture& out);

}  // namespace gi
