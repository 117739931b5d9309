/*
 * Provides the surface the game draws on and puts it in the window, in one of two ways. create
 * tries a GPU renderer with a target texture, unless software was requested, and falls back to a
 * software renderer on an offscreen surface. Both canvases have the same fixed size and are fitted
 * into the window by letterbox. present sets shown_ and skips the work when nothing changed and
 * stale_ is clear. The GPU canvas shows its picture whole each time, while the software one can
 * update just the changed rectangles as long as the window's surface stays the same.
 */
#include "platform/window_canvas.h"

#include "platform/canvas_geometry.h"
#include "platform/canvas_scaler.h"
#include "platform/letterbox.h"
#include "platform/png_writer.h"
#include "platform/renderer_choice.h"

namespace gi {
namespace {

// Reads SDL's last error, so it has to run before another SDL call can replace that text.
std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// A renderer on the window; the canvas is a target texture it draws into.
class AcceleratedCanvas : public WindowCanvas {
 public:
  // Takes over the renderer and the texture; the window stays with the caller and must outlive
  // both.
  AcceleratedCanvas(SDL_Window* w, SDL_Renderer* r, SDL_Texture* target, bool vsync)
      : WindowCanvas(w, Kind::Accelerated), target_(target), vsync_(vsync) {
    renderer_ = r;
  }
  ~AcceleratedCanvas() override {
    // Destroying a renderer also frees its textures, so the texture has to go first.
    SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
  }
  bool vsyncAsked() const override { return vsync_; }

  bool present(const std::vector<PixelRect>& changed, std::string* error) override {
    // The window's back buffer holds nothing to keep: a new picture is shown whole.
    shown_ = stale_ || !changed.empty();
    if (!shown_) return true;
    stale_ = false;
    int w = 0, h = 0;
    // The target texture is normally bound; unbinding it sends the next calls to the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing everything to black also paints the bars around the picture.
    SDL_RenderClear(renderer_);
    SDL_Rect dst = toSdl(letterbox(w, h));
    // A box without width leaves nothing to copy and counts as success.
    bool ok = dst.w == 0 || SDL_RenderCopy(renderer_, target_, nullptr, &dst) == 0;
    if (!ok && error) *error = sdlError("cannot show the canvas");
    SDL_RenderPresent(renderer_);
    // Bound again so that the engine's next drawing lands in the canvas and not in the window.
    SDL_SetRenderTarget(renderer_, target_);
    return ok;
  }

  bool savePng(const std::string& path, std::string* error) override {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
    // The target stays bound between frames, so this reads the canvas as last drawn.
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels,
                                        s->pitch) == 0;
    if (!ok && error) *error = sdlError("cannot read the canvas");
    // Skipped when the read failed, so the read's error message is kept.
    ok = ok && saveSurfacePng(s, path, error);
    if (s) SDL_FreeSurface(s);
    return ok;
  }

 private:
  SDL_Texture* target_;
  bool vsync_;
};

// A software renderer on an offscreen surface, stretched onto the window's framebuffer.
class SoftwareCanvas : public WindowCanvas {
 public:
  SoftwareCanvas(SDL_Window* w, SDL_Surface* canvas, SDL_Renderer* r)
      : WindowCanvas(w, Kind::Software), canvas_(canvas) {
    // The base class holds the renderer and the same surface as canvas_; the destructor frees that
    // surface once, after the renderer that draws into it.
    renderer_ = r;
    surface_ = canvas;
  }
  ~SoftwareCanvas() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(canvas_);
  }
  bool vsyncAsked() const override { return false; }

