// The field and boss loops. Note lists: see parseNotes in sound_music.h.
#include <stdexcept>

#include "art/sound_score.h"

namespace gi::art::music_detail {
namespace {

using synth::Wave;

// Close voicings around middle C, so changes move by small steps.
const std::vector<Chord>& chords() {
  // Built once and never changed, so the references chord() hands out stay valid. Numbers are midi
  // notes: the root feeds the bass line, the tones only the accompaniment.
  static const std::vector<Chord> c = {
      {"C", 48, {60, 64, 67}},  {"G", 43, {59, 62, 67}},  {"Am", 45, {57, 60, 64}},
      {"F", 41, {57, 60, 65}},  {"Em", 40, {59, 64, 67}}, {"Dm", 38, {57, 62, 65}},
      {"Bb", 46, {58, 62, 65}}, {"E", 40, {56, 59, 64}},
  };
  return c;
}

// Bright major loop at 126 beats a minute: a bell lead over electric-piano chords.
Song field() {
  Song s;
  s.stepsPerBar = 8;  // eighths
  // Two steps make a beat of 10500 samples, which at 22050 a second is 126 beats a minute. The 16
  // bars come to 672000 samples, about 30.5 s.
  s.unit = 5250;
  s.bars = {"C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "F", "G", "C", "G"};
  // Needs as many bars as the chord list: parseNotes checks the steps in each bar but not the
  // number of bars, and extra ones would wrap onto the start.
  s.melody =
      "e5.2 g5.2 c6.3 g5.1 | b5.2 a5.1 g5.1 d5.4 | c6.2 b5.1 a5.1 e5.2 a5.2 | a5.3 g5.1 f5.2 e5.2 |"
      "e5.2 g5.2 c6.2 e6.2 | d6.3 c6.1 b5.2 g5.2 | a5.2 c6.2 f6.2 e6.1 d6.1 | d6.6 r.2 |"
      "e6.2 d6.1 c6.1 a5.4 | f5.2 a5.2 c6.2 a5.2 | g5.2 e5.1 g5.1 c6.2 e6.2 | d6.4 b5.2 g5.2 |"
      "a5.2 c6.2 f6.3 e6.1 | d6.2 b5.2 g5.2 b5.2 | c6.3 e6.1 d6.2 c6.2 | b5.2 d6.2 g5.4 |";
  // Designated initialisers must follow the order of Instrument's fields; those left out keep
  // their defaults, so cutoff stays 0 and the filter is skipped.
  s.lead = {.wave = Wave::Fm,
            .attack = 0.004f,
            .decay = 0.35f,
            .sustain = 0.35f,
            .release = 0.12f,
            .vibrato = 0.003f,
            .fmRatio = 2,
            .fmIndex = 1.8f};
  s.comp = {.wave = Wave::Fm,
            .attack = 0.006f,
            .decay = 0.45f,
            .sustain = 0.25f,
            .release = 0.15f,
            .fmRatio = 1,
            .fmIndex = 1.2f};
  s.bass = {.wave = Wave::Triangle,
            .attack = 0.004f,
            .decay = 0.25f,
            .sustain = 0.5f,
            .release = 0.06f,
            .octave = 0.25f};
  s.compRhythm = {{0, 3}, {3, 3}, {6, 2}};
  // Step, length, interval: over C (48) the bar plays 48, 60, 55, 60.
  s.bassLine = {{0, 2, 0}, {3, 1, 12}, {4, 2, 7}, {6, 2, 12}};
  s.kick = "x...x...";
  s.snare = "..x...x.";
  s.hat = "oxoxoxox";
  s.fillSnare = "..x..xxx";
  s.crashBars = {};
  // Only the ratios between gains matter, since toPcm rescales the finished mix to a fixed peak.
  s.leadGain = 0.42f;
  s.compGain = 0.11f;
  s.bassGain = 0.34f;
  s.kickGain = 0.5f;
  s.snareGain = 0.26f;
  s.hatGain = 0.1f;
  s.crashGain = 0;
  s.legato = 0.85f;
  return s;
}

// Tense minor loop at 150 beats a minute: a square lead, saw stabs, a driving bass.
Song boss() {
  Song s;
  s.stepsPerBar = 16;  // sixteenths
  // A step is exactly 0.1 s, so four make a 0.4 s beat and the 16 bars last 25.6 s.
  s.unit = 2205;
  s.bars = {"Am", "F", "G", "E", "Am", "F", "G", "E", "Dm", "Am", "Bb", "E", "Am", "F", "G", "E"};
  // The note syntax has sharps but no flats, so the B flat over the Bb chord is written a#5.
  s.melody =
      "a5.4 e5.2 a5.2 c6.4 b5.2 a5.2 | c6.4 a5.2 f5.2 a5.4 c6.2 d6.2 |"
      "d6.4 b5.2 g5.2 d6.2 e6.2 f6.2 d6.2 | e6.4 d6.2 c6.2 b5.4 g#5.4 |"
      "a5.2 a5.2 e6.4 a5.2 a5.2 f6.4 | e6.2 d6.2 c6.4 a5.8 |"
      "b5.2 c6.2 d6.4 g5.2 b5.2 d6.4 | e6.8 g#5.4 b5.4 |"
      "f6.4 e6.2 d6.2 a5.4 d6.4 | e6.4 c6.2 a5.2 e5.4 a5.4 |"
      "f6.4 d6.2 a#5.2 f5.4 d6.4 | e6.4 g#5.2 b5.2 e6.4 d6.4 |"
      "c6.2 b5.2 a5.2 b5.2 c6.4 e6.4 | f6.2 e6.2 d6.2 c6.2 a5.8 |"
      "d6.2 c6.2 b5.2 a5.2 g5.4 b5.4 | e6.4 d#6.2 e6.2 b5.4 g#5.4 |";
  // The filter opens at 1800 * (1 + 1.5) = 4500 Hz and closes towards 1800 as the note decays.
  s.lead = {.wave = Wave::Square,
            .attack = 0.004f,
            .decay = 0.2f,
            .sustain = 0.6f,
            .release = 0.06f,
            .cutoff = 1800,
            .cutoffEnv = 1.5f,
            .vibrato = 0.004f,
            .vibratoHz = 6.5f};
  s.comp = {.wave = Wave::Saw,
            .attack = 0.004f,
            .decay = 0.09f,
            .sustain = 0.1f,
            .release = 0.05f,
            .cutoff = 900,
            .cutoffEnv = 2};
  s.bass = {.wave = Wave::Saw,
            .attack = 0.003f,
            .decay = 0.08f,
            .sustain = 0.35f,
            .release = 0.03f,
            .cutoff = 300,
            .cutoffEnv = 3};
  s.compRhythm = {{0, 2}, {3, 2}, {6, 2}, {10, 2}, {12, 2}};
  // Even eighths: over Am (45) they run 45, 45, 57, 45, 45, 57, 45, 52.
  s.bassLine = {{0, 2, 0}, {2, 2, 0},   {4, 2, 12}, {6, 2, 0},
                {8, 2, 0}, {10, 2, 12}, {12, 2, 0}, {14, 2, 7}};
  s.kick = "x...x...x...x.x.";
  s.snare = "....x.......x...";
  s.hat = "xoxoxoxoxoxoxoxo";
  s.fillSnare = "....x...x.xoxxxx";
  // Bars count from 0, so these open the two halves of the loop.
  s.crashBars = {0, 8};
  s.leadGain = 0.3f;
  s.compGain = 0.1f;
  s.bassGain = 0.42f;
  s.kickGain = 0.62f;
  s.snareGain = 0.32f;
  s.hatGain = 0.11f;
  s.crashGain = 0.12f;
  s.legato = 0.8f;
  return s;
}

}  // namespace

const Chord& chord(const std::string& name) {
  for (const Chord& c : chords())
    if (name == c.name) return c;
  throw std::logic_error("no chord " + name);
}

// Builds a fresh Song on each call. A further loop needs a case here, a higher kSongs, and room
// and a name in music().
Song song(int track) {
  switch (track) {
    case 0:
      return field();
    case 1:
      return boss();
    default:
      throw std::out_of_range("no music track " + std::to_string(track));
  }
}

}  // namespace gi::art::music_detail
