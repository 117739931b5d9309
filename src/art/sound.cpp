// The hit effect, rendered at once (it is short); the music loops and the cues, rendered
// when first heard.
#include <array>
#include <mutex>
#include <stdexcept>

#include "art/art.h"
#include "art/sound_cues.h"
#include "art/sound_music.h"
#include "art/sound_synth.h"
#include "engine/art_store.h"

namespace gi::art {
namespace {

ClipRef makeClip(std::string name, std::vector<int16_t> samples) {
  auto c = std::make_shared<SoundClip>();
  c->name = std::move(name);
  c->sampleRate = synth::kRate;
  c->channels = 1;
  c->samples = std::move(samples);
  return c;
}

}  // namespace

ClipRef hitSound() {
  // Rendered on the first call; the language makes this initialisation run once even if threads
  // race, so no mutex is needed here.
  static const ClipRef clip = makeClip("hit", music_detail::renderHit());
  return clip;
}

ClipRef music(int track) {
  if (track < 0 || track >= music_detail::loopCount())
    throw std::out_of_range("no music track " + std::to_string(track));
  static std::mutex lock;
  // Two slots, indexed by track, so loopCount() must not exceed 2.
  static std::array<ClipRef, 2> clips;
  // Held across the test and the store, so two threads cannot build separate clips for one track.
  // Synthesis is not run here, only its closure stored.
  std::lock_guard<std::mutex> hold(lock);
  ClipRef& c = clips[size_t(track)];
  if (!c) {
    // Made when first heard; kept between runs.
    auto clip = std::make_shared<SoundClip>();
    clip->name = track == 0 ? "field" : "boss";
    clip->sampleRate = synth::kRate;
    clip->channels = 1;
    // Copies the track and name, for example "music_field" for track 0; capturing clip itself
    // would make it own itself and never be freed.
    clip->render = [track, name = "music_" + clip->name] {
      return cachedSamples(name, synth::kRate, 1, [track] { return music_detail::renderLoop(track); });
    };
    c = clip;
  }
  return c;
}

ClipRef cueSound(SoundCue cue) {
  const int i = static_cast<int>(cue);
  // An enum can hold a value outside its list, so check before indexing.
  if (i < 0 || i >= kSoundCues) throw std::out_of_range("no sound cue " + std::to_string(i));
  static std::mutex lock;
  static std::array<ClipRef, kSoundCues> clips;
  std::lock_guard<std::mutex> hold(lock);
  ClipRef& c = clips[size_t(i)];
  if (!c) {
    // Indexed by the cue's value, so the order must follow SoundCue; a missing name would be a
    // null pointer.
    static constexpr const char* kNames[kSoundCues] = {
        "coin", "level_up", "rank", "purchase", "draw", "boss_clear", "boss_fail"};
    auto clip = std::make_shared<SoundClip>();
    clip->name = kNames[i];
    clip->sampleRate = synth::kRate;
    clip->channels = 1;
    clip->render = [cue] { return cue_detail::renderCue(cue); };
    c = clip;
  }
  return c;
}

}  // namespace gi::art