  bool present(const std::vector<PixelRect>& changed, std::string* error) override {
    // SDL may hold drawing commands back in a batch; the pixels below are read directly, so the
    // batch has to be carried out first.
    SDL_RenderFlush(renderer_);
    SDL_Surface* screen = SDL_GetWindowSurface(window_);  // a new one after a resize
    if (!screen) {
      if (error) *error = sdlError("cannot reach the window's pixels");
      shown_ = false;
      return false;
    }
    PixelRect box = letterbox(screen->w, screen->h);
    // A new surface holds none of the earlier pictures, so partial updates would leave gaps. The
    // size is compared as well, because a new surface may get the old one's address.
    if (screen != screen_ || screen->w != screenW_ || screen->h != screenH_) stale_ = true;
    shown_ = stale_ || !changed.empty();
    if (!shown_) return true;
    screen_ = screen;
    screenW_ = screen->w;
    screenH_ = screen->h;
    // With the same 4-byte format on both sides the scaler can copy pixels as uint32_t values;
    // otherwise SDL has to convert them.
    const bool own = screen->format->format == canvas_->format->format &&
                     screen->format->BytesPerPixel == 4 && canvas_->format->BytesPerPixel == 4;
    if (stale_ || !own) {
      stale_ = false;
      return showWhole(screen, box, own, error);
    }
    // Only the changed rectangles, each as the whole picture would show it.
    scaler_.setup(canvas_->w, canvas_->h, box);
    rects_.clear();
    if (!lock(screen, error)) return false;
    for (const PixelRect& r : changed) {
      PixelRect wr = scaler_.windowRect(r);
      // A changed area may cover no pixel of the window once it is scaled.
      if (wr.w <= 0 || wr.h <= 0) continue;
      // A pitch is in bytes and the scaler is given pixels: 2880 bytes make a row of 720.
      scaler_.scale(static_cast<const uint32_t*>(canvas_->pixels), canvas_->pitch / 4,
                    static_cast<uint32_t*>(screen->pixels), screen->pitch / 4, wr);
      rects_.push_back(toSdl(wr));
    }
    // The pixels must be unlocked before SDL is told to update the window from them.
    unlock(screen);
    if (rects_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size())) == 0;
  }

  bool savePng(const std::string& path, std::string* error) override {
    SDL_RenderFlush(renderer_);
    return saveSurfacePng(canvas_, path, error);
  }

 private:
  bool lock(SDL_Surface* screen, std::string* error) {
    // SDL needs a lock for some kinds of surface only; for the others the pixels can be reached
    // directly.
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
      if (error) *error = sdlError("cannot reach the window's pixels");
      return false;
    }
    return true;
  }
  void unlock(SDL_Surface* screen) {
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  }

  // The bars and the whole canvas.
  bool showWhole(SDL_Surface* screen, const PixelRect& box, bool own, std::string* error) {
    // The bars lie above, below, left and right of the box. On a 1000x1280 screen with a box of
    // 720x1280 at x = 140, the first two have no height and are skipped, and the other two are 140
    // wide.
    SDL_Rect bars[] = {{0, 0, screen->w, box.y},
                       {0, box.y + box.h, screen->w, screen->h - box.y - box.h},
                       {0, box.y, box.x, box.h},
                       {box.x + box.w, box.y, screen->w - box.x - box.w, box.h}};
    Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    for (const SDL_Rect& r : bars)
      if (r.w > 0 && r.h > 0) SDL_FillRect(screen, &r, black);
    bool ok = true;
    if (box.w > 0 && own) {
      scaler_.setup(canvas_->w, canvas_->h, box);
      ok = lock(screen, error);
      if (ok) {
        scaler_.scale(static_cast<const uint32_t*>(canvas_->pixels), canvas_->pitch / 4,
                      static_cast<uint32_t*>(screen->pixels), screen->pitch / 4, box);
        unlock(screen);
      }
    } else if (box.w > 0) {
      // Another pixel format: SDL converts while it scales.
      SDL_Rect dst = toSdl(box);
      ok = SDL_BlitScaled(canvas_, nullptr, screen, &dst) == 0;
      if (!ok && error) *error = sdlError("cannot show the canvas");
    }
    // The update comes first in the condition, so the bars reach the window even when the canvas
    // could not be drawn.
    return SDL_UpdateWindowSurface(window_) == 0 && ok;
  }

  SDL_Surface* canvas_;
  CanvasScaler scaler_;
  // Belongs to SDL and is kept for comparison with the next surface, never read through.
  SDL_Surface* screen_ = nullptr;
  int screenW_ = 0, screenH_ = 0;
  // Kept between calls so that its memory is used again.
  std::vector<SDL_Rect> rects_;
};

