// The floor of a start in a window: SDL opens a 720x1280 window and presents one frame,
// as the game's software canvas does (the window's own surface), then leaves. Timed from
// outside beside the game's start-up by scripts/window_bench.
#include <SDL.h>

#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "error: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        720, 1280, SDL_WINDOW_SHOWN);
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  int code = 1;
  if (screen && SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 30, 60)) == 0 &&
      SDL_UpdateWindowSurface(window) == 0) {
    SDL_PumpEvents();
    code = 0;
  } else {
    std::fprintf(stderr, "error: %s\n", SDL_GetError());
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}
