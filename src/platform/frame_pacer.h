#pragma once
// Keeps the window at its frame rate: waits for the display when presenting
// really blocks on it, else sleeps to the next deadline. Times are seconds on a
// monotonic clock.
#include <string>
#include <vector>

namespace gi {

class FramePacer {
 public:
  // `vsyncAsked`: the renderer was made to wait for the display; `refreshHz`: the
  // display's rate (0 when unknown).
  FramePacer(double period, bool vsyncAsked, double refreshHz);

  // After a frame was presented at `now`, having spent `presentSeconds` in the present
  // call: the seconds to wait before the next frame. `idle` (a minimised window) always
  // waits for the deadline, as nothing is shown to wait for.
  double afterPresent(double now, double presentSeconds, bool idle = false);

  enum class Mode { Probing, Vsync, Deadline };
  Mode mode() const { return mode_; }

  // Frames watched before deciding whether the display paces them.
  static constexpr int kSkipFrames = 5;
  static constexpr int kProbeFrames = 30;

 private:
  void decide();
  double deadlineWait(double now);

  double period_;
  double refreshPeriod_;
  Mode mode_;
  bool started_ = false;
  double last_ = 0, deadline_ = 0;
  int seen_ = 0;
  std::vector<double> periods_, presents_;
};

// Frame periods and busy times of a run, summarised for a report at exit.
class FrameStats {
 public:
  void add(double periodSeconds, double busySeconds);
  size_t frames() const { return periods_.size(); }
  // Frames, median / 99th percentile / longest period and the median busy time, in ms.
  std::string report() const;
  double medianPeriod() const;

 private:
  std::vector<double> periods_, busy_;
};

}  // namespace gi
