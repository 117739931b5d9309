#pragma once
// Sound through SDL_mixer. Each voice owns a mixer channel for the sound it plays
// (looping or once) and a few more for one-shots on top; muting turns a voice's
// channels down to nothing while they keep playing. A muted voice starts nothing new:
// its sound waits, unmade and unconverted, and starts when the voice is unmuted; its
// one-shots are dropped.
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "platform/clip_convert.h"

namespace gi {

class MixerAudio : public AudioOut {
 public:
  // Opens the default sound device, mixing at `rate` Hz with `channels`: those of the
  // sounds it will play, so that they play as they are (converting a clip of another rate
  // costs far more than SDL converting the mix for the sound card as it plays). Null + the
  // reason when there is none.
  static std::unique_ptr<MixerAudio> open(std::string* error, int rate = 44100, int channels = 2);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  int openVoice() override;
  void play(int voice, const ClipRef& clip, bool loop) override;
  void playOnce(int voice, const ClipRef& clip) override;
  void stop(int voice) override;
  void setMuted(int voice, bool muted) override;
  // Everything holds still (the window is out of sight) and goes on where it was.
  void setPaused(bool paused);

  // One-shots of one voice heard at once; a further one replaces the oldest.
  static constexpr int kOnceChannels = 6;
  // Every channel plays at this volume (of 128): music and hits added together keep
  // below full scale instead of clipping.
  static constexpr int kVolume = 58;
  int mainChannel(int voice) const { return voice * (1 + kOnceChannels); }
  int onceChannel(int voice, int i) const { return mainChannel(voice) + 1 + i; }
  const DeviceFormat& format() const { return format_; }
  // A sound asked for while the voice is muted, not yet started.
  bool waiting(int voice) const;
  // Clips converted and kept (a clip's conversion lives while the clip or a channel
  // playing it does).
  size_t convertedClips() const { return cache_.size(); }

 private:
  struct Converted {
    std::weak_ptr<const SoundClip> clip;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;  // points into bytes
    ~Converted();
  };
  explicit MixerAudio(DeviceFormat f) : format_(f) {}
  bool valid(int voice) const { return voice >= 0 && voice < voices_; }
  std::shared_ptr<Converted> converted(const ClipRef& clip);
  void start(int channel, std::shared_ptr<Converted> c, int loops);
  void sweep();

  DeviceFormat format_;
  int voices_ = 0;
  std::vector<std::shared_ptr<Converted>> onChannel_;  // per channel: what it was given
  std::vector<uint64_t> startedAt_;                    // per channel: order of starts
  struct Waiting {
    ClipRef clip;  // null: nothing waits
    bool loop = false;
  };
  std::vector<bool> muted_;        // per voice
  std::vector<Waiting> waiting_;   // per voice: asked to play while muted
  uint64_t starts_ = 0;
  std::unordered_map<const SoundClip*, std::shared_ptr<Converted>> cache_;
};

}  // namespace gi
