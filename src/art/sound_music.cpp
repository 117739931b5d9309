#include "art/sound_music.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "art/sound_synth.h"

namespace gi::art::music_detail {
namespace {

using synth::Instrument;
using synth::LoopMix;
using synth::Wave;

struct Chord {
  const char* name;
  int root;                // bass note (midi)
  std::vector<int> tones;  // the voicing of the accompaniment
};

// Close voicings around middle C, so changes move by small steps.
const std::vector<Chord>& chords() {
  static const std::vector<Chord> c = {
      {"C", 48, {60, 64, 67}},  {"G", 43, {59, 62, 67}},  {"Am", 45, {57, 60, 64}},
      {"F", 41, {57, 60, 65}},  {"Em", 40, {59, 64, 67}}, {"Dm", 38, {57, 62, 65}},
      {"Bb", 46, {58, 62, 65}}, {"E", 40, {56, 59, 64}},
  };
  return c;
}

const Chord& chord(const std::string& name) {
  for (const Chord& c : chords())
    if (name == c.name) return c;
  throw std::logic_error("no chord " + name);
}

struct Hit {
  int step, length;
  int interval = 0;  // bass: semitones over the root
};

struct Song {
  int stepsPerBar;
  long unit;                      // samples per grid step
  std::vector<std::string> bars;  // one chord a bar
  std::string melody;
  Instrument lead, comp, bass;
  std::vector<Hit> compRhythm, bassLine;
  // Drum rows, one character a step: 'x' hit, 'o' soft hit; the fill replaces the last bar.
  std::string kick, snare, hat, fillSnare;
  float leadGain, compGain, bassGain, kickGain, snareGain, hatGain, crashGain;
  std::vector<int> crashBars;
  float legato;  // share of a step the melody holds before its release
};

// Bright major loop at 126 beats a minute: a bell lead over electric-piano chords.
Song field() {
  Song s;
  s.stepsPerBar = 8;  // eighths
  s.unit = 5250;
  s.bars = {"C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "F", "G", "C", "G"};
  s.melody =
      "e5.2 g5.2 c6.3 g5.1 | b5.2 a5.1 g5.1 d5.4 | c6.2 b5.1 a5.1 e5.2 a5.2 | a5.3 g5.1 f5.2 e5.2 |"
      "e5.2 g5.2 c6.2 e6.2 | d6.3 c6.1 b5.2 g5.2 | a5.2 c6.2 f6.2 e6.1 d6.1 | d6.6 r.2 |"
      "e6.2 d6.1 c6.1 a5.4 | f5.2 a5.2 c6.2 a5.2 | g5.2 e5.1 g5.1 c6.2 e6.2 | d6.4 b5.2 g5.2 |"
      "a5.2 c6.2 f6.3 e6.1 | d6.2 b5.2 g5.2 b5.2 | c6.3 e6.1 d6.2 c6.2 | b5.2 d6.2 g5.4 |";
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
  s.bassLine = {{0, 2, 0}, {3, 1, 12}, {4, 2, 7}, {6, 2, 12}};
  s.kick = "x...x...";
  s.snare = "..x...x.";
  s.hat = "oxoxoxox";
  s.fillSnare = "..x..xxx";
  s.crashBars = {};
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
  s.unit = 2205;
  s.bars = {"Am", "F", "G", "E", "Am", "F", "G", "E", "Dm", "Am", "Bb", "E", "Am", "F", "G", "E"};
  s.melody =
      "a5.4 e5.2 a5.2 c6.4 b5.2 a5.2 | c6.4 a5.2 f5.2 a5.4 c6.2 d6.2 |"
      "d6.4 b5.2 g5.2 d6.2 e6.2 f6.2 d6.2 | e6.4 d6.2 c6.2 b5.4 g#5.4 |"
      "a5.2 a5.2 e6.4 a5.2 a5.2 f6.4 | e6.2 d6.2 c6.4 a5.8 |"
      "b5.2 c6.2 d6.4 g5.2 b5.2 d6.4 | e6.8 g#5.4 b5.4 |"
      "f6.4 e6.2 d6.2 a5.4 d6.4 | e6.4 c6.2 a5.2 e5.4 a5.4 |"
      "f6.4 d6.2 a#5.2 f5.4 d6.4 | e6.4 g#5.2 b5.2 e6.4 d6.4 |"
      "c6.2 b5.2 a5.2 b5.2 c6.4 e6.4 | f6.2 e6.2 d6.2 c6.2 a5.8 |"
      "d6.2 c6.2 b5.2 a5.2 g5.4 b5.4 | e6.4 d#6.2 e6.2 b5.4 g#5.4 |";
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
  s.bassLine = {{0, 2, 0}, {2, 2, 0},   {4, 2, 12}, {6, 2, 0},
                {8, 2, 0}, {10, 2, 12}, {12, 2, 0}, {14, 2, 7}};
  s.kick = "x...x...x...x.x.";
  s.snare = "....x.......x...";
  s.hat = "xoxoxoxoxoxoxoxo";
  s.fillSnare = "....x...x.xoxxxx";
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

// Rendered notes by (voice, pitch, length): a loop repeats few distinct notes.
class NoteCache {
 public:
  const std::vector<float>& get(int voice, const Instrument& ins, int midi, float gate) {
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
  float gate = float(steps * s.unit) * 0.8f / synth::kRate;
  std::vector<float> sum;
  for (int m : c.tones) {
    const std::vector<float>& v = notes.get(1, s.comp, m, gate);
    if (sum.size() < v.size()) sum.resize(v.size(), 0.f);
    for (size_t i = 0; i < v.size(); ++i) sum[i] += v[i];
  }
  return cache.emplace(key, std::move(sum)).first->second;
}

void drums(LoopMix& mix, const Song& s, long barLen) {
  const std::vector<float> k = synth::kick(), sn = synth::snare(), h = synth::hat(),
                           cr = synth::crash();
  const int bars = int(s.bars.size());
  for (int b = 0; b < bars; ++b) {
    const std::string& snareRow = b == bars - 1 ? s.fillSnare : s.snare;
    for (int st = 0; st < s.stepsPerBar; ++st) {
      long at = b * barLen + st * s.unit;
      auto level = [](char c) { return c == 'x' ? 1.f : c == 'o' ? 0.55f : 0.f; };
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
      e.midi = 12 * (name[i] - '0' + 1) + semi;
    }
    out.push_back(e);
    pos += length;
  }
  if (pos != barStart) bad("unclosed bar");
  return out;
}

int loopCount() { return 2; }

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
  return synth::toPcm(mix.samples(), 0.78f);
}

std::vector<int16_t> renderHit() {
  using synth::kRate;
  const long n = long(0.12f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  synth::Noise noise(0x417);
  float ph = 0, ring1 = 0, ring2 = 0, lp = 0;
  float body = 1, crunch = 1, ring = 1, sweep = 1;
  const float kb = std::exp(-1.f / (0.045f * kRate)), kc = std::exp(-1.f / (0.022f * kRate)),
              kr = std::exp(-1.f / (0.05f * kRate)), ks = std::exp(-1.f / (0.025f * kRate));
  for (long i = 0; i < n; ++i) {
    // A falling thump, a crunch of filtered noise and a faint metallic ring.
    ph += (65.f + 190.f * sweep) / kRate;
    ph -= std::floor(ph);
    float x = noise.next();
    lp += 0.35f * (x - lp);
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
  for (int i = 0; i < 200; ++i) out[size_t(n - 1 - i)] *= float(i) / 200.f;
  return synth::toPcm(out, 0.9f);
}

}  // namespace gi::art::music_detail
