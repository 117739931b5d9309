// The boss fight: rewards of a clear, the time-out, the order within a frame, the boss's
// hit points, shake and label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss_stage_fixture.h"
#include "param_names.h"
#include "equipment/cs_sprite_manager.h"
#include "rules/number_format.h"
#include "support/json_text.h"

namespace gi::testing_boss {
namespace {

class Fight : public BossStage {};

// A player who beats any boss in a few hits and never rolls a critical.
void strong(userInfo& u) {
  u._inc = 900;
  u._per = 0;
}

TEST_F(Fight, NormalClearAdvancesTheCounterPaysTicketsAndSaves) {
  enterBoss([](userInfo& u) {
    strong(u);
    u.BossLv = 4;
    u.ticket = 2;
  });
  EXPECT_TRUE(shown("Canvas/Side/LeaveButton"));
  EXPECT_FALSE(shown("Canvas/Side/LeaveButton2"));
  down("Canvas/AttackArea");
  ASSERT_TRUE(runUntilShown("Canvas/ClearPanel", 10));
  EXPECT_EQ(user().BossLv, 5);
  EXPECT_EQ(user().ticket, 2 + 5);  // clearing index 4 pays 5
  EXPECT_EQ(text("Canvas/ClearPanel/ClearText"), "X 5개 획득");
  EXPECT_EQ(bm().resultPaenl, &node("Canvas/ClearPanel"));
  EXPECT_FALSE(bm().isPlay);
  // A clear starts the 60 s cool-down of its own kind and leaves the other kind's at 0. The
  // tolerance leaves room for a little of it to have run off already.
  EXPECT_NEAR(user().Boss1Time, 60, 0.05f);
  EXPECT_EQ(user().Boss2Time, 0);
  // Read back from the stored text, not from the live record, so this shows that the clear itself
  // saved.
  EXPECT_EQ(test::Json(storedJson()).integer("BossLv"), 5);
  EXPECT_EQ(test::Json(storedJson()).integer("ticket"), 7);
  EXPECT_FALSE(shown("Canvas/FailPanel"));
  EXPECT_FALSE(shown("Canvas/CapePanel"));
}

TEST_F(Fight, MachineClearShowsTheCapeOfTheNewCount) {
  struct Case {
    int32_t before;
    const char* line;
  };
  // The line and the sprite follow the counter after the clear: going in with 2 gives cape 3, and
  // going in with 9 gives cape 10.
  for (const Case c : {Case{2, "3단계 망토 획득"}, Case{9, "10단계 망토 획득"}}) {
    SCOPED_TRACE(c.before);
    enterBoss([&](userInfo& u) {
      strong(u);
      u._inc = 1000;
      u.promotionLv = 3000;  // the machine bosses need far more than the top reinforcement
      u.stagetype = 1;
      u.BossLv = 30;
      u.BossLv2 = c.before;
      u.ticket = 4;
    });
    down("Canvas/AttackArea");
    ASSERT_TRUE(runUntilShown("Canvas/CapePanel", 40));
    // Lets go of the attack area so that the hold does not carry over into the next case's fight.
    up("Canvas/AttackArea");
    EXPECT_EQ(user().BossLv2, c.before + 1);
    EXPECT_EQ(user().ticket, 4);  // a machine clear pays no currency
    EXPECT_EQ(text("Canvas/CapePanel/ClearText2"), c.line);
    const ImageView& cape = *node("Canvas/CapePanel/CapeFrame/Cape").get<ImageView>();
    // Indexed by the new count, so the second case needs an entry 10 in the cape list. at() throws
    // if the list is too short.
    EXPECT_EQ(cape.sprite, manager->csSprite->cape.at(size_t(c.before + 1)));
    EXPECT_EQ(cape.node().size.x, float(cape.sprite->w));  // at the sprite's own size
    EXPECT_NEAR(user().Boss2Time, 60, 0.05f);
    EXPECT_EQ(user().Boss1Time, 0);
    EXPECT_EQ(test::Json(storedJson()).integer("BossLv2"), c.before + 1);
  }
}

TEST_F(Fight, FailureChangesOnlyTheCoolDownOfItsKindAndDoesNotSave) {
  for (int32_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    enterBoss([&](userInfo& u) {
      u.stagetype = kind;
      u.BossLv = kind ? 30 : 7;
      u.BossLv2 = 3;
      u.ticket = 9;
      u.Boss1Time = u.Boss2Time = 0;
    });
    // Taken after entering, so saves made on the way into the fight do not count against BossFail.
    const int flushes = prefs.flushes;
    bm().BossFail();
    EXPECT_EQ(prefs.flushes, flushes);
    EXPECT_TRUE(shown("Canvas/FailPanel"));
    EXPECT_EQ(text("Canvas/FailPanel/failtext"), kind ? "기계던전" : "일반던전");
    EXPECT_EQ(user().BossLv, kind ? 30 : 7);
    EXPECT_EQ(user().BossLv2, 3);
    EXPECT_EQ(user().ticket, 9);
    // BossFail is called directly and no frame runs after it, so the cool-down is still exactly
    // 60. The text search below relies on that too, since it looks for the bare number.
    EXPECT_EQ(kind ? user().Boss2Time : user().Boss1Time, 60);
    EXPECT_EQ(kind ? user().Boss1Time : user().Boss2Time, 0);
    const std::string timer = kind ? "\"Boss2Time\":60" : "\"Boss1Time\":60";
    EXPECT_EQ(storedJson().find(timer), std::string::npos);
    manager->SaveUserInfo();  // the next save carries it
    EXPECT_NE(storedJson().find(timer), std::string::npos);
  }
}

// The fight timer runs first: a time-out in the frame of a due hit ends the fight, and
// the hit still shows itself but deals nothing.
// A clear flashes with its victory; a time-out has its own sound and no flash.
struct EndCase {
  std::string name;
  bool strongPlayer;
  const char* panel;
  const char* sound;
  const char* notSound;
  bool flash;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

using FightEnd = test::CaseFixture<Fight, EndCase>;

TEST_P(FightEnd, IsHeard) {
  const EndCase& c = GetParam();
  enterBoss([&](userInfo& u) {
    if (c.strongPlayer) strong(u);
    u.BossLv = 4;
  });
  // The weak player does not touch the screen, so that fight can end only by its timer. The wait
  // below must therefore outlast a whole fight.
  if (c.strongPlayer) down("Canvas/AttackArea");
  ASSERT_TRUE(runUntilShown(c.panel, 45));
  EXPECT_EQ(soundsPlayed(c.sound), 1);
  EXPECT_EQ(soundsPlayed(c.notSound), 0);
  EXPECT_EQ(shown("Canvas/Fanfare/Flash"), c.flash);
  EXPECT_FALSE(shown("Canvas/Fanfare/Banner")) << "the result panel says what happened";
}

INSTANTIATE_TEST_SUITE_P(
    Boss, FightEnd,
    ::testing::Values(EndCase{"clear", true, "Canvas/ClearPanel", "boss_clear", "boss_fail", true},
                      EndCase{"time-out", false, "Canvas/FailPanel", "boss_fail", "boss_clear", false}),
    test::ParamName{});

TEST_F(Fight, TimeOutComesBeforeAHeldHitInTheSameFrame) {
  enterBoss([](userInfo& u) { u.BossLv = 3; });
  frames(10);  // the hit clock has gathered 0.1 s: the touch will hit at once
  // Half a frame of time left means the next frame is certain to run the timer out, while the
  // touch below makes a hit due in that same frame.
  bm().BossTime = kDt / 2;
  const int sounds = hitSounds();
  down("Canvas/AttackArea");
  frame();
  EXPECT_TRUE(shown("Canvas/FailPanel"));
  // The hit is presented in full, with sound, animation, effect and number, yet the hit points
  // stay at the maximum and no shake starts. That combination shows the timer ended the fight
  // before the damage was dealt.
  EXPECT_EQ(hitSounds(), sounds + 1);
  EXPECT_EQ(node("World/Player").get<SkeletonView>()->current(0), "attack 1");
  EXPECT_EQ(effectsShown(), 1);
  EXPECT_EQ(bossHits(), 1);
  EXPECT_EQ(boss().hp, boss().hpmax);
  EXPECT_EQ(boss().runningRoutines("shake"), 0);
  EXPECT_FALSE(shown("Canvas/ClearPanel"));

  // The hold no longer hits once the fight is over, and a hit that still arrives changes
  // nothing.
  frames(120);
  EXPECT_EQ(hitSounds(), sounds + 1);
  // Twice the full hit points would kill a boss still in play, so unchanged hp, isDie and BossLv
  // prove the hit was ignored.
  boss().attack(boss().hpmax * 2);
  EXPECT_EQ(boss().hp, boss().hpmax);
  EXPECT_EQ(boss().runningRoutines("shake"), 0);
  EXPECT_FALSE(boss().isDie);
  EXPECT_EQ(user().BossLv, 3);
  EXPECT_FALSE(shown("Canvas/ClearPanel"));
}

// Exactly one clear a fight: the killing hit ends it and later hits are ignored.
TEST_F(Fight, HitsAfterAClearChangeNothing) {
  enterBoss([](userInfo& u) {
    strong(u);
    u.BossLv = 2;
  });
  down("Canvas/AttackArea");
  ASSERT_TRUE(runUntilShown("Canvas/ClearPanel", 10));
  // Both values are taken after the clear has landed and saved, so any later change comes from the
  // extra hits.
  const int64_t hp = boss().hp;
  const int flushes = prefs.flushes;
  frames(70);  // the killing hit's shake runs out, the hold deals no more hits
  EXPECT_EQ(boss().runningRoutines("shake"), 0);
  boss().attack(1000);
  bm().attack();
  EXPECT_EQ(boss().hp, hp);
  EXPECT_EQ(boss().runningRoutines("shake"), 0);
  EXPECT_EQ(bossHits(), 0);  // a dead boss shows no numbers
  // One clear moves the counter from 2 to 3. A second clear from the extra hits would show here as
  // 4, and as more tickets below.
  EXPECT_EQ(user().BossLv, 3);
  EXPECT_EQ(user().ticket, 3);
  EXPECT_EQ(prefs.flushes, flushes);
  EXPECT_FALSE(shown("World/Boss/Normal/Boss2"));
}

TEST_F(Fight, HitPointsAndTheBar) {
  struct Case {
    int64_t hp, d;
    bool dies;
    float fill;
  };
  for (const Case c :
       {Case{1000, 999, false, 0.001f}, Case{1000, 1000, true, 0}, Case{1000, 5000, true, 0}}) {
    SCOPED_TRACE(c.d);
    enterBoss([](userInfo& u) { u.BossLv = 5; });
    // Overwrites what the boss table supplied, so the expected numbers depend on the case alone.
    boss().hp = c.hp;
    boss().hpmax = 1000;
    boss().attack(c.d);
    // Hit points are not clamped: 1000 less 5000 leaves -4000, while the bar stops at 0. Reaching
    // exactly 0 already counts as dead, and 1 of 1000 left still shows as 0.001 of the bar.
    EXPECT_EQ(boss().hp, c.hp - c.d);
    EXPECT_EQ(boss().isDie, c.dies);
    EXPECT_EQ(shown("Canvas/ClearPanel"), c.dies);
    EXPECT_EQ(shown("World/Boss/Normal/Boss5"), !c.dies);
    EXPECT_NEAR(node("Canvas/BossUI/HpBar/Fill").get<ImageView>()->fillAmount, c.fill, 1e-6f);
    EXPECT_EQ(user().BossLv, c.dies ? 6 : 5);
  }
}

TEST_F(Fight, TwoHitsAFrameApartShakeTwiceAsFastThenRest) {
  enterBoss([](userInfo& u) { u.BossLv = 8; });
  Node& figure = node("World/Boss/Normal/Boss8");
  const Vec3 rest = figure.position;
  EXPECT_EQ(boss().defaultPosition.x, rest.x);
  boss().attack(1);
  frame();
  boss().attack(1);
  EXPECT_FLOAT_EQ(boss().shake_intensity, boss().shake_default - 0.002f);
  EXPECT_EQ(boss().runningRoutines("shake"), 2);
  float last = boss().shake_intensity;
  int frames = 0;
  while (boss().shake_intensity > 0) {
    ASSERT_LT(frames, 1000) << "the shake never ends";
    frame();
    ++frames;
    // The frame that reaches zero is left out, because its last step may be shorter than 0.004.
    if (boss().shake_intensity > 0) {
      EXPECT_NEAR(last - boss().shake_intensity, 0.004f, 1e-5f);
    }
    last = boss().shake_intensity;
  }
  EXPECT_NEAR(float(frames), boss().shake_default / 0.004f, 1.5f);
  // One more frame lets both routines finish. The figure must then be back at exactly its starting
  // position, with no drift left over from the shaking.
  frame();
  EXPECT_EQ(boss().runningRoutines("shake"), 0);
  EXPECT_EQ(figure.position.x, rest.x);
  EXPECT_EQ(figure.position.y, rest.y);
}

TEST_F(Fight, LabelNamesTheKindAndTheRowsLevelUngrouped) {
  struct Case {
    int32_t kind, lv;
    const char* text;
  };
  for (const Case c : {Case{0, 7, "일반보스\nLV.7"}, Case{0, 1234, "일반보스\nLV.1234"},
                       Case{1, 3, "기계보스\nLV.3"}}) {
    SCOPED_TRACE(c.text);
    enterBoss([&](userInfo& u) {
      u.stagetype = c.kind;
      u.BossLv = c.kind ? 30 : 4;
      u.BossLv2 = 2;
    });
    (c.kind ? manager->userboss2 : manager->userboss).r[c.kind ? 2 : 4].lv = c.lv;
    // The row was changed after the fight had been set up, so the setup runs again to read it. The
    // label takes the row's lv, not the player's counter: row 4 with lv 1234 reads LV.1234,
    // without a thousands comma.
    bm().Bossinitialization();
    EXPECT_EQ(text("Canvas/BossUI/HpBar/Name"), c.text);
    EXPECT_EQ(boss().lv, c.lv);
  }
}

TEST_F(Fight, EachKindShowsItsFigureBackgroundAndFullBars) {
  for (int32_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    enterBoss([&](userInfo& u) {
      u.stagetype = kind;
      u.BossLv = kind ? 30 : 11;
      u.BossLv2 = 6;
    });
    const std::string figure = kind ? "World/Boss/Machine/Boss6" : "World/Boss/Normal/Boss11";
    EXPECT_TRUE(shown(figure));
    // Counts the active figures over both rows, so a figure left on in the other kind's row fails
    // as well.
    int figuresShown = 0;
    for (const char* row : {"World/Boss/Normal", "World/Boss/Machine"})
      for (auto& f : node(row).children()) figuresShown += f->activeSelf() ? 1 : 0;
    EXPECT_EQ(figuresShown, 1);
    EXPECT_EQ(boss().BossList.size(), 30u);
    EXPECT_EQ(boss().BossList2.size(), 10u);
    EXPECT_EQ(node("Background").get<SpriteView>()->sprite, art::bossBackground(kind));
    EXPECT_EQ(node("Canvas/BossUI/HpBar/Fill").get<ImageView>()->fillAmount, 1);
    EXPECT_EQ(boss().hp, (kind ? manager->userboss2 : manager->userboss).r[kind ? 6 : 11].hp);
    EXPECT_GT(node("Canvas/TimeBar/Fill").get<ImageView>()->fillAmount, 0.99f);
    // Exactly one frame of the fight has run by the time enterBoss returns, which is why the time
    // bar above is only required to be nearly full.
    EXPECT_EQ(bm().BossTime, bm().BossTimeMax - kDt);
    EXPECT_EQ(shown("Canvas/Side/LeaveButton2"), kind == 1);
  }
}

// Status labels: the first four as on the field, the fifth the gold bonus; no currencies.
TEST_F(Fight, StatusShowsLevelReinforcementAndGoldBonus) {
  enterBoss([](userInfo& u) {
    u.userLv = 9;
    u.exp = 5;
    u._inc = 12;
    u._pro = 3;
    u._per = 5;
    u.gold_per = 1500;
    u.gold = 123456789;
    u.wearHelmet = 6;
    u.Helmet[6] = 1;
  });
  const auto& rein = manager->userreinforce.r;
  // The stored level counts from zero, so 9 is shown as LV.10. The reinforcement fields are row
  // numbers, not amounts: _inc 12, _pro 3 and _per 5 each pick the table row whose value is
  // displayed.
  EXPECT_EQ(text("Canvas/Top/Level"), "LV.10");
  EXPECT_EQ(text("Canvas/Top/Damage"), formatGrouped(rein[12].increase));
  EXPECT_EQ(text("Canvas/Top/CritDamage"), formatGrouped(rein[3].probability) + "%");
  EXPECT_EQ(text("Canvas/Top/CritChance"), formatGeneral(rein[5].percent) + "%");
  EXPECT_EQ(text("Canvas/Top/GoldBonus"), "1,500%");
  EXPECT_TRUE(shown("Canvas/Top/Bar/Exp"));
  EXPECT_FALSE(shown("Canvas/Top/Bar/Promotion"));
  EXPECT_EQ(node("Canvas/Top/HelmetFrame/Helmet").get<ImageView>()->sprite,
            manager->csSprite->helmet[6]);
}

// Once the fight is over the record's timers stand still; pet 3 keeps paying.
TEST_F(Fight, AfterTheFightTimersStopAndPetIncomeGoesOn) {
  enterBoss([](userInfo& u) {
    u.BossLv = 1;
    u._pat3 = 4;
    u.GoldironTime = 100;
    u.adTime = 30;
  });
  frames(60);
  // Shows first that the timer does run during the fight; otherwise the standstill checked below
  // would prove nothing.
  EXPECT_LT(user().GoldironTime, 99.5f);
  bm().BossFail();
  frame();
  // Snapshots come one frame after the failure, so whatever that last frame changes is already
  // included.
  const float offer = user().GoldironTime, gate = user().adTime, cool = user().Boss1Time;
  const float time = bm().BossTime;
  const int64_t gold = user().gold;
  frames(3 * 60);
  EXPECT_EQ(user().GoldironTime, offer);
  EXPECT_EQ(user().adTime, gate);
  EXPECT_EQ(user().Boss1Time, cool);
  EXPECT_EQ(bm().BossTime, time);
  const int64_t paid = user().gold - gold, each = manager->userpat.r[4].pat3;
  // Pet 3 pays in whole amounts of its table row, so the gain must divide evenly. Asking for at
  // least two payments shows that the income repeats after the fight and is not a single late one.
  EXPECT_EQ(paid % each, 0);
  EXPECT_GE(paid / each, 2);
  EXPECT_TRUE(shown("World/Pets/Pet3"));
}

}  // namespace
}  // namespace gi::testing_boss
