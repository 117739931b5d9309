#include "art/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gi::art::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kTable = 1024;
constexpr int kFade = 48;  // samples of the closing fade: a cut note must not click

const std::array<float, kTable + 1>& sineTable() {
  static const std::array<float, kTable + 1> t = [] {
    std::array<float, kTable + 1> a{};
    for (int i = 0; i <= kTable; ++i)
      a[size_t(i)] = float(std::sin(double(i) * 6.283185307179586 / kTable));
    return a;
  }();
  return t;
}

// The correction that takes the step out of a saw or square edge (t: phase, dt: step).
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float wrap01(float p) { return p - std::floor(p); }

constexpr float kTurn = 1.f / 4294967296.f;  // one step of a 32-bit phase, in turns

// Turns (any sign, |turns| < 2^31) as a 32-bit phase.
uint32_t toPhase(float turns) { return uint32_t(int64_t(turns * 4294967296.f)); }

float sineAt(const float* table, uint32_t phase) {
  uint32_t i = phase >> 22;  // kTable = 2^10
  float f = float(phase & 0x3fffffu) * (1.f / 4194304.f);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Attack, exponential fall to sustain while the gate is open, exponential release.
class Env {
 public:
  Env(float attack, float decay, float sustain, float release, long gateN)
      : attackN_(std::max(1L, long(attack * kRate))),
        gateN_(gateN),
        sustain_(sustain),
        kd_(std::exp(-1.f / std::max(1.f, decay * kRate))),
        kr_(std::exp(-4.f / std::max(1.f, release * kRate))) {}
  float next(long i) {
    if (i < gateN_) {
      if (i < attackN_) {
        level_ = float(i + 1) / float(attackN_);
        x_ = level_ * (1 - sustain_);
      } else {
        x_ *= kd_;
        level_ = sustain_ + x_;
      }
    } else {
      level_ *= kr_;
    }
    return level_;
  }

 private:
  long attackN_, gateN_;
  float sustain_, kd_, kr_;
  float level_ = 0, x_ = 0;
};

void fadeOut(std::vector<float>& v) {
  long n = long(v.size());
  long k = std::min<long>(kFade, n);
  for (long i = 0; i < k; ++i) v[size_t(n - 1 - i)] *= float(i) / float(k);
}

// A short linear rise from silence for one-shots that start at full level.
void fadeIn(std::vector<float>& v, int n) {
  for (int i = 0; i < n && i < int(v.size()); ++i) v[size_t(i)] *= float(i) / float(n);
}

}  // namespace

float sine(float turns) { return sineAt(sineTable().data(), toPhase(turns)); }

