// Hits on the field stage, played through the scene: holding the attack area, the critical
// roll, kills and their pay, the respawn and holding across a death.
#include <cmath>

#include "field_stage_fixture.h"
#include "param_names.h"
#include "support/json_text.h"

namespace gi::testing_field {
namespace {

using CombatTest = FieldStage;

// The tests here drive the stage by touching the attack area and stepping whole frames of 1/60 s,
// then compare hit points, record and hit sounds with figures read from the stage's own tables and
// damage methods. Tests that count hits start at this monster level, so no kill cuts the count
// short. The kill tests keep the starting monster and hold the touch until isDie is set.
constexpr int32_t kToughMonster = 40;  // survives many seconds of hits

TEST_F(CombatTest, HoldingOneSecondGivesTenHits) {
  enterPlaying([](userInfo& u) { u.monsterLv = kToughMonster; });
  frames(6);  // 0.1 s since the stage began: the first touch hits at once
  const int64_t hp = monster().hp;
  // The expected loss is ten times the plain damage, so it holds only while none of the ten hits
  // is critical.
  const int64_t d = gm().inc_d();
  const int sounds = hitSounds();
  down("Canvas/AttackArea");
  frame();
  EXPECT_EQ(hitSounds(), sounds + 1) << "the first hit comes on the first frame held";
  // With the frame above this makes 60 frames. Hits fall on frames 1, 7, 13 and so on to 55, which
  // is ten; the eleventh would be due on frame 61.
  frames(59);
  up("Canvas/AttackArea");
  // Half a second without a touch would add five more hits if the release were missed.
  frames(30);
  EXPECT_EQ(hitSounds(), sounds + 10);
  EXPECT_EQ(monster().hp, hp - 10 * d);
}

// A touch deals its hit in the frame's step, not when the finger goes down, so a press and release
// between two frames leaves nothing to act on. The ten frames after it outlast the 0.1 s between
// hits, so a late hit would be counted.
TEST_F(CombatTest, TouchReleasedBeforeTheNextFrameDealsNoHit) {
  enterPlaying([](userInfo& u) { u.monsterLv = kToughMonster; });
  const int sounds = hitSounds();
  down("Canvas/AttackArea");
  up("Canvas/AttackArea");
  frames(10);
  EXPECT_EQ(hitSounds(), sounds);
}

struct CriticalCase {
  std::string name;
  int64_t per;  // critical-chance level; its row's percent is 0 or 100
  int32_t c;
  Color color;
};
void PrintTo(const CriticalCase& c, std::ostream* os) { *os << c.name; }

using CriticalChance = test::CaseFixture<FieldStage, CriticalCase>;

TEST_P(CriticalChance, DecidesTheHitAndItsNumber) {
  const CriticalCase& k = GetParam();
  const int64_t top = int64_t(manager->userreinforce.r.size()) - 1;
  // A negative level stands for the table's last row, because the case list is built without the
  // manager that holds the table.
  const int64_t per = k.per < 0 ? top : k.per;
  // Only 0 or 100 percent makes the outcome certain whatever is rolled; a table with other figures
  // in these rows stops the test here.
  ASSERT_EQ(manager->userreinforce.r[size_t(per)].percent, k.c ? 100.0f : 0.0f);
  enterPlaying([&](userInfo& u) {
    u.monsterLv = kToughMonster;
    u._per = per;
    u._pro = 5;
  });
  frames(6);
  const int64_t hp = monster().hp;
  // The damage comes from the stage's own methods, so this test pins which of the two is used and
  // not how either is calculated.
  const int64_t d = k.c ? gm().per_d() : gm().inc_d();
  down("Canvas/AttackArea");
  frame();
  EXPECT_EQ(gm().c, k.c);
  EXPECT_EQ(monster().hp, hp - d);
  ASSERT_EQ(numbersShown(), 1);
  EXPECT_EQ(effectsShown(), 1);
  for (auto& label : node("Canvas/MonsterUI/HUDform").children()) {
    // The form also holds labels that are not in use, and their size and colour say nothing about
    // this hit.
    if (!label->activeSelf()) continue;
    const TextLabel& t = *label->get<TextLabel>();
    // The scene's sizes: a critical number stands out larger.
    const HitFeedback& fb = gm().feedback;
    EXPECT_LT(fb.normalFontSize, fb.criticalFontSize);
    EXPECT_EQ(t.fontSize, k.c ? fb.criticalFontSize : fb.normalFontSize);
    EXPECT_EQ(t.colorValue.r, k.color.r);
    // Green is what tells the cases apart: red is 1 in both white and red, while green is 1 for a
    // plain hit and 0 for a critical one.
    EXPECT_EQ(t.colorValue.g, k.color.g);
  }
}

INSTANTIATE_TEST_SUITE_P(Field, CriticalChance,
                         ::testing::Values(CriticalCase{"never critical", 0, 0, {1, 1, 1, 1}},
                                           CriticalCase{"always critical", -1, 1, {1, 0, 0, 1}}),
                         test::ParamName{});

struct KillPayCase {
  std::string name;
  int32_t wearHelmet;
  std::vector<int> owned;  // helmets owned besides the bare look
  float percent;           // the bonus these give
};
void PrintTo(const KillPayCase& c, std::ostream* os) { *os << c.name; }

using KillPay = test::CaseFixture<FieldStage, KillPayCase>;

// The bonus is rounded up by itself and only then is the sum multiplied by seven. A row paying 10
// gold with a 500 percent bonus gives 10 + 50 = 60, so 420 gold. Experience gets the seven but no
// bonus.
TEST_P(KillPay, GoldWithTheHelmetBonusAndExperienceSevenfold) {
  const KillPayCase& c = GetParam();
  enterPlaying([&](userInfo& u) {
    u.wearHelmet = c.wearHelmet;
    for (int h : c.owned) u.Helmet[size_t(h)] = 1;
  });
  const gi::monster& row = manager->usermonster.r[0];
  const int64_t gold = user().gold;
  const int64_t exp = user().exp;
  down("Canvas/AttackArea");
  // The loop stops on the frame of the death, so exactly one kill is paid. The limit of 600
  // frames, ten seconds, turns a monster that never dies into a failure instead of an endless run.
  for (int i = 0; i < 600 && !monster().isDie; ++i) frame();
  ASSERT_TRUE(monster().isDie);
  const auto bonus = int64_t(std::ceil(c.percent * 0.01f * float(row.gold)));
  EXPECT_EQ(user().gold - gold, (row.gold + bonus) * 7);
  EXPECT_EQ(user().exp - exp, row.exp * 7);
  EXPECT_EQ(user().tMonster, 1);
  // The count is read from the stored text too, which shows that the kill was saved and not only
  // counted in memory.
  EXPECT_EQ(test::Json(prefs.values.at("json")).integer("tMonster"), 1);
}

INSTANTIATE_TEST_SUITE_P(Field, KillPay,
                         ::testing::Values(KillPayCase{"bare", 0, {}, 0},
                                           KillPayCase{"one magic helmet worn", 3, {3}, 100},
                                           KillPayCase{"the magic set", 0, {1, 2, 3, 4, 5}, 500},
                                           KillPayCase{"two sets and an artifact worn",
                                                       21,
                                                       {1, 2, 3, 4, 5, 21, 22, 23, 24, 25},
                                                       3000}),
                         test::ParamName{});

TEST_F(CombatTest, NextMonsterAppearsHalfASecondAfterTheKill) {
  enterPlaying();
  down("Canvas/AttackArea");
  for (int i = 0; i < 600 && !monster().isDie; ++i) frame();
  // Letting go keeps further hits out of the wait, so the frames below measure the respawn alone.
  up("Canvas/AttackArea");
  ASSERT_TRUE(monster().isDie);
  EXPECT_FALSE(shown("World/Monster/Picture"));
  EXPECT_FALSE(shown("Canvas/MonsterUI/HpBar"));
  // 29 frames are 29/60 s, just short of the half second, so the monster must still be gone.
  frames(29);
  EXPECT_TRUE(monster().isDie);
  EXPECT_FALSE(shown("World/Monster/Picture"));
  frame();  // 30 frames of 1/60 s
  EXPECT_FALSE(monster().isDie);
  EXPECT_TRUE(shown("World/Monster/Picture"));
  EXPECT_TRUE(shown("Canvas/MonsterUI/HpBar"));
  EXPECT_EQ(monster().hp, monster().hpmax);
}

TEST_F(CombatTest, HoldingAcrossTheDeathKeepsSoundAndSwingWithoutDamage) {
  enterPlaying();
  down("Canvas/AttackArea");
  for (int i = 0; i < 600 && !monster().isDie; ++i) frame();
  ASSERT_TRUE(monster().isDie);
  // Read after the death, so the kill's own pay is already included and any later gain would be a
  // second payment.
  const int64_t gold = user().gold;
  const int sounds = hitSounds();
  auto& skeleton = *node("World/Player").get<SkeletonView>();
  std::vector<std::string> swings;
  int numbers = numbersShown();
  int effects = effectsShown();
  for (int i = 0; i < 30; ++i) {
    const int before = hitSounds();
    frame();
    if (hitSounds() > before) swings.push_back(skeleton.current(0));
    // Numbers and effects left from the killing hit may run out during the wait, but a rise would
    // mean that a hit on the dead monster had shown one.
    EXPECT_LE(numbersShown(), numbers);
    EXPECT_LE(effectsShown(), effects);
    numbers = numbersShown();
    effects = effectsShown();
  }
  // The fifth hit came in the step of the respawn frame, before the respawn itself.
  EXPECT_FALSE(monster().isDie);
  EXPECT_EQ(monster().hp, monster().hpmax);
  EXPECT_EQ(hitSounds() - sounds, 5);  // one every 0.1 s
  ASSERT_EQ(swings.size(), 5u);
  for (size_t i = 1; i < swings.size(); ++i) {
    EXPECT_EQ(swings[i].rfind("attack ", 0), 0u) << swings[i];
    EXPECT_NE(swings[i], swings[i - 1]);  // every hit starts the next swing
  }
  EXPECT_EQ(user().gold, gold);
  EXPECT_EQ(user().tMonster, 1);
}

}  // namespace
}  // namespace gi::testing_field
