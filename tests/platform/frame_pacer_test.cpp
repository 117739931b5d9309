#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gi {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs `frames` frames on a simulated clock: each takes `work` seconds, then a
// present that (with a blocking display of `refreshHz`) waits for the next refresh or
// takes `presentCost`, then the pacer's wait. Returns the frame start times.
struct Display {
  bool vsyncAsked;
  double refreshHz;
  bool blocks;                  // present waits for the refresh
  double presentCost = 0.0002;  // when it does not
};
std::vector<double> simulate(FramePacer& pacer, const Display& d, double work, int frames) {
  std::vector<double> starts;
  double t = 0;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(t);
    t += work;
    if (d.blocks) {
      double refresh = 1.0 / d.refreshHz;
      t = (std::floor(t / refresh) + 1) * refresh;
    } else {
      t += d.presentCost;
    }
    t += pacer.afterPresent(t);
  }
  return starts;
}

double medianGap(const std::vector<double>& starts, size_t from) {
  std::vector<double> gaps;
  for (size_t i = std::max<size_t>(from, 1); i < starts.size(); ++i)
    gaps.push_back(starts[i] - starts[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  return gaps[gaps.size() / 2];
}

TEST(FramePacer, TrustsTheDisplayOnlyWhenItReallyPaces) {
  struct Case {
    const char* name;
    Display display;
    double work;
    FramePacer::Mode expected;
  } cases[] = {
      {"60 Hz display that blocks", {true, 60, true}, 0.004, FramePacer::Mode::Vsync},
      {"vsync asked, present returns at once",
       {true, 60, false},
       0.004,
       FramePacer::Mode::Deadline},
      {"144 Hz display would run too fast", {true, 144, true}, 0.002, FramePacer::Mode::Deadline},
      {"no vsync asked", {false, 60, true}, 0.004, FramePacer::Mode::Deadline},
      {"slow frames are not the display's doing",
       {true, 60, false},
       0.016,
       FramePacer::Mode::Deadline},
  };
  for (const auto& c : cases) {
    FramePacer pacer(kPeriod, c.display.vsyncAsked, c.display.refreshHz);
    simulate(pacer, c.display, c.work, FramePacer::kSkipFrames + FramePacer::kProbeFrames + 10);
    EXPECT_EQ(pacer.mode(), c.expected) << c.name;
  }
}

TEST(FramePacer, HoldsSixtyFramesASecondEitherWay) {
  const Display displays[] = {
      {true, 60, true}, {true, 60, false}, {false, 0, false}, {true, 144, true}};
  for (const auto& d : displays) {
    FramePacer pacer(kPeriod, d.vsyncAsked, d.refreshHz);
    auto starts = simulate(pacer, d, 0.005, 200);
    double gap = medianGap(starts, 60);
    // A 144 Hz display shows frames on its refreshes: two of them are 13.9 ms.
    double low = d.refreshHz == 144 ? 2.0 / 144 : kPeriod * 0.99;
    EXPECT_GE(gap, low - 1e-9) << d.refreshHz << (d.blocks ? " blocking" : "");
    EXPECT_LE(gap, kPeriod * 1.3) << d.refreshHz << (d.blocks ? " blocking" : "");
    // Over many frames the rate is the target, not faster.
    double rate = double(starts.size() - 61) / (starts.back() - starts[60]);
    EXPECT_LE(rate, 61.0) << d.refreshHz;
  }
}

TEST(FramePacer, ALongFrameDoesNotMakeTheNextOnesRush) {
  FramePacer pacer(kPeriod, false, 0);
  double t = 0;
  for (int i = 0; i < 10; ++i) t += 0.001 + pacer.afterPresent(t + 0.001);
  t += 0.5;  // a stall: half a second
  double wait = pacer.afterPresent(t);
  EXPECT_EQ(wait, 0);
  // From here on, frames are spaced again rather than run back to back to catch up.
  double next = pacer.afterPresent(t + 0.001);
  EXPECT_GT(next, kPeriod * 0.9);
}

TEST(FramePacer, AMinimisedWindowWaitsEvenOnADisplayThatPaces) {
  FramePacer pacer(kPeriod, true, 60);
  Display d{true, 60, true};
  simulate(pacer, d, 0.004, FramePacer::kSkipFrames + FramePacer::kProbeFrames + 5);
  ASSERT_EQ(pacer.mode(), FramePacer::Mode::Vsync);
  double t = 10;
  pacer.afterPresent(t);
  double wait = pacer.afterPresent(t + 0.001, /*idle=*/true);
  EXPECT_GT(wait, kPeriod * 0.9);
}

TEST(FrameStats, ReportsMedianAndTail) {
  FrameStats s;
  for (int i = 0; i < 99; ++i) s.add(0.016, 0.004, 0.001, i % 3 == 0);
  s.add(0.1, 0.09, 0.05);
  EXPECT_DOUBLE_EQ(s.medianPeriod(), 0.016);
  std::string r = s.report();
  EXPECT_NE(r.find("frames 100"), std::string::npos) << r;
  EXPECT_NE(r.find("median 16.00 ms"), std::string::npos) << r;
  EXPECT_NE(r.find("longest 100.00 ms"), std::string::npos) << r;
  EXPECT_NE(r.find("busy median 4.00 ms"), std::string::npos) << r;
  EXPECT_NE(r.find("present median 1.00 ms"), std::string::npos) << r;
  EXPECT_NE(r.find("presented 34"), std::string::npos) << r;
}

}  // namespace
}  // namespace gi
