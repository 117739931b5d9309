#pragma once
// A small synthesiser for the game's sounds: band-limited oscillators, note
// envelopes, drums from a deterministic noise source, and a loop buffer whose
// writes past the end wrap round to the start, so a loop joins itself cleanly.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gi::art::synth {

inline constexpr int kRate = 22050;

// sin(2π·turns) from a table; any number of turns.
float sine(float turns);
float midiHz(int midi);

// White noise in [-1, 1): xorshift32, the same stream for the same seed.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return float(int32_t(s_)) * (1.f / 2147483648.f);
  }

 private:
  uint32_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square, Fm };

// What a melodic voice sounds like. Times in seconds.
struct Instrument {
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0.3f;  // time constant of the fall to sustain
  float sustain = 0.f;
  float release = 0.08f;
  float cutoff = 0;     // one-pole low-pass in Hz, 0 = open
  float cutoffEnv = 0;  // extra cutoff, in multiples of `cutoff`, that fades with `decay`
  float vibrato = 0;    // depth as a fraction of the pitch
  float vibratoHz = 5.5f;
  float fmRatio = 1;  // Fm: modulator frequency / carrier frequency
  float fmIndex = 0;  // Fm: modulation depth in radians at the start, fading with `decay`
  float octave = 0;   // level of a sine an octave up, for body
};

// One note of `gate` seconds with its release tail; the last samples fade to exactly zero.
std::vector<float> note(const Instrument& ins, float hz, float gate);

// Drum one-shots, each starting from silence and ending at zero.
std::vector<float> kick();
std::vector<float> snare();
std::vector<float> hat();
std::vector<float> crash();

// A buffer of mono samples that loops: adding past the end continues at the start.
class LoopMix {
 public:
  explicit LoopMix(long length) : buf_(size_t(length), 0.f) {}
  void add(const std::vector<float>& src, long at, float gain);
  const std::vector<float>& samples() const { return buf_; }

 private:
  std::vector<float> buf_;
};

// Scales floats so the loudest sample reaches `peak` of full scale, as 16-bit PCM.
std::vector<int16_t> toPcm(const std::vector<float>& s, float peak);

}  // namespace gi::art::synth
