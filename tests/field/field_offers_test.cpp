// The rewarded offers on the field stage, played through the scene's offer buttons with a
// rewarded-video stand-in that ends each video the way the test says.
#include <limits>
#include <tuple>

#include "field_stage_fixture.h"
#include "param_names.h"
#include "stage/rewarded_offers.h"
#include "state/record_json.h"

namespace gi::testing_field {
namespace {

class OfferTest : public FieldStage {
 protected:
  static std::string offer(int i) { return "Canvas/Offers/Offer" + std::to_string(i); }
  bool loading() { return shown("Canvas/LoadingPanel"); }
  std::string stored() { return prefs.values["json"]; }
};

TEST_F(OfferTest, FinishedViewOfOfferZeroPaysLocksAndSaves) {
  enterPlaying([](userInfo& u) { u.goldiron = 5; });
  EXPECT_EQ(text(offer(0) + "/Text"), "100개");
  tap(offer(0));
  EXPECT_TRUE(loading());
  EXPECT_EQ(gm().AdsType, 0);
  ASSERT_TRUE(video.showing());
  EXPECT_EQ(video.calls.back(), "show rewardedVideo");
  EXPECT_EQ(user().goldiron, 5) << "nothing before the video ends";

  // Counted after the tap, so the one further flush expected below belongs to the payment alone.
  const int flushes = prefs.flushes;
  video.end(VideoResult::Finished);
  EXPECT_EQ(user().goldiron, 105);
  EXPECT_EQ(user().GoldironTime, 300.0f);
  EXPECT_EQ(prefs.flushes, flushes + 1);
  // The stored text equals the whole record at this point, so the reward and its cooldown went out
  // in the same save.
  EXPECT_EQ(stored(), toJson(user()));
  EXPECT_FALSE(loading());

  frame();
  EXPECT_FALSE(buttonAt(offer(0)).interactable);
  EXPECT_EQ(node(offer(0)).get<ImageView>()->colorValue, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(text(offer(0) + "/Text"), "300 초");  // just under 300 rounds to 300
  tap(offer(0));
  EXPECT_FALSE(video.showing()) << "a cooling offer takes no click";
}

struct OfferRewardCase {
  std::string name;
  int offer;
  // Applied to a copy of the record to build the one wanted after the video.
  std::function<void(userInfo&)> expect;
};
void PrintTo(const OfferRewardCase& c, std::ostream* os) { *os << c.name; }

using OfferReward = test::CaseFixture<OfferTest, OfferRewardCase>;

TEST_P(OfferReward, EachOfferPaysItsOwnRewardOnly) {
  const OfferRewardCase& c = GetParam();
  enterPlaying([](userInfo& u) {
    u.goldiron = 7;
    u.ticket = 2;
  });
  // Copied after the stage has started, so changes made by the start itself are in both records.
  userInfo want = user();
  c.expect(want);
  tap(offer(c.offer));
  video.end(VideoResult::Finished);
  // Comparing whole records catches a reward that also touches another offer's field. No frame
  // runs after the video ends, so the cooldown is still the full 300.
  EXPECT_EQ(toJson(user()), toJson(want));
}

// Offers 2 and 3 add nothing to a balance: their timer is all that changes in the record.
INSTANTIATE_TEST_SUITE_P(
    Field, OfferReward,
    ::testing::Values(OfferRewardCase{"goldiron", 0,
                                      [](userInfo& u) { u.goldiron += 100, u.GoldironTime = 300; }},
                      OfferRewardCase{"ticket", 1,
                                      [](userInfo& u) { u.ticket += 1, u.ticketTime = 300; }},
                      OfferRewardCase{"touch and hold", 2, [](userInfo& u) { u.Ads1Time = 300; }},
                      OfferRewardCase{"three boosts", 3, [](userInfo& u) { u.Ads2Time = 300; }}),
    test::ParamName{});

// A video that did not finish, and the offer it was for.
using UnfinishedView = test::CaseFixture<OfferTest, std::tuple<VideoResult, int>>;

TEST_P(UnfinishedView, ChangesNothingButHidesTheLoadingScreen) {
  const auto [r, i] = GetParam();
  enterPlaying();
  tap(offer(i));
  ASSERT_TRUE(loading());
  // Taken with the loading screen already up, so the comparison covers only what the result does.
  const std::string before = toJson(user());
  const int flushes = prefs.flushes;
  video.end(r);
  EXPECT_EQ(toJson(user()), before);
  EXPECT_EQ(prefs.flushes, flushes);
  EXPECT_FALSE(loading());
  frame();
  EXPECT_TRUE(buttonAt(offer(i)).interactable);
  EXPECT_EQ(text(offer(i) + "/Text"), kOffers[size_t(i)].label);
}

// Two results times offers 0 to 3 give eight cases.
INSTANTIATE_TEST_SUITE_P(Field, UnfinishedView,
                         ::testing::Combine(::testing::Values(VideoResult::Skipped,
                                                              VideoResult::Failed),
                                            ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<VideoResult, int>>& info) {
                           const bool skipped = std::get<0>(info.param) == VideoResult::Skipped;
                           // The tuple carries no name, so one is put together from its parts: a
                           // skipped video for offer 2 becomes SkippedOffer2. Each pair needs its
                           // own name, made of letters and digits.
                           return std::string(skipped ? "Skipped" : "Failed") + "Offer" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST_F(OfferTest, NoVideoReadyDoesNothing) {
  enterPlaying();
  // A value other than the tapped offer's 0, so finding it unchanged shows that the refused tap
  // did not write it.
  gm().AdsType = 2;
  video.ready = false;
  tap(offer(0));
  EXPECT_FALSE(loading());
  EXPECT_EQ(gm().AdsType, 2);
  EXPECT_FALSE(video.showing());
  // The last call is the question whether a video is ready; no show followed it.
  EXPECT_EQ(video.calls.back(), "ready rewardedVideo");
}

TEST_F(OfferTest, ResultAfterTheStageIsGoneIsIgnored) {
  enterPlaying();
  tap(offer(1));
  ASSERT_TRUE(video.showing());
  // The result still arrives, but the stage that asked has been replaced. Offer 1 would have paid
  // one ticket, so a count of 0 shows that neither the old stage nor the new one took it.
  loadGame();  // a fresh field stage replaces the one that asked
  video.end(VideoResult::Finished);
  EXPECT_EQ(user().ticket, 0);
  EXPECT_FALSE(loading());
}

TEST_F(OfferTest, TheAdComponentSetsTheServiceUpOnceWithTheGameIdentifier) {
  enterPlaying();
  // A second start of the stage, which must not set the service up again.
  loadGame();
  int setUps = 0;
  for (const std::string& call : video.calls)
    if (call.rfind("initialize", 0) == 0) {
      ++setUps;
      EXPECT_EQ(call, "initialize goldiron test=0");
    }
  EXPECT_EQ(setUps, 1);
  EXPECT_EQ(video.calls.front().rfind("initialize", 0), 0u) << "before any offer asks";
}

TEST(OfferRule, UnknownOffersGrantNothingAndRewardsSaturate) {
  userInfo u;
  const std::string before = toJson(u);
  // Offers run from 0 to 3, so -1 and 4 are the nearest numbers outside on either side.
  EXPECT_FALSE(grantOffer(u, -1));
  EXPECT_FALSE(grantOffer(u, 4));
  EXPECT_EQ(toJson(u), before);
  // Offer 0 adds 100 where there is room for only 10, and the ticket below has no room at all.
  // Both stop at the type's largest value instead of wrapping round, and the grant still returns
  // true.
  u.goldiron = std::numeric_limits<int64_t>::max() - 10;
  u.ticket = std::numeric_limits<int32_t>::max();
  EXPECT_TRUE(grantOffer(u, 0));
  EXPECT_TRUE(grantOffer(u, 1));
  EXPECT_EQ(u.goldiron, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(u.ticket, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace gi::testing_field
