/*
 * Runs the game from the page's animation frames and shows its picture there. open() builds the
 * canvas from surface to renderer to painter, and start() hands tick() to the browser. Each
 * frame() takes the page's events, runs the engine, commits the preferences and copies the changed
 * rectangles out, in that order, so input shows in the same frame. The page's own calls about
 * hiding and leaving arrive through the exported functions at the end, which find the game through
 * one global pointer.
 */
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/engine.h"
#include "platform/canvas_geometry.h"
#include "platform/region_painter.h"
#include "platform/sdl_painter.h"
#include "platform/sdl_runtime.h"
#include "platform/web/web_page.h"
#include "platform/web/web_prefs.h"

namespace gi {
namespace {

WebBackend* running = nullptr;  // the page has one game

// The browser's clock counts milliseconds; the rest of the class works in seconds.
void tick(void* self) { static_cast<WebBackend*>(self)->frame(emscripten_get_now() / 1000.0); }

SDL_Event fingerEvent(Uint32 type, double id, double x, double y, double w, double h) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = SDL_FingerID(id);
  // SDL gives finger positions as fractions of the window: 360 in a width of 720 is 0.5. A page
  // without a size yet gives 0 and no division by zero.
  e.tfinger.x = w > 0 ? float(x / w) : 0.f;
  e.tfinger.y = h > 0 ? float(y / h) : 0.f;
  return e;
}

}  // namespace

WebBackend::WebBackend(Engine& engine, WebPreferences& prefs) : engine_(engine), prefs_(prefs) {}

std::unique_ptr<WebBackend> WebBackend::open(Engine& engine, WebPreferences& prefs,
                                             std::string* error) {
  useHeadlessDrivers();  // SDL draws only into memory here; the page shows it
  if (!initSdl(SDL_INIT_VIDEO, error)) return nullptr;
  // Held by the pointer from the start, so each early return below lets the destructor free what
  // exists so far.
  std::unique_ptr<WebBackend> b(new WebBackend(engine, prefs));
  b->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  // Covers a failed surface too, since the renderer then stays null.
  if (!b->renderer_) {
    if (error) *error = std::string("cannot create the canvas: ") + SDL_GetError();
    return nullptr;
  }
  b->painter_ = SdlPainter::create(b->renderer_, error, b->surface_);
  if (!b->painter_) return nullptr;
  b->regions_ = std::make_unique<RegionPainter>(*b->painter_);
  // Filling with 255 makes every pixel opaque once and for all; present() writes the three colours
  // and leaves alpha alone.
  b->rgba_.assign(size_t(kCanvasWidth) * kCanvasHeight * 4, 255);
  engine.platform().kind = PlatformKind::Web;
  engine.setPainter(b->regions_.get());
  engine.setRenderEveryFrame(true);
  return b;
}

