// The draw's grade table and the ownership rules of the three kinds.
#include "equipment/equipment_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace gi::equipment {
namespace {

// Feeds border values straight into the rule functions, with no engine or scene running: draw
// rolls, slot positions and a record filled by hand. The expected results are written out as
// literals, so a change to the grade table or to a band size has to be repeated here.
TEST(HelmetGrades, RollBordersPickTheirGrade) {
  struct Case {
    int roll;
    const char* routine;
    int32_t first;
    int64_t compensation;
  };
  const Case cases[] = {{0, "artifacts", 21, 5'000'000}, {1, "legend", 16, 4'000'000},
                        {3, "legend", 16, 4'000'000},    {4, "unique", 11, 3'000'000},
                        {9, "unique", 11, 3'000'000},    {10, "rare", 6, 2'000'000},
                        {24, "rare", 6, 2'000'000},      {25, "magic", 1, 1'000'000},
                        {100, "magic", 1, 1'000'000}};
  for (const Case& c : cases) {
    const HelmetGrade& g = gradeForRoll(c.roll);
    EXPECT_EQ(std::string(g.routine), c.routine) << "roll " << c.roll;
    EXPECT_EQ(g.first, c.first) << "roll " << c.roll;
    EXPECT_EQ(g.compensation, c.compensation) << "roll " << c.roll;
    // The last helmet of a grade must lead back to the same entry. Addresses are compared, so both
    // lookups have to return references into one table, not copies.
    EXPECT_EQ(&gradeOfHelmet(c.first + kPerGrade - 1), &g) << "roll " << c.roll;
  }
}

// Every outcome belongs to exactly one grade, with the chances the draw page shows.
TEST(HelmetGrades, OutcomesSplit1_3_6_15_76) {
  int count[5] = {};
  // Subtracting the table's start turns the returned reference into an index. The five counts add
  // up to 101, the rolls 0 to 100.
  for (int r = 0; r < kDrawOutcomes; ++r) ++count[&gradeForRoll(r) - kGrades.data()];
  EXPECT_EQ(count[0], 1);
  EXPECT_EQ(count[1], 3);
  EXPECT_EQ(count[2], 6);
  EXPECT_EQ(count[3], 15);
  EXPECT_EQ(count[4], 76);
  // Bands run against the table's order: entry 0, the rarest, has band 4 and entry 4 has band 0.
  for (const HelmetGrade& g : kGrades) EXPECT_EQ(g.band, 4 - int(&g - kGrades.data()));
}

TEST(SlotBands, FivePerHelmetBandTenPerWeaponBandTheRestInTheTop) {
  // Position 19 gives 19 / 5 = 3; position 30 would give 6 and is held at 4.
  const std::pair<int, int> helmets[] = {{0, 0}, {4, 0}, {5, 1}, {19, 3}, {20, 4}, {24, 4}, {30, 4}};
  for (auto [p, band] : helmets) EXPECT_EQ(bandOfPosition(p, 5), band) << p;
  const std::pair<int, int> weapons[] = {{0, 0}, {9, 0}, {10, 1}, {39, 3}, {40, 4}, {49, 4}};
  for (auto [p, band] : weapons) EXPECT_EQ(bandOfPosition(p, 10), band) << p;
}

TEST(Ownership, ByKind) {
  userInfo u;
  u.Helmet[0] = 1;
  u.Helmet[25] = 1;
  u.userLv = 3;
  u.BossLv2 = 1;
  EXPECT_FALSE(helmetOwned(u, 0)) << "the bare look is no helmet";
  EXPECT_FALSE(helmetOwned(u, 24));
  EXPECT_TRUE(helmetOwned(u, 25));
  EXPECT_FALSE(helmetOwned(u, 26)) << "past the record's list";
  EXPECT_TRUE(weaponAvailable(u, 3));
  EXPECT_FALSE(weaponAvailable(u, 4));
  EXPECT_TRUE(capeAvailable(u, 1));
  EXPECT_FALSE(capeAvailable(u, 2));
}

}  // namespace
}  // namespace gi::equipment
