/*
 * Checks the conversion of clips to the device's format, then the mixer built on it, running on
 * SDL's dummy driver. The conversion tests need no device and compare byte counts and samples. The
 * mixer tests open two voices, act through MixerAudio and look at the result through SDL_mixer's
 * own channel calls. Sounds advance on the mixer's thread, which reports endings and played bytes
 * into one shared, mutex-guarded record; the tests wait on that record.
 */
#include "platform/sdl_audio.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

#include "platform/clip_convert.h"
#include "platform/sdl_runtime.h"
#include "support/wait_limit.h"

namespace gi {
namespace {

// Builds a repeating ramp of 64 samples from -8192 to 7936. Samples are counted per channel: 22050
// Hz mono for 2 s gives 44100 samples, while 44100 Hz stereo for 2 s gives 176400.
ClipRef tone(const std::string& name, int rate, int channels, double seconds) {
  auto c = std::make_shared<SoundClip>();
  c->name = name;
  c->sampleRate = rate;
  c->channels = channels;
  c->samples.resize(size_t(rate * seconds) * size_t(channels));
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = int16_t((i % 64) * 256 - 8192);
  return c;
}

TEST(ConvertClip, LengthFollowsRateAndChannels) {
  struct Case {
    int rate, channels;
    size_t frames;
    DeviceFormat to;
    size_t expectedBytes;
    // Duration stays the same while rate and frame size change: 4800 frames at 48000 Hz last 0.1
    // s, which is 4410 frames at 44100 Hz, or 8820 bytes in 16-bit mono.
    size_t slack;  // bytes the resampler may round by
  } cases[] = {
      {44100, 2, 44100, {44100, AUDIO_S16SYS, 2}, 44100 * 4, 0},   // as it is
      {44100, 1, 44100, {44100, AUDIO_S16SYS, 2}, 44100 * 4, 0},   // mono to stereo
      {22050, 2, 22050, {44100, AUDIO_S16SYS, 2}, 44100 * 4, 64},  // doubled rate
      {44100, 1, 44100, {48000, AUDIO_F32SYS, 2}, 48000 * 8, 128},
      {48000, 2, 4800, {44100, AUDIO_S16SYS, 1}, 4410 * 2, 32},  // stereo to mono, down
  };
  for (const auto& c : cases) {
    SoundClip clip{"t", c.rate, c.channels, std::vector<int16_t>(c.frames * size_t(c.channels))};
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(convertClip(clip, c.to, out, &error)) << error;
    EXPECT_NEAR(double(out.size()), double(c.expectedBytes), double(c.slack))
        << c.rate << " Hz x" << c.channels << " to " << c.to.rate << " Hz x" << c.to.channels;
    EXPECT_EQ(out.size() % size_t(c.to.bytesPerFrame()), 0u) << "whole frames only";
  }
}

TEST(ConvertClip, SameFormatKeepsTheSamplesAndDropsAPartialFrame) {
  // Five samples in stereo are two whole frames and a half; the two frames take 4 samples of 2
  // bytes, hence 8 bytes, and the 5 is dropped.
  SoundClip clip{"t", 44100, 2, {1, -2, 3, -4, 5}};
  std::vector<uint8_t> out;
  ASSERT_TRUE(convertClip(clip, {44100, AUDIO_S16SYS, 2}, out, nullptr));
  ASSERT_EQ(out.size(), 8u);
  const auto* s = reinterpret_cast<const int16_t*>(out.data());
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[3], -4);
}

TEST(ConvertClip, UnplayableClipsAreClearErrors) {
  const SoundClip bad[] = {{"nochannels", 44100, 0, {1, 2}},
                           {"norate", 0, 2, {1, 2}},
                           {"toomany", 44100, 300, std::vector<int16_t>(600)}};
  for (const auto& clip : bad) {
    // Starts with a byte in it, so finding it empty below shows that a failed conversion clears
    // the output.
    std::vector<uint8_t> out{1};
    std::string error;
    EXPECT_FALSE(convertClip(clip, {}, out, &error)) << clip.name;
    EXPECT_NE(error.find("'" + clip.name + "'"), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
  }
  std::vector<uint8_t> out;
  EXPECT_TRUE(convertClip({"empty", 44100, 2, {}}, {}, out, nullptr)) << "silence is no error";
  EXPECT_TRUE(out.empty());
}

// What the mixer's thread tells: channels that finished, bytes a channel has played.
struct MixerEvents {
  // Guards both maps, which the mixer's callbacks write while the test thread reads them.
  std::mutex mutex;
  std::condition_variable changed;
  std::map<int, int> finished;  // channel -> endings (a stop counts too)
  std::map<int, size_t> played;
};
// SDL_mixer takes plain function pointers, so the callbacks cannot capture the fixture and reach
// their state through this static instead. It outlives each test, which is why SetUp clears it.
MixerEvents& mixerEvents() {
  static MixerEvents e;
  return e;
}

// The dummy sound driver plays in real time without a sound card, on its own thread;
// the tests wait for what it reports, never for a time.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the open, since SDL settles on its driver when audio is initialised.
    useHeadlessDrivers();
    std::string error;
    audio = MixerAudio::open(&error);
    ASSERT_TRUE(audio) << error;
    music = audio->openVoice();
    effects = audio->openVoice();
    {
      std::lock_guard lock(mixerEvents().mutex);
      mixerEvents().finished.clear();
      mixerEvents().played.clear();
    }
    // Counts are cleared before this is set, so each test starts from zero endings.
    Mix_ChannelFinished([](int channel) {
      std::lock_guard lock(mixerEvents().mutex);
      ++mixerEvents().finished[channel];
      mixerEvents().changed.notify_all();
    });
  }
  // Runs before the fixture's members are destroyed, so endings that come with letting go of audio
  // are no longer reported.
  void TearDown() override { Mix_ChannelFinished(nullptr); }
  bool playing(int channel) { return Mix_Playing(channel) != 0; }
  // Until sounds on `channel` have ended `times` times since SetUp (a stop counts too).
  void waitFinished(int channel, int times) {
    std::unique_lock lock(mixerEvents().mutex);
    // The predicate is checked before sleeping, so an ending that came before this call still
    // counts. The wait gives up the mutex meanwhile, letting the callback in.
    if (!mixerEvents().changed.wait_for(lock, test::kWaitLimit,
                                        [&] { return mixerEvents().finished[channel] >= times; }))
      ADD_FAILURE() << "channel " << channel << " ended " << mixerEvents().finished[channel]
                    << " of " << times << " times in " << test::kWaitLimit.count() << " s";
  }
  // Until `channel` has played `bytes` of sound (counted from now, loops included).
  void waitPlayed(int channel, size_t bytes) {
    // The effect only counts: it gets each block mixed for the channel and leaves the samples as
    // they are.
    Mix_RegisterEffect(
        channel,
        [](int ch, void*, int len, void*) {
          std::lock_guard lock(mixerEvents().mutex);
          mixerEvents().played[ch] += size_t(len);
          mixerEvents().changed.notify_all();
        },
        nullptr, nullptr);
    std::unique_lock lock(mixerEvents().mutex);
    if (!mixerEvents().changed.wait_for(lock, test::kWaitLimit,
                                        [&] { return mixerEvents().played[channel] >= bytes; }))
      ADD_FAILURE() << "channel " << channel << " played " << mixerEvents().played[channel]
                    << " of " << bytes << " bytes in " << test::kWaitLimit.count() << " s";
    // The mutex must be free here: the mixer calls the effect with the audio lock held and the
    // effect then wants this mutex, while unregistering wants the audio lock. Holding on to it
    // could deadlock the two threads.
    lock.unlock();
    Mix_UnregisterAllEffects(channel);
  }
  std::unique_ptr<MixerAudio> audio;
  int music = -1, effects = -1;
};