// The OpenGL driver's own name for itself, when the renderer draws through OpenGL.
std::string glRendererName(SDL_Renderer* r) {
  // The test is for a name that begins with "opengl", so variants such as "opengles2" pass as
  // well.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
    return {};
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, which spares a link to an OpenGL library; a missing function or name
  // gives an empty result.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Null with the reason in `why` when the window gets no GPU canvas.
std::unique_ptr<WindowCanvas> makeAccelerated(SDL_Window* window, RendererRequest request,
                                              std::string* why) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && std::string(driver) == "software") {
    *why = "SDL_RENDER_DRIVER=software";
    return nullptr;
  }
  // An explicit GPU request skips this test and lets SDL try.
  if (request == RendererRequest::Auto && !gpuDevicePresent()) {
    *why = "no graphics device, so any OpenGL here draws on the CPU";
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    *why = std::string("no GPU renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // The renderer's own flags are checked, as it may still turn out to be a software one.
  if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
    SDL_DestroyRenderer(r);
    *why = "no GPU renderer";
    return nullptr;
  }
  std::string gl = glRendererName(r);
  std::string note = gl.empty() ? "" : " (" + gl + ")";
  // The driver's name can be asked for only once a renderer exists, so a CPU rasteriser is found
  // out here. Auto gives the renderer up for the software canvas; an explicit GPU request keeps it
  // and says so in the note.
  if (isSoftwareRasteriser(gl)) {
    if (request != RendererRequest::Gpu) {
      SDL_DestroyRenderer(r);
      *why = "OpenGL here is " + gl + ", which draws on the CPU";
      return nullptr;
    }
    note = " (" + gl + ", which draws on the CPU, as GOLDIRON_RENDERER=gpu asks)";
  } else {
    note = " on the GPU" + note;
  }
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          kCanvasWidth, kCanvasHeight);
  // Binding the target here makes all later drawing go to the canvas; present unbinds it just for
  // the copy.
  if (!target || SDL_SetRenderTarget(r, target) != 0) {
    *why = std::string("no canvas texture on the GPU: ") + SDL_GetError();
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    return nullptr;
  }
  // Its alpha is whatever blending left; only the colour is shown.
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  // Smooths the picture when the window's box is not exactly the size of the canvas.
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  // Vsync is passed on as the renderer reports it, since asking for it does not mean getting it.
  auto canvas = std::make_unique<AcceleratedCanvas>(window, r, target,
                                                    (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
  canvas->setChoice(std::string(info.name) + note);
  return canvas;
}

std::unique_ptr<WindowCanvas> makeSoftware(SDL_Window* window, std::string* error) {
  // Otherwise SDL may back the window's framebuffer with a renderer of its own,
  // which under a software display costs more than it saves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Tried at once so that a window without a framebuffer fails here and not at the first present.
  if (!SDL_GetWindowSurface(window)) {
    if (error) *error = sdlError("cannot draw in the window");
    return nullptr;
  }
  // RGB888 as headless: the same drawing gives the same pixels.
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
  // The renderer draws straight into the canvas surface, which therefore has to live longer.
  SDL_Renderer* r = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
  if (!r) {
    if (error) *error = sdlError("cannot create the canvas");
    if (canvas) SDL_FreeSurface(canvas);
    return nullptr;
  }
  return std::make_unique<SoftwareCanvas>(window, canvas, r);
}

}  // namespace

WindowCanvas::~WindowCanvas() = default;

// Null means that the software canvas failed too. A GPU failure does not touch `error`: its reason
// goes into the choice text, where the starting value of `why` remains only if software was
// requested, as each null from makeAccelerated replaces it.
std::unique_ptr<WindowCanvas> WindowCanvas::create(SDL_Window* window, RendererRequest request,
                                                   std::string* error) {
  std::string why = "GOLDIRON_RENDERER=software";
  if (request != RendererRequest::Software)
    if (auto c = makeAccelerated(window, request, &why)) return c;
  auto c = makeSoftware(window, error);
  if (c) c->setChoice("software canvas (" + why + ")");
  return c;
}

std::string WindowCanvas::describe() const {
  SDL_RendererInfo info{};
  // A renderer that cannot be queried is named "?", so the frame statistics are still printed.
  std::string name = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
  return kind_ == Kind::Accelerated ? name + " on the window" : name + " onto the framebuffer";
}

}  // namespace gi
