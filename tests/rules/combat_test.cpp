#include "rules/combat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>
#include "param_names.h"

namespace gi {
namespace {

struct DamageCase {
  int64_t increase;
  int32_t promotionLv;
  int64_t pat1;
  float probability;
  int32_t bossLv2;
  int64_t normal;
  int64_t critical;
};
std::string caseName(const DamageCase& c) {
  return "Increase" + std::to_string(c.increase) + "Rank" + std::to_string(c.promotionLv) + "Pet" +
         std::to_string(c.pat1) + "Critical" + test::nameFromNumber(c.probability) + "Bosses" +
         std::to_string(c.bossLv2);
}
void PrintTo(const DamageCase& c, std::ostream* os) { *os << caseName(c); }

// Expected values come from single-precision arithmetic done by hand (each
// product rounded to float, then ties to even); decimal arithmetic differs.
const DamageCase kDamage[] = {
    // 5 % of 30 is 1.4999999 in float: rounds to 1, not 2 (decimal would give 224).
    {30, 0, 5, 0, 0, 217, 217},
    // 2.5 rounds to 2: ties go to even.
    {250, 0, 1, 0, 0, 1764, 1764},
    // The critical bonus is taken on the boosted damage: 110 % of 770 = 847.
    {100, 0, 10, 10, 1, 770, 1617},
    // Each rank adds exactly 10000 to the base before the pet bonus and the boost.
    {0, 1, 0, 0, 0, 70000, 70000},
    {30, 1, 5, 0, 0, 73717, 73717},     // 5 % of 10030 = 501.49997 -> 501
    {250, 3, 1, 0, 0, 213864, 213864},  // 1 % of 30250 = 302.5 -> 302
    // Each machine boss beaten adds 100 percentage points of critical damage.
    {100, 0, 0, 0, 1, 700, 1400},
    {100, 0, 0, 0, 2, 700, 2100},
    {100, 0, 0, 50, 0, 700, 1050},
    {12345, 2, 7, 37.5f, 3, 242263, 1059901},
    // Large values show the float's own rounding: 1250 % of 9625000 is 120312504.
    {1000000, 10, 25, 150, 10, 9625000, 120312504},
    {3, 0, 50, 0, 0, 35, 35},  // 1.5 -> 2
    {5, 0, 50, 0, 0, 49, 49},  // 2.5 -> 2
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, NormalAndCritical) {
  const DamageCase& c = GetParam();
  // The levels point at rows other than 0 so that a rule reading the wrong
  // column's level or row 0 gets a different number.
  userReinforce rein;
  rein.r.resize(4);
  rein.r[2].increase = c.increase;        // _inc
  rein.r[3].probability = c.probability;  // _pro
  rein.r[1].percent = 5;                  // _per, not used by the damage
  rein.r[0].increase = 999;
  rein.r[0].probability = 999;
  userPat pat;
  pat.r.resize(3);
  pat.r[1].pat1 = c.pat1;
  pat.r[0].pat1 = 77;
  pat.r[1].pat2 = 55;
  userInfo u;
  u._inc = 2;
  u._pro = 3;
  u._per = 1;
  u._pat1 = 1;
  u.promotionLv = c.promotionLv;
  u.BossLv2 = c.bossLv2;
  EXPECT_EQ(normalDamage(u, rein, pat), c.normal);
  EXPECT_EQ(criticalDamage(u, rein, pat), c.critical);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamageTest, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return caseName(info.param); });

TEST(PercentOf, EachProductIsRoundedToFloat) {
  EXPECT_EQ(percentOf(5, 30), 1.49999988f);
  EXPECT_EQ(percentOf(1, 250), 2.5f);
  EXPECT_EQ(percentOf(10, 100), 9.99999905f);
}

TEST(Critical, RollAgainstPercent) {
  struct Case {
    float percent;
    int firstMiss;  // rolls 1..firstMiss-1 are critical, firstMiss..100 are not
  };
  const Case cases[] = {{0, 1}, {5.0f, 5}, {5.5f, 6}, {99.5f, 100}, {100, 101}, {1, 1}};
  for (const Case& c : cases) {
    for (int r = 1; r <= 100; ++r)
      EXPECT_EQ(isCritical(c.percent, r), r < c.firstMiss)
          << "percent " << c.percent << " roll " << r;
  }
}

TEST(Rounding, HalfEvenAndUp) {
  struct Case {
    float v;
    int64_t even;
    int32_t up;
  };
  const Case cases[] = {
      {0.5f, 0, 1},    {1.5f, 2, 2},       {2.5f, 2, 3}, {-0.5f, 0, 0}, {-1.5f, -2, -1},
      {-2.5f, -2, -2}, {2.4999998f, 2, 3}, {7, 7, 7},    {0, 0, 0},     {1e-7f, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfEven(c.v), c.even) << c.v;
    EXPECT_EQ(roundUpInt32(c.v), c.up) << c.v;
  }
}

TEST(Rounding, UpClampsToInt32) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(roundUpInt32(2147483520.0f), 2147483520);  // the largest float below 2^31
  EXPECT_EQ(roundUpInt32(2147483648.0f), kMax);
  EXPECT_EQ(roundUpInt32(1e20f), kMax);
  EXPECT_EQ(roundUpInt32(std::numeric_limits<float>::infinity()), kMax);
  EXPECT_EQ(roundUpInt32(-2147483648.0f), kMin);
  EXPECT_EQ(roundUpInt32(-1e20f), kMin);
}

