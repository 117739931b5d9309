#pragma once
// Our clips (16-bit PCM at any rate, any channel count) in the sound device's format.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace gi {

struct DeviceFormat {
  int rate = 44100;
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 2;
  int bytesPerFrame() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }
};

// The clip's whole frames converted; false + error when SDL cannot convert them
// (no channels, no rate, more channels than it knows).
bool convertClip(const SoundClip& clip, const DeviceFormat& to, std::vector<uint8_t>& out,
                 std::string* error);

}  // namespace gi
