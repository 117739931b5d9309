#pragma once
// The short sounds that answer the player (a kill's coins, a level, a purchase, a draw, a
// boss fight's end), rendered by the synthesiser from small note lists like the music's.
// Every call renders afresh (sound.cpp keeps the clips); the same call gives the same samples.
#include <cstdint>
#include <vector>

#include "art/art.h"

namespace gi::art::cue_detail {

// Mono at synth::kRate, starting and ending in silence.
std::vector<int16_t> renderCue(SoundCue cue);

}  // namespace gi::art::cue_detail
