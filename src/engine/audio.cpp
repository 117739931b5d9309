/*
 * Plays clips on voices of the engine's audio, and offers a silent backend that only logs the
 * calls. A SoundChannel opens its voice when first needed, remembers its mute until then, and
 * judges from engine time whether its clip is still playing.
 */
#include "engine/audio.h"

#include <limits>

#include "engine/engine.h"

namespace gi {

namespace {
std::string clipName(const ClipRef& c) { return c ? c->name : "-"; }

// Samples are counted over all channels: 88200 at 2 channels and rate 44100 are 44100 frames, or 1
// second. A zero rate or channel count gives 0 rather than a division by zero.
double lengthOf(const SoundClip& c) {
  long frames = c.channels > 0 ? long(c.pcm().size()) / c.channels : 0;
  return c.sampleRate > 0 ? double(frames) / c.sampleRate : 0;
}
}  // namespace

void SilentAudio::add(std::string entry) {
  // Trims in blocks, so the erase is rare and at least the latest kLogKept entries remain.
  if (log.size() >= 2 * kLogKept) log.erase(log.begin(), log.begin() + std::ptrdiff_t(kLogKept));
  log.push_back(std::move(entry));
}

void SilentAudio::play(int voice, const ClipRef& clip, bool loop) {
  add("play " + std::to_string(voice) + " " + clipName(clip) + (loop ? " loop" : ""));
}

void SilentAudio::playOnce(int voice, const ClipRef& clip) {
  add("once " + std::to_string(voice) + " " + clipName(clip));
}

void SilentAudio::stop(int voice) { add("stop " + std::to_string(voice)); }

void SilentAudio::setMuted(int voice, bool muted) {
  add("mute " + std::to_string(voice) + (muted ? " 1" : " 0"));
}

int SoundChannel::voice() {
  if (voice_ < 0) {
    voice_ = engine().audio().openVoice();
    if (muted_) engine().audio().setMuted(voice_, true);  // muted before it ever played
  }
  return voice_;
}

void SoundChannel::play() {
  if (!clip) {
    stop();
    return;
  }
  engine().audio().play(voice(), clip, loop);
  playing_ = true;
  // An endless end time keeps playing() true for a loop until stop().
  endTime_ = loop ? std::numeric_limits<double>::infinity() : engine().time() + lengthOf(*clip);
}

// Leaves playing_ and endTime_ alone, so playing() tells nothing about one-shot sounds.
void SoundChannel::playOnce(const ClipRef& c) {
  if (c) engine().audio().playOnce(voice(), c);
}

void SoundChannel::stop() {
  if (voice_ >= 0) engine().audio().stop(voice_);
  playing_ = false;
}

bool SoundChannel::playing() const {
  return playing_ && engine().time() < endTime_;
}

void SoundChannel::setMuted(bool m) {
  muted_ = m;
  if (voice_ >= 0) engine().audio().setMuted(voice_, m);
}

void SoundChannel::onDestroyed() { stop(); }

}  // namespace gi
