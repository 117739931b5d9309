/*
 * Runs the game in a desktop window: open builds the window, canvas, fonts and painter, each
 * needing what came before, and run then repeats step until something asks to stop. A step drains
 * SDL's events, runs one engine frame and presents the regions that changed. Event handlers mostly
 * queue input or set flags such as closing_, minimised_ and screenshotAsked_, which step acts on
 * once the queue is empty. While the window is minimised or hidden, run waits for events instead
 * of running frames.
 */
#include "platform/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#include "engine/engine.h"
#include "platform/compose_table.h"
#include "platform/display_env.h"
#include "platform/letterbox.h"
#include "platform/region_painter.h"
#include "platform/window_placement.h"
#include "platform/screenshot_path.h"
#include "platform/sdl_painter.h"
#include "platform/sdl_runtime.h"

namespace gi {
namespace {

// Unset, empty and exactly "0" mean off; other text, even "false", means on.
bool envFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

// Counts from an arbitrary point, so only differences between two calls mean anything.
double seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

// An empty result means no problem. The driver is accepted when its name occurs anywhere in what
// was asked for: "dummy" passes with "x11,dummy" asked, but is a problem when nothing was asked.
std::string invisibleDriverProblem(const char* driver, const char* asked) {
  std::string d = driver ? driver : "";
  if (d != "offscreen" && d != "dummy") return {};
  if (asked && std::string(asked).find(d) != std::string::npos) return {};
  return "no display to open a window on (SDL fell back to its " + d +
         " video driver); run it on a desktop, or with --headless and a script";
}

WindowOptions WindowOptions::fromEnvironment() {
  WindowOptions o;
  std::string warning;
  o.renderer = rendererRequest(std::getenv("GOLDIRON_RENDERER"), &warning);
  if (!warning.empty()) std::cerr << "warning: " << warning << '\n';
  o.frameStats = envFlag("GOLDIRON_FRAME_STATS");
  if (const char* q = std::getenv("GOLDIRON_QUIT_AT")) o.quitAtScene = q;
  return o;
}

WindowBackend::WindowBackend(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)) {}

std::unique_ptr<WindowBackend> WindowBackend::open(Engine& engine, std::string* error) {
  return open(engine, WindowOptions::fromEnvironment(), error);
}

std::unique_ptr<WindowBackend> WindowBackend::open(Engine& engine, const WindowOptions& options,
                                                   std::string* error) {
  // Checked before SDL starts, so that a missing display gives this message and not one of SDL's.
  if (!namesADisplay(DisplayEnvironment::current())) {
    if (error) *error = noDisplayProblem();
    return nullptr;
  }
  EmptyComposeTable compose;  // first: the font search reads the environment
  FontSearch fontSearch;  // alongside SDL's start, which spends its time elsewhere (X, its input method)
  if (!initSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error)) return nullptr;
  std::string invisible =
      invisibleDriverProblem(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
  if (!invisible.empty()) {
    if (error) *error = invisible;
    return nullptr;
  }
  // From here a failed step can just return: the destructor releases what has been made so far.
  std::unique_ptr<WindowBackend> b(new WindowBackend(engine, options));
  b->openedAt_ = seconds();

  SDL_Rect usable{0, 0, 0, 0};
  // When the area left free by panels and docks is unknown, the whole desktop's size stands in for
  // it.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
  }
  WindowSize size = fitWindow(usable.w, usable.h, options.screenShare);
  // A remembered placement wins over the fitted size, which serves only when there is none.
  std::optional<WindowPlacement> placed = rememberedPlacement(engine.prefs());
  b->window_ = placed ? SDL_CreateWindow(options.title.c_str(), placed->x, placed->y, placed->w,
                                         placed->h, SDL_WINDOW_RESIZABLE)
                      : SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                         SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(b->window_, kMinWindowW, kMinWindowH);
  // Fills windowed_ even if no move or resize event ever comes; rememberPlacement saves nothing
  // while its size is zero.
  b->noteWindowed();
  if (placed && placed->fullscreen) b->setFullscreen(true);

  b->canvas_ = WindowCanvas::create(b->window_, options.renderer, error);
  if (!b->canvas_) return nullptr;
  std::cerr << "renderer: " << b->canvas_->choice() << '\n';
  // Names fonts-nanum when the font is missing.
  std::optional<FontFiles> fonts = fontSearch.result(error);
  if (!fonts) return nullptr;
  b->fonts_ = *fonts;
  b->painter_ = SdlPainter::create(b->canvas_->renderer(), error, b->canvas_->surface(), &b->fonts_);
  if (!b->painter_) return nullptr;

  // Many desktops report no density; the engine then uses its fallback.
  float ddpi = 0;
  int display = std::max(0, SDL_GetWindowDisplayIndex(b->window_));
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    engine.platform().screenDpi = ddpi;
  b->regions_ = std::make_unique<RegionPainter>(*b->painter_);
  // The engine paints through regions_, which passes the work to painter_ and tells step what
  // changed. Because regions_ outlives a lost painter, resetPainter can swap the inner one.
  engine.setPainter(b->regions_.get());
  engine.setRenderEveryFrame(true);
  return b;
}

