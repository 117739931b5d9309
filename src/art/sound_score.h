#pragma once
// The two music loops as data: chords, note lists, voices, drum rows and levels.
#include <string>
#include <vector>

#include "art/sound_synth.h"

namespace gi::art::music_detail {

struct Chord {
  const char* name;
  int root;                // bass note (midi)
  std::vector<int> tones;  // the voicing of the accompaniment
};
const Chord& chord(const std::string& name);  // throws std::logic_error for an unknown name

struct Hit {
  int step, length;
  int interval = 0;  // bass: semitones over the root
};

struct Song {
  int stepsPerBar;
  long unit;                      // samples per grid step
  std::vector<std::string> bars;  // one chord a bar
  std::string melody;
  synth::Instrument lead, comp, bass;
  std::vector<Hit> compRhythm, bassLine;
  // Drum rows, one character a step: 'x' hit, 'o' soft hit; the fill replaces the last bar.
  std::string kick, snare, hat, fillSnare;
  float leadGain, compGain, bassGain, kickGain, snareGain, hatGain, crashGain;
  std::vector<int> crashBars;
  float legato;  // share of a step the melody holds before its release
};

// Track 0 (field) or 1 (boss); others throw std::out_of_range.
Song song(int track);
inline constexpr int kSongs = 2;

}  // namespace gi::art::music_detail
