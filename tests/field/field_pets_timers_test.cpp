// Pets (held purchases, panel, figures, pet 3's income) and the record's count-downs on the
// field stage, played through the scene.
#include <cmath>

#include "field_stage_fixture.h"
#include "param_names.h"
#include "rules/number_format.h"

namespace gi::testing_field {
namespace {

// Checks that held buy buttons, pet levels and the record's countdowns reach the record, the
// labels and the figures. A test edits the record through enterPlaying, which saves it, loads the
// scene and already runs a frame, then queues input that takes effect only when the next frame
// runs. Pets are counted from 0 in the panel paths, but from 1 in the figures and in _pat1 to
// _pat3. Time is counted in frames of 1/60 s, so the frame counts below are the thresholds under
// test.
class PetTest : public FieldStage {
 protected:
  // The row is picked by the level the pet has now, so row(0) holds the price of going from level
  // 0 to 1. The index is not checked here; keep it between 0 and the table's size minus one.
  const user_pat& row(int32_t level) { return manager->userpat.r[size_t(level)]; }
  std::string buy(int k) { return "Canvas/PatPanel/Buy" + std::to_string(k); }
};

TEST_F(PetTest, NewRecordShowsLevelZeroAndNoFigures) {
  enterPlaying([](userInfo& u) { u.goldiron = 0; });
  tap("Canvas/Menu/PetButton");
  EXPECT_EQ(text("Canvas/PatPanel/Level0"), "Lv.0");
  EXPECT_EQ(text("Canvas/PatPanel/Price0"), formatGrouped(row(0).goldiron));
  EXPECT_EQ(text("Canvas/PatPanel/Ability0"), "공격력 " + formatGrouped(row(0).pat1) + "% 증가");
  EXPECT_EQ(text("Canvas/PatPanel/Ability1"),
            "승급포인트 " + formatGrouped(row(0).pat2) + "% 증가");
  EXPECT_EQ(text("Canvas/PatPanel/Ability2"), "1초당 골드 " + formatGrouped(row(0).pat3) + " 획득");
  // With no goldiron every button is locked and darkened, and at level 0 no figure stands in the
  // world.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(shown("World/Pets/Pet" + std::to_string(k + 1)));
    EXPECT_FALSE(buttonAt(buy(k)).interactable);
    EXPECT_EQ(node(buy(k)).get<ImageView>()->colorValue.r, 0.7f);
  }
}

// A purchase needs 0.1 s of holding, which is 6 frames. The first press gives 3 and the second
// completes the sum with 3 more, so the gathered time must survive the release.
TEST_F(PetTest, TwoShortTapsAddUpToOnePurchase) {
  enterPlaying([](userInfo& u) { u.goldiron = 1'000'000; });
  tap("Canvas/Menu/PetButton");
  down(buy(1));
  frames(3);  // 0.05 s
  up(buy(1));
  // The queued release arrives with the first of these frames. If released time counted, 3 + 5
  // frames would already have bought a level.
  frames(5);
  EXPECT_EQ(user()._pat2, 0);
  down(buy(1));
  frames(2);
  EXPECT_EQ(user()._pat2, 0);
  frame();  // 0.1 s gathered
  EXPECT_EQ(user()._pat2, 1);
  // The price comes from the row of the level before the purchase, here row 0.
  EXPECT_EQ(user().goldiron, 1'000'000 - row(0).goldiron);
  EXPECT_EQ(text("Canvas/PatPanel/Level1"), "Lv.1");
  EXPECT_TRUE(shown("World/Pets/Pet2"));
  up(buy(1));
}

// short_ is how much goldiron is missing from the price, and level is the pet level expected after
// the hold.
struct PetPriceCase {
  std::string name;
  int64_t short_;
  int32_t level;
};
void PrintTo(const PetPriceCase& c, std::ostream* os) { *os << c.name; }

using PetPrice = test::CaseFixture<PetTest, PetPriceCase>;

TEST_P(PetPrice, ExactGoldironBuysAndLeavesNothing) {
  const PetPriceCase& c = GetParam();
  const int64_t price = row(0).goldiron;
  enterPlaying([&](userInfo& u) { u.goldiron = price - c.short_; });
  tap("Canvas/Menu/PetButton");
  down(buy(0));
  // 12 frames are 0.2 s, long enough for two purchases. With the exact price the first one leaves
  // 0 goldiron, so the level must stop at 1.
  frames(12);
  up(buy(0));
  EXPECT_EQ(user()._pat1, c.level);
  EXPECT_EQ(user().goldiron, c.level ? 0 : price - c.short_);
}

INSTANTIATE_TEST_SUITE_P(Field, PetPrice,
                         ::testing::Values(PetPriceCase{"exactly the price", 0, 1},
                                           PetPriceCase{"one goldiron short", 1, 0}),
                         test::ParamName{});

// The last row's index is the top level. Its ability is still shown, but there is no next level to
// sell, so goldiron must stay untouched however much there is.
TEST_F(PetTest, TopLevelShowsMaxAndBuysNothing) {
  const auto last = int32_t(manager->userpat.r.size()) - 1;
  enterPlaying([&](userInfo& u) {
    u._pat3 = last;
    u.goldiron = 1'000'000'000;
  });
  tap("Canvas/Menu/PetButton");
  EXPECT_EQ(text("Canvas/PatPanel/Level2"), "Lv.MAX");
  EXPECT_EQ(text("Canvas/PatPanel/Price2"), "MAX");
  EXPECT_EQ(text("Canvas/PatPanel/Ability2"), "1초당 골드 " + formatGrouped(row(last).pat3) + " 획득");
  EXPECT_FALSE(buttonAt(buy(2)).interactable);
  down(buy(2));
  // Half a second would be enough for five purchases below the top level.
  frames(30);
  up(buy(2));
  EXPECT_EQ(user()._pat3, last);
  EXPECT_EQ(user().goldiron, 1'000'000'000);
}

// The cases sit on both sides of the band edges: 200 still gives band 0 and 201 gives band 1, 800
// gives 3 and 801 gives 4. Level 1001 gives band 5, while 1002 is back at band 4.
TEST_F(PetTest, FigurePictureFollowsTheLevelBand) {
  enterPlaying();
  // Each picture gets its own width, 4 plus the band, so band 3 is 7 wide. The size check below
  // can then tell a resized image from one that kept its former size.
  for (size_t b = 0; b < 6; ++b)
    gm().Pat1_spr[b] = makeSprite("band" + std::to_string(b), Image(4 + int(b), 4));
  struct Case {
    int32_t level;
    int band;
  };
  const Case cases[] = {{0, 0},   {200, 0},  {201, 1},  {800, 3},
                        {801, 4}, {1000, 4}, {1001, 5}, {1002, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    user()._pat1 = c.level;
    // The refresh is called directly, so the new level shows without running a frame.
    gm().PatView();
    EXPECT_EQ(node("World/Pets/Pet1").get<SpriteView>()->sprite->name,
              "band" + std::to_string(c.band));
    const ImageView& picture = *gm().PatImage[0];
    EXPECT_EQ(picture.sprite->name, "band" + std::to_string(c.band));
    EXPECT_EQ(picture.node().size.x, float(4 + c.band));  // native size
    // Level 0 still gets the picture of band 0, but its figure stays hidden.
    EXPECT_EQ(shown("World/Pets/Pet1"), c.level != 0);
  }
}

// One leg lasts 150 frames, so a whole cycle takes 300. The third leg shows that the movement
// starts over instead of ending after one cycle.
TEST_F(PetTest, FiguresBobEndlessly) {
  enterPlaying([](userInfo& u) { u._pat1 = 1; });
  Node& pet = node("World/Pets/Pet1");
  const float rest = pet.position.y;
  frames(150);  // 2.5 s down
  EXPECT_NEAR(pet.position.y, -1.7f, 1e-3f);
  frames(150);  // and back
  EXPECT_NEAR(pet.position.y, rest, 1e-3f);
  frames(150);
  EXPECT_NEAR(pet.position.y, -1.7f, 1e-3f);
}

TEST_F(PetTest, PetThreePaysEverySecondWithAFloatingLabel) {
  enterPlaying([](userInfo& u) { u._pat3 = 2; });
  const int64_t pay = row(2).pat3;
  ASSERT_GT(pay, 0);
  const int64_t start = user().gold;
  int frameOfPay = 0;
  // Loading has already run frames, so the first payment's exact frame is not fixed. The loop
  // stops on it, and the counts that follow start from that point.
  for (int f = 1; f <= 61 && frameOfPay == 0; ++f) {
    frame();
    if (user().gold != start) frameOfPay = f;
  }
  ASSERT_NE(frameOfPay, 0);
  EXPECT_EQ(user().gold, start + pay);
  int labels = 0;
  for (auto& l : node("Canvas/PatGold").children()) {
    // Inactive labels are skipped, so the count covers only those on display.
    if (!l->activeSelf()) continue;
    ++labels;
    EXPECT_EQ(l->get<TextLabel>()->text, "+ " + formatGrouped(pay));
    EXPECT_LT(l->children().front()->position.x, -15.0f);  // the icon sits left of the text
  }
  EXPECT_EQ(labels, 1);
  // 60 frames of 1/60 s add up to a hair under a second in single precision.
  frames(60);
  // A remainder carried over from the first payment would have paid by now. Each second is
  // therefore gathered from zero, and one payment takes 61 frames.
  EXPECT_EQ(user().gold, start + pay);
  frame();
  EXPECT_EQ(user().gold, start + 2 * pay);
  // Four more periods of 61 frames add four payments to the two already made, which gives six.
  frames(61 * 4);
  EXPECT_EQ(user().gold, start + 6 * pay);
}

TEST_F(PetTest, PetThreeAtLevelZeroPaysNothing) {
  enterPlaying();
  const int flushes = prefs.flushes;
  // 130 frames cover two income periods of 61 frames. Nothing may be saved either, as no countdown
  // is running.
  frames(130);
  EXPECT_EQ(user().gold, 0);
  EXPECT_EQ(prefs.flushes, flushes);
  for (auto& l : node("Canvas/PatGold").children()) EXPECT_FALSE(l->activeSelf());
}

using TimerTest = FieldStage;

// running is also the number of saves expected in one frame, because each counting timer saves by
// itself.
struct RunningTimersCase {
  std::string name;
  int32_t bossLv, bossLv2;
  int running;  // timers that count
};
void PrintTo(const RunningTimersCase& c, std::ostream* os) { *os << c.name; }

using RunningTimers = test::CaseFixture<FieldStage, RunningTimersCase>;

// All nine timers are set, and a boss timer stops counting once its boss level reaches the cap: 30
// for BossLv, 10 for BossLv2. With both capped, 9 - 2 = 7 remain.
TEST_P(RunningTimers, EachCountsDownAndSavesEachFrame) {
  const RunningTimersCase& c = GetParam();
  enterPlaying([&](userInfo& u) {
    u.BossLv = c.bossLv;
    u.BossLv2 = c.bossLv2;
    for (float* t : {&u.GoldironTime, &u.ticketTime, &u.Ads1Time, &u.Ads2Time, &u.adTime,
                     &u.Boss1Time, &u.Boss2Time, &u.d1Time, &u.d2Time})
      *t = 100;
  });
  // Loading has already taken time off the timers, so the comparison starts from this copy and not
  // from 100.
  const userInfo before = user();
  const int flushes = prefs.flushes;
  frame();
  EXPECT_EQ(prefs.flushes - flushes, c.running);
  EXPECT_FLOAT_EQ(user().GoldironTime, before.GoldironTime - kDt);
  EXPECT_FLOAT_EQ(user().adTime, before.adTime - kDt);
  EXPECT_FLOAT_EQ(user().d2Time, before.d2Time - kDt);
  // Each boss timer must be unchanged exactly when its level is at the cap, so one line covers
  // both outcomes.
  EXPECT_EQ(user().Boss1Time == before.Boss1Time, c.bossLv >= 30);
  EXPECT_EQ(user().Boss2Time == before.Boss2Time, c.bossLv2 >= 10);
}

INSTANTIATE_TEST_SUITE_P(Field, RunningTimers,
                         ::testing::Values(RunningTimersCase{"no boss beaten", 0, 0, 9},
                                           RunningTimersCase{"normal bosses all beaten", 30, 0, 8},
                                           RunningTimersCase{"all bosses beaten", 30, 10, 7}),
                         test::ParamName{});

// Both countdowns start with the scene. After the 40 frames d1Time has run out and Boss1Time has
// about 1.3 s left, shown as 1. The next 90 frames take it past zero, and the caption returns.
TEST_F(TimerTest, BossAndSwitchButtonsFollowTheirCoolDowns) {
  enterPlaying([](userInfo& u) {
    u.Boss1Time = 2;
    u.d1Time = 0.5f;
  });
  EXPECT_FALSE(buttonAt("Canvas/Side/BossButton").interactable);
  EXPECT_EQ(text("Canvas/Side/BossButton/Text"), "2");
  EXPECT_FALSE(buttonAt("Canvas/Side/MachineDungeon").interactable);
  frames(40);
  EXPECT_TRUE(buttonAt("Canvas/Side/MachineDungeon").interactable);
  EXPECT_EQ(text("Canvas/Side/MachineDungeon/Text"), "기계던전");
  EXPECT_EQ(text("Canvas/Side/BossButton/Text"), "1");
  frames(90);
  EXPECT_TRUE(buttonAt("Canvas/Side/BossButton").interactable);
  EXPECT_EQ(text("Canvas/Side/BossButton/Text"), "일반보스");
}

struct BossTimerCase {
  std::string name;
  int32_t bossLv, bossLv2;
  const char* button;
};
void PrintTo(const BossTimerCase& c, std::ostream* os) { *os << c.name; }

using BossTimerAtTheCap = test::CaseFixture<FieldStage, BossTimerCase>;

// At the cap the countdown must touch neither the time nor the label, and the button stays locked.
TEST_P(BossTimerAtTheCap, IsLeftAlone) {
  const BossTimerCase& c = GetParam();
  enterPlaying([&](userInfo& u) {
    u.BossLv = c.bossLv;
    u.BossLv2 = c.bossLv2;
    u.Boss1Time = 20;
    u.Boss2Time = 20;
  });
  EXPECT_FALSE(buttonAt(c.button).interactable);  // the refresh's cap rule
  // A text the game would not write itself reveals any rewrite, even one that would put back the
  // same caption.
  node(std::string(c.button) + "/Text").get<TextLabel>()->text = "as it was";
  frames(10);
  // Only the normal boss row has level 30, so the level tells which of the two timers belongs to
  // the row.
  EXPECT_EQ(c.bossLv == 30 ? user().Boss1Time : user().Boss2Time, 20.0f);
  EXPECT_EQ(text(std::string(c.button) + "/Text"), "as it was") << "not rewritten";
  EXPECT_FALSE(buttonAt(c.button).interactable);
}

INSTANTIATE_TEST_SUITE_P(
    Field, BossTimerAtTheCap,
    ::testing::Values(BossTimerCase{"normal boss", 30, 0, "Canvas/Side/BossButton"},
                      BossTimerCase{"machine boss", 0, 10, "Canvas/Side/BossButton2"}),
    test::ParamName{});

// One frame takes 10.51 to about 10.493. A label written after the subtraction rounds to 10, one
// written before it rounds to 11, so the two texts pin the order of the steps.
TEST_F(TimerTest, OfferButtonsShowTheirCoolDowns) {
  enterPlaying([](userInfo& u) {
    u.GoldironTime = 300;
    // Just above a half: this frame's subtraction takes them below it.
    u.ticketTime = 10.51f;
    u.Ads2Time = 10.51f;
  });
  auto offerText = [&](int i) { return text("Canvas/Offers/Offer" + std::to_string(i) + "/Text"); };
  auto offer = [&](int i) -> Button& { return buttonAt("Canvas/Offers/Offer" + std::to_string(i)); };
  auto tint = [&](int i) { return offer(i).node().get<ImageView>()->colorValue; };
  const Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
  EXPECT_EQ(offerText(0), "300 초");  // just under 300 rounds to 300
  EXPECT_FALSE(offer(0).interactable);
  EXPECT_EQ(tint(0), grey);
  EXPECT_EQ(offerText(1), "10 초");  // after this frame's subtraction
  EXPECT_EQ(offerText(3), "11 초");  // the three-boost offer: before it
  EXPECT_EQ(offerText(2), "터치 프레스\n(5분)");
  EXPECT_TRUE(offer(2).interactable);
  EXPECT_EQ(tint(2), white);
  // 11 s outlast both 10.51 s countdowns, so the captions, the tint and the buttons come back.
  frames(11 * 60);
  EXPECT_EQ(offerText(1), "1 회");
  EXPECT_EQ(offerText(3), "3종버프\n(5분)");
  EXPECT_TRUE(offer(3).interactable);
  EXPECT_EQ(tint(3), white);
}

TEST_F(TimerTest, WithoutControlsTheSameTimersCountAndTheIconsLight) {
  // As the boss stage runs it: no offer, boss or channel buttons.
  enterPlaying([](userInfo& u) {
    // The capped normal boss leaves eight of the nine timers running.
    u.BossLv = 30;
    for (float* t : {&u.GoldironTime, &u.ticketTime, &u.Ads1Time, &u.Ads2Time, &u.adTime,
                     &u.Boss1Time, &u.Boss2Time, &u.d1Time, &u.d2Time})
      *t = 100;
  });
  Node& icon = node("Canvas/Boosts/Boost1");
  icon.setActive(false);
  // Only one slot is filled, so the countdown also has to cope with empty icon slots.
  std::array<Node*, 4> icons{nullptr, &icon, nullptr, nullptr};
  TimerCountdown bare(icons);
  const userInfo before = user();
  const int flushes = prefs.flushes;
  // Calling count directly, with no frame in between, keeps the stage's own countdown out of the
  // difference.
  bare.count(0.5f, *manager);
  EXPECT_EQ(prefs.flushes - flushes, 8);
  EXPECT_EQ(user().Boss1Time, 100.0f);
  for (float userInfo::*t : {&userInfo::GoldironTime, &userInfo::ticketTime, &userInfo::Ads1Time,
                             &userInfo::Ads2Time, &userInfo::adTime, &userInfo::Boss2Time,
                             &userInfo::d1Time, &userInfo::d2Time})
    EXPECT_EQ(user().*t, before.*t - 0.5f);
  EXPECT_TRUE(icon.activeSelf());
}

// No boost time is set here, yet the hidden icon must be back after a single frame.
TEST_F(TimerTest, BoostIconsAreAlwaysLit) {
  enterPlaying();
  node("Canvas/Boosts/Boost2").setActive(false);
  frame();
  EXPECT_TRUE(shown("Canvas/Boosts/Boost2"));
}

}  // namespace
}  // namespace gi::testing_field
