#pragma once
// Audio: clips of 16-bit PCM, and channels that play them through a backend.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace gi {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;
  // Interleaved. A lazy clip's are made by `render` on first use: music that is never
  // heard (muted, or a silent backend) is never made.
  mutable std::vector<int16_t> samples;
  mutable std::function<std::vector<int16_t>()> render;
  const std::vector<int16_t>& pcm() const {
    if (render) {
      samples = render();
      render = nullptr;
    }
    return samples;
  }
  bool rendered() const { return !render; }
};
using ClipRef = std::shared_ptr<const SoundClip>;

// What the platform plays sound with. Voices are small integers handed out by openVoice.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual int openVoice() = 0;
  virtual void play(int voice, const ClipRef& clip, bool loop) = 0;  // replaces what plays
  virtual void playOnce(int voice, const ClipRef& clip) = 0;         // on top of what plays
  virtual void stop(int voice) = 0;
  virtual void setMuted(int voice, bool muted) = 0;  // keeps playing, silently
};

// Plays nothing; remembers what it was asked (for headless runs and tests). The log
// keeps the latest requests only: a headless game plays for days and hits ten times a
// second, so older entries are dropped, kLogKept at a time, once it holds twice that.
class SilentAudio : public AudioOut {
 public:
  static constexpr std::size_t kLogKept = 4096;

  int openVoice() override { return voices_++; }
  void play(int voice, const ClipRef& clip, bool loop) override;
  void playOnce(int voice, const ClipRef& clip) override;
  void stop(int voice) override;
  void setMuted(int voice, bool muted) override;
  std::vector<std::string> log;  // "play 0 field loop", "once 1 hit", "mute 0 1", "stop 0"
 private:
  void add(std::string entry);
  int voices_ = 0;
};

// One audio channel on a node (music or effects).
class SoundChannel : public Component {
 public:
  ClipRef clip;
  bool loop = false;

  void play();                       // (re)start `clip` from the beginning
  void playOnce(const ClipRef& c);   // one shot over whatever plays
  void stop();
  // True while `clip` plays (muted or not): a looping clip until stopped, a single run
  // until its length of game time has passed.
  bool playing() const;
  bool muted() const { return muted_; }
  void setMuted(bool m);

 protected:
  void onDestroyed() override;

 private:
  int voice();
  int voice_ = -1;
  bool playing_ = false;
  bool muted_ = false;
  double endTime_ = 0;  // game time at which a single run ends
};

}  // namespace gi
