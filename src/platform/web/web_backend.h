#pragma once
// The game in a browser page: the software canvas (the desktop's painter on an RGB888
// surface) copied into the page's canvas, only the rectangles that changed; the page's
// pointer, back and Escape events as the one touch and the back key; a frame on each of
// the page's animation frames at the engine's rate; nothing at all while the page is
// hidden (the game stands as a closed one does); the preference store written at the
// end of every frame that flushed it.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_input.h"

namespace gi {

class Engine;
class SdlPainter;
class RegionPainter;
class WebPreferences;

class WebBackend {
 public:
  // Makes the canvas and sets its painter on the engine; null + error without the font.
  static std::unique_ptr<WebBackend> open(Engine& engine, WebPreferences& prefs, std::string* error);
  ~WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Frames from now on, on the page's animation frames; `quitRequested` is asked after
  // each, and once it says so the store is written, the frames stop and the page is told.
  void start(std::function<bool()> quitRequested);
  // One frame at `now` (seconds): the page's events, the engine's frame, the store, the picture.
  void frame(double now);
  // The page was hidden or shown again: a held touch is let go and the store written at
  // once; no frame runs until it is shown, and the first one after is an ordinary one.
  void setVisible(bool visible);
  // The page goes away: the store takes everything set so far.
  void leaving();

  static constexpr double kMaxDt = 0.1;

 private:
  WebBackend(Engine& engine, WebPreferences& prefs);
  void takeEvents();
  void present();

  Engine& engine_;
  WebPreferences& prefs_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<RegionPainter> regions_;
  std::vector<uint8_t> rgba_;  // the page's copy, 720 x 1280 RGBA
  WindowInput input_;
  std::function<bool()> quitRequested_;
  bool visible_ = true;
  bool ended_ = false;
  double last_ = -1;  // time of the last frame; < 0: the next frame is the first one
};

}  // namespace gi
