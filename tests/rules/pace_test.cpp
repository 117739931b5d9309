/*
 * Checks the forecast arithmetic that leads from a player's state and a few small tables to the
 * average hit, from there to hits and seconds per kill, and on to income per minute, the best
 * monster level and the outlook for the next boss. The tests climb in that order. The later ones
 * rest on the 70 damage of a default user, which the expectedHit test establishes, so a change
 * there shows up in all of them.
 */
#include "rules/pace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gi {
namespace {

// Small tables: damage level 0 hits for 10 (70 with the boost), level 1 for 100 (700).
struct Fixture {
  userReinforce reinforce{{{10, 0, 0, 0, 0}, {100, 90, 100, 50, 10}}};
  userPat pat{{{0, 0, 0, 1}, {0, 10, 0, 1}}};
  userMonster monsters, monsters2;
  userBoss bosses{{{1, 28000}, {2, 28001}}};
  userBoss bosses2{{{1, 280000}}};
  userMaxExp ranks{{{1000}, {2000}}};
  // Tests put their rows in first and call this afterwards, so that the tables handed over are the
  // finished ones.
  PaceTables tables() const {
    return {.reinforce = reinforce,
            .pat = pat,
            .monsters = monsters,
            .monsters2 = monsters2,
            .bosses = bosses,
            .bosses2 = bosses2,
            .ranks = ranks};
  }
};

// The first column is fixed at 1, as the cases vary just hit points, experience and gold. In the
// machine dungeon the experience column is what gets paid out as points.
monster row(int64_t hp, int64_t exp, int64_t gold) { return {1, hp, exp, gold}; }

TEST(Pace, TheCriticalShareIsTheRollsTheStrictTestLetsThrough) {
  struct Case {
    float percent;
    double share;
  };
  // The shares fit whole rolls from 1 to 100 of which those strictly below the percentage count: 5
  // lets 1 to 4 through, 5.5 also lets 5 through, and 1 lets none. 100 is the exception, a certain
  // critical and not 0.99.
  for (const Case& c : {Case{0, 0}, Case{0.5f, 0}, Case{1, 0}, Case{5, 0.04}, Case{5.5f, 0.05},
                        Case{99.9f, 0.99}, Case{100, 1}})
    EXPECT_DOUBLE_EQ(criticalShare(c.percent), c.share) << c.percent;
}

TEST(Pace, TheExpectedHitWeighsTheCriticalDamageByItsShare) {
  Fixture f;
  userInfo u;
  EXPECT_DOUBLE_EQ(expectedHit(u, f.reinforce, f.pat), 70);
  // 50 % chance lets 49 rolls through; +100 % doubles the hit.
  u._pro = 1, u._per = 1;
  // The average is 70 x (0.51 + 0.49 x 2) = 104.3. The tolerance allows for the terms being
  // combined in another order than here.
  EXPECT_NEAR(expectedHit(u, f.reinforce, f.pat), 70 * 1.49, 1e-9);
}

TEST(Pace, AKillTakesWholeHitsThenTheRespawn) {
  Fixture f;
  // At 70 a hit, 300 takes 5 hits, 1 still takes one, and 351 takes 6 because five hits reach just
  // 350.
  f.monsters.r = {row(300, 2, 10), row(1, 2, 10), row(351, 2, 10)};
  f.monsters2.r = {row(300, 100, 0)};
  struct Case {
    const char* what;
    Dungeon dungeon;
    int32_t level, userLv, rank, pet2, wearHelmet;
    int64_t hits;
    double gold, exp, points;  // a kill
  };
  // 300 hp at 70 a hit: 5 hits and the half second, one kill a second. A rank adds 10000
  // base damage, so a kill takes one hit.
  const Case cases[] = {
      {"normal", Dungeon::Normal, 0, 0, 0, 0, 0, 5, 70, 14, 0},
      // Helmet 3 adds 100 %: (10 + 10) x 7 a kill.
      {"a helmet's bonus", Dungeon::Normal, 0, 0, 0, 0, 3, 5, 140, 14, 0},
      {"one hit at least", Dungeon::Normal, 1, 0, 0, 0, 0, 1, 70, 14, 0},
      {"one hit past the whole hits", Dungeon::Normal, 2, 0, 0, 0, 0, 6, 70, 14, 0},
      {"no experience kept at the top level", Dungeon::Normal, 0, 50, 0, 0, 0, 5, 70, 0, 0},
      {"no points below the top level", Dungeon::Machine, 0, 49, 0, 0, 0, 5, 0, 0, 0},
      {"points at the top level", Dungeon::Machine, 0, 50, 0, 0, 0, 5, 0, 0, 100},
      {"pet 2 adds 10 %", Dungeon::Machine, 0, 50, 1, 1, 0, 1, 0, 0, 110},
      {"none past the top rank", Dungeon::Machine, 0, 50, 2, 1, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    userInfo u;
    u.userLv = c.userLv, u.promotionLv = c.rank, u._pat2 = c.pet2, u.wearHelmet = c.wearHelmet;
    const MonsterPace p = monsterPace(u, f.tables(), c.dungeon, c.level);
    // Ten hits a second plus half a second of respawn: 5 hits give 1.0 s and 60 kills a minute, 1
    // hit gives 0.6 s and 100 kills. A gold column of 10 pays 70 a kill, so 4200 a minute in the
    // first row. Points are not multiplied by seven: 100 in the table stays 100.
    const double seconds = double(c.hits) / 10 + 0.5;
    const double kills = 60 / seconds;
    EXPECT_EQ(p.level, c.level) << c.what;
    EXPECT_EQ(p.hits, c.hits) << c.what;
    EXPECT_DOUBLE_EQ(p.secondsPerKill, seconds) << c.what;
    EXPECT_DOUBLE_EQ(p.goldPerMinute, c.gold * kills) << c.what;
    EXPECT_DOUBLE_EQ(p.expPerMinute, c.exp * kills) << c.what;
    EXPECT_DOUBLE_EQ(p.pointsPerMinute, c.points * kills) << c.what;
    // Goldiron depends on the dungeon alone, 0.31 a kill, so 18.6 a minute at 60 kills. It is
    // still paid in the rows where the points are 0.
    const double goldiron = c.dungeon == Dungeon::Machine ? 0.31 * kills : 0;
    EXPECT_DOUBLE_EQ(p.goldironPerMinute, goldiron) << c.what;
  }
}

TEST(Pace, AHitThatDealsNothingPaysNothing) {
  Fixture f;
  // With no damage, hit points divided by damage has no meaning. The pace then reports 0 hits, a
  // value no killable monster has, and the level search settles on 0.
  f.reinforce.r[0].increase = 0;
  f.monsters.r = {row(300, 2, 10)};
  const MonsterPace p = monsterPace(userInfo{}, f.tables(), Dungeon::Normal, 0);
  EXPECT_EQ(p.hits, 0);
  EXPECT_EQ(p.goldPerMinute, 0);
  EXPECT_EQ(bestMonsterLevel(userInfo{}, f.tables(), Dungeon::Normal), 0);
}

TEST(Pace, TheBestLevelIsWeighedOverEveryLevelAndTiesGoToTheLowest) {
  struct Case {
    const char* what;
    Dungeon dungeon;
    int32_t userLv;
    std::vector<monster> rows;  // at 70 a hit
    int32_t best;
  };
  // Pay does not climb steadily, so the search cannot stop at the first drop: the first case pays
  // 16.7, 15.7 and 20 gold a second. Experience breaks a tie in gold. The machine rows pay 14.3,
  // 8.3 and 26.7 points a second at user level 50; at 49 they pay none, and the 0.6 s kill wins.
  const Case cases[] = {
      // 1 hit pays 10 a 0.6 s; 2 hits 11 a 0.7 s (less); 3 hits 16 a 0.8 s (more).
      {"past a level that pays less than the one below",
       Dungeon::Normal,
       0,
       {row(70, 1, 10), row(71, 1, 11), row(141, 1, 16)},
       2},
      {"the same pay: the lower level",
       Dungeon::Normal,
       0,
       {row(140, 1, 14), row(140, 1, 14), row(140, 1, 14)},
       0},
      {"the same gold, more experience", Dungeon::Normal, 0, {row(140, 1, 14), row(140, 2, 14)}, 1},
      {"no experience counts at the top level",
       Dungeon::Normal,
       50,
       {row(140, 1, 14), row(140, 2, 14)},
       0},
      // Points while they are paid; without them goldiron, so the fastest kill.
      {"most points", Dungeon::Machine, 50, {row(140, 10, 0), row(70, 5, 0), row(700, 40, 0)}, 2},
      {"no points: the fastest kill",
       Dungeon::Machine,
       49,
       {row(140, 10, 0), row(70, 5, 0), row(700, 40, 0)},
       1},
      {"one row", Dungeon::Normal, 0, {row(70, 1, 10)}, 0},
      {"no rows", Dungeon::Normal, 0, {}, 0},
  };
  for (const Case& c : cases) {
    // A new Fixture for each case keeps the rows of one out of the next. An empty table also
    // answers 0, so that result does not prove that a row exists.
    Fixture f;
    (c.dungeon == Dungeon::Machine ? f.monsters2 : f.monsters).r = c.rows;
    userInfo u;
    u.userLv = c.userLv;
    EXPECT_EQ(bestMonsterLevel(u, f.tables(), c.dungeon), c.best) << c.what;
  }
}

TEST(Pace, TheNextBossIsWeighedAgainstTheFortySecondFightAtTenHitsASecond) {
  Fixture f;
  struct Case {
    const char* what;
    Dungeon dungeon;
    int32_t bossLv, bossLv2;
    int32_t index;
    int64_t hp;
    bool remaining, beatable;
  };
  // 400 hits of 70: 28000.
  const Case cases[] = {
      {"exactly the fight's damage", Dungeon::Normal, 0, 0, 0, 28000, true, true},
      {"one more hit point", Dungeon::Normal, 1, 0, 1, 28001, true, false},
      {"a machine boss", Dungeon::Machine, 0, 0, 0, 280000, true, false},
      {"every normal boss beaten", Dungeon::Normal, kNormalBosses, 0, kNormalBosses, 28001, false,
       false},
      {"every machine boss beaten", Dungeon::Machine, 0, kMachineBosses, kMachineBosses, 280000,
       false, false},
  };
  // Damage equal to the boss's hit points is enough to win: 28000 is beatable, 28001 is not. Once
  // all bosses are beaten, index equals their count and hp holds the last row's value, so
  // remaining is what tells that no fight is left. The fight damage is the same for every row, as
  // it depends on the player and not on the boss.
  for (const Case& c : cases) {
    userInfo u;
    u.BossLv = c.bossLv, u.BossLv2 = c.bossLv2;
    const BossOutlook b = nextBoss(u, f.tables(), c.dungeon);
    EXPECT_EQ(b.index, c.index) << c.what;
    EXPECT_EQ(b.hp, c.hp) << c.what;
    EXPECT_DOUBLE_EQ(b.fightDamage, 28000) << c.what;
    EXPECT_EQ(b.remaining, c.remaining) << c.what;
    EXPECT_EQ(b.beatable(), c.beatable) << c.what;
  }
}

}  // namespace
}  // namespace gi