TEST(Rounding, HalfEvenSaturatesInt64) {
  EXPECT_EQ(roundHalfEven(1e30f), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(roundHalfEven(-1e30f), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(roundHalfEven(1099511627776.0f), 1099511627776);  // 2^40
}

TEST(HelmetGold, BaseAndHighestSet) {
  auto range = [](int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  const std::vector<int> set1 = range(1, 5), set5 = range(21, 25);
  std::vector<int> set1and5 = set1;
  set1and5.insert(set1and5.end(), set5.begin(), set5.end());
  std::vector<int> almost = range(1, 4);  // helmet 5 missing
  almost.push_back(6);
  std::vector<int> sets2to4 = range(6, 20);

  struct Row {
    int32_t worn;
    std::vector<int> owned;
    float percent;
  };
  const Row rows[] = {
      {0, {}, 0},
      {3, {3}, 100},
      {5, {}, 100},
      {6, {}, 200},
      {10, {}, 200},
      {11, {}, 300},
      {16, {}, 400},
      {20, {}, 400},
      {21, {}, 500},
      {25, {}, 500},
      {0, set1, 500},
      {21, set1and5, 3000},
      {2, almost, 100},
      {0, sets2to4, 2000},
      {15, range(6, 10), 1300},
      {0, range(11, 15), 1500},
  };
  for (const Row& r : rows) {
    userInfo u;
    u.Helmet[0] = 1;  // the bare look belongs to no set
    u.wearHelmet = r.worn;
    for (int i : r.owned) u.Helmet[static_cast<size_t>(i)] = 1;
    EXPECT_EQ(helmetGoldPercent(u), r.percent) << "worn " << r.worn;
  }
}

TEST(WeaponTier, ByWornWeapon) {
  const std::pair<int32_t, int> cases[] = {{0, 0},  {1, 0},  {10, 0}, {11, 1},  {20, 1}, {21, 2},
                                           {30, 2}, {31, 3}, {40, 3}, {41, 4},  {45, 4}, {50, 4},
                                           {51, 0}, {98, 0}, {99, 0}, {100, 0}, {-3, 0}};
  for (auto [weapon, tier] : cases) EXPECT_EQ(weaponTier(weapon), tier) << weapon;
}

TEST(DamageTable, LevelPastTheTableReadsTheTopRow) {
  userReinforce rein;
  rein.r = {{10, 0, 0, 0, 0}, {20, 0, 0, 0, 0}};
  userPat pat;
  pat.r.resize(1);
  userInfo u;
  u._inc = 5;
  EXPECT_EQ(normalDamage(u, rein, pat), 140);
}

}  // namespace
}  // namespace gi
