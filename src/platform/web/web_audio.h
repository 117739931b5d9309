#pragma once
// Sound through the page's Web Audio (web_library.js): each clip handed over once and
// kept there while the clip lives; voices as in the desktop mixer (one main sound, up to
// six one-shots over it, muting by volume). Sound starts with the first touch or key.
#include <memory>
#include <unordered_map>

#include "engine/audio.h"

namespace gi {

class WebAudio : public AudioOut {
 public:
  ~WebAudio() override;
  int openVoice() override { return voices_++; }
  void play(int voice, const ClipRef& clip, bool loop) override;
  void playOnce(int voice, const ClipRef& clip) override;
  void stop(int voice) override;
  void setMuted(int voice, bool muted) override;

 private:
  int clipId(const ClipRef& clip);
  void sweep();  // hands back clips that are gone
  struct Sent {
    std::weak_ptr<const SoundClip> clip;
    int id = -1;
  };
  int voices_ = 0;
  std::unordered_map<const SoundClip*, Sent> sent_;
  size_t sinceSweep_ = 0;
};

}  // namespace gi
