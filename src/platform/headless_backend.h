#pragma once
// Drawing without a window: the same SdlPainter into an offscreen 720x1280
// surface, for screenshots of headless runs. Identical input gives identical bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "platform/sdl_painter.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace gi {

class Engine;

class HeadlessCanvas {
 public:
  // Selects SDL's dummy video and audio drivers and the software renderer (they must
  // be chosen before SDL starts them, so make the canvas before any window).
  static std::unique_ptr<HeadlessCanvas> create(Engine& engine, std::string* error);
  ~HeadlessCanvas();
  HeadlessCanvas(const HeadlessCanvas&) = delete;
  HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

  Painter& painter() { return *painter_; }
  SdlPainter& sdlPainter() { return *painter_; }

  // Renders the engine's current tree and writes it as PNG.
  bool savePng(const std::string& path, std::string* error);
  // Writes what was drawn last, as it is.
  bool writePng(const std::string& path, std::string* error);
  // 0xRRGGBB of a canvas pixel (top-left origin), for tests.
  uint32_t pixel(int x, int y) const;
  // The first pixel (top-left origin, rows first) where the two canvases differ; null when
  // they are the same.
  std::optional<std::pair<int, int>> firstDifference(const HeadlessCanvas& other) const;

 private:
  HeadlessCanvas(Engine& engine) : engine_(engine) {}
  Engine& engine_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
};

}  // namespace gi
