#pragma once
// The rewarded video of this desktop build: no advertising network, a short placeholder
// clip over the game with a skip control instead. Scripts and tests may decide the outcome.
#include <memory>
#include <string>

#include "services/rewarded_video.h"

namespace gi {

class Engine;
class Node;

inline constexpr const char* kVideoOverlay = "VideoOverlay";

class LocalRewardedVideo : public RewardedVideo {
 public:
  // Played: the placeholder runs (kClipSeconds of game time, or until skipped).
  // None: no video is ready. Finished / Skipped / Failed: the next videos end that way
  // at once, without the placeholder.
  enum class Mode { Played, None, Finished, Skipped, Failed };
  static constexpr float kClipSeconds = 5;

  explicit LocalRewardedVideo(Engine& engine);
  ~LocalRewardedVideo() override;

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement, std::function<void(VideoResult)> done) override;

  void setMode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  bool initialized() const { return initialized_; }
  bool showing() const;

 private:
  void finish(VideoResult result);
  Engine& engine_;
  Mode mode_ = Mode::Played;
  bool initialized_ = false;
  std::function<void(VideoResult)> done_;  // of the video on screen
  std::shared_ptr<bool> alive_;
};

}  // namespace gi
