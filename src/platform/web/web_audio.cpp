/*
 * Turns the mixer's voice calls into calls on the page, which keeps its own copy of each clip
 * under an id. play() and playOnce() go through clipId(), which sends a clip the first time and
 * finds its id afterwards. sent_ holds weak pointers, so it keeps no clip alive; sweep() drops the
 * ids of those that have gone.
 */
#include "platform/web/web_audio.h"

#include "platform/web/web_page.h"

namespace gi {

WebAudio::~WebAudio() {
  for (int v = 0; v < voices_; ++v) gi_web_audio_stop(v);
  for (auto& [ptr, s] : sent_) gi_web_audio_drop_clip(s.id);
}

int WebAudio::clipId(const ClipRef& clip) {
  // Sweeping comes before the lookup, as its erasing could invalidate the iterator found.
  if (++sinceSweep_ >= 256) sweep();
  auto it = sent_.find(clip.get());
  if (it != sent_.end() && !it->second.clip.expired()) return it->second.id;
  if (it != sent_.end()) gi_web_audio_drop_clip(it->second.id);  // a new clip at an old address
  const int id = gi_web_audio_clip(clip->samples.data(), int(clip->samples.size()),
                                   clip->sampleRate, clip->channels);
  sent_[clip.get()] = {clip, id};
  return id;
}

void WebAudio::sweep() {
  sinceSweep_ = 0;
  for (auto it = sent_.begin(); it != sent_.end();) {
    if (it->second.clip.expired()) {
      gi_web_audio_drop_clip(it->second.id);
      it = sent_.erase(it);
    } else {
      ++it;
    }
  }
}

void WebAudio::play(int voice, const ClipRef& clip, bool loop) {
  if (voice < 0 || voice >= voices_) return;
  // No clip here means silence, whereas playOnce() ignores it and leaves the voice playing.
  if (!clip) {
    gi_web_audio_stop(voice);
    return;
  }
  gi_web_audio_play(voice, clipId(clip), loop ? 1 : 0, 0);
}

void WebAudio::playOnce(int voice, const ClipRef& clip) {
  if (voice < 0 || voice >= voices_ || !clip) return;
  gi_web_audio_play(voice, clipId(clip), 0, 1);
}

void WebAudio::stop(int voice) {
  if (voice >= 0 && voice < voices_) gi_web_audio_stop(voice);
}

void WebAudio::setMuted(int voice, bool muted) {
  if (voice >= 0 && voice < voices_) gi_web_audio_mute(voice, muted ? 1 : 0);
}

}  // namespace gi
