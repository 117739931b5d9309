// The field stage's feedback of play: a kill's gains rising from the monster, the banner,
// flash and fanfare of a level and a rank, the sounds of purchases and draws, the hint after
// a tap too short to buy; and what reduced motion and a run without feedback make of them.
// That none of it changes the record is tested by playing the program (tests/app).
#include <gtest/gtest.h>

#include "field_stage_fixture.h"
#include "rules/number_format.h"

namespace gi::testing_field {
namespace {

const std::string kGains = "Canvas/MonsterUI/KillGains";
const std::string kBanner = "Canvas/Fanfare/Banner";
const std::string kFlash = "Canvas/Fanfare/Flash";

class EventFeedbackPlay : public FieldStage {
 protected:
  // One hit that kills: the monster is left with one hit point, the hit's rolls are
  // rigged (no critical, the first effect, then in the machine dungeon `goldironRoll`).
  void killWithOneHit(int goldironRoll = -1) {
    monster().hp = 1;
    engine->rng().rig(100);
    engine->rng().rig(0);
    if (goldironRoll >= 0) engine->rng().rig(goldironRoll);
    gm().attack();
  }
  // The gain labels on screen, by text.
  std::vector<std::string> gainsShown() {
    std::vector<std::string> out;
    for (auto& c : node(kGains).children())
      if (c->activeSelf()) out.push_back(c->get<TextLabel>()->text);
    return out;
  }
  Node* gainShowing(const std::string& text) {
    for (auto& c : node(kGains).children())
      if (c->activeSelf() && c->get<TextLabel>()->text == text) return c.get();
    return nullptr;
  }
  float alpha(const std::string& path) {
    Node& n = node(path);
    if (auto* img = n.get<ImageView>()) return img->colorValue.a;
    return n.get<TextLabel>()->colorValue.a;
  }
};

TEST_F(EventFeedbackPlay, ANormalKillShowsTheGoldItPaidRisingWithTheCoins) {
  enterPlaying([](userInfo& u) {
    u.monsterLv = 3;
    u.wearHelmet = 3;  // a bonus, so the label shows what was paid, not the table's row
  });
  const int64_t before = user().gold;
  killWithOneHit();
  const int64_t paid = user().gold - before;
  ASSERT_GT(paid, 0);
  const std::string label = "+" + formatGrouped(paid);
  EXPECT_EQ(gainsShown(), (std::vector<std::string>{label}));
  Node* gain = gainShowing(label);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->child("Icon")->get<ImageView>()->sprite->name, "icon_gold");
  EXPECT_EQ(soundsPlayed("coin"), 1);
  const float y0 = gain->position.y;
  frames(20);
  EXPECT_GT(gain->position.y, y0 + 30) << "it rises";
  EXPECT_LT(gain->get<TextLabel>()->colorValue.a, 1) << "and fades";
  frames(40);
  EXPECT_TRUE(gainsShown().empty()) << "gone within its second";
}

TEST_F(EventFeedbackPlay, AMachineKillShowsItsPointsAndAGoldironWhenOneIsPaid) {
  enterPlaying([](userInfo& u) {
    u.stagetype = 1;
    u.BossLv = 30;
    u.userLv = 50;  // the top level: machine kills pay promotion points
  });
  const int64_t points = user().promotionexp;
  killWithOneHit(0);  // the goldiron roll pays
  ASSERT_EQ(user().goldiron, 1);
  const std::string pointsLabel = "승급 포인트 +" + formatGrouped(user().promotionexp - points);
  EXPECT_EQ(gainsShown(), (std::vector<std::string>{pointsLabel, "+1"}));
  EXPECT_EQ(gainShowing("+1")->child("Icon")->get<ImageView>()->sprite->name,
            "icon_goldiron");
  EXPECT_LT(gainShowing("+1")->position.y, gainShowing(pointsLabel)->position.y)
      << "the goldiron rises under the points";
  frames(60);
  killWithOneHit(99);  // no goldiron this time
  EXPECT_EQ(gainsShown().size(), 1u);
}

// More kills than labels while they rise: the pool lends what it has and makes none.
TEST_F(EventFeedbackPlay, GainLabelsAreThePoolsOwnAndComeBack) {
  enterPlaying();
  const size_t pool = node(kGains).children().size();
  for (int i = 0; i < 6; ++i) {
    killWithOneHit();
    frames(31);  // the next monster is up
  }
  EXPECT_EQ(node(kGains).children().size(), pool);
  EXPECT_LE(gainsShown().size(), pool);
  frames(60);
  EXPECT_TRUE(gainsShown().empty());
  killWithOneHit();
  EXPECT_EQ(gainsShown().size(), 1u);
}

TEST_F(EventFeedbackPlay, ALevelGainedShowsItsBannerWithAFlashAndAFanfare) {
  enterPlaying([&](userInfo& u) {
    u.userLv = 12;
    u.exp = tableRow(manager->usermaxexp.r, 12).exp - 1;
  });
  EXPECT_FALSE(shown(kBanner));
  killWithOneHit();
  ASSERT_EQ(user().userLv, 13);
  EXPECT_TRUE(shown(kBanner));
  EXPECT_EQ(text(kBanner + "/Title"), "레벨 업!");
  EXPECT_EQ(text(kBanner + "/Detail"), "LV.14");
  EXPECT_TRUE(shown(kFlash));
  EXPECT_GT(alpha(kFlash), 0.4f);
  EXPECT_EQ(soundsPlayed("level_up"), 1);
  frames(30);
  EXPECT_FALSE(shown(kFlash)) << "the flash is brief";
  EXPECT_TRUE(shown(kBanner));
  frames(60);
  EXPECT_FALSE(shown(kBanner));
}

TEST_F(EventFeedbackPlay, ARankBoughtShowsItsBannerAndItsOwnFanfare) {
  enterPlaying([&](userInfo& u) {
    u.userLv = 50;
    u.promotionLv = 4;
    u.promotionexp = tableRow(manager->usermaxexp2.r, 4).exp;
    u.gold = 60'000'000;
  });
  gm().promotionCalculation(0);  // the full points show the promotion button
  tap("Canvas/Menu/PromotionButton");
  tap("Canvas/promotionPanel/Buy");
  ASSERT_EQ(user().promotionLv, 5);
  EXPECT_EQ(text(kBanner + "/Title"), "승급!");
  EXPECT_EQ(text(kBanner + "/Detail"), "승급 5");
  EXPECT_EQ(soundsPlayed("rank"), 1);
  EXPECT_EQ(soundsPlayed("level_up"), 0);
}

TEST_F(EventFeedbackPlay, WithReducedMotionNothingFlashesAndTheLabelsStayWhereTheyAppear) {
  engine->access().reducedMotion = true;
  enterPlaying([&](userInfo& u) {
    u.userLv = 12;
    u.exp = tableRow(manager->usermaxexp.r, 12).exp - 1;
  });
  killWithOneHit();
  EXPECT_FALSE(shown(kFlash));
  ASSERT_TRUE(shown(kBanner));
  const float bannerY = node(kBanner).position.y;
  Node* gain = node(kGains).children().front().get();
  ASSERT_TRUE(gain->activeSelf());
  const float gainY = gain->position.y;
  frames(45);
  EXPECT_EQ(gain->position.y, gainY);
  EXPECT_LT(gain->get<TextLabel>()->colorValue.a, 1) << "it fades, in the same time";
  EXPECT_EQ(node(kBanner).position.y, bannerY);
  EXPECT_EQ(soundsPlayed("level_up"), 1) << "the sound is the sound switch's";
}

TEST_F(EventFeedbackPlay, PurchasesAndDrawsHaveTheirSounds) {
  enterPlaying([](userInfo& u) {
    u.gold = 1'000'000'000;
    u.ticket = 1;
  });
  tap("Canvas/Menu/ReinforceButton");
  down("Canvas/ReinforcePanel/Buy0");
  frames(31);  // a purchase each 0.1 s held
  up("Canvas/ReinforcePanel/Buy0");
  frame();
  EXPECT_GE(user()._inc, 4);
  EXPECT_EQ(soundsPlayed("purchase"), user()._inc);
  tap("Canvas/ReinforcePanel/Close");
  tap("Canvas/Menu/EquipmentButton");
  tap("Canvas/EquipmentPanel/Tabs/DrawTab");
  tap("Canvas/EquipmentPanel/DrawPage/Controls/Draw");
  EXPECT_EQ(soundsPlayed("draw"), 1);
}

// A short tap on a button that buys when held: the hint, over the button, once a run.
TEST_F(EventFeedbackPlay, ATapTooShortToBuySaysToHoldOnceARun) {
  enterPlaying([](userInfo& u) {
    u.gold = 1'000'000'000;
    u.goldiron = 1'000'000;
  });
  const std::string hint = "Canvas/ReinforcePanel/HoldHint";
  tap("Canvas/Menu/ReinforceButton");
  // Held long enough: it buys, and says nothing.
  down("Canvas/ReinforcePanel/Buy1");
  frames(7);
  up("Canvas/ReinforcePanel/Buy1");
  frame();
  EXPECT_EQ(user()._pro, 1);
  EXPECT_FALSE(shown(hint));
  tap("Canvas/ReinforcePanel/Buy0");
  EXPECT_EQ(user()._inc, 0) << "a tap gathers less than the 0.1 s a purchase needs";
  ASSERT_TRUE(shown(hint));
  EXPECT_EQ(text(hint + "/Text"), "길게 눌러 구매");
  EXPECT_GT(node(hint).position.y, node("Canvas/ReinforcePanel/Buy0").position.y)
      << "over the button tapped";
  EXPECT_EQ(node(hint).position.x, node("Canvas/ReinforcePanel/Buy0").position.x);
  frames(150);
  EXPECT_FALSE(shown(hint));
  tap("Canvas/ReinforcePanel/Close");
  // Once is enough, in the other shop and after a reload of the stage too.
  tap("Canvas/Menu/PetButton");
  tap("Canvas/PatPanel/Buy0");
  EXPECT_FALSE(shown("Canvas/PatPanel/HoldHint"));
  loadGame();
  tap("Canvas/Menu/ReinforceButton");
  tap("Canvas/ReinforcePanel/Buy2");
  EXPECT_FALSE(shown(hint));
}

TEST_F(EventFeedbackPlay, NoHintOnAButtonThatCannotBuy) {
  enterPlaying([](userInfo& u) { u.gold = 0; });
  tap("Canvas/Menu/ReinforceButton");
  ASSERT_FALSE(buttonAt("Canvas/ReinforcePanel/Buy0").interactable);
  tap("Canvas/ReinforcePanel/Buy0");
  EXPECT_FALSE(shown("Canvas/ReinforcePanel/HoldHint")) << "holding would not buy either";
  tap("Canvas/ReinforcePanel/Close");
  user().goldiron = 1'000'000;
  tap("Canvas/Menu/PetButton");
  tap("Canvas/PatPanel/Buy2");
  EXPECT_TRUE(shown("Canvas/PatPanel/HoldHint")) << "still the run's first";
}

TEST_F(EventFeedbackPlay, LeftOutNothingIsShownOrPlayed) {
  manager->eventFeedback = false;
  enterPlaying([&](userInfo& u) {
    u.userLv = 12;
    u.exp = tableRow(manager->usermaxexp.r, 12).exp - 1;
    u.gold = 1'000'000'000;
  });
  killWithOneHit();
  ASSERT_EQ(user().userLv, 13);
  EXPECT_TRUE(gainsShown().empty());
  EXPECT_FALSE(shown(kBanner));
  EXPECT_FALSE(shown(kFlash));
  tap("Canvas/Menu/ReinforceButton");
  tap("Canvas/ReinforcePanel/Buy0");
  EXPECT_FALSE(shown("Canvas/ReinforcePanel/HoldHint"));
  for (const char* cue : {"coin", "level_up", "purchase"}) EXPECT_EQ(soundsPlayed(cue), 0) << cue;
  EXPECT_EQ(hitSounds(), 1) << "the hit's own sound is not of this feedback";
}

}  // namespace
}  // namespace gi::testing_field