TEST_F(MixerAudioTest, VoicesHaveTheirOwnChannels) {
  EXPECT_NE(music, effects);
  // Asking for -1 channels changes nothing and returns the current number. Each of the two voices
  // needs one main channel and its one-shot channels.
  EXPECT_GE(Mix_AllocateChannels(-1), 2 * (1 + MixerAudio::kOnceChannels));
  EXPECT_NE(audio->mainChannel(music), audio->mainChannel(effects));
  EXPECT_NE(audio->onceChannel(music, MixerAudio::kOnceChannels - 1), audio->mainChannel(effects));
}

TEST_F(MixerAudioTest, LoopKeepsPlayingASingleRunEnds) {
  auto shortClip = tone("short", 44100, 2, 0.05);
  audio->play(music, shortClip, true);
  audio->play(effects, shortClip, false);
  EXPECT_TRUE(playing(audio->mainChannel(music)));
  // The loop was started first with the same clip, so once this single run has ended the loop has
  // passed the clip's length too.
  waitFinished(audio->mainChannel(effects), 1);
  EXPECT_FALSE(playing(audio->mainChannel(effects))) << "a single run ends by itself";
  EXPECT_TRUE(playing(audio->mainChannel(music))) << "the loop goes on past its length";
  audio->stop(music);
  EXPECT_FALSE(playing(audio->mainChannel(music)));
}

