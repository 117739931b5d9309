// Status labels, experience and promotion on the field stage, played through the scene.
#include "field_stage_fixture.h"
#include "param_names.h"
#include "rules/number_format.h"

namespace gi::testing_field {
namespace {

using ProgressionTest = FieldStage;

// The top rank is written as -1 because the rank table is loaded in SetUp, after these parameters
// are made. The test body replaces it with the table's size.
struct LevelLabelCase {
  std::string name;
  int32_t userLv;
  int32_t promotionLv;  // -1: the top rank
  const char* label;
  bool promotionBar;
};
void PrintTo(const LevelLabelCase& c, std::ostream* os) { *os << c.name; }

using StatusLabels = test::CaseFixture<FieldStage, LevelLabelCase>;

// The stored level counts from 0, so 49 shows as LV.50. Level 50 is the top: from there the
// promotion bar replaces the experience bar, and any rank above 0 replaces the level in the label.
TEST_P(StatusLabels, FollowLevelAndRank) {
  const LevelLabelCase& c = GetParam();
  // The row for rank n holds the points needed to leave it, so the top rank equals the row count
  // and has no row of its own.
  const auto top = int32_t(manager->usermaxexp2.r.size());
  enterPlaying([&](userInfo& u) {
    u.userLv = c.userLv;
    u.promotionLv = c.promotionLv < 0 ? top : c.promotionLv;
  });
  EXPECT_EQ(text("Canvas/Top/Level"), c.label);
  EXPECT_EQ(shown("Canvas/Top/Bar/Promotion"), c.promotionBar);
  EXPECT_EQ(shown("Canvas/Top/Bar/Exp"), !c.promotionBar);
  // With no further requirement to measure against, the bar is simply full.
  if (c.promotionLv < 0) {
    EXPECT_EQ(node("Canvas/Top/Bar/Promotion").get<ImageView>()->fillAmount, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Field, StatusLabels,
                         ::testing::Values(LevelLabelCase{"first level", 0, 0, "LV.1", false},
                                           LevelLabelCase{"level 50", 49, 0, "LV.50", false},
                                           LevelLabelCase{"top level", 50, 0, "LV.MAX", true},
                                           LevelLabelCase{"rank 3", 50, 3, "승급 3", true},
                                           LevelLabelCase{"top rank", 50, -1, "승급 MAX", true}),
                         test::ParamName{});

// The three reinforcement levels differ, so a label that reads the wrong level shows a wrong
// value.
TEST_F(ProgressionTest, StatusLabelsShowTheReinforcementRowsAndCurrencies) {
  enterPlaying([](userInfo& u) {
    u._inc = 3;
    u._pro = 15;
    u._per = 5;
    u.gold = 1234567;
    u.goldiron = 1000;
    u.gold_per = 300;
  });
  const auto& rows = manager->userreinforce.r;
  // The percentages expected below are written out, so the test stops here if the table's values
  // change.
  ASSERT_EQ(rows[15].probability, 150.0f);
  ASSERT_EQ(rows[5].percent, 0.5f);
  EXPECT_EQ(text("Canvas/Top/Damage"), formatGrouped(rows[3].increase));
  EXPECT_EQ(text("Canvas/Top/CritDamage"), "150%");
  EXPECT_EQ(text("Canvas/Top/CritChance"), "0.5%");
  EXPECT_EQ(text("Canvas/Top/Gold"), "1,234,567");
  EXPECT_EQ(text("Canvas/Top/GoldBonus"), "300%");
  EXPECT_EQ(text("Canvas/Top/Goldiron"), "1,000");

  user().gold = 5;  // labels 4 and 6 follow the record every frame
  user().goldiron = 7;
  frame();
  EXPECT_EQ(text("Canvas/Top/Gold"), "5");
  EXPECT_EQ(text("Canvas/Top/Goldiron"), "7");
}

// With 10 points missing, a gain of 25 fills the level and leaves 15. The bar must then measure
// those 15 against the next row, not the one just completed.
TEST_F(ProgressionTest, LevelUpKeepsTheSurplusAndPutsOnTheLevelsWeapon) {
  enterPlaying();
  const int64_t need = manager->usermaxexp.r[0].exp;
  user().exp = need - 10;
  gm().expCalculation(25);
  EXPECT_EQ(user().userLv, 1);
  EXPECT_EQ(user().exp, 15);
  EXPECT_EQ(user().wearWeapon, 1);
  EXPECT_EQ(text("Canvas/Top/Level"), "LV.2");
  EXPECT_FLOAT_EQ(node("Canvas/Top/Bar/Exp").get<ImageView>()->fillAmount,
                  15.0f / float(manager->usermaxexp.r[1].exp));
}

// 10 points are missing and 100 are added, but only the requirement is kept. The surplus is
// dropped, unlike experience at a level-up, and a further gain changes nothing.
TEST_F(ProgressionTest, PromotionPointsStopAtTheRequirementAndOfferTheRank) {
  enterPlaying([](userInfo& u) { u.userLv = 50; });
  EXPECT_FALSE(shown("Canvas/Menu/PromotionButton"));
  const int64_t need = manager->usermaxexp2.r[0].exp;
  user().promotionexp = need - 10;
  gm().promotionCalculation(100);
  EXPECT_EQ(user().promotionexp, need);
  EXPECT_TRUE(shown("Canvas/Menu/PromotionButton"));
  gm().promotionCalculation(100);
  EXPECT_EQ(user().promotionexp, need);
}

// Level 49 is one below the top. The gain is dropped without a save.
TEST_F(ProgressionTest, BelowTheTopLevelPromotionPointsAreNotKept) {
  enterPlaying([](userInfo& u) { u.userLv = 49; });
  const int flushes = prefs.flushes;
  gm().promotionCalculation(100);
  EXPECT_EQ(user().promotionexp, 0);
  EXPECT_EQ(prefs.flushes, flushes);
}

// goldShort is taken off the price of 50,000,000, and buys tells whether the promotion should go
// through.
struct PromotionGoldCase {
  std::string name;
  int64_t goldShort;  // gold below the price
  bool buys;
};
void PrintTo(const PromotionGoldCase& c, std::ostream* os) { *os << c.name; }

using Promotion = test::CaseFixture<FieldStage, PromotionGoldCase>;

TEST_P(Promotion, CostsItsPriceAndClosesThePanel) {
  const PromotionGoldCase& c = GetParam();
  enterPlaying([&](userInfo& u) {
    u.userLv = 50;
    // Any number above the requirement will do here, which spares the test from reading the table.
    u.promotionexp = 1 << 30;  // capped to the requirement by the refresh
    u.gold = 50'000'000 - c.goldShort;
  });
  EXPECT_EQ(gm().promotionGold, 50'000'000);
  ASSERT_TRUE(shown("Canvas/Menu/PromotionButton"));
  tap("Canvas/Menu/PromotionButton");
  ASSERT_TRUE(shown("Canvas/promotionPanel"));
  Button& buy = buttonAt("Canvas/promotionPanel/Buy");
  const Color look = node("Canvas/promotionPanel/Buy").get<ImageView>()->colorValue;
  EXPECT_EQ(buy.interactable, c.buys);
  EXPECT_EQ(look.r, c.buys ? 1.0f : 0.7f);

  const int flushes = prefs.flushes;
  const size_t calls = gameService->calls.size();
  // promotionUP is called directly because the button is locked when gold is short. This way the
  // method's own price check is tested as well.
  gm().promotionUP();
  if (c.buys) {
    EXPECT_EQ(user().promotionLv, 1);
    EXPECT_EQ(user().promotionexp, 0);
    EXPECT_EQ(user().gold, 0);
    EXPECT_FALSE(shown("Canvas/promotionPanel"));
    EXPECT_FALSE(shown("Canvas/Menu/PromotionButton"));
    EXPECT_EQ(text("Canvas/Top/Level"), "승급 1");
    EXPECT_GT(prefs.flushes, flushes);
    ASSERT_GT(gameService->calls.size(), calls);
    // Only the start of the last call is compared, so the score that follows the prefix is left
    // open.
    EXPECT_EQ(gameService->calls.back().rfind("score 1 ", 0), 0u) << gameService->calls.back();
  } else {
    EXPECT_EQ(user().promotionLv, 0);
    // The 1 repeats goldShort of the only row that cannot buy. A new row with another shortage
    // needs this line changed too.
    EXPECT_EQ(user().gold, 50'000'000 - 1);
    EXPECT_TRUE(shown("Canvas/promotionPanel"));
    EXPECT_EQ(prefs.flushes, flushes);
  }
}

INSTANTIATE_TEST_SUITE_P(Field, Promotion,
                         ::testing::Values(PromotionGoldCase{"exactly the price", 0, true},
                                           PromotionGoldCase{"one gold short", 1, false}),
                         test::ParamName{});

// A rank equal to the table's size has no requirement row, so the gain must be ignored without
// reading past the end.
TEST_F(ProgressionTest, TopRankTakesNoMorePoints) {
  enterPlaying([&](userInfo& u) {
    u.userLv = 50;
    u.promotionLv = int32_t(manager->usermaxexp2.r.size());
  });
  gm().promotionCalculation(500);
  EXPECT_EQ(user().promotionexp, 0);
  EXPECT_FALSE(shown("Canvas/Menu/PromotionButton"));
  EXPECT_EQ(text("Canvas/Top/Level"), "승급 MAX");
}

}  // namespace
}  // namespace gi::testing_field
