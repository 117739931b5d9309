#pragma once
// The game in a desktop window: the 720x1280 canvas letterboxed into a resizable
// portrait window, mouse and touch as the one touch, keys by name for the engine's
// keyboard table (Escape is the back key there), F11 to fill the screen, F12 for a
// screenshot into the data folder, frames at the engine's rate. The window's place, size
// and fullscreen are remembered in the preference store. Minimised or hidden, the game
// is as a closed one: no frames run and the sound pauses until the window is back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/font_lookup.h"
#include "platform/frame_pacer.h"
#include "platform/window_canvas.h"
#include "platform/window_input.h"
#include "platform/window_placement.h"

struct SDL_Window;
struct SDL_WindowEvent;

namespace gi {

class Engine;
class Preferences;
class SdlPainter;
class RegionPainter;

struct WindowOptions {
  std::string title = "goldiron";
  RendererRequest renderer = RendererRequest::Auto;
  bool frameStats = false;   // print frame times to stderr when run() ends
  float screenShare = 0.9f;  // of the usable display height (or width) the window takes
  // Leave once this scene's first frame is shown, for timing the start-up; empty = never.
  std::string quitAtScene;
  // GOLDIRON_RENDERER=software|gpu, GOLDIRON_FRAME_STATS=1 (any value but 0) and
  // GOLDIRON_QUIT_AT=SCENE.
  static WindowOptions fromEnvironment();
};

// Why SDL's video driver shows nothing (its offscreen and dummy drivers, taken when
// there is no display), unless that driver was asked for; empty when it shows a window.
std::string invisibleDriverProblem(const char* driver, const char* asked);

class WindowBackend {
 public:
  // Options from the environment.
  static std::unique_ptr<WindowBackend> open(Engine& engine, std::string* error);
  // Opens the window and sets its painter on the engine; null + error when there is
  // no display, no renderer or no interface font.
  static std::unique_ptr<WindowBackend> open(Engine& engine, const WindowOptions& options,
                                             std::string* error);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Frames at the engine's rate, each given the time the one before took (at most
  // 0.1 s), until the window is closed or `quitRequested` says so after a frame. While
  // the window is minimised it waits for events, the time away counted nowhere. Keeps
  // the window's placement at the end.
  void run(const std::function<bool()>& quitRequested);

  // One frame of `dt` seconds: the window's events, the engine's frame, the picture.
  // False, without a frame, once the window was asked to close; no frame either while
  // the window is minimised (suspended()).
  bool step(float dt);

  // Told when the game goes out of sight (true) and comes back (false): the sound pauses.
  std::function<void(bool suspended)> onSuspend;
  bool suspended() const { return suspended_; }
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  // Keeps the window's place, size and fullscreen in the preference store.
  void rememberPlacement();

  SDL_Window* window() const { return window_; }
  const WindowCanvas& canvas() const { return *canvas_; }
  // Path of the last screenshot written, empty before the first.
  const std::string& lastScreenshot() const { return lastScreenshot_; }
  const FrameStats& stats() const { return stats_; }

  static constexpr float kMaxDt = 0.1f;

 private:
  WindowBackend(Engine& engine, WindowOptions options);
  void handle(const SDL_Event& e);
  void windowEvent(const SDL_WindowEvent& e);
  void resetPainter();
  static std::optional<WindowPlacement> rememberedPlacement(Preferences& prefs);
  void noteWindowed();  // the window's area, when it is a plain window
  void suspend(bool on);
  void waitWhileSuspended(const std::function<bool()>& quitRequested);
  void takeScreenshot();
  // After a frame is shown: tells when a scene first appears (with frame stats) and
  // whether that ends the run (quitAtScene).
  bool sceneShown();

  Engine& engine_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowCanvas> canvas_;
  FontFiles fonts_;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<RegionPainter> regions_;  // the engine paints through it
  WindowInput input_;
  FrameStats stats_;
  bool closing_ = false;
  bool screenshotAsked_ = false;
  double presentSeconds_ = 0;  // spent presenting in the last step
  bool presented_ = false;     // the last step showed a new picture
  std::string lastScreenshot_;
  std::string shownScene_;     // the scene whose first frame was last told
  uint64_t activatedFrame_ = 0;  // frame in which the active scene was first seen
  std::string activeSeen_;
  double openedAt_ = 0;  // seconds, when the window was asked for
  bool minimised_ = false;
  bool suspended_ = false;
  bool fullscreen_ = false;
  WindowPlacement windowed_;  // the last area as a plain window
};

}  // namespace gi
