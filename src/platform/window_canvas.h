#pragma once
// The 720x1280 canvas of a window and how it reaches the screen, letterboxed:
// with a graphics driver, a target texture drawn scaled onto the window; without
// one, an offscreen surface (drawn exactly as headless) stretched onto the
// window's own framebuffer.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/letterbox.h"
#include "platform/renderer_choice.h"

namespace gi {

class WindowCanvas {
 public:
  enum class Kind { Accelerated, Software };
  // Accelerated when a GPU takes the window (see renderer_choice.h) and software is not
  // asked for; else the software path. Null + error when neither works.
  static std::unique_ptr<WindowCanvas> create(SDL_Window* window, RendererRequest request,
                                              std::string* error);
  virtual ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  // Draws on the canvas (logical 720x1280, top-left origin).
  SDL_Renderer* renderer() const { return renderer_; }
  // The surface the renderer draws on, when it is a software one; else null.
  SDL_Surface* surface() const { return surface_; }
  Kind kind() const { return kind_; }
  // The renderer made to wait for the display (whether it really does is measured).
  virtual bool vsyncAsked() const = 0;
  // Shows what was drawn, letterboxed into the window's current size: only the `changed`
  // canvas rectangles where the window shows the rest already, nothing at all when none
  // changed and the window lost nothing. False + error when it cannot.
  virtual bool present(const std::vector<PixelRect>& changed, std::string* error) = 0;
  // Whether the last present showed a new picture.
  bool shown() const { return shown_; }
  // The window's pixels were lost or moved (resized, uncovered): the next present shows all.
  void invalidate() { stale_ = true; }
  // Writes what was drawn last as a 720x1280 PNG.
  virtual bool savePng(const std::string& path, std::string* error) = 0;
  // The renderer's name and kind, for the log.
  std::string describe() const;
  // What was chosen and why, for the log ("software canvas (OpenGL here is llvmpipe ...)").
  const std::string& choice() const { return choice_; }
  void setChoice(std::string c) { choice_ = std::move(c); }

 protected:
  WindowCanvas(SDL_Window* window, Kind kind) : window_(window), kind_(kind) {}
  SDL_Window* window_;
  Kind kind_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::string choice_;
  bool stale_ = true;
  bool shown_ = false;
};

}  // namespace gi
