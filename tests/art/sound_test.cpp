/*
 * Checks the sounds the game makes for itself, from finished clips down to the parts they are
 * mixed from. The upper tests fetch shared clips through hitSound, cueSound and music, measure
 * them with levelOf, and compare cues and music with a second rendering. The lower ones feed the
 * note parser, the loop mixer, the instruments, the drums and the PCM conversion small inputs
 * whose results can be worked out by hand. Parameterised suites run the same checks over a table
 * of cues, tracks or waveforms, so a new entry needs a row with its own limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/art.h"
#include "art/sound_cues.h"
#include "art/sound_music.h"
#include "art/sound_synth.h"
#include "param_names.h"

namespace gi::art {
namespace {

struct Level {
  int peak = 0;
  double rms = 0;
};

// Samples are widened before use: abs of -32768 does not fit in 16 bits, and the squares are
// summed in double. An empty clip gives peak 0 and rms 0 instead of dividing by zero.
Level levelOf(const std::vector<int16_t>& s) {
  Level l;
  double sum = 0;
  for (int16_t v : s) {
    l.peak = std::max(l.peak, std::abs(int(v)));
    sum += double(v) * v;
  }
  l.rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
  return l;
}

TEST(HitSound, ShortPunchyAndClean) {
  ClipRef hit = hitSound();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->channels, 1);
  EXPECT_EQ(hit->sampleRate, synth::kRate);
  double seconds = double(hit->samples.size()) / hit->sampleRate;
  EXPECT_NEAR(seconds, 0.12, 0.006);
  Level l = levelOf(hit->samples);
  EXPECT_GT(l.peak, 24000);
  EXPECT_LT(l.peak, 32767);
  // Loudest at the blow, silent at both ends (no click on start or stop).
  size_t loudest =
      size_t(std::max_element(hit->samples.begin(), hit->samples.end(),
                              [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); }) -
             hit->samples.begin());
  // A quarter of 0.12 s puts the loudest sample within roughly the first 30 ms.
  EXPECT_LT(loudest, hit->samples.size() / 4);
  EXPECT_LT(std::abs(hit->samples.front()), 300);
  EXPECT_LT(std::abs(hit->samples.back()), 100);
  // Comparing pointers, not samples: a second call must hand back the same clip object.
  EXPECT_EQ(hitSound().get(), hit.get());
}

// Each cue: its length in seconds, and whether it must be short enough to repeat at the
// held purchase's pace without piling up.
struct Cue {
  SoundCue cue;
  const char* name;
  double minSeconds, maxSeconds;
};
// gtest finds this overload by the argument's type and prints the cue's name in failure messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Cue& c, std::ostream* os) { *os << c.name; }

class Cues : public testing::TestWithParam<Cue> {};

TEST_P(Cues, LengthLevelAndSilentEnds) {
  const Cue& c = GetParam();
  ClipRef clip = cueSound(c.cue);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, c.name);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sampleRate, synth::kRate);
  const auto& s = clip->pcm();
  const double seconds = double(s.size()) / clip->sampleRate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  const Level l = levelOf(s);
  EXPECT_GT(l.peak, 15000);
  EXPECT_LT(l.peak, 32000) << "headroom: nothing reaches the clamp";
  EXPECT_LT(std::abs(s.front()), 300);
  EXPECT_LT(std::abs(s.back()), 100);
  EXPECT_EQ(cueSound(c.cue).get(), clip.get());
  EXPECT_EQ(cue_detail::renderCue(c.cue), s) << "the same samples every time";
}

INSTANTIATE_TEST_SUITE_P(
    Every, Cues,
    testing::Values(Cue{SoundCue::Coin, "coin", 0.1, 0.35},
                    Cue{SoundCue::LevelUp, "level_up", 0.6, 1.3},
                    Cue{SoundCue::Rank, "rank", 1.2, 2.5},
                    Cue{SoundCue::Purchase, "purchase", 0.08, 0.2},
                    Cue{SoundCue::Draw, "draw", 1.2, 2.0},
                    Cue{SoundCue::BossClear, "boss_clear", 1.4, 2.6},
                    Cue{SoundCue::BossFail, "boss_fail", 1.4, 2.4}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised suite registers as Every/Cues, so this plain suite can share the name Cues.
// Starting b at a + 1 compares each pair once and skips a cue against itself.
TEST(Cues, EachSoundsItsOwn) {
  for (int a = 0; a < kSoundCues; ++a)
    for (int b = a + 1; b < kSoundCues; ++b)
      EXPECT_NE(cueSound(SoundCue(a))->pcm(), cueSound(SoundCue(b))->pcm()) << a << " " << b;
  // Valid cues run from 0 to kSoundCues - 1, so the count itself is the first value that must
  // throw.
  EXPECT_THROW(cueSound(SoundCue(kSoundCues)), std::out_of_range);
}

struct Track {
  int index;
  double seconds;  // 16 bars
};
void PrintTo(const Track& t, std::ostream* os) { *os << "track " << t.index; }

class MusicLoops : public testing::TestWithParam<Track> {};

TEST_P(MusicLoops, LengthLevelAndSeam) {
  const Track t = GetParam();
  ClipRef c = music(t.index);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->channels, 1);
  EXPECT_EQ(c->sampleRate, synth::kRate);
  EXPECT_EQ(long(c->pcm().size()), music_detail::loopLength(t.index));
  EXPECT_NEAR(double(c->pcm().size()) / c->sampleRate, t.seconds, 0.01);
  Level l = levelOf(c->pcm());
  EXPECT_GT(l.peak, 20000);
  EXPECT_LT(l.peak, 32000) << "headroom: nothing reaches the clamp";
  EXPECT_GT(l.rms, 2500);
  // The loop joins itself: the step from the last sample to the first is an ordinary one.
  int seam = std::abs(int(c->pcm().back()) - int(c->pcm().front()));
  // The limit is in sample units and stays under half the smallest rms accepted above, 2500. A
  // larger jump would be heard as a click at every repeat.
  EXPECT_LT(seam, 1200);
  EXPECT_EQ(music(t.index).get(), c.get());
}

// Mostly tones well below the top of the band: a typical step between samples is small
// beside the level. Harsh, aliased voices (an over-deep modulation) fail this.
TEST_P(MusicLoops, NotHarsh) {
  const auto& s = music(GetParam().index)->pcm();
  std::vector<int> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
  // nth_element puts the median step in the middle without sorting the whole loop. The median is
  // used so that a few sharp drum attacks cannot decide the result.
  std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
  EXPECT_LT(steps[steps.size() / 2], 0.2 * levelOf(s).rms);
}

TEST_P(MusicLoops, SameSamplesEveryTime) {
  const Track t = GetParam();
  EXPECT_EQ(music_detail::renderLoop(t.index), music(t.index)->pcm());
}

// The lengths work out to 672000 / 22050, about 30.48 s, for track 0 and 25.6 s for track 1.
INSTANTIATE_TEST_SUITE_P(Both, MusicLoops,
                         testing::Values(Track{0, 16 * 8 * 5250.0 / 22050},
                                         Track{1, 16 * 16 * 2205.0 / 22050}),
                         [](const ::testing::TestParamInfo<Track>& info) {
                           return "Track" + std::to_string(info.param.index);
                         });

TEST(Music, TracksDiffer) { EXPECT_NE(music(0)->pcm(), music(1)->pcm()); }

TEST(Music, OutOfRangeTracksThrow) {
  for (int bad : {-1, 2, 100}) {
    EXPECT_THROW(music(bad), std::out_of_range) << bad;
    EXPECT_THROW(music_detail::renderLoop(bad), std::out_of_range) << bad;
  }
}

// With four steps to a bar, c4 starts at 0 for two steps, c#4 at 2, the rest at 3 and a5 at 4. A
// rest stays in the list with midi -1 because it still takes up time.
TEST(NoteList, Parses) {
  auto n = music_detail::parseNotes("c4.2 c#4.1 r.1 | a5.4 |", 4);
  ASSERT_EQ(n.size(), 4u);
  EXPECT_EQ(n[0].midi, 60);
  EXPECT_EQ(n[0].length, 2);
  EXPECT_EQ(n[1].midi, 61);
  EXPECT_EQ(n[1].start, 2);
  EXPECT_EQ(n[2].midi, -1);
  EXPECT_EQ(n[3].midi, 81);
  EXPECT_EQ(n[3].start, 4);
}

// A bar here holds two steps, so c4.3 overfills it and c4.1 leaves it short. The others have an
// unknown letter, a missing, zero or non-numeric length, no octave, a flat sign, or no closing bar
// line.
TEST(NoteList, RejectsBadText) {
  for (const char* bad :
       {"h4.2 |", "c4 |", "c4.0 |", "c4.3 |", "c4.2", "c4.x |", "c.2 |", "cb4.2 |", "c4.1 |"}) {
    EXPECT_THROW(music_detail::parseNotes(bad, 2), std::invalid_argument) << bad;
  }
}

// The ramp is longer than the buffer, so it overlaps itself: slot 5 gets 1 + 9, then 0.5 from the
// second add, making 10.5, and slot 6 gets 2 + 10.
TEST(LoopMix, WritesPastTheEndWrapToTheStart) {
  synth::LoopMix mix(8);
  std::vector<float> ramp{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  mix.add(ramp, 5, 1);     // 5..7, then 0..6 wrapped
  mix.add({1}, 13, 0.5f);  // 13 is 5 once round
  const std::vector<float> want{4, 5, 6, 7, 8, 10.5f, 12, 3};
  EXPECT_EQ(mix.samples(), want);
}

struct Voice {
  const char* name;
  synth::Instrument ins;
};
void PrintTo(const Voice& v, std::ostream* os) { *os << v.name; }

class Notes : public testing::TestWithParam<Voice> {};

// Every waveform starts from silence and ends at exactly zero, so notes never click.
TEST_P(Notes, StartAndEndSilent) {
  const Voice& v = GetParam();
  std::vector<float> s = synth::note(v.ins, 440, 0.2f);
  // The note must outlast the 0.2 s asked for. As an ASSERT it also guards front() and back()
  // below against an empty vector.
  ASSERT_GT(s.size(), size_t(0.2f * synth::kRate));
  EXPECT_LT(std::fabs(s.front()), 0.05f);
  EXPECT_EQ(s.back(), 0.f);
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.6f);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, Notes,
    testing::Values(Voice{"sine", {.wave = synth::Wave::Sine}},
                    Voice{"triangle", {.wave = synth::Wave::Triangle, .octave = 0.3f}},
                    Voice{"saw", {.wave = synth::Wave::Saw, .cutoff = 900, .cutoffEnv = 2}},
                    Voice{"square", {.wave = synth::Wave::Square, .vibrato = 0.01f}},
                    Voice{"fm", {.wave = synth::Wave::Fm, .fmRatio = 2, .fmIndex = 1.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drums, StartAndEndSilent) {
  for (const auto& d : {synth::kick(), synth::snare(), synth::hat(), synth::crash()}) {
    EXPECT_LT(std::fabs(d.front()), 0.05f);
    EXPECT_EQ(d.back(), 0.f);
  }
}

// The loudest magnitude, 2, lands on 16384, half of full scale, and the others keep their ratio to
// it: 0.5 is a quarter of 2 and becomes 4096. The sign has to survive.
TEST(Pcm, ScalesTheLoudestSampleToThePeak) {
  auto pcm = synth::toPcm({0.f, 0.5f, -2.f, 1.f}, 0.5f);
  const std::vector<int16_t> want{0, 4096, -16384, 8192};
  EXPECT_EQ(pcm, want);
}

}  // namespace
}  // namespace gi::art
