#pragma once
// A surface as the bytes of a PNG file, made in memory.
#include <SDL.h>

#include <string>

namespace gi {

// Appends the PNG to `out`; false + the reason when it cannot be made.
bool encodePng(SDL_Surface* surface, std::string& out, std::string* error);

}  // namespace gi