WindowBackend::~WindowBackend() {
  // Taken down in the reverse order of open, since regions_ refers to the painter, the painter to
  // the canvas's renderer and the canvas to the window. The engine lets go first, and only if its
  // painter is still this one.
  if (regions_ && engine_.painter() == regions_.get()) engine_.setPainter(nullptr);
  regions_.reset();
  painter_.reset();
  canvas_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

void WindowBackend::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release of a held key or button may go to another window, so whatever is held is
      // cancelled now.
      for (const InputEvent& ie : input_.cancel()) engine_.queueInput(ie);
      break;
    // The window's pixels were lost or moved: the next frame shows the whole canvas.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      canvas_->invalidate();
      // An expose or a size change alone does not count as the window coming back; being shown,
      // restored or maximised does.
      if (e.event != SDL_WINDOWEVENT_EXPOSED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        minimised_ = false;
      // Comes after minimised_ is updated, because noteWindowed records nothing while it is set.
      noteWindowed();
      break;
    case SDL_WINDOWEVENT_MOVED:
      noteWindowed();
      break;
    // Out of sight the game is as a closed one: no frames, no sound (see run).
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    default:
      break;
  }
}

// The engine is detached first, as replacing painter_ destroys the one it was painting with. If no
// new painter can be made, the engine stays without one and step keeps running frames but presents
// nothing.
void WindowBackend::resetPainter() {
  // The textures are gone with the device; a fresh painter makes them again.
  engine_.setPainter(nullptr);
  std::string error;
  painter_ = SdlPainter::create(canvas_->renderer(), &error, canvas_->surface(), &fonts_);
  if (!painter_) {
    std::cerr << "error: " << error << '\n';
    return;
  }
  regions_->setInner(*painter_);
  canvas_->invalidate();
  engine_.setPainter(regions_.get());
}

void WindowBackend::handle(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) windowEvent(e.window);
  // windowEvent has already cancelled the held input. Other window events go on to translate as
  // well.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return;
  if (e.type == SDL_RENDER_DEVICE_RESET) {
    resetPainter();
    return;
  }
  int w = 0, h = 0;
  // Asked for at each event, since the window may have been resized by an event just before.
  SDL_GetWindowSize(window_, &w, &h);
  std::optional<WindowAction> a = input_.translate(e, w, h);
  if (!a) return;
  switch (a->kind) {
    case WindowAction::Kind::Input:
      engine_.queueInput(a->input);
      break;
    case WindowAction::Kind::Quit:
      closing_ = true;
      break;
    case WindowAction::Kind::Screenshot:
      // Only noted here: step first has the next frame painted whole, then saves it.
      screenshotAsked_ = true;
      break;
    case WindowAction::Kind::Fullscreen:
      setFullscreen(!fullscreen_);
      break;
  }
}

void WindowBackend::takeScreenshot() {
  std::string path = screenshotPath(engine_.platform().dataDir, std::time(nullptr));
  std::string error;
  if (canvas_->savePng(path, &error)) {
    lastScreenshot_ = path;
    std::cerr << "screenshot: " << path << '\n';
  } else {
    std::cerr << "error: " << error << '\n';
  }
}

// Called before the window exists. Without a result, because nothing was saved, the text cannot be
// parsed or fitPlacement finds no place for it on the present displays, open centres a window of
// the fitted size.
std::optional<WindowPlacement> WindowBackend::rememberedPlacement(Preferences& prefs) {
  std::optional<std::string> text = prefs.get(kWindowPlacementKey);
  std::optional<WindowPlacement> saved = text ? placementFromText(*text) : std::nullopt;
  if (!saved) return std::nullopt;
  std::vector<PixelRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return fitPlacement(*saved, displays);
}

// Keeps the last geometry of the window in its ordinary state. A 540 x 960 window that is then
// maximised leaves windowed_ at 540 x 960, so the next start does not open an ordinary window as
// large as the screen.
void WindowBackend::noteWindowed() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (fullscreen_ || minimised_ ||
      (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)))
    return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void WindowBackend::setFullscreen(bool on) {
  // Must come before the switch, after which the window reports the screen's size. If the switch
  // fails, fullscreen_ keeps its old value.
  if (on) noteWindowed();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::cerr << "error: cannot " << (on ? "fill" : "leave") << " the screen: " << SDL_GetError() << '\n';
    return;
  }
  fullscreen_ = on;
  canvas_->invalidate();
}

// Stores the windowed rectangle even when the game ends in fullscreen, with the flag beside it;
// open makes the window at that rectangle first and then fills the screen.
void WindowBackend::rememberPlacement() {
  WindowPlacement p = windowed_;
  p.fullscreen = fullscreen_;
  if (p.w <= 0 || p.h <= 0) return;
  engine_.prefs().set(kWindowPlacementKey, placementText(p));
  engine_.prefs().flush();
}

