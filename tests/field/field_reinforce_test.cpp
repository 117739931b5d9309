// Reinforcement on the field stage: holding the panel's buy buttons, prices and the panel's look.
#include "field_stage_fixture.h"
#include "param_names.h"
#include "rules/number_format.h"

namespace gi::testing_field {
namespace {

// Checks reinforcement by holding the panel's buy buttons for a set number of frames and comparing
// the record, the labels and the saves. Kinds 0, 1 and 2 stand for _inc, _pro and _per, both in
// the helpers and in the button paths. Every sixth held frame buys one level while the gold lasts.
class ReinforceTest : public FieldStage {
 protected:
  // The price is stored in the row of the level being bought, so the first purchase costs
  // price(1). The index is not checked.
  int64_t price(int64_t level) { return manager->userreinforce.r[size_t(level)].gold; }
  // Returns a reference into the live record; any kind other than 0 and 1 gives _per.
  int64_t& level(int kind) {
    return kind == 0 ? user()._inc : kind == 1 ? user()._pro : user()._per;
  }
  std::string buy(int kind) { return "Canvas/ReinforcePanel/Buy" + std::to_string(kind); }
  // The release is only queued by up, so one more frame delivers it. That frame adds no holding
  // time: n is exactly the number of frames held.
  void hold(const std::string& path, int n) {
    down(path);
    frames(n);
    up(path);
    frame();
  }
};

// 3 held frames, 20 idle ones and 3 held again make 6 held frames, or 0.1 s. The level must come
// on the last of them.
TEST_F(ReinforceTest, HoldingTimeCarriesOverBetweenPresses) {
  enterPlaying([](userInfo& u) { u.gold = 1'000'000'000; });
  tap("Canvas/Menu/ReinforceButton");
  hold(buy(0), 3);  // 0.05 s
  EXPECT_EQ(user()._inc, 0);
  frames(20);  // released time does not count
  EXPECT_EQ(user()._inc, 0);
  down(buy(0));
  frames(2);
  EXPECT_EQ(user()._inc, 0);
  frame();  // 0.05 s + 0.05 s
  EXPECT_EQ(user()._inc, 1);
  up(buy(0));
}

struct PriceCase {
  std::string name;
  int kind;
  int64_t goldShort;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

using ReinforcePrice = test::CaseFixture<ReinforceTest, PriceCase>;

// Six frames allow one purchase. One gold less must leave the level, the gold and the saved record
// as they were, and the other two kinds never move.
TEST_P(ReinforcePrice, ExactlyEnoughGoldBuysAndOneLessDoesNot) {
  const PriceCase& c = GetParam();
  const int64_t cost = price(1);
  enterPlaying([&](userInfo& u) { u.gold = cost - c.goldShort; });
  tap("Canvas/Menu/ReinforceButton");
  const int flushes = prefs.flushes;
  hold(buy(c.kind), 6);
  const bool bought = c.goldShort == 0;
  EXPECT_EQ(level(c.kind), bought ? 1 : 0);
  EXPECT_EQ(user().gold, bought ? 0 : cost - c.goldShort);
  EXPECT_EQ(prefs.flushes > flushes, bought);
  for (int other = 0; other < 3; ++other) {
    if (other != c.kind) {
      EXPECT_EQ(level(other), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Field, ReinforcePrice,
                         ::testing::Values(PriceCase{"damage exact", 0, 0},
                                           PriceCase{"damage short", 0, 1},
                                           PriceCase{"critical damage exact", 1, 0},
                                           PriceCase{"critical damage short", 1, 1},
                                           PriceCase{"critical chance exact", 2, 0},
                                           PriceCase{"critical chance short", 2, 1}),
                         test::ParamName{});

TEST_F(ReinforceTest, HoldingBuysOneLevelPerTenthOfASecondWhileGoldLasts) {
  enterPlaying();
  // The gold covers exactly three levels, so the 42 frames held after the third purchase at frame
  // 18 must buy nothing.
  user().gold = price(1) + price(2) + price(3);
  tap("Canvas/Menu/ReinforceButton");
  down(buy(0));
  std::vector<int> boughtAt;
  for (int f = 1; f <= 60; ++f) {
    const int64_t before = user()._inc;
    frame();
    if (user()._inc != before) boughtAt.push_back(f);
  }
  up(buy(0));
  EXPECT_EQ(boughtAt, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(user().gold, 0);
  EXPECT_EQ(text("Canvas/Top/Damage"), formatGrouped(manager->userreinforce.r[3].increase));
  EXPECT_EQ(text("Canvas/Top/Gold"), "0");
}

// Level 4 shows row 5, the next to buy, while the last level shows MAX. One gold too little locks
// the first two buttons, and the third is locked by its level.
TEST_F(ReinforceTest, PanelShowsTheNextRowAndMaxAtTheTop) {
  const int64_t last = int64_t(manager->userreinforce.r.size()) - 1;
  const int64_t fifthPrice = price(5);
  enterPlaying([&](userInfo& u) {
    u._inc = 4;
    u._pro = 4;
    u._per = last;
    u.gold = fifthPrice - 1;
  });
  tap("Canvas/Menu/ReinforceButton");
  const user_reinforce& fifth = manager->userreinforce.r[5];
  EXPECT_EQ(text("Canvas/ReinforcePanel/Gain0"), "+" + formatGrouped(fifth._increase));
  EXPECT_EQ(text("Canvas/ReinforcePanel/Price0"), formatGrouped(fifth.gold));
  EXPECT_EQ(text("Canvas/ReinforcePanel/Gain1"), "+10%");
  EXPECT_EQ(text("Canvas/ReinforcePanel/Price1"), formatGrouped(fifth.gold));
  EXPECT_EQ(text("Canvas/ReinforcePanel/Gain2"), "MAX");
  EXPECT_EQ(text("Canvas/ReinforcePanel/Price2"), "MAX");
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_FALSE(buttonAt(buy(kind)).interactable) << kind;
    EXPECT_EQ(node(buy(kind)).get<ImageView>()->colorValue.r, 0.5f) << kind;
  }

  // The look changes when the panel opens again, not while it stays open.
  user().gold = fifthPrice;
  frame();
  EXPECT_FALSE(buttonAt(buy(0)).interactable);
  // The back key closes the panel, so the next tap opens it anew and refreshes the buttons.
  back();
  tap("Canvas/Menu/ReinforceButton");
  EXPECT_TRUE(buttonAt(buy(0)).interactable);
  EXPECT_TRUE(buttonAt(buy(1)).interactable);
  EXPECT_FALSE(buttonAt(buy(2)).interactable);
  EXPECT_EQ(text("Canvas/ReinforcePanel/Gain2"), "MAX");

  // The top level buys nothing even when held.
  user().gold = 1'000'000'000'000;
  // 12 frames would buy two levels of any kind below the top.
  hold(buy(2), 12);
  EXPECT_EQ(user()._per, last);
  EXPECT_EQ(user().gold, 1'000'000'000'000);
}

}  // namespace
}  // namespace gi::testing_field
