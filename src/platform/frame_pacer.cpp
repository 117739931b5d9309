#include "platform/frame_pacer.h"

#include <algorithm>
#include <cstdio>

namespace gi {
namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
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
  deadline_ += period_;
  return std::max(wait, 0.0);
}

void FramePacer::decide() {
  double period = percentile(periods_, 0.5);
  double present = percentile(presents_, 0.5);
  // The display paces the frames when they come at its rate, that rate is not much
  // above ours, and the time goes into waiting in the present call.
  bool atRefresh = period > 0.85 * refreshPeriod_ && period < 1.25 * refreshPeriod_;
  bool notFaster = refreshPeriod_ > 0.8 * period_;
  bool blocks = present > 0.25 * period;
  mode_ = atRefresh && notFaster && blocks ? Mode::Vsync : Mode::Deadline;
}

double FramePacer::afterPresent(double now, double presentSeconds, bool idle) {
  if (!started_) {
    started_ = true;
    last_ = deadline_ = now;
  }
  double period = now - last_;
  last_ = now;
  if (mode_ == Mode::Probing) {
    if (++seen_ > kSkipFrames) {  // the first frames load and build; they say nothing
      periods_.push_back(period);
      presents_.push_back(presentSeconds);
    }
    if (int(periods_.size()) >= kProbeFrames) decide();
    if (mode_ == Mode::Deadline) deadline_ = now;
  }
  if (mode_ == Mode::Deadline || idle) return deadlineWait(now);
  deadline_ = now + period_;  // ready should a minimised window need it
  return 0;
}

void FrameStats::add(double periodSeconds, double busySeconds) {
  periods_.push_back(periodSeconds);
  busy_.push_back(busySeconds);
}

double FrameStats::medianPeriod() const { return percentile(periods_, 0.5); }

std::string FrameStats::report() const {
  double longest = periods_.empty() ? 0 : *std::max_element(periods_.begin(), periods_.end());
  char line[200];
  std::snprintf(line, sizeof line,
                "frames %zu: median %.2f ms, p99 %.2f ms, longest %.2f ms; busy median %.2f ms, "
                "p99 %.2f ms",
                periods_.size(), 1e3 * percentile(periods_, 0.5), 1e3 * percentile(periods_, 0.99),
                1e3 * longest, 1e3 * percentile(busy_, 0.5), 1e3 * percentile(busy_, 0.99));
  return line;
}

}  // namespace gi
