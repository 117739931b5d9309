/*
 * Sets up SDL without a window and lets a SdlPainter draw through a software renderer into a
 * surface in memory. Saving, reading a pixel and comparing canvases all work on that surface,
 * after flushing the renderer's queued drawing. savePng draws the engine's tree first; the others
 * take the surface as it stands.
 */
#include "platform/headless_backend.h"

#include <SDL.h>

#include "engine/engine.h"
#include "platform/canvas_geometry.h"
#include "platform/png_writer.h"
#include "platform/sdl_runtime.h"

namespace gi {

std::unique_ptr<HeadlessCanvas> HeadlessCanvas::create(Engine& engine, std::string* error) {
  useHeadlessDrivers();
  if (!initSdl(SDL_INIT_VIDEO, error)) return nullptr;
  std::unique_ptr<HeadlessCanvas> c(new HeadlessCanvas(engine));
  // RGB888, not ARGB: blending onto an alpha surface leaves alpha at 253-254.
  c->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (c->surface_) c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  // Without a surface the renderer stays null too, so one test covers both failures. The
  // destructor frees whatever was made.
  if (!c->renderer_) {
    if (error) *error = std::string("cannot create the offscreen canvas: ") + SDL_GetError();
    return nullptr;
  }
  c->painter_ = SdlPainter::create(c->renderer_, error, c->surface_);
  if (!c->painter_) return nullptr;
  return c;
}

HeadlessCanvas::~HeadlessCanvas() {
  // The painter uses the renderer, which draws into the surface, so they go in this order; left to
  // itself the member would be destroyed only after this body.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessCanvas::savePng(const std::string& path, std::string* error) {
  renderTree(engine_, *painter_);
  return writePng(path, error);
}

bool HeadlessCanvas::writePng(const std::string& path, std::string* error) {
  // SDL may hold back drawing commands in a batch; without the flush the surface could lack the
  // latest ones.
  SDL_RenderFlush(renderer_);
  return saveSurfacePng(surface_, path, error);
}

uint32_t HeadlessCanvas::pixel(int x, int y) const {
  SDL_RenderFlush(renderer_);
  // Outside the canvas the answer is 0, the same as a black pixel.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Rows are stepped by the pitch in bytes, which may be more than the width times four.
  auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
  // The top byte of RGB888 is unused and carries no colour, so it is masked off.
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffffu;
}

}  // namespace gi

namespace gi {

// Both surfaces are walked with this one's size, which holds because create gives each canvas the
// same dimensions.
std::optional<std::pair<int, int>> HeadlessCanvas::firstDifference(const HeadlessCanvas& other) const {
  SDL_RenderFlush(renderer_);
  SDL_RenderFlush(other.renderer_);
  for (int y = 0; y < surface_->h; ++y) {
    auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                size_t(y) * size_t(surface_->pitch));
    auto* b = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(other.surface_->pixels) + size_t(y) * size_t(other.surface_->pitch));
    for (int x = 0; x < surface_->w; ++x)
      if ((a[x] & 0xffffffu) != (b[x] & 0xffffffu)) return std::make_pair(x, y);
  }
  return std::nullopt;
}

}  // namespace gi
