// The field monster against a small hand-made world: a game manager holding
// small tables, a field controller whose node stays inactive (only its rules are
// called) and a monster with its picture, bar, label and number parent.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "field/cs_game_manager.h"
#include "field/cs_monster.h"
#include "state/manager.h"

namespace gi {
namespace {

// These tests check a monster's life cycle: set-up from a table row, hits that drain the bar and
// shake the picture, the kill that pays the player, and the respawn half a second later. The
// fixture wires a monster to a manager with tiny tables and to a game controller whose stage type
// selects the dungeon. Tests write the player record first, call one of the two set-up methods,
// then attack and step frames. Rewards are read back from that same record, so loops over cases
// reset it each time and let the pending respawn finish.
constexpr float kDt = 1.0f / 60.0f;

class MonsterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node& managerNode = engine.root().addChild("Manager");
    manager = &managerNode.add<Manager>(Services{});
    // A static pointer outlives the fixture, so TearDown() clears it before the engine and its
    // manager component are destroyed.
    Manager::instance = manager;
    manager->user = userInfo{};
    manager->user.Helmet[0] = 1;

    // Row i is level i; distinct numbers per row so a wrong row shows.
    manager->usermonster.r = {{1, 100, 5, 10}, {2, 300, 8, 3}, {3, 900, 9, 16777217}};
    // The third column is paid as promotion points at the top level. The 999 in the gold column
    // would stand out if a machine dungeon kill paid it.
    manager->usermonster2.r = {{51, 200, 40, 999}, {52, 400, 50, 999}};
    // A million is far above the 35 experience a kill pays here, so rewards can be compared as
    // plain sums.
    manager->usermaxexp.r.assign(50, maxExp{1000000});
    manager->usermaxexp2.r = {{1000}, {2000}};
    manager->userreinforce.r = {user_reinforce{}};
    manager->userpat.r = {user_pat{}};

    Node& gameNode = engine.root().addChild("Game");
    gameNode.setActive(false);  // its own frame work is not under test here
    game = &gameNode.add<CsGameManager>();

    Node& monsterNode = engine.root().addChild("Monster");
    Node& pictureNode = monsterNode.addChild("Picture");
    picture = &pictureNode.add<SpriteView>();
    barObject = &monsterNode.addChild("Bar");
    bar = &barObject->add<ImageView>();
    hud = &monsterNode.addChild("HUD");
    label = &monsterNode.addChild("Label").add<TextLabel>();

    monster = &monsterNode.add<CsMonster>();
    monster->spr = picture;
    monster->slider = bar;
    monster->sliderObject = barObject;
    monster->monsterText = label;
    monster->HUDform = hud;
    monster->csGame = game;
    // At a drain of 0.002 a frame, an intensity of 0.1 lasts about 50 frames for one shake.
    monster->shake_default = 0.1f;
    // Picture and bar position are distinct per level: index 1 gives "m1" and (10, 101, 1). The
    // second dungeon's lists use negative coordinates, so a mix-up of the two shows as well.
    for (int i = 0; i < 3; ++i) {
      monster->sprites.push_back(makeSprite("m" + std::to_string(i), Image(2, 2)));
      monster->sliderVector3s.push_back({float(10 * i), float(100 + i), float(i)});
    }
    for (int i = 0; i < 2; ++i) {
      monster->sprites2.push_back(makeSprite("k" + std::to_string(i), Image(2, 2)));
      monster->sliderVector3s2.push_back({float(-10 * i), float(-100 - i), 0});
    }
  }

  void TearDown() override { Manager::instance = nullptr; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }

  userInfo& user() { return manager->user; }

  // Owns the node tree; the pointers below are borrowed from it and need no cleanup.
  Engine engine;
  Manager* manager = nullptr;
  CsGameManager* game = nullptr;
  CsMonster* monster = nullptr;
  SpriteView* picture = nullptr;
  Node* barObject = nullptr;
  ImageView* bar = nullptr;
  Node* hud = nullptr;
  TextLabel* label = nullptr;
};

TEST_F(MonsterTest, SetUpShowsTheRowOfTheRecordsLevel) {
  // The record's level is a zero-based row index, so 1 selects the row whose level is 2.
  user().monsterLv = 1;
  monster->initialization_stage1();
  EXPECT_EQ(monster->lv, 2);
  EXPECT_EQ(monster->hp, 300);
  EXPECT_EQ(monster->hpmax, 300);
  EXPECT_EQ(monster->gold, 3);
  EXPECT_EQ(monster->exp, 8);
  EXPECT_EQ(label->text, "Lv.2");
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_EQ(picture->sprite->name, "m1");
  EXPECT_TRUE(picture->node().activeSelf());
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_EQ(barObject->position, (Vec3{10, 101, 1}));
  EXPECT_EQ(hud->position, (Vec3{10, 136, 0}));  // 35 above the bar, z dropped
  EXPECT_FALSE(monster->isDie);

  user().monsterLv2 = 1;
  monster->initialization_stage2();
  EXPECT_EQ(label->text, "Lv.52");
  EXPECT_EQ(monster->hp, 400);
  EXPECT_EQ(picture->sprite->name, "k1");
  // The bar sits at y = -101 for this row, and 35 above that is -66.
  EXPECT_EQ(hud->position, (Vec3{-10, -66, 0}));
}

