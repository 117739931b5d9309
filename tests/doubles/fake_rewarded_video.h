#pragma once
// A rewarded-video service for tests: readiness is set by the test, every request is
// written down, and a shown video ends only when the test says how.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/rewarded_video.h"

namespace gi {

class FakeRewardedVideo : public RewardedVideo {
 public:
  bool ready = true;
  // Requests, in order: "initialize <gameId> test=<0|1>", "ready <placement>", "show <placement>".
  mutable std::vector<std::string> calls;

  void initialize(const std::string& gameId, bool testMode) override {
    calls.push_back("initialize " + gameId + " test=" + (testMode ? "1" : "0"));
  }
  bool isReady(const std::string& placement) const override {
    calls.push_back("ready " + placement);
    return ready && !showing();
  }
  void show(const std::string& placement, std::function<void(VideoResult)> done) override {
    calls.push_back("show " + placement);
    done_ = std::move(done);
  }

  bool showing() const { return done_ != nullptr; }
  // Ends the video on screen the way the player did (between frames, as a completion would).
  void end(VideoResult result) {
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
  }

 private:
  std::function<void(VideoResult)> done_;
};

}  // namespace gi
