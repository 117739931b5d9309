#pragma once
// The game's music and effects, rendered from note lists by the synthesiser.
// Every call renders afresh (sound.cpp caches); the same call gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace gi::art::music_detail {

// One line of a note list: "e5.2 g5.2 | c6.4 r.4 |" — note, octave, length in grid steps;
// "r" rests; "|" closes a bar, which must hold exactly `stepsPerBar` steps.
struct NoteEvent {
  int midi = -1;  // -1: rest
  int start = 0, length = 0;
};
std::vector<NoteEvent> parseNotes(const std::string& text, int stepsPerBar);

// Loop 0 (field) or 1 (boss), mono at synth::kRate; the last sample runs into the first.
std::vector<int16_t> renderLoop(int track);
long loopLength(int track);  // in samples
int loopCount();
std::vector<int16_t> renderHit();

}  // namespace gi::art::music_detail