TEST_F(MixerAudioTest, PlayReplacesOnceGoesOnTop) {
  auto a = tone("a", 44100, 2, 2), b = tone("b", 22050, 1, 2), hit = tone("hit", 44100, 1, 2);
  audio->play(music, a, true);
  audio->play(music, b, true);
  int main = audio->mainChannel(music);
  EXPECT_TRUE(playing(main));
  // b is 44100 mono frames at 22050 Hz, so 2 s; at 44100 Hz in 16-bit stereo that is 88200 frames
  // of 4 bytes, 352800 in all. Unconverted it would be 88200 bytes.
  EXPECT_EQ(Mix_GetChunk(main)->alen, 44100u * 2 * 4) << "b, converted, replaced a";
  audio->playOnce(music, hit);
  EXPECT_TRUE(playing(main)) << "a one-shot leaves the music playing";
  EXPECT_TRUE(playing(audio->onceChannel(music, 0)));
  audio->stop(music);
  EXPECT_FALSE(playing(main));
  EXPECT_FALSE(playing(audio->onceChannel(music, 0))) << "stop silences the one-shots too";
}

TEST_F(MixerAudioTest, OneShotsShareTheVoicesChannelsOldestGivesWay) {
  // Lengths tell the clips apart on the channels: 44100 stereo frames of 4 bytes a second.
  std::vector<ClipRef> hits;
  // Runs up to and including kOnceChannels, making one clip more than the voice has one-shot
  // channels.
  for (int i = 0; i <= MixerAudio::kOnceChannels; ++i)
    hits.push_back(tone("hit" + std::to_string(i), 44100, 2, 2 + 0.1 * i));
  // Repeats the arithmetic of tone(), so fractions are cut off alike; for i = 0 it gives 88200
  // frames, 352800 bytes.
  auto length = [](int i) { return Uint32(size_t(44100 * (2 + 0.1 * i)) * 4); };
  for (int i = 0; i < MixerAudio::kOnceChannels; ++i) audio->playOnce(effects, hits[size_t(i)]);
  for (int i = 0; i < MixerAudio::kOnceChannels; ++i)
    EXPECT_TRUE(playing(audio->onceChannel(effects, i))) << i;
  EXPECT_FALSE(playing(audio->mainChannel(effects))) << "one-shots never take the main channel";
  EXPECT_FALSE(playing(audio->onceChannel(music, 0))) << "nor another voice's";

  // The clips last at least 2 s, so the channels are still busy and this one has to displace a
  // sound. hits[0] was started first and sits on channel 0.
  audio->playOnce(effects, hits.back());
  EXPECT_EQ(Mix_GetChunk(audio->onceChannel(effects, 0))->alen, length(MixerAudio::kOnceChannels))
      << "the newest took the channel of the oldest";
  for (int i = 1; i < MixerAudio::kOnceChannels; ++i) {
    EXPECT_TRUE(playing(audio->onceChannel(effects, i))) << i;
    EXPECT_EQ(Mix_GetChunk(audio->onceChannel(effects, i))->alen, length(i)) << i;
  }
}

TEST_F(MixerAudioTest, MutedMusicIsNeitherMadeNorPlayedUntilUnmuted) {
  int made = 0;
  auto lazy = std::make_shared<SoundClip>();
  lazy->name = "lazy";
  lazy->sampleRate = 44100;
  lazy->channels = 2;
  // The clip has no samples of its own, only this function, and the counter shows when it is
  // called. It returns 8820 samples, 4410 stereo frames, 0.1 s.
  lazy->render = [&made] {
    ++made;
    return std::vector<int16_t>(44100 * 2 / 10, 100);
  };
  audio->setMuted(music, true);  // before anything plays, as a channel muted at start-up
  audio->play(music, lazy, true);
  audio->playOnce(music, lazy);
  int main = audio->mainChannel(music);
  EXPECT_FALSE(playing(main));
  EXPECT_FALSE(playing(audio->onceChannel(music, 0))) << "one-shots of a muted voice are dropped";
  EXPECT_TRUE(audio->waiting(music));
  EXPECT_EQ(made, 0) << "nothing made for a muted voice";
  // A volume of -1 asks for the current value without setting it.
  EXPECT_EQ(Mix_Volume(audio->mainChannel(effects), -1), MixerAudio::kVolume) << "only that voice";

  audio->setMuted(music, false);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(audio->waiting(music));
  EXPECT_TRUE(playing(main)) << "the music asked for starts when heard";
  EXPECT_EQ(Mix_Volume(main, -1), MixerAudio::kVolume);

  // Muted while it plays, it goes on silently and is heard again unmuted.
  audio->setMuted(music, true);
  // Muting a playing voice sets its volume to 0 and leaves the channel running, unlike a play
  // asked for while muted, which waits.
  EXPECT_EQ(Mix_Volume(main, -1), 0);
  // Past the clip's length (0.1 s of 44.1 kHz stereo 16-bit): it went round at least once.
  waitPlayed(main, 2 * 4 * 4410);
  // One round is 4410 frames of 4 bytes, 17640 bytes; the wait was for 35280, two rounds.
  EXPECT_TRUE(playing(main)) << "still running while muted";
  audio->setMuted(music, false);
  EXPECT_TRUE(playing(main));
  EXPECT_EQ(made, 1);

  audio->setMuted(music, true);
  audio->play(music, tone("next", 44100, 2, 0.1), true);
  // The stop comes while "next" is still waiting, so it must clear the pending request as well as
  // the channel; otherwise unmuting would start it.
  audio->stop(music);
  audio->setMuted(music, false);
  EXPECT_FALSE(playing(main)) << "a stop forgets what waited";
}