WebBackend::~WebBackend() {
  if (running == this) {
    emscripten_cancel_main_loop();
    running = nullptr;
  }
  // The engine must not keep a pointer to a painter about to go, but one set by somebody else
  // since is left in place.
  if (regions_ && engine_.painter() == regions_.get()) engine_.setPainter(nullptr);
  // Taken down in the reverse of the order in open(), as each part draws through the next one.
  regions_.reset();
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void WebBackend::start(std::function<bool()> quitRequested) {
  quitRequested_ = std::move(quitRequested);
  running = this;
  // A rate of 0 means the animation frames, and the last 0 lets this call return instead of never
  // coming back.
  emscripten_set_main_loop_arg(tick, this, 0, 0);  // the page's animation frames
}

void WebBackend::takeEvents() {
  double ev[6];
  // ev holds the kind, then finger id, x and y, then the page's width and height. A wheel event
  // has its turn where the id would be.
  while (gi_web_take_event(ev)) {
    const auto kind = PageEvent(int(ev[0]));
    const int w = int(ev[4]), h = int(ev[5]);
    std::optional<WindowAction> a;
    switch (kind) {
      case PageEvent::PointerDown:
        a = input_.translate(fingerEvent(SDL_FINGERDOWN, ev[1], ev[2], ev[3], w, h), w, h);
        break;
      case PageEvent::PointerMove:
        a = input_.translate(fingerEvent(SDL_FINGERMOTION, ev[1], ev[2], ev[3], w, h), w, h);
        break;
      case PageEvent::PointerUp:
        a = input_.translate(fingerEvent(SDL_FINGERUP, ev[1], ev[2], ev[3], w, h), w, h);
        break;
      case PageEvent::PointerCancel:
        // A cancelled touch can release several inputs, so they are queued here and a stays empty.
        for (const InputEvent& ie : input_.cancel()) engine_.queueInput(ie);
        break;
      case PageEvent::Back: {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_AC_BACK;
        a = input_.translate(e, w, h);
        break;
      }
      case PageEvent::Wheel: {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = float(ev[1]);
        e.wheel.y = int(ev[1]);
        e.wheel.mouseX = int(ev[2]);
        e.wheel.mouseY = int(ev[3]);
        a = input_.translate(e, w, h);
        break;
      }
    }
    if (a && a->kind == WindowAction::Kind::Input) engine_.queueInput(a->input);
  }
}

void WebBackend::present() {
  const auto* px = static_cast<const uint8_t*>(surface_->pixels);
  for (const PixelRect& r : regions_->changed()) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(px + size_t(y) * size_t(surface_->pitch));
      uint8_t* dst = rgba_.data() + (size_t(y) * kCanvasWidth + size_t(r.x)) * 4;
      for (int x = r.x; x < r.x + r.w; ++x, dst += 4) {
        // A pixel is 0x00RRGGBB: 0x00FF8040 goes out as the bytes ff, 80, 40.
        const uint32_t v = src[x];
        dst[0] = uint8_t(v >> 16);
        dst[1] = uint8_t(v >> 8);
        dst[2] = uint8_t(v);
      }
    }
    gi_web_present(rgba_.data(), r.x, r.y, r.w, r.h);
  }
}

void WebBackend::frame(double now) {
  if (!visible_ || ended_) return;
  // At 30 frames a second the period is 33.3 ms and the limit below 30 ms: a 60 Hz display skips
  // the refresh at 16.7 ms and draws at 33.3. The tenth of slack keeps a slightly early refresh
  // from being missed.
  const double period = 1.0 / std::max(1, engine_.targetFps);
  // Displays faster than the game's rate get a frame every other refresh or so.
  if (last_ >= 0 && now - last_ < period * 0.9) return;
  // The first frame counts as one period, and a stall of two seconds as kMaxDt, so the game makes
  // no great leap.
  const double dt = last_ < 0 ? period : std::clamp(now - last_, 0.0, kMaxDt);
  last_ = now;
  const double started = emscripten_get_now();
  takeEvents();
  engine_.frame(float(dt));
  prefs_.commit(now);
  present();
  gi_web_frame_shown(double(engine_.frameCount()), engine_.scenes().active().c_str(),
                     emscripten_get_now() - started);
  if (quitRequested_ && quitRequested_()) {
    ended_ = true;
    // Forced, because no later frame will come to write what is still waiting.
    prefs_.commit(now, true);
    emscripten_cancel_main_loop();
    // From here the page's calls find no game, and the destructor does not cancel the loop again.
    running = nullptr;
    gi_web_game_ended();
  }
}

void WebBackend::setVisible(bool visible) {
  // A repeated report must not reset the frame clock or force another write.
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) {
    // No frame runs while hidden, so the release waits in the engine's queue for the first frame
    // after.
    for (const InputEvent& ie : input_.cancel()) engine_.queueInput(ie);
    prefs_.commit(emscripten_get_now() / 1000.0, true);
  }
  last_ = -1;  // the hidden time is no game time
}

void WebBackend::leaving() { prefs_.commit(emscripten_get_now() / 1000.0, true); }

}  // namespace gi

extern "C" {
// Kept and exported by name for the page to call. Before start() or after the game's end running
// is null and the call does nothing.
EMSCRIPTEN_KEEPALIVE void gi_web_visibility(int visible) {
  if (gi::running) gi::running->setVisible(visible != 0);
}
EMSCRIPTEN_KEEPALIVE void gi_web_leaving() {
  if (gi::running) gi::running->leaving();
}
}
