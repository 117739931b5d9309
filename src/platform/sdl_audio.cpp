/*
 * Plays clips on SDL_mixer channels, a fixed block of them for each voice. A clip is first
 * converted to the device's format and cached by its address; start then puts the conversion on a
 * channel and keeps a reference to it, because the mixer reads the bytes while they play. Finished
 * conversions are let go by sweep, which runs at the next request for a clip. A voice must come
 * from openVoice before the other calls do anything for it.
 */
#include "platform/sdl_audio.h"

#include <iostream>
#include <utility>

#include "platform/sdl_runtime.h"

namespace gi {

// The body runs before the members are destroyed, so bytes is still there while the mixer lets go
// of the chunk.
MixerAudio::Converted::~Converted() {
  if (chunk) Mix_FreeChunk(chunk);  // stops any channel still playing it first
}

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error, int rate, int channels) {
  if (!initSdl(SDL_INIT_AUDIO, error)) return nullptr;
  // Any device format will do: SDL converts from ours.
  if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, rate >= 44100 ? 1024 : 512, nullptr, 0) != 0) {
    if (error) *error = std::string("no sound device: ") + Mix_GetError();
    return nullptr;
  }
  DeviceFormat f;
  Uint16 format = AUDIO_S16SYS;
  // The format read back here is the one converted must produce, since raw chunks are played
  // without any conversion.
  if (Mix_QuerySpec(&f.rate, &format, &f.channels) == 0) {
    Mix_CloseAudio();
    if (error) *error = std::string("no sound device: ") + Mix_GetError();
    return nullptr;
  }
  f.format = format;
  Mix_AllocateChannels(0);
  return std::unique_ptr<MixerAudio>(new MixerAudio(f));
}

// Channels are halted and the conversions freed while the mixer is still open; closing it comes
// last.
MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  onChannel_.clear();
  cache_.clear();
  Mix_AllocateChannels(0);
  Mix_CloseAudio();
}

int MixerAudio::openVoice() {
  int v = voices_++;
  // Blocks lie one after another: voice 1 has main channel 7 and one-shots 8 to 13, so two voices
  // need 14 channels.
  int channels = voices_ * (1 + kOnceChannels);
  Mix_AllocateChannels(channels);
  for (int ch = mainChannel(v); ch < channels; ++ch) Mix_Volume(ch, kVolume);
  onChannel_.resize(size_t(channels));
  startedAt_.resize(size_t(channels), 0);
  muted_.resize(size_t(voices_), false);
  waiting_.resize(size_t(voices_));
  return v;
}

std::shared_ptr<MixerAudio::Converted> MixerAudio::converted(const ClipRef& clip) {
  sweep();
  auto it = cache_.find(clip.get());
  if (it != cache_.end()) {
    if (it->second->clip.lock() == clip) return it->second;
    cache_.erase(it);  // another clip at a dead one's address
  }
  auto c = std::make_shared<Converted>();
  c->clip = clip;
  std::string error;
  if (!convertClip(*clip, format_, c->bytes, &error)) {
    std::cerr << "sound: " << error << '\n';
  } else if (!c->bytes.empty()) {
    c->chunk = Mix_QuickLoad_RAW(c->bytes.data(), Uint32(c->bytes.size()));
    if (!c->chunk)
      std::cerr << "sound: cannot load '" << clip->name << "': " << Mix_GetError() << '\n';
  }
  cache_.emplace(clip.get(), c);  // kept even when silent, so the error is told once
  return c;
}

void MixerAudio::sweep() {
  for (size_t ch = 0; ch < onChannel_.size(); ++ch)
    if (onChannel_[ch] && !Mix_Playing(int(ch))) onChannel_[ch].reset();
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of one means the cache alone holds it. The loop above must come first, or a finished
    // channel would still count as a holder.
    if (it->second->clip.expired() && it->second.use_count() == 1)
      it = cache_.erase(it);
    else
      ++it;
  }
}

void MixerAudio::start(int channel, std::shared_ptr<Converted> c, int loops) {
  Mix_HaltChannel(channel);
  // The old conversion is released only after the halt, when the mixer no longer reads it. A null
  // or silent one leaves the channel stopped.
  onChannel_[size_t(channel)].reset();
  if (!c || !c->chunk) return;
  if (Mix_PlayChannel(channel, c->chunk, loops) < 0) {
    std::cerr << "sound: " << Mix_GetError() << '\n';
    return;
  }
  onChannel_[size_t(channel)] = std::move(c);
  startedAt_[size_t(channel)] = ++starts_;
}

void MixerAudio::play(int voice, const ClipRef& clip, bool loop) {
  if (!valid(voice)) return;
  if (muted_[size_t(voice)]) {
    // Muted, the new request still ends the sound that was playing and replaces the one that
    // waited; a null clip leaves nothing waiting.
    start(mainChannel(voice), nullptr, 0);
    waiting_[size_t(voice)] = {clip, loop};
    return;
  }
  start(mainChannel(voice), clip ? converted(clip) : nullptr, loop ? -1 : 0);
}

void MixerAudio::playOnce(int voice, const ClipRef& clip) {
  if (!valid(voice) || !clip || muted_[size_t(voice)]) return;
  auto c = converted(clip);
  // A free channel of the voice, else the one that started longest ago.
  int pick = onceChannel(voice, 0);
  for (int i = 0; i < kOnceChannels; ++i) {
    int ch = onceChannel(voice, i);
    if (!Mix_Playing(ch)) {
      pick = ch;
      break;
    }
    if (startedAt_[size_t(ch)] < startedAt_[size_t(pick)]) pick = ch;
  }
  start(pick, std::move(c), 0);
}

void MixerAudio::stop(int voice) {
  if (!valid(voice)) return;
  // Forgotten too, or unmuting would start a sound that had been stopped.
  waiting_[size_t(voice)] = {};
  for (int ch = mainChannel(voice); ch <= onceChannel(voice, kOnceChannels - 1); ++ch) {
    Mix_HaltChannel(ch);
    onChannel_[size_t(ch)].reset();
  }
}

void MixerAudio::setMuted(int voice, bool muted) {
  if (!valid(voice)) return;
  muted_[size_t(voice)] = muted;
  for (int ch = mainChannel(voice); ch <= onceChannel(voice, kOnceChannels - 1); ++ch)
    Mix_Volume(ch, muted ? 0 : kVolume);
  if (!muted && waiting_[size_t(voice)].clip) {
    // Taken out before it starts, so unmuting again does not restart it.
    Waiting w = std::exchange(waiting_[size_t(voice)], {});
    start(mainChannel(voice), converted(w.clip), w.loop ? -1 : 0);
  }
}

void MixerAudio::setPaused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool MixerAudio::waiting(int voice) const {
  return valid(voice) && waiting_[size_t(voice)].clip != nullptr;
}

}  // namespace gi
