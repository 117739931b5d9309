// PNG through libpng's own writer (the one SDL_image would call): a program that only
// writes PNGs need not load the JPEG, TIFF and WebP readers SDL_image brings at start.
#include "platform/png_encode.h"

#include <png.h>

namespace gi {

bool encodePng(SDL_Surface* surface, std::string& out, std::string* error) {
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  SDL_Surface* bytes =
      SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  if (!bytes) {
    if (error) *error = SDL_GetError();
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(bytes->w);
  image.height = png_uint_32(bytes->h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // Eight-bit channels: the row stride counts bytes. The first call only measures.
  png_alloc_size_t size = 0;
  bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, bytes->pixels, bytes->pitch, nullptr);
  const std::size_t at = out.size();
  if (ok) {
    out.resize(at + size);
    ok = png_image_write_to_memory(&image, out.data() + at, &size, 0, bytes->pixels, bytes->pitch,
                                   nullptr);
    out.resize(ok ? at + size : at);
  }
  if (!ok && error) *error = image.message[0] ? image.message : "libpng could not write the picture";
  png_image_free(&image);
  SDL_FreeSurface(bytes);
  return ok;
}

}  // namespace gi
