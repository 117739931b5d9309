// The simulated players' choices: what the greedy and the cheapest player buy, and that
// both reach promotion ranks from the end of the normal dungeon, with the packaged tables.
#include <gtest/gtest.h>

#include <string>

#include "app/sim_policies.h"
#include "app/sim_upgrades.h"
#include "app/sim_world.h"
#include "stage/status_board.h"
#include "state/manager.h"
#include "state/tables.h"

namespace gi::testing {
namespace {

constexpr int64_t kRankPrice = 50'000'000;

class SimPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world_.start(&error)) << error;
  }
  Manager& m() { return world_.manager(); }
  SimWorld world_{1, ""};
};

TEST_F(SimPolicyTest, TheGreedyPlayerStartsTheCriticalTracksThatAddNothingOneLevelAtATime) {
  userInfo& u = m().user;
  u._inc = 200, u._pro = 0, u._per = 0;
  // One level of either critical track adds nothing here...
  const double now = expectedHit(u, m());
  for (int64_t userInfo::*track : {&userInfo::_pro, &userInfo::_per}) {
    userInfo next = u;
    next.*track += 1;
    EXPECT_EQ(expectedHit(next, m()), now);
  }
  // ...but both together soon add more per gold than the damage track.
  UpgradeAdvisor greedy(UpgradeRule::MostDamagePerGold);
  const UpgradeOption pick = greedy.choose(m(), 0, INT64_MAX);
  EXPECT_TRUE(pick.first == Upgrade::CriticalDamage || pick.first == Upgrade::CriticalChance)
      << int(pick.first);
}

TEST_F(SimPolicyTest, ARankWithFullPointsIsBoughtWhenItIsTheBestOrTheCheapestBuy) {
  userInfo& u = m().user;
  // Levels whose next ones cost under half a rank: the cheapest player buys them first,
  // the greedy one the rank, whose 10,000 base damage adds far more per gold.
  const auto& rows = m().userreinforce.r;
  int64_t cheaper = 0;
  while (tableRow(rows, cheaper + 2).gold <= kRankPrice / 2) ++cheaper;
  u._inc = u._pro = u._per = cheaper;
  struct Case {
    UpgradeRule rule;
    int64_t rankPrice;
    bool rank;
  };
  for (const Case& c : {Case{UpgradeRule::MostDamagePerGold, kRankPrice, true},
                        Case{UpgradeRule::MostDamagePerGold, 0, false},
                        Case{UpgradeRule::Cheapest, kRankPrice, false},
                        Case{UpgradeRule::Cheapest, 0, false}}) {
    UpgradeAdvisor advisor(c.rule);
    const UpgradeOption pick = advisor.choose(m(), c.rankPrice, 2 * kRankPrice);
    EXPECT_EQ(pick.first == Upgrade::Rank, c.rank)
        << "rule " << int(c.rule) << " rank price " << c.rankPrice;
  }
  // The cheapest player takes the rank once every reinforcement costs more.
  int64_t level = 0;
  while (tableRow(rows, level + 1).gold <= kRankPrice) ++level;
  u._inc = u._pro = u._per = level;
  UpgradeAdvisor cheapest(UpgradeRule::Cheapest);
  EXPECT_EQ(cheapest.choose(m(), kRankPrice, kRankPrice).first, Upgrade::Rank);
}

// A player at level 50 (not yet the top) who has beaten the 30 normal bosses, with every
// reinforcement dearer than a rank: the machine dungeon pays points only from the top
// level on, and a rank needs full points and gold.
TEST(SimPolicyPlay, BothSpendingPlayersReachARankFromTheEndOfTheNormalDungeon) {
  for (const char* name : {"greedy", "cheapest"}) {
    userInfo start;
    {
      SimWorld tables(1, "");
      std::string error;
      ASSERT_TRUE(tables.start(&error)) << error;
      const Manager& m = tables.manager();
      start = m.user;
      start.userLv = int32_t(m.usermaxexp.r.size()) - 1;
      start.exp = tableRow(m.usermaxexp.r, start.userLv).exp / 2;
      while (tableRow(m.userreinforce.r, start._inc + 1).gold <= kRankPrice) ++start._inc;
    }
    start.tutorial = 1;
    start.BossLv = kNormalBosses;
    start._pro = start._per = start._inc;
    start.gold = kRankPrice / 2;

    SimWorld world(1, "");
    world.useRecord(start);
    std::string error;
    ASSERT_TRUE(world.start(&error)) << error;
    std::unique_ptr<SimPolicy> policy = makePolicy(name);
    bool machineVisited = false;
    // Half an hour of play at most.
    for (int f = 0; f < 30 * 60 * 60 && world.user().promotionLv == 0; ++f) {
      policy->frame(world);
      world.frame();
      machineVisited = machineVisited || world.user().stagetype == 1;
    }
    EXPECT_TRUE(machineVisited) << name;
    EXPECT_GE(world.user().promotionLv, 1) << name << " bought no rank in half an hour";
  }
}

// The monster's rate is uneven from one level to the next (a kill takes whole hits), so a
// level can pay less per second than the one below it while the one above it pays more:
// the greedy player must climb past it rather than stop where the neighbours pay less.
TEST(SimPolicyPlay, TheGreedyPlayerClimbsPastALevelThatPaysLessThanTheOneBelowIt) {
  struct Case {
    const char* dungeon;
    int32_t stagetype;
    int32_t level;
    double hitsLo, hitsHi;  // the monster's hit points over the expected hit, at the start
    int32_t userLv;         // the machine dungeon pays points from the top level on
  };
  // Machine dungeon: one hit at the level, two from the next on (12.5 % more points for
  // 17 % more time, then 27 % more for the same). Normal: four hits, six, then seven.
  for (const Case& c : {Case{"machine", 1, 5, 0.87, 1.0, StatusBoard::kTopLevel},
                        Case{"normal", 0, 50, 3.85, 4.0, 0}}) {
    userInfo start;
    {
      SimWorld tables(1, "");
      std::string error;
      ASSERT_TRUE(tables.start(&error)) << error;
      const Manager& m = tables.manager();
      start = m.user;
      // Critical and pet levels whose next ones cost more than these seconds of play earn.
      start._pro = start._per = 300;
      start._pat1 = start._pat2 = start._pat3 = 900;
      const int64_t hp = tableRow((c.stagetype ? m.usermonster2 : m.usermonster).r, c.level).hp;
      // The lowest damage level at which the level takes at most hitsHi hits.
      while (double(hp) / expectedHit(start, m) > c.hitsHi) ++start._inc;
      ASSERT_GT(double(hp) / expectedHit(start, m), c.hitsLo) << c.dungeon;
    }
    start.tutorial = 1;
    start.BossLv = kNormalBosses, start.BossLv2 = kMachineBosses;  // no fight to take
    start.userLv = c.userLv;
    start.stagetype = c.stagetype;
    (c.stagetype ? start.monsterLv2 : start.monsterLv) = c.level;

    SimWorld world(1, "");
    world.useRecord(start);
    std::string error;
    ASSERT_TRUE(world.start(&error)) << error;
    std::unique_ptr<SimPolicy> policy = makePolicy("greedy");
    auto level = [&] { return c.stagetype ? world.user().monsterLv2 : world.user().monsterLv; };
    for (int f = 0; f < 3 * 60 && level() < c.level + 2; ++f) {
      policy->frame(world);
      world.frame();
    }
    EXPECT_GE(level(), c.level + 2) << c.dungeon;
  }
}

}  // namespace
}  // namespace gi::testing
