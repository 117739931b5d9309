// What a kill pays, computed by the rules for the monster that dies.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "rules/combat.h"

namespace gi {
namespace {

// The expected gold is the row's gold plus the helmet percentage, times 7; experience is only
// multiplied by 7. With helmet 3 worn, 10 gold plus 100 % is 20, paid as 140; with the set, 1 plus
// 500 % is 6, paid as 42.
TEST(KillReward, HelmetBonusOnTheGoldThenBothBoosted) {
  struct Case {
    const char* why;
    int32_t worn;
    bool firstSet;  // helmets 1..5 owned: a 500 % set bonus
    int64_t gold, exp;
    KillReward paid;
  };
  constexpr int64_t kMax = INT64_MAX;
  const Case cases[] = {
      {"no helmet: the row's gold and experience, boosted", 0, false, 10, 3, {70, 21}},
      {"a worn first-tier helmet adds 100 % to the gold, not the experience", 3, false, 10, 3,
       {140, 21}},
      {"a complete set adds its bonus on top", 0, true, 1, 1, {42, 7}},
      {"a huge row saturates instead of wrapping", 0, false, kMax / 2, kMax / 2, {kMax, kMax}},
  };
  for (const Case& c : cases) {
    userInfo u;
    u.wearHelmet = c.worn;
    // Nothing is worn in this row, so the 500 % comes from the owned set alone.
    if (c.firstSet)
      for (size_t i = 1; i <= 5; ++i) u.Helmet[i] = 1;
    const KillReward r = normalKillReward(u, c.gold, c.exp);
    EXPECT_EQ(r.gold, c.paid.gold) << c.why;
    EXPECT_EQ(r.exp, c.paid.exp) << c.why;
  }
}

TEST(KillReward, GoldironOnRollsBelowTheChance) {
  // 30 is the last roll that pays and 31 the first that does not.
  const std::pair<int, bool> rolls[] = {{0, true}, {30, true}, {31, false}, {99, false}};
  for (auto [roll, pays] : rolls) EXPECT_EQ(paysGoldiron(roll), pays) << roll;
}

}  // namespace
}  // namespace gi
