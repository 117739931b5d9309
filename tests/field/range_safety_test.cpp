// Levels past their tables and currencies at the edge of their type: the field stage
// plays on (no exception, no overflow), reading the nearest row, and leaves the stored
// levels as they were.
#include <limits>

#include "field_stage_fixture.h"
#include "param_names.h"

namespace gi::testing_field {
namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

}  // namespace

class RangeSafety : public FieldStage {
 protected:
  // Plays every rule that looks a row up by a level: hits and kills, the three
  // reinforcements, the three pets, the panels, promotion and the income.
  void playEverything() {
    tap("Canvas/Menu/ReinforceButton");
    for (int k = 0; k < 3; ++k) down("Canvas/ReinforcePanel/Buy" + std::to_string(k));
    down("Canvas/AttackArea");
    frames(90);
    for (int k = 0; k < 3; ++k) up("Canvas/ReinforcePanel/Buy" + std::to_string(k));
    back();
    tap("Canvas/Menu/PetButton");
    for (int k = 0; k < 3; ++k) down("Canvas/PatPanel/Buy" + std::to_string(k));
    frames(90);
    for (int k = 0; k < 3; ++k) up("Canvas/PatPanel/Buy" + std::to_string(k));
    back();
    gm().promotionUP();
    gm().promotionCalculation(1000);
    gm().expCalculation(1000);
    gm().Ad();
    frames(30);
  }
};

struct StoredLevels {
  const char* name;
  void (*edit)(userInfo&);
};
void PrintTo(const StoredLevels& c, std::ostream* os) { *os << c.name; }

const StoredLevels kStoredLevels[] = {
    {"userLv 51", [](userInfo& u) { u.userLv = 51; }},
    {"userLv -1", [](userInfo& u) { u.userLv = -1; }},
    {"reinforcements past the end",
     [](userInfo& u) { u._inc = u._pro = u._per = 1'000'000'000'000; }},
    {"reinforcements negative", [](userInfo& u) { u._inc = u._pro = u._per = -5; }},
    {"pets past the end", [](userInfo& u) { u._pat1 = u._pat2 = u._pat3 = 2'000'000'000; }},
    {"pets negative", [](userInfo& u) { u._pat1 = u._pat2 = u._pat3 = -3; }},
    {"rank past the end",
     [](userInfo& u) {
       u.userLv = 50;
       u.promotionLv = 1'000'000;
     }},
    {"rank negative",
     [](userInfo& u) {
       u.userLv = 50;
       u.promotionLv = -2;
     }},
    {"monster levels past the end", [](userInfo& u) { u.monsterLv = u.monsterLv2 = 99'999; }},
    {"monster levels negative", [](userInfo& u) { u.monsterLv = u.monsterLv2 = -7; }},
    {"machine dungeon, everything past the end",
     [](userInfo& u) {
       u.stagetype = 1;
       u.BossLv = 30;
       u.userLv = 50;
       u.promotionLv = 77'777;
       u.monsterLv2 = 88'888;
       u._pat2 = 2'000'000'000;
     }},
};

using PastTables = test::CaseFixture<RangeSafety, StoredLevels>;

TEST_P(PastTables, LevelsPlayWithoutFailing) {
  const StoredLevels& k = GetParam();
  userInfo edited;
  ASSERT_NO_THROW(enterPlaying([&](userInfo& u) {
    u.gold = u.goldiron = 1'000'000'000;
    k.edit(u);
    edited = u;
  }));
  ASSERT_NO_THROW(playEverything());
  // The stored levels are left as they were where no rule raised them.
  EXPECT_EQ(user().monsterLv, edited.monsterLv);
  EXPECT_EQ(user().monsterLv2, edited.monsterLv2);
  EXPECT_GE(user().userLv, edited.userLv);
}

INSTANTIATE_TEST_SUITE_P(Field, PastTables, ::testing::ValuesIn(kStoredLevels), test::ParamName{});

TEST_F(RangeSafety, AShorterReplacementTablePlaysOn) {
  // A valid table of two rows: every stored level past it reads its last row.
  manager->userreinforce.r.resize(2);
  manager->usermaxexp.r.resize(2);
  manager->usermaxexp2.r.resize(1);
  manager->userpat.r.resize(2);
  manager->usermonster.r.resize(2);
  enterPlaying([](userInfo& u) {
    u.userLv = 30;
    u._inc = u._pro = u._per = 40;
    u._pat1 = u._pat2 = u._pat3 = 50;
    u.monsterLv = 10;
    u.gold = u.goldiron = 1'000'000;
  });
  ASSERT_NO_THROW(playEverything());
  EXPECT_EQ(monster().hpmax, manager->usermonster.r.back().hp);
}

TEST_F(RangeSafety, KillGoldAtTheTopOfItsTypeSaturates) {
  enterPlaying([](userInfo& u) { u.gold = kMax64 - 5; });
  monster().gold = kMax64 / 2;
  monster().attack(monster().hp);
  EXPECT_EQ(user().gold, kMax64);
  EXPECT_TRUE(monster().isDie);
}

}  // namespace gi::testing_field
