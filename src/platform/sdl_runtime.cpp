/*
 * Starts SDL and SDL_ttf on demand. Both starters take the same mutex and ask the library what
 * already runs, so a repeated call succeeds at once and a failed one can be tried again.
 */
#include "platform/sdl_runtime.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <mutex>

namespace gi {
namespace {
std::mutex& initMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

bool initSdl(uint32_t subsystems, std::string* error) {
  std::lock_guard lock(initMutex());
  // With video running and video plus audio asked for, only the audio bit remains, so SDL's start
  // count for video does not grow.
  uint32_t missing = subsystems & ~SDL_WasInit(subsystems);
  if (missing == 0) return true;
  if (SDL_InitSubSystem(missing) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool initTtf(std::string* error) {
  std::lock_guard lock(initMutex());
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  return true;
}

void useHeadlessDrivers() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

}  // namespace gi
