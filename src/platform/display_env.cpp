#include "platform/display_env.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace gi {
namespace {

std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

DisplayEnvironment DisplayEnvironment::current() {
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the variable, or a hint set here
  return {envOr("DISPLAY"), envOr("WAYLAND_DISPLAY"), envOr("XDG_RUNTIME_DIR"),
          driver ? driver : ""};
}

bool namesADisplay(const DisplayEnvironment& env) {
  if (!env.x11.empty() || !env.wayland.empty() || !env.videoDriver.empty()) return true;
  // Without WAYLAND_DISPLAY a Wayland client connects to wayland-0 in the runtime folder.
  std::error_code ec;
  return !env.runtimeDir.empty() &&
         std::filesystem::exists(std::filesystem::path(env.runtimeDir) / "wayland-0", ec);
}

std::string noDisplayProblem() {
  return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run it "
         "on a desktop, or with --headless and a script";
}

}  // namespace gi
