#pragma once
// Whether a window could find a display here. With none named, SDL tries each of its video
// drivers in turn and the libraries behind them print their own complaints (libwayland's
// "XDG_RUNTIME_DIR is invalid", the message box's zenity) around the game's one line; so
// then neither the window nor a message box is tried, and the game says once why.
#include <string>

namespace gi {

struct DisplayEnvironment {
  std::string x11;          // DISPLAY
  std::string wayland;      // WAYLAND_DISPLAY
  std::string runtimeDir;   // XDG_RUNTIME_DIR, which holds Wayland's default socket
  std::string videoDriver;  // a video driver asked for by name (SDL_VIDEODRIVER or SDL's hint)
  static DisplayEnvironment current();
};

// True when X11 or Wayland is named, Wayland's default socket is there, or a driver is
// asked for by name (a console's kmsdrm, say, or the dummy driver of the tests).
bool namesADisplay(const DisplayEnvironment& env);

// The start's one line when nothing names a display.
std::string noDisplayProblem();

}  // namespace gi
