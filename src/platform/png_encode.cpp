#include "platform/png_encode.h"

#include <SDL_image.h>

namespace gi {
namespace {

// An SDL stream that appends to a string (SDL_image does not see a short write or a
// failed close, so the file is written elsewhere, checked).
SDL_RWops* appendingStream(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* r) -> Sint64 {
    return Sint64(static_cast<std::string*>(r->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* r, Sint64, int whence) -> Sint64 {
    // Only the end is ever asked for (the writer tells where it is).
    auto* s = static_cast<std::string*>(r->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? Sint64(s->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(r->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    return n;
  };
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  return rw;
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string& out, std::string* error) {
  SDL_RWops* rw = appendingStream(out);
  if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
    if (error) *error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace gi