TEST_F(MixerAudioTest, PausedEverythingHoldsStillAndGoesOn) {
  audio->play(music, tone("loop", 44100, 2, 0.5), true);
  audio->playOnce(effects, tone("hit", 44100, 2, 0.5));
  // SDL_mixer marks a pause with the clock's reading in ms, so a pause in the first ms after
  // SDL started reads as none: this test may run that early, a game never pauses then.
  while (SDL_GetTicks() == 0) {
  }
  audio->setPaused(true);
  EXPECT_TRUE(Mix_Paused(audio->mainChannel(music)));
  EXPECT_TRUE(Mix_Paused(audio->onceChannel(effects, 0)));
  audio->setPaused(false);
  EXPECT_FALSE(Mix_Paused(audio->mainChannel(music)));
  EXPECT_TRUE(playing(audio->mainChannel(music)));
}

TEST_F(MixerAudioTest, ConversionsLiveWhileTheClipOrItsSoundDoes) {
  auto clip = tone("c", 22050, 1, 0.05);
  audio->play(effects, clip, false);
  audio->play(effects, clip, false);
  EXPECT_EQ(audio->convertedClips(), 1u) << "converted once";
  // Drops the test's own reference, so from here only the mixer's side can keep the sound's data
  // alive.
  clip.reset();
  // The channel still holds it until it ends (the second play stopped the first: that is
  // one ending); after that the next play lets it go.
  waitFinished(audio->mainChannel(effects), 2);
  EXPECT_FALSE(playing(audio->mainChannel(effects)));
  // This play is what triggers the clean-up: "c" has neither an owner nor a channel left, so its
  // conversion goes and the count stays at 1 instead of reaching 2.
  audio->play(music, tone("other", 44100, 2, 0.05), false);
  EXPECT_EQ(audio->convertedClips(), 1u) << "only the new clip is kept";
}

// Opens its own mixer instead of using the fixture, which takes the default format.
TEST(MixerAudioFormat, MixesInTheFormatAskedSoItsOwnClipsPlayAsTheyAre) {
  useHeadlessDrivers();
  std::string error;
  auto audio = MixerAudio::open(&error, 22050, 1);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->format().rate, 22050);
  EXPECT_EQ(audio->format().channels, 1);
  int voice = audio->openVoice();
  auto clip = tone("mono", 22050, 1, 0.5);
  audio->play(voice, clip, false);
  ASSERT_TRUE(Mix_GetChunk(audio->mainChannel(voice)));
  // Half a second at 22050 Hz mono is 11025 samples of 2 bytes, so 22050 bytes show that nothing
  // was resampled or doubled to stereo.
  EXPECT_EQ(Mix_GetChunk(audio->mainChannel(voice))->alen, clip->samples.size() * 2);
}

// The fixture opened just two voices, and these numbers stand for none of them; the calls must
// return without touching a channel. A clip with no rate or channels cannot be converted, and a
// null clip has nothing to play.
TEST_F(MixerAudioTest, BadVoicesAndClipsAreIgnored) {
  audio->play(99, tone("x", 44100, 2, 0.1), true);
  audio->playOnce(-1, tone("x", 44100, 2, 0.1));
  audio->setMuted(42, true);
  audio->stop(7);
  audio->play(music, std::make_shared<SoundClip>(SoundClip{"bad", 0, 0, {1, 2}}), true);
  EXPECT_FALSE(playing(audio->mainChannel(music)));
  audio->play(music, nullptr, true);
  EXPECT_FALSE(playing(audio->mainChannel(music)));
  // With -1 SDL_mixer counts the playing channels, so this covers the whole mixer and not just the
  // music voice.
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace gi
