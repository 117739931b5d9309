#include "platform/png_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/png_encode.h"

namespace gi {

namespace {

bool failed(const std::string& what, std::string* error) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Every write and the close are checked (a full disk shows at either); a regular file
// left cut off is removed. Other files (a device such as /dev/null) are written as they are.
bool writeWhole(const std::string& path, const std::string& bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("cannot create " + path, error);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      ok = failed("cannot write " + path, error);
    } else {
      done += std::size_t(n);
    }
  }
  if (::close(fd) != 0 && ok) ok = failed("cannot write " + path, error);
  if (!ok && regular) ::unlink(path.c_str());
  return ok;
}

}  // namespace

bool saveSurfacePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  // The PNG is made in memory, so that writing it to the disk is one checked step.
  std::string png, why;
  if (!encodePng(surface, png, &why)) {
    if (error) *error = "cannot make the PNG for " + path + ": " + why;
    return false;
  }
  return writeWhole(path, png, error);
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
