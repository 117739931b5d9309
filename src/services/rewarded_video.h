#pragma once
// The rewarded-video advertising service: set up once, asked whether a placement has a
// video ready, and told to show one; the result arrives on the main thread on a later frame.
#include <functional>
#include <string>

namespace gi {

enum class VideoResult { Finished, Skipped, Failed };

// The game's entry in the advertising network: settings, not literals in the code.
struct RewardedVideoIds {
  std::string gameId;     // given to initialize()
  std::string placement;  // the rewarded offers' placement
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  // Shows the placement's video; `done` receives how it ended. Without a ready video the
  // call fails at once (on a later frame, like every result).
  virtual void show(const std::string& placement, std::function<void(VideoResult)> done) = 0;
};

}  // namespace gi