float midiHz(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

std::vector<float> note(const Instrument& ins, float hz, float gate) {
  long gateN = std::max(1L, long(gate * kRate));
  long n = gateN + long(ins.release * kRate) + kFade;
  std::vector<float> out(static_cast<size_t>(n));
  Env env(ins.attack, ins.decay, ins.sustain, ins.release, gateN);
  const float* table = sineTable().data();
  const float dt = hz / kRate;
  const float fall = std::exp(-1.f / std::max(1.f, ins.decay * kRate));
  const uint32_t vibStep = toPhase(ins.vibratoHz / kRate);
  // Phases are fractions of a turn in 32 bits: they wrap for free.
  uint32_t ph = 0, ph2 = 0, phm = 0, vib = 0;
  float index = ins.fmIndex / kTwoPi, sweep = ins.cutoffEnv;  // the phase counts turns
  float lp = 0;
  for (long i = 0; i < n; ++i) {
    float step = dt;
    if (ins.vibrato > 0) {
      vib += vibStep;
      step *= 1 + ins.vibrato * sineAt(table, vib);
    }
    const uint32_t inc = toPhase(step);
    const float t = float(ph) * kTurn;
    float s = 0;
    switch (ins.wave) {
      case Wave::Sine:
        s = sineAt(table, ph);
        break;
      case Wave::Triangle:
        s = 4 * std::fabs(t - 0.5f) - 1;
        break;
      case Wave::Saw:
        s = 2 * t - 1 - polyBlep(t, step);
        break;
      case Wave::Square: {
        float h = t < 0.5f ? t + 0.5f : t - 0.5f;
        s = (t < 0.5f ? 1.f : -1.f) + polyBlep(t, step) - polyBlep(h, step);
        break;
      }
      case Wave::Fm:
        s = sineAt(table, ph + toPhase(index * sineAt(table, phm)));
        phm += toPhase(step * ins.fmRatio);
        index *= fall;
        break;
    }
    if (ins.octave > 0) {
      s += ins.octave * sineAt(table, ph2);
      ph2 += 2 * inc;
    }
    ph += inc;
    if (ins.cutoff > 0) {
      float fc = ins.cutoff * (1 + sweep);
      sweep *= fall;
      lp += std::min(1.f, kTwoPi * fc / kRate) * (s - lp);
      s = lp;
    }
    out[size_t(i)] = s * env.next(i);
  }
  fadeOut(out);
  return out;
}

std::vector<float> kick() {
  long n = long(0.26f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(0x4b1c);
  float ph = 0, sweep = 1, amp = 1;
  const float ks = std::exp(-1.f / (0.028f * kRate)), ka = std::exp(-1.f / (0.11f * kRate));
  for (long i = 0; i < n; ++i) {
    ph = wrap01(ph + (46.f + 120.f * sweep) / kRate);
    float click = i < 60 ? noise.next() * 0.35f * (1 - float(i) / 60.f) : 0.f;
    out[size_t(i)] = sine(ph) * amp + click;
    sweep *= ks;
    amp *= ka;
  }
  fadeIn(out, 12);
  fadeOut(out);
  return out;
}

std::vector<float> snare() {
  long n = long(0.2f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(0x5e7a);
  float ph = 0, amp = 1, tone = 1, hi = 0, lo = 0;
  const float ka = std::exp(-1.f / (0.05f * kRate)), kt = std::exp(-1.f / (0.035f * kRate));
  for (long i = 0; i < n; ++i) {
    // Noise between about 300 Hz and 3 kHz: the rattle without a fizz at the top.
    float x = noise.next();
    hi += 0.6f * (x - hi);
    lo += 0.08f * (x - lo);
    ph = wrap01(ph + 190.f / kRate);
    out[size_t(i)] = (hi - lo) * amp * 1.3f + sine(ph) * tone * 0.55f;
    amp *= ka;
    tone *= kt;
  }
  fadeIn(out, 16);
  fadeOut(out);
  return out;
}

std::vector<float> hat() {
  long n = long(0.06f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(0x4a7);
  float x1 = 0, x2 = 0, amp = 1;
  const float ka = std::exp(-1.f / (0.012f * kRate));
  for (long i = 0; i < n; ++i) {
    // A difference two samples apart peaks at a quarter of the rate, not at the top.
    float x = noise.next();
    out[size_t(i)] = (x - x2) * 0.5f * amp;
    x2 = x1;
    x1 = x;
    amp *= ka;
  }
  fadeIn(out, 8);
  fadeOut(out);
  return out;
}

std::vector<float> crash() {
  long n = long(1.3f * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(0xc7a5);
  float prev = 0, amp = 1;
  const float ka = std::exp(-1.f / (0.32f * kRate));
  for (long i = 0; i < n; ++i) {
    float x = noise.next();
    out[size_t(i)] = (x - prev) * 0.5f * amp;
    prev = x;
    amp *= ka;
  }
  fadeIn(out, 30);
  fadeOut(out);
  return out;
}

void LoopMix::add(const std::vector<float>& src, long at, float gain) {
  const long n = long(buf_.size());
  if (n == 0 || src.empty()) return;
  at %= n;
  if (at < 0) at += n;
  long done = 0;
  const long total = long(src.size());
  while (done < total) {  // a source longer than the loop wraps more than once
    long run = std::min(total - done, n - at);
    float* d = buf_.data() + at;
    const float* s = src.data() + done;
    for (long i = 0; i < run; ++i) d[i] += s[i] * gain;
    done += run;
    at = 0;
  }
}

std::vector<int16_t> toPcm(const std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  float k = top > 0 ? peak * 32767.f / top : 0.f;
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Rounding half away from zero by hand: std::lround is a library call per sample.
    float x = std::clamp(s[i] * k, -32767.f, 32767.f);
    out[i] = int16_t(int32_t(x + std::copysign(0.5f, x)));
  }
  return out;
}

}  // namespace gi::art::synth
