// Audio channels over the silent backend, and the text packaged into the binary.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/resources.h"

namespace gi {
namespace {

// Checks sound channels through the text log of a silent backend, and then the tables packaged
// into the binary. The helper makes one-channel clips of zero samples at 100 samples a second, so
// 10 frames last 0.1 s and 1000 last 10 s. Requests on a channel show up at once as strings in the
// backend's log, while a clip's end is only noticed as frames advance the engine's time.
ClipRef clip(const char* name, int frames) {
  auto c = std::make_shared<SoundClip>();
  c->name = name;
  c->sampleRate = 100;
  c->channels = 1;
  c->samples.assign(size_t(frames), 0);
  return c;
}

TEST(SoundChannels, PlayOnceOnTopAndMuteKeepsPlaying) {
  SilentAudio out;
  Engine engine;
  engine.setAudio(&out);
  auto& music = engine.root().addChild("Music").add<SoundChannel>();
  auto& effects = engine.root().addChild("Effects").add<SoundChannel>();
  music.clip = clip("field", 1000);  // 10 s
  music.loop = true;
  music.play();
  effects.clip = clip("hit", 10);  // 0.1 s
  effects.play();
  effects.playOnce(clip("coin", 10));
  music.setMuted(true);
  EXPECT_EQ(out.log, (std::vector<std::string>{"play 0 field loop", "play 1 hit", "once 1 coin",
                                               "mute 0 1"}));
  EXPECT_TRUE(music.playing()) << "muted, not stopped";
  EXPECT_TRUE(effects.playing());
  // Seven frames of 1/60 s come to about 0.117 s; six would only just reach the clip's 0.1 s.
  for (int i = 0; i < 7; ++i) engine.frame(1.f / 60);  // past the hit's 0.1 s
  EXPECT_FALSE(effects.playing());
  EXPECT_TRUE(music.playing()) << "a loop plays until stopped";
  music.stop();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(out.log.back(), "stop 0");
}

TEST(SoundChannels, MutedBeforeItEverPlayedStaysSilent) {
  SilentAudio out;
  Engine engine;
  engine.setAudio(&out);
  auto& ch = engine.root().addChild("Music").add<SoundChannel>();
  ch.setMuted(true);
  ch.clip = clip("field", 100);
  ch.play();
  // The mute must reach the backend although the channel has no clip yet, and play must still be
  // logged after it.
  EXPECT_EQ(out.log, (std::vector<std::string>{"mute 0 1", "play 0 field"}));
}

TEST(SoundChannels, TheSilentLogKeepsOnlyTheLatestRequests) {
  // Days of headless play at ten hits a second must not grow the log without bound.
  SilentAudio out;
  Engine engine;
  engine.setAudio(&out);
  auto& ch = engine.root().addChild("Effects").add<SoundChannel>();
  const ClipRef hit = clip("hit", 10), last = clip("last", 10);
  for (int i = 0; i < 100'000; ++i) ch.playOnce(hit);
  ch.playOnce(last);
  // The two bounds leave room to trim in batches: the log may grow to twice kLogKept, but a trim
  // must leave at least kLogKept entries.
  EXPECT_LE(out.log.size(), 2 * SilentAudio::kLogKept);
  EXPECT_GE(out.log.size(), SilentAudio::kLogKept);
  EXPECT_EQ(out.log.back(), "once 0 last");
  EXPECT_EQ(out.log[out.log.size() - 2], "once 0 hit");
}

TEST(PackagedText, EveryTableIsInTheBinary) {
  for (const char* name : {"xml_reinforce", "xml_monster", "xml_monster2", "xml_boss", "xml_boss2",
                           "xml_exp", "xml_exp2", "xml_pat"}) {
    auto text = packagedText(name);
    ASSERT_TRUE(text.has_value()) << name;
    EXPECT_EQ(text->substr(0, 5), "<?xml") << name;
  }
  EXPECT_FALSE(packagedText("xml_nothing").has_value());
}

}  // namespace
}  // namespace gi