void WindowBackend::suspend(bool on) {
  // Acts on changes only, so step can call this each frame and onSuspend still hears of each
  // change once.
  if (on == suspended_) return;
  suspended_ = on;
  // A key or a touch held when the window went away is let go of.
  if (on)
    for (const InputEvent& ie : input_.cancel()) engine_.queueInput(ie);
  if (onSuspend) onSuspend(on);
}

void WindowBackend::waitWhileSuspended(const std::function<bool()>& quitRequested) {
  // Events only: nothing runs until the window is back, it is closed or a stop is asked.
  while (minimised_ && !closing_ && !(quitRequested && quitRequested())) {
    SDL_Event e;
    // The timeout lets quitRequested be asked about five times a second even when no event
    // arrives.
    if (SDL_WaitEventTimeout(&e, 200)) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
  }
}

// Returns false only when the window is closing. A suspended step returns true without running a
// frame, and run does the waiting.
bool WindowBackend::step(float dt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (closing_) return false;
  // Applied after the whole queue is handled, so a minimise and a restore in one batch cancel out
  // and onSuspend is not called.
  suspend(minimised_);
  // Cleared so that a step without a present leaves no figures of an earlier one for run's
  // statistics and pacing.
  presentSeconds_ = 0;
  presented_ = false;
  if (suspended_) return true;

  // False after resetPainter has failed to make a painter.
  engine_.setRenderEveryFrame(painter_ != nullptr);
  // A screenshot shows a frame painted whole, as headless paints it.
  if (screenshotAsked_) regions_->invalidate();
  engine_.frame(dt);
  if (screenshotAsked_) takeScreenshot();
  // Cleared whether or not the file was saved, so a failed save is not repeated each frame. A
  // request made just before a minimise stays set until frames run again.
  screenshotAsked_ = false;

  if (painter_) {
    double t0 = seconds();
    std::string error;
    if (!canvas_->present(regions_->changed(), &error)) std::cerr << "error: " << error << '\n';
    presented_ = canvas_->shown();
    presentSeconds_ = seconds() - t0;
  }
  return true;
}

// Called after a step. If a new scene is first seen at frame count 10, that call returns false,
// and the scene counts as shown once the count passes 10. shownScene_ keeps it from being reported
// on each later frame.
bool WindowBackend::sceneShown() {
  const std::string& active = engine_.scenes().active();
  if (active != activeSeen_) {
    activeSeen_ = active;
    activatedFrame_ = engine_.frameCount();
    return false;
  }
  // The frame after activation is the first with the scene's first-frame hooks run.
  if (active.empty() || active == shownScene_ || engine_.frameCount() <= activatedFrame_) return false;
  shownScene_ = active;
  if (options_.frameStats)
    std::cerr << "scene " << active << ": first frame shown " << int(1e3 * (seconds() - openedAt_))
              << " ms after the window was asked for\n";
  return active == options_.quitAtScene;
}

void WindowBackend::run(const std::function<bool()>& quitRequested) {
  // The lower bound of 1 keeps a zero or negative target from giving an infinite or negative
  // period.
  const double period = 1.0 / std::max(1, engine_.targetFps);
  SDL_DisplayMode mode{};
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // A refresh rate of 0 tells the pacer that the display's rate is unknown.
  double refresh = SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  FramePacer pacer(period, canvas_->vsyncAsked(), refresh);

  float dt = float(period);
  double start = seconds();
  while (step(dt)) {
    if (suspended_) {
      waitWhileSuspended(quitRequested);
      // The wait may have ended because of this request. A close needs no check here, as the next
      // step returns false for it.
      if (quitRequested && quitRequested()) break;
      // Back as after a closed game: the time away never reaches the game.
      dt = float(period);
      start = seconds();
      continue;
    }
    double done = seconds();
    if ((quitRequested && quitRequested()) || sceneShown()) {
      // The last frame is not followed by a wait, so its whole time equals its working time.
      stats_.add(done - start, done - start, presentSeconds_, presented_);
      break;
    }
    // A frame that showed nothing new waits for its deadline, as no display paces it.
    double wait = pacer.afterPresent(done, !presented_);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    double next = seconds();
    stats_.add(next - start, done - start, presentSeconds_, presented_);
    // Includes the wait, so the game follows real time, but a long stall advances it by at most
    // kMaxDt.
    dt = std::clamp(float(next - start), 0.f, kMaxDt);
    // Uses the same reading that ended the last frame, so no time is lost between the two.
    start = next;
  }
  // If the loop ended while suspended, onSuspend still gets its matching false.
  suspend(false);
  rememberPlacement();
  if (options_.frameStats) {
    const char* pacing = pacer.mode() == FramePacer::Mode::Vsync      ? "display"
                         : pacer.mode() == FramePacer::Mode::Deadline ? "timer"
                                                                      : "undecided";
    std::cerr << "frame times (" << canvas_->describe() << ", paced by " << pacing
              << "): " << stats_.report() << '\n';
  }
}

}  // namespace gi
