// The desktop rewarded video: readiness, decided outcomes, and the placeholder clip with
// its countdown and skip control. Results always arrive on a later frame.
#include "services/local/local_rewarded_video.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace gi {
namespace {

constexpr float kDt = 1.f / 60;

class RewardedVideoTest : public ::testing::Test {
 protected:
  RewardedVideoTest() { video.initialize("game-1", false); }
  // Only collects: results stays empty until a frame delivers the outcome, which lets a test check
  // both sides of that frame.
  void show() {
    video.show("rewardedVideo", [this](VideoResult r) { results.push_back(r); });
  }
  // Looked up anew on each call, because the clip's nodes come and go. Null means that no clip is
  // on screen.
  Node* overlay() { return engine.find(kVideoOverlay); }

  // Members are built in this order and destroyed in reverse, so the engine is there before the
  // service built on it and outlives it.
  Engine engine;
  LocalRewardedVideo video{engine};
  std::vector<VideoResult> results;
};

TEST_F(RewardedVideoTest, ReadyOnlyOnceSetUpWithAPlacementAndAVideo) {
  LocalRewardedVideo fresh(engine);
  EXPECT_FALSE(fresh.isReady("rewardedVideo")) << "not before initialize";
  EXPECT_TRUE(video.isReady("rewardedVideo"));
  EXPECT_FALSE(video.isReady(""));
  video.setMode(LocalRewardedVideo::Mode::None);
  EXPECT_FALSE(video.isReady("rewardedVideo"));
  // Showing while not ready is allowed and still answers, with Failed on the next frame, so a
  // caller is not left waiting.
  show();
  EXPECT_TRUE(results.empty()) << "never within the call";
  engine.frame(kDt);
  EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::Failed}));
}

TEST_F(RewardedVideoTest, DecidedOutcomesArriveOnTheNextFrameWithoutAClip) {
  const std::pair<LocalRewardedVideo::Mode, VideoResult> cases[] = {
      {LocalRewardedVideo::Mode::Finished, VideoResult::Finished},
      {LocalRewardedVideo::Mode::Skipped, VideoResult::Skipped},
      {LocalRewardedVideo::Mode::Failed, VideoResult::Failed}};
  // One service runs all the cases in turn, so each outcome must also leave it free for the next
  // show.
  for (auto [mode, result] : cases) {
    results.clear();
    video.setMode(mode);
    show();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(results.empty());
    engine.frame(kDt);
    EXPECT_EQ(results, (std::vector<VideoResult>{result}));
  }
}

TEST_F(RewardedVideoTest, PlaceholderFinishesAfterItsLengthOfGameTime) {
  show();
  engine.frame(kDt);  // the clip's nodes start
  ASSERT_NE(overlay(), nullptr);
  EXPECT_FALSE(video.isReady("rewardedVideo")) << "one video at a time";
  std::vector<VideoResult> second;
  video.show("rewardedVideo", [&](VideoResult r) { second.push_back(r); });
  // With the frame above this makes 299 of the 300 frames in five seconds. The countdown rounds
  // up, so it still reads 1 with a fraction of a second left. The three frames further down step
  // past the end with room for float rounding.
  for (int i = 0; i < 60 * 5 - 2; ++i) engine.frame(kDt);
  EXPECT_TRUE(results.empty());
  // The refused second request gets its own answer and leaves the running clip and its callback
  // alone.
  EXPECT_EQ(second, (std::vector<VideoResult>{VideoResult::Failed}));
  EXPECT_EQ(overlay()->find("Countdown")->get<TextLabel>()->text, "1");
  for (int i = 0; i < 3; ++i) engine.frame(kDt);
  EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::Finished}));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(video.isReady("rewardedVideo"));
}

// The stage shows its loading screen while a video plays; the clip covers it whole.
TEST_F(RewardedVideoTest, PlaceholderHidesEverythingBeneath) {
  show();
  engine.frame(kDt);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_GE(overlay()->size.x, 720);
  EXPECT_GE(overlay()->size.y, 1280);
  EXPECT_EQ(overlay()->get<ImageView>()->colorValue.a, 1.f);
}

TEST_F(RewardedVideoTest, SkipEndsThePlaceholderAsSkipped) {
  show();
  engine.frame(kDt);
  ASSERT_NE(overlay(), nullptr);
  engine.queueInput({InputEvent::Kind::ClickNode, {}, overlay()->find("Skip")->ref()});
  // One frame takes the queued click, the other gives the result its later frame.
  engine.frame(kDt);
  engine.frame(kDt);
  EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::Skipped}));
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(RewardedVideoTest, NoResultAfterTheServiceIsGone) {
  auto gone = std::make_unique<LocalRewardedVideo>(engine);
  gone->initialize("game-1", false);
  // A decided mode means that a result is already pending when the service is destroyed. It has to
  // be dropped, not delivered by the next frame.
  gone->setMode(LocalRewardedVideo::Mode::Finished);
  gone->show("rewardedVideo", [this](VideoResult r) { results.push_back(r); });
  gone.reset();
  engine.frame(kDt);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace gi
