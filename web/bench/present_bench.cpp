// How a frame of the software canvas reaches the page, two ways, timed in the browser:
//   page   the web backend's way: the changed rectangles turned into RGBA and handed to
//          the page's canvas with putImageData (the browser scales it to the screen);
//   sdl    SDL's own emscripten window: the canvas blitted onto the window surface and
//          SDL_UpdateWindowSurface, whose framebuffer code copies every pixel to the page.
// Prints one line per way and area: "present <way> <area> <ms per frame>". Run by
// web/tests/present_bench.mjs.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kW = 720, kH = 1280, kFrames = 120;

EM_JS(void, put_rect, (const uint8_t* rgba, int x, int y, int w, int h), {
  const c = document.getElementById('page');
  if (!Module.pageImage || Module.pageImage.data.buffer !== HEAPU8.buffer) {
    Module.pageCtx = c.getContext('2d', { alpha: false });
    Module.pageImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 720 * 1280 * 4), 720, 1280);
  }
  Module.pageCtx.putImageData(Module.pageImage, 0, 0, x, y, w, h);
});

void paint(SDL_Surface* s, int frame) {
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int i = 0; i < kW * kH; ++i) px[i] = uint32_t(i * 2654435761u + frame * 977u) & 0xffffff;
}

double pagePresent(SDL_Surface* s, std::vector<uint8_t>& rgba, SDL_Rect r) {
  double t0 = emscripten_get_now();
  for (int f = 0; f < kFrames; ++f) {
    const auto* src = static_cast<const uint8_t*>(s->pixels);
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(s->pitch));
      uint8_t* dst = rgba.data() + (size_t(y) * kW + size_t(r.x)) * 4;
      for (int x = r.x; x < r.x + r.w; ++x, dst += 4) {
        const uint32_t v = row[x];
        dst[0] = uint8_t(v >> 16);
        dst[1] = uint8_t(v >> 8);
        dst[2] = uint8_t(v);
      }
    }
    put_rect(rgba.data(), r.x, r.y, r.w, r.h);
  }
  return (emscripten_get_now() - t0) / kFrames;
}

double sdlPresent(SDL_Window* window, SDL_Surface* canvas, SDL_Rect r) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  double t0 = emscripten_get_now();
  for (int f = 0; f < kFrames; ++f) {
    SDL_Rect d = r;
    SDL_BlitSurface(canvas, &r, screen, &d);
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
  }
  return (emscripten_get_now() - t0) / kFrames;
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("error %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kW, kH, 0);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  if (!window || !canvas) {
    std::printf("error %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint8_t> rgba(size_t(kW) * kH * 4, 255);
  const SDL_Rect whole{0, 0, kW, kH}, part{0, 900, kW, 380}, small{200, 400, 320, 300};
  struct Area {
    const char* name;
    SDL_Rect r;
  } areas[] = {{"whole", whole}, {"bottom-third", part}, {"monster", small}};
  for (int round = 0; round < 2; ++round) {  // the first round warms both up
    for (const Area& a : areas) {
      paint(canvas, round);
      const double page = pagePresent(canvas, rgba, a.r);
      const double sdl = sdlPresent(window, canvas, a.r);
      if (round == 1) {
        std::printf("present page %s %.3f\n", a.name, page);
        std::printf("present sdl %s %.3f\n", a.name, sdl);
      }
    }
  }
  std::printf("present done\n");
  return 0;
}
