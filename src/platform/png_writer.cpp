#include "platform/png_writer.h"

#include <SDL_image.h>

namespace gi {

bool saveSurfacePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool saveImagePng(const Image& image, const std::string& path, std::string* error) {
  // SDL only reads the pixels; the surface borrows them.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.px.data()), image.w, image.h,
                                         32, image.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  bool ok = saveSurfacePng(s, path, error);
  SDL_FreeSurface(s);
  return ok;
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
    if (error) *error = std::string("cannot read the screen: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) {
    if (error) *error = std::string("cannot read the screen: ") + SDL_GetError();
    return false;
  }
  // With a logical size the viewport is the letterboxed canvas; read the whole output.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  bool ok =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
  SDL_RenderSetViewport(renderer, &viewport);
  if (!ok && error) *error = std::string("cannot read the screen: ") + SDL_GetError();
  ok = ok && saveSurfacePng(s, path, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace gi