TEST_F(MonsterTest, HitsLowerTheBarAndTheKillingHitPaysOnce) {
  struct Case {
    std::vector<int64_t> hits;
    bool dies;
    int64_t hpLeft;
    float fill;
  };
  const Case cases[] = {
      {{25}, false, 75, 0.75f}, {{99}, false, 1, 0.01f}, {{100}, true, 0, 0},  // exactly 0 kills
      {{60, 40}, true, 0, 0},   {{1000}, true, -900, 0},  // overkill: negative hp, empty bar, same
                                                          // reward
  };
  for (const Case& c : cases) {
    // Cases with several hits have no single number to show, so they are traced as -1.
    SCOPED_TRACE(c.hits.size() == 1 ? c.hits[0] : -1);
    // Clears the last case's rewards, since kills add to the record. The first helmet has to be
    // given back after the reset.
    user() = userInfo{};
    user().Helmet[0] = 1;
    monster->initialization_stage1();
    for (int64_t d : c.hits) monster->attack(d);
    EXPECT_EQ(monster->isDie, c.dies);
    EXPECT_EQ(monster->hp, c.hpLeft);
    EXPECT_FLOAT_EQ(bar->fillAmount, c.fill);
    EXPECT_EQ(user().gold, c.dies ? 70 : 0);  // (10 + 0 %) x 7
    EXPECT_EQ(user().exp, c.dies ? 35 : 0);   // 5 x 7
    EXPECT_EQ(user().tMonster, c.dies ? 1 : 0);
    EXPECT_EQ(picture->node().activeSelf(), !c.dies);
    EXPECT_EQ(barObject->activeSelf(), !c.dies);
    // The respawn comes on frame 30. Left pending, it would set the monster up again in the middle
    // of a later case.
    frames(31);  // let the respawn run before the next case
  }
}

TEST_F(MonsterTest, KillGoldCarriesTheHelmetBonusAndTheBoost) {
  struct Case {
    int32_t monsterLv;
    int32_t worn;
    std::vector<int> owned;
    int64_t gold;
  };
  // Worked example for the third row: 3000 % of 10 is 300, plus the base 10 is 310, times 7 is
  // 2170. The first row gives (10 + 10) x 7 = 140. In the last row the base stays exact while the
  // bonus part loses 1 to float rounding: 33554433 x 7 = 234881031.
  const Case cases[] = {
      {0, 3, {3}, 140},                                    // 10 + 100 %
      {1, 0, {}, 21},                                      // 3, no bonus
      {0, 21, {1, 2, 3, 4, 5, 21, 22, 23, 24, 25}, 2170},  // 10 + 3000 %
      {0, 0, {1, 2, 3, 4, 5}, 420},                        // 10 + 500 %
      {2, 0, {}, 117440519},                               // 16777217 x 7
      {2, 1, {1}, 234881031},  // (16777217 + 100 % of float 16777216) x 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    user() = userInfo{};
    user().Helmet[0] = 1;
    user().monsterLv = c.monsterLv;
    user().wearHelmet = c.worn;
    for (int h : c.owned) user().Helmet[size_t(h)] = 1;
    monster->initialization_stage1();
    monster->attack(monster->hpmax);
    EXPECT_EQ(user().gold, c.gold);
    EXPECT_EQ(user().goldiron, 0);  // the normal dungeon pays no goldiron
    frames(31);
  }
}

TEST_F(MonsterTest, RespawnComesHalfASecondLaterAtTheThenCurrentLevel) {
  monster->initialization_stage1();
  monster->attack(100);
  ASSERT_TRUE(monster->isDie);
  // The level is read when the respawn runs, not when the monster dies, so the new monster comes
  // from row 2.
  user().monsterLv = 2;  // changed during the wait
  // 29 frames are about 0.483 s, and the next one reaches 0.5 s.
  frames(29);
  EXPECT_TRUE(monster->isDie);
  EXPECT_FALSE(picture->node().activeSelf());
  frames(1);
  EXPECT_FALSE(monster->isDie);
  EXPECT_EQ(monster->lv, 3);
  EXPECT_EQ(monster->hp, 900);
  EXPECT_EQ(picture->sprite->name, "m2");
  EXPECT_TRUE(picture->node().activeSelf());
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_EQ(barObject->position, (Vec3{20, 102, 2}));
}

TEST_F(MonsterTest, KillIsSaved) {
  monster->initialization_stage1();
  monster->attack(100);
  userInfo saved = user();
  // Blanking the record first means the values compared below can come only from what the kill
  // stored.
  user() = userInfo{};
  manager->LoadUserInfo();
  EXPECT_EQ(user().gold, saved.gold);
  EXPECT_EQ(user().tMonster, 1);
}

