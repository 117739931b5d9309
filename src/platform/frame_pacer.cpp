/*
 * Tells the caller how long to wait after each presented frame, and sums up a run's timings. A
 * pacer asked to use vsync first probes, timing frames without and then with an added pause;
 * decide compares the medians and settles on Vsync or Deadline for good. afterPresent must be
 * called once per frame, as it measures the period between calls.
 */
#include "platform/frame_pacer.h"

#include <algorithm>
#include <cstdio>

namespace gi {
namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // For an even count the median is the upper middle value: index 10 of 20. The min keeps p = 1
  // inside the list.
  size_t i = std::min(v.size() - 1, size_t(p * double(v.size())));
  return v[i];
}

}  // namespace

FramePacer::FramePacer(double period, bool vsyncAsked, double refreshHz)
    : period_(period),
      refreshPeriod_(refreshHz > 0 ? 1.0 / refreshHz : period),
      mode_(vsyncAsked ? Mode::Probing : Mode::Deadline) {}

double FramePacer::deadlineWait(double now) {
  double wait = deadline_ - now;
  // More than a frame behind: start counting again rather than rush to catch up.
  if (wait < -period_) {
    deadline_ = now;
    wait = 0;
  }
  // The deadline moves on from its old value, not from now, so small delays do not add up: with a
  // 16 ms period, a frame due at 100 that comes at 104 leaves the next due at 116.
  deadline_ += period_;
  return std::max(wait, 0.0);
}

void FramePacer::decide() {
  double plain = percentile(plain_, 0.5);
  double paused = percentile(withPause_, 0.5);
  double pause = kProbePause * period_;
  // Frames at the display's rate, that rate not much above ours, and the pause
  // swallowed by the wait for the next refresh.
  bool atRefresh = plain > 0.8 * refreshPeriod_ && plain < 1.25 * refreshPeriod_;
  // At 60 frames a second on a 144 Hz display, 6.9 ms is not above 13.3 ms, so waiting for each
  // refresh would run too fast and Deadline is chosen.
  bool notFaster = refreshPeriod_ > 0.8 * period_;
  bool absorbs = paused < plain + 0.5 * pause;
  mode_ = atRefresh && notFaster && absorbs ? Mode::Vsync : Mode::Deadline;
}

double FramePacer::afterPresent(double now, bool idle) {
  if (!started_) {
    started_ = true;
    last_ = deadline_ = now;
  }
  double period = now - last_;
  last_ = now;
  if (mode_ == Mode::Probing && !idle) {
    ++seen_;
    // paused_ still tells of the wait returned by the previous call, which is part of this period.
    if (seen_ > kSkipFrames) (paused_ ? withPause_ : plain_).push_back(period);
    paused_ = false;
    // Without idle frames in between, calls 6 to 26 give 21 plain periods and 27 to 45 give 19
    // paused ones, which makes 40.
    if (int(plain_.size() + withPause_.size()) >= kProbeFrames) {
      decide();
      if (mode_ == Mode::Deadline) deadline_ = now;
    } else if (seen_ > kSkipFrames + kProbeFrames / 2) {
      paused_ = true;
      deadline_ = now + period_;
      return kProbePause * period_;
    }
  }
  if (mode_ == Mode::Deadline || idle) return deadlineWait(now);
  deadline_ = now + period_;  // ready should the window be minimised
  return 0;
}

void FrameStats::add(double periodSeconds, double busySeconds, double presentSeconds,
                     bool presented) {
  if (presented) ++presented_;
  periods_.push_back(periodSeconds);
  busy_.push_back(busySeconds);
  present_.push_back(presentSeconds);
}

double FrameStats::medianPeriod() const { return percentile(periods_, 0.5); }

std::string FrameStats::report() const {
  double longest = periods_.empty() ? 0 : *std::max_element(periods_.begin(), periods_.end());
  char line[256];
  std::snprintf(line, sizeof line,
                "frames %zu: median %.2f ms, p99 %.2f ms, longest %.2f ms; busy median %.2f ms, "
                "p99 %.2f ms; present median %.2f ms, p99 %.2f ms; presented %zu",
                periods_.size(), 1e3 * percentile(periods_, 0.5), 1e3 * percentile(periods_, 0.99),
                1e3 * longest, 1e3 * percentile(busy_, 0.5), 1e3 * percentile(busy_, 0.99),
                1e3 * percentile(present_, 0.5), 1e3 * percentile(present_, 0.99), presented_);
  return line;
}

}  // namespace gi
