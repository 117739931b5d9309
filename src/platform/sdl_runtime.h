#pragma once
// SDL and SDL_ttf are started once per process and never shut down while it runs:
// windows, canvases and tests come and go, the libraries stay.
#include <cstdint>
#include <string>

namespace gi {

// Starts the SDL subsystems not yet running (SDL_INIT_VIDEO, ...). Thread-safe.
bool initSdl(uint32_t subsystems, std::string* error);
// Starts SDL_ttf once. Thread-safe.
bool initTtf(std::string* error);
// Selects the drivers that need no display and no sound card; effective only
// before the video and audio subsystems start.
void useHeadlessDrivers();

}  // namespace gi
