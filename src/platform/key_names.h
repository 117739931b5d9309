#pragma once
// SDL's keys by the names the engine's keyboard table uses (engine/keys.h); the keypad's
// digits and arrows count as the main ones.
#include <SDL.h>

#include <string>

namespace gi {

// The name of the key, or empty for a key the game has no use for.
std::string keyNameOf(SDL_Keycode sym);

}  // namespace gi