TEST_F(MonsterTest, MachineDungeonRollsGoldironAndPaysNoGold) {
  struct Case {
    int roll;
    int64_t goldiron;
  };
  // The rolls sit on both sides of the limit: 0 to 30 pays one goldiron, 31 to 99 pays none.
  const Case cases[] = {{0, 1}, {30, 1}, {31, 0}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    user() = userInfo{};
    user().Helmet[0] = 1;
    user().wearHelmet = 21;
    // Makes the kill pay by the machine dungeon's rules and the respawn use its table.
    game->stageType = 1;
    monster->initialization_stage2();
    engine.rng().rig(c.roll);
    monster->attack(200);
    // The rigged number was used up, so the kill really rolled and the result is not a default.
    EXPECT_EQ(engine.rng().riggedLeft(), 0u);
    EXPECT_EQ(user().goldiron, c.goldiron);
    EXPECT_EQ(user().tMonster, 1);
    EXPECT_EQ(user().gold, 0);
    EXPECT_EQ(user().exp, 0);
    // Below the top level the kill adds no promotion points.
    EXPECT_EQ(user().promotionexp, 0);
    frames(30);
    EXPECT_FALSE(monster->isDie);
    EXPECT_EQ(monster->lv, 51);  // the machine dungeon's row came back
  }
}

TEST_F(MonsterTest, MachineDungeonAtTheTopLevelPaysPromotionPointsWithoutBoost) {
  user().userLv = 50;
  game->stageType = 1;
  monster->initialization_stage2();
  // 50 is above the paying range, which keeps goldiron at 0 and leaves the promotion points as the
  // sole reward.
  engine.rng().rig(50);
  monster->attack(500);
  // The row's 40 as it stands; the factor 7 of normal kills would make it 280.
  EXPECT_EQ(user().promotionexp, 40);
  EXPECT_EQ(user().goldiron, 0);
}

TEST_F(MonsterTest, NormalKillAtTheTopLevelPaysGoldAndDropsExperience) {
  user().userLv = 50;
  monster->initialization_stage1();
  monster->attack(100);
  EXPECT_EQ(user().gold, 70);
  // Below the top level this kill would pay 35 experience; at level 50 it is dropped while the
  // gold is still paid.
  EXPECT_EQ(user().exp, 0);
}

// Distance from the origin, the picture's resting place, so a shake can be measured whatever its
// direction.
float offset(const Node& n) {
  return std::sqrt(n.position.x * n.position.x + n.position.y * n.position.y +
                   n.position.z * n.position.z);
}

TEST_F(MonsterTest, ShakeInstancesShareTheIntensityAndEndAtTheOrigin) {
  monster->initialization_stage1();
  Node& pic = picture->node();

  monster->attack(1);
  EXPECT_EQ(monster->runningRoutines("shake"), 1);
  EXPECT_LE(offset(pic), 0.1f);
  frames(40);  // one instance drains 0.002 a frame: still going
  EXPECT_EQ(monster->runningRoutines("shake"), 1);
  // 55 frames in total, past the roughly 50 that one shake needs; the margin absorbs rounding in
  // the repeated subtraction.
  frames(15);
  EXPECT_EQ(monster->runningRoutines("shake"), 0);
  EXPECT_EQ(pic.position, (Vec3{0, 0, 0}));

  // Three hits: three instances; each hit raised the intensity back to the default,
  // and together they drain it three times as fast.
  monster->attack(1);
  monster->attack(1);
  monster->attack(1);
  EXPECT_EQ(monster->runningRoutines("shake"), 3);
  // Three instances drain 0.006 a frame, so 0.1 lasts about 16.7 frames: still running after 16,
  // finished by 20.
  frames(16);
  EXPECT_EQ(monster->runningRoutines("shake"), 3);
  EXPECT_GT(offset(pic), 0.0f);
  frames(4);
  EXPECT_EQ(monster->runningRoutines("shake"), 0);
  EXPECT_EQ(pic.position, (Vec3{0, 0, 0}));
}

TEST_F(MonsterTest, SetUpStopsTheShakeWhereItIs) {
  monster->initialization_stage1();
  monster->attack(1);
  frames(3);
  // Set-up ends the shake without moving the picture back, so the displaced position is kept for
  // comparison. A routine still alive would change it during the five frames below.
  const Vec3 at = picture->node().position;
  ASSERT_GT(offset(picture->node()), 0.0f);
  monster->initialization_stage1();
  EXPECT_EQ(monster->runningRoutines("shake"), 0);
  frames(5);
  EXPECT_EQ(picture->node().position, at);
}

TEST_F(MonsterTest, InactiveMonsterDoesNotShake) {
  monster->initialization_stage1();
  monster->node().setActive(false);
  // Damage does not depend on the node being active: the hit takes 100 down to 99, and just the
  // shake routine is left out.
  monster->attack(1);
  EXPECT_EQ(monster->runningRoutines("shake"), 0);
  EXPECT_EQ(monster->hp, 99);
}

}  // namespace
}  // namespace gi
