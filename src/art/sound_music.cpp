/*
 * Turns a Song's data into one 16-bit loop, and synthesises the short hit effect sample by sample.
 * For a loop, parseNotes reads the melody into timed events, single notes come through a
 * NoteCache, chords are summed from it, and drums go on last. All parts add into one LoopMix whose
 * writes wrap, so a tail that outlasts the end rings on over the start.
 */
#include "art/sound_music.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "art/sound_score.h"
#include "art/sound_synth.h"

namespace gi::art::music_detail {
namespace {

using synth::Instrument;
using synth::LoopMix;

// Rendered notes by (voice, pitch, length): a loop repeats few distinct notes.
class NoteCache {
 public:
  // The instrument is not in the key, so a voice number must mean one instrument for the cache's
  // whole life: 0 lead, 1 chords, 2 bass. The returned reference survives later insertions, since
  // a map does not move its elements.
  const std::vector<float>& get(int voice, const Instrument& ins, int midi, float gate) {
    // Cut to whole samples just as synth::note cuts its gate, so gates that share a key render
    // alike.
    auto key = std::make_tuple(voice, midi, int(gate * synth::kRate));
    auto it = notes_.find(key);
    if (it == notes_.end())
      it = notes_.emplace(key, synth::note(ins, synth::midiHz(midi), gate)).first;
    return it->second;
  }

 private:
  std::map<std::tuple<int, int, int>, std::vector<float>> notes_;
};

// The chord's tones summed, so a repeated chord costs one addition.
const std::vector<float>& chordSound(
    std::map<std::pair<std::string, int>, std::vector<float>>& cache, NoteCache& notes,
    const Song& s, const Chord& c, int steps) {
  auto key = std::make_pair(std::string(c.name), steps);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The chord is held for 0.8 of its steps: 3 steps of 5250 samples give 12600, about 0.57 s,
  // before the release.
  float gate = float(steps * s.unit) * 0.8f / synth::kRate;
  std::vector<float> sum;
  for (int m : c.tones) {
    const std::vector<float>& v = notes.get(1, s.comp, m, gate);
    if (sum.size() < v.size()) sum.resize(v.size(), 0.f);
    for (size_t i = 0; i < v.size(); ++i) sum[i] += v[i];
  }
  return cache.emplace(key, std::move(sum)).first->second;
}

// Each drum is rendered once and added wherever its row marks a step. Rows are indexed up to
// stepsPerBar, so each must hold that many characters.
void drums(LoopMix& mix, const Song& s, long barLen) {
  const std::vector<float> k = synth::kick(), sn = synth::snare(), h = synth::hat(),
                           cr = synth::crash();
  const int bars = int(s.bars.size());
  for (int b = 0; b < bars; ++b) {
    const std::string& snareRow = b == bars - 1 ? s.fillSnare : s.snare;
    for (int st = 0; st < s.stepsPerBar; ++st) {
      long at = b * barLen + st * s.unit;
      auto level = [](char c) { return c == 'x' ? 1.f : c == 'o' ? 0.55f : 0.f; };
      // A level of 0 makes the condition false, so characters other than 'x' and 'o' are silent
      // steps.
      if (float g = level(s.kick[size_t(st)])) mix.add(k, at, g * s.kickGain);
      if (float g = level(snareRow[size_t(st)])) mix.add(sn, at, g * s.snareGain);
      if (float g = level(s.hat[size_t(st)])) mix.add(h, at, g * s.hatGain);
    }
  }
  for (int b : s.crashBars) mix.add(cr, b * barLen, s.crashGain);
}

int semitone(char letter) {
  switch (letter) {
    case 'c':
      return 0;
    case 'd':
      return 2;
    case 'e':
      return 4;
    case 'f':
      return 5;
    case 'g':
      return 7;
    case 'a':
      return 9;
    case 'b':
      return 11;
    default:
      return -1;
  }
}

}  // namespace

// Starts count steps from the head of the whole list, not from the bar. A malformed token throws
// std::invalid_argument; an empty text gives an empty list.
std::vector<NoteEvent> parseNotes(const std::string& text, int stepsPerBar) {
  std::vector<NoteEvent> out;
  std::string spaced;
  for (char c : text) spaced += c == '|' ? std::string(" | ") : std::string(1, c);
  std::istringstream in(spaced);
  std::string tok;
  int pos = 0, barStart = 0;
  auto bad = [&](const std::string& why) {
    throw std::invalid_argument("note list: " + why + " at '" + tok + "'");
  };
  while (in >> tok) {
    if (tok == "|") {
      if (pos - barStart != stepsPerBar) bad("bar of " + std::to_string(pos - barStart) + " steps");
      barStart = pos;
      continue;
    }
    size_t dot = tok.find('.');
    if (dot == std::string::npos || dot + 1 >= tok.size()) bad("no length");
    int length = 0;
    for (size_t i = dot + 1; i < tok.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(tok[i]))) bad("bad length");
      length = length * 10 + (tok[i] - '0');
      // Tested at each digit, so a long run of digits stops here before the int can overflow.
      if (length > 1000) bad("length too long");
    }
    if (length <= 0) bad("empty length");
    NoteEvent e{-1, pos, length};
    std::string name = tok.substr(0, dot);
    if (name != "r") {
      int semi = name.empty() ? -1 : semitone(name[0]);
      size_t i = 1;
      if (semi >= 0 && i < name.size() && name[i] == '#') ++semi, ++i;
      if (semi < 0 || i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        bad("bad note");
      // Octave 4 starts at 60: "e5" gives 12 * 6 + 4 = 76 and "g#5" gives 12 * 6 + 8 = 80.
      e.midi = 12 * (name[i] - '0' + 1) + semi;
    }
    out.push_back(e);
    pos += length;
  }
  if (pos != barStart) bad("unclosed bar");
  return out;
}

