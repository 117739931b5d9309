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

  // After a frame was presented at `now`: the seconds to wait before the next one.
  // `idle` (a minimised window) always waits for the deadline, as nothing is shown
  // that the display could pace.
  double afterPresent(double now, bool idle = false);

  enum class Mode { Probing, Vsync, Deadline };
  Mode mode() const { return mode_; }

  // Whether presenting really waits for the display is measured: frames run as they
  // come, then with a pause after each. A display that paces them absorbs the pause
  // (the period stays); otherwise every period grows by it.
  static constexpr int kSkipFrames = 5;  // loading and building say nothing
  static constexpr int kProbeFrames = 40;
  static constexpr double kProbePause = 0.25;  // of the period

 private:
  void decide();
  double deadlineWait(double now);

  double period_;
  double refreshPeriod_;
  Mode mode_;
  bool started_ = false;
  double last_ = 0, deadline_ = 0;
  int seen_ = 0;
  bool paused_ = false;  // the frame just ended began after a probe pause
  std::vector<double> plain_, withPause_;
};

// Frame periods, busy times (the frame's work, presenting included) and present
// times of a run, summarised for a report at exit.
class FrameStats {
 public:
  // `presented`: the frame showed something new (unchanged frames are not shown again).
  void add(double periodSeconds, double busySeconds, double presentSeconds, bool presented = true);
  size_t frames() const { return periods_.size(); }
  size_t presented() const { return presented_; }
  // Frames; median, 99th percentile and longest period; median and 99th percentile of
  // the busy and present times, in ms; frames presented.
  std::string report() const;
  double medianPeriod() const;

 private:
  std::vector<double> periods_, busy_, present_;
  size_t presented_ = 0;
};

}  // namespace gi
