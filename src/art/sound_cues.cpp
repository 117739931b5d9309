#include "art/sound_cues.h"

#include <algorithm>
#include <cmath>

#include "art/sound_synth.h"

namespace gi::art::cue_detail {
namespace {

using synth::Instrument;
using synth::kRate;
using synth::Wave;

// A buffer that grows to hold what is added to it (a cue does not loop).
class Take {
 public:
  void add(const std::vector<float>& src, float atSeconds, float gain) {
    const size_t at = size_t(std::lround(atSeconds * kRate));
    if (out_.size() < at + src.size()) out_.resize(at + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) out_[at + i] += src[i] * gain;
  }
  void note(const Instrument& ins, int midi, float atSeconds, float gate, float gain) {
    add(synth::note(ins, synth::midiHz(midi), gate), atSeconds, gain);
  }
  // Scaled so the loudest sample reaches `peak` of full scale: the cues differ in length,
  // not in how loud they start; their gains in the mix are set by the game.
  std::vector<int16_t> pcm(float peak) const { return synth::toPcm(out_, peak); }

 private:
  std::vector<float> out_;
};

// A bright metal bell: coins and the till.
const Instrument kBell{.wave = Wave::Fm,
                       .attack = 0.002f,
                       .decay = 0.09f,
                       .sustain = 0,
                       .release = 0.06f,
                       .fmRatio = 3.5f,
                       .fmIndex = 2.2f};
// Soft brass for the fanfares: a filtered saw that opens at each note.
const Instrument kBrass{.wave = Wave::Saw,
                        .attack = 0.012f,
                        .decay = 0.25f,
                        .sustain = 0.55f,
                        .release = 0.16f,
                        .cutoff = 1400,
                        .cutoffEnv = 2.2f,
                        .vibrato = 0.004f,
                        .octave = 0.15f};
// The sparkle over a fanfare's last chord.
const Instrument kGlock{.wave = Wave::Fm,
                        .attack = 0.002f,
                        .decay = 0.3f,
                        .sustain = 0,
                        .release = 0.2f,
                        .fmRatio = 4,
                        .fmIndex = 1.4f};
// A round bass under the chords.
const Instrument kBass{.wave = Wave::Triangle,
                       .attack = 0.006f,
                       .decay = 0.4f,
                       .sustain = 0.6f,
                       .release = 0.2f,
                       .octave = 0.2f};
// The sad horn of a lost fight: slower, wider vibrato.
const Instrument kHorn{.wave = Wave::Saw,
                       .attack = 0.03f,
                       .decay = 0.4f,
                       .sustain = 0.7f,
                       .release = 0.25f,
                       .cutoff = 900,
                       .cutoffEnv = 1.2f,
                       .vibrato = 0.012f,
                       .vibratoHz = 5};

// Notes of a chord struck together, each `gain` loud.
void chord(Take& t, const Instrument& ins, std::initializer_list<int> midi, float at, float gate,
           float gain) {
  for (int m : midi) t.note(ins, m, at, gate, gain);
}

// Two quick bell notes rising a fourth: a coin caught.
std::vector<int16_t> coin() {
  Take t;
  t.note(kBell, 95, 0, 0.04f, 0.8f);
  t.note(kBell, 100, 0.055f, 0.1f, 1);
  return t.pcm(0.7f);
}

// A rising major arpeggio into a held chord with a sparkle on top.
std::vector<int16_t> levelUp() {
  Take t;
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) t.note(kBrass, run[i], 0.075f * float(i), 0.07f, 0.5f);
  chord(t, kBrass, {76, 79, 84}, 0.3f, 0.42f, 0.4f);
  t.note(kBass, 48, 0.3f, 0.42f, 0.6f);
  t.note(kGlock, 96, 0.3f, 0.1f, 0.35f);
  t.note(kGlock, 100, 0.42f, 0.1f, 0.3f);
  return t.pcm(0.8f);
}

// Grander than a level: a triplet call, then the chord held over a cymbal.
std::vector<int16_t> rank() {
  Take t;
  const int call[] = {67, 67, 67, 72};
  const float at[] = {0, 0.1f, 0.2f, 0.3f};
  const float gate[] = {0.08f, 0.08f, 0.08f, 0.25f};
  for (int i = 0; i < 4; ++i) t.note(kBrass, call[i], at[i], gate[i], 0.55f);
  chord(t, kBrass, {72, 76, 79}, 0.6f, 0.2f, 0.4f);
  chord(t, kBrass, {74, 77, 81}, 0.82f, 0.14f, 0.4f);
  chord(t, kBrass, {76, 79, 84}, 1.0f, 0.7f, 0.45f);
  t.note(kBass, 36, 0.6f, 0.36f, 0.6f);
  t.note(kBass, 43, 0.82f, 0.14f, 0.6f);
  t.note(kBass, 48, 1.0f, 0.7f, 0.7f);
  t.add(synth::crash(), 1.0f, 0.35f);
  for (int i = 0; i < 4; ++i) t.note(kGlock, 96 + 4 * (i % 2), 1.0f + 0.12f * float(i), 0.08f, 0.25f);
  return t.pcm(0.8f);
}

// The till: a low tick and a bright pair, short enough for ten purchases a second.
std::vector<int16_t> purchase() {
  Take t;
  t.note(kBell, 88, 0, 0.025f, 0.6f);
  t.note(kBell, 93, 0.035f, 0.05f, 0.8f);
  return t.pcm(0.6f);
}

// The machine's lever, its globe rattling faster and higher, and a chime as it settles.
std::vector<int16_t> draw() {
  Take t;
  t.add(synth::kick(), 0, 0.7f);
  const std::vector<float> tick = synth::hat();
  float at = 0.12f, gap = 0.11f;
  while (at < 1.2f) {
    t.add(tick, at, 0.55f + 0.4f * at);
    at += gap;
    gap = std::max(0.04f, gap * 0.9f);
  }
  const Instrument sweep{.wave = Wave::Triangle,
                         .attack = 0.3f,
                         .decay = 1,
                         .sustain = 0.8f,
                         .release = 0.1f,
                         .vibrato = 0.03f,
                         .vibratoHz = 9};
  const int rise[] = {60, 64, 67, 72, 76};
  for (int i = 0; i < 5; ++i) t.note(sweep, rise[i], 0.15f + 0.2f * float(i), 0.2f, 0.25f);
  t.note(kGlock, 91, 1.25f, 0.1f, 0.5f);
  t.note(kGlock, 96, 1.33f, 0.16f, 0.5f);
  return t.pcm(0.75f);
}

// "Ta-ta-ta-taa": a short call, then the tonic chord with cymbal and sparkle.
std::vector<int16_t> bossClear() {
  Take t;
  const int call[] = {72, 72, 72, 76, 74, 76};
  const float at[] = {0, 0.12f, 0.24f, 0.36f, 0.64f, 0.76f};
  const float gate[] = {0.09f, 0.09f, 0.09f, 0.24f, 0.1f, 0.12f};
  for (int i = 0; i < 6; ++i) t.note(kBrass, call[i], at[i], gate[i], 0.55f);
  chord(t, kBrass, {72, 76, 79, 84}, 0.9f, 0.8f, 0.35f);
  t.note(kBass, 48, 0, 0.3f, 0.5f);
  t.note(kBass, 43, 0.36f, 0.4f, 0.5f);
  t.note(kBass, 36, 0.9f, 0.8f, 0.7f);
  t.add(synth::kick(), 0.9f, 0.5f);
  t.add(synth::crash(), 0.9f, 0.35f);
  for (int i = 0; i < 5; ++i) t.note(kGlock, 96 + (i % 3) * 3, 0.95f + 0.1f * float(i), 0.08f, 0.22f);
  return t.pcm(0.8f);
}

// Four falling notes, the last one long and wavering.
std::vector<int16_t> bossFail() {
  Take t;
  const int fall[] = {67, 66, 65, 64};
  for (int i = 0; i < 3; ++i) t.note(kHorn, fall[i], 0.32f * float(i), 0.26f, 0.6f);
  t.note(kHorn, fall[3], 0.96f, 0.8f, 0.6f);
  t.note(kBass, 40, 0.96f, 0.8f, 0.5f);
  return t.pcm(0.7f);
}

}  // namespace

std::vector<int16_t> renderCue(SoundCue cue) {
  switch (cue) {
    case SoundCue::Coin: return coin();
    case SoundCue::LevelUp: return levelUp();
    case SoundCue::Rank: return rank();
    case SoundCue::Purchase: return purchase();
    case SoundCue::Draw: return draw();
    case SoundCue::BossClear: return bossClear();
    case SoundCue::BossFail: return bossFail();
  }
  return {};
}

}  // namespace gi::art::cue_detail