int loopCount() { return kSongs; }

long loopLength(int track) {
  Song s = song(track);
  return long(s.bars.size()) * s.stepsPerBar * s.unit;
}

std::vector<int16_t> renderLoop(int track) {
  const Song s = song(track);
  const long barLen = s.stepsPerBar * s.unit;
  LoopMix mix(long(s.bars.size()) * barLen);
  NoteCache notes;
  const float unitSec = float(s.unit) / synth::kRate;

  for (const NoteEvent& e : parseNotes(s.melody, s.stepsPerBar)) {
    if (e.midi < 0) continue;
    // The gap is 1 - legato of a step whatever the length: at 0.85 a 2-step note holds 1.85 steps.
    float gate = (float(e.length) - (1 - s.legato)) * unitSec;
    mix.add(notes.get(0, s.lead, e.midi, gate), e.start * s.unit, s.leadGain);
  }
  std::map<std::pair<std::string, int>, std::vector<float>> chordCache;
  for (size_t b = 0; b < s.bars.size(); ++b) {
    const Chord& c = chord(s.bars[b]);
    long bar = long(b) * barLen;
    for (const Hit& h : s.compRhythm)
      mix.add(chordSound(chordCache, notes, s, c, h.length), bar + h.step * s.unit, s.compGain);
    for (const Hit& h : s.bassLine) {
      float gate = (float(h.length) - 0.25f) * unitSec;
      mix.add(notes.get(2, s.bass, c.root + h.interval, gate), bar + h.step * s.unit, s.bassGain);
    }
  }
  drums(mix, s, barLen);
  // Scaling waits until every part is in, because the peak of the sum sets the factor.
  return synth::toPcm(mix.samples(), 0.78f);
}

std::vector<int16_t> renderHit() {
  using synth::kRate;
  const long n = long(0.12f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  synth::Noise noise(0x417);
  float ph = 0, ring1 = 0, ring2 = 0, lp = 0;
  float body = 1, crunch = 1, ring = 1, sweep = 1;
  // Per-sample factors: multiplied in each round, they bring a level down to 1/e after the given
  // time, 0.045 s or about 992 samples for the body.
  const float kb = std::exp(-1.f / (0.045f * kRate)), kc = std::exp(-1.f / (0.022f * kRate)),
              kr = std::exp(-1.f / (0.05f * kRate)), ks = std::exp(-1.f / (0.025f * kRate));
  for (long i = 0; i < n; ++i) {
    // A falling thump, a crunch of filtered noise and a faint metallic ring.
    ph += (65.f + 190.f * sweep) / kRate;
    ph -= std::floor(ph);
    float x = noise.next();
    lp += 0.35f * (x - lp);
    // The ring phases may grow unwrapped, since synth::sine takes whole turns too; they reach only
    // about 158 and 224.
    ring1 += 1320.f / kRate;
    ring2 += 1870.f / kRate;
    float s = synth::sine(ph) * body + lp * crunch * 0.8f +
              (synth::sine(ring1) + 0.7f * synth::sine(ring2)) * ring * 0.12f;
    if (i < 40) s += x * 0.5f * (1 - float(i) / 40.f);  // the click of contact
    out[size_t(i)] = s;
    body *= kb;
    crunch *= kc;
    ring *= kr;
    sweep *= ks;
  }
  for (int i = 0; i < 6; ++i) out[size_t(i)] *= float(i) / 6.f;
  // Counts back from the end, so the very last sample is zero and the cut makes no click.
  for (int i = 0; i < 200; ++i) out[size_t(n - 1 - i)] *= float(i) / 200.f;
  return synth::toPcm(out, 0.9f);
}

}  // namespace gi::art::music_detail
