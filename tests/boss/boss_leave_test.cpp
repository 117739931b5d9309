// Into the boss stage from the field and back through the ad gate.
#include <gtest/gtest.h>

#include <string>

#include "boss_stage_fixture.h"
#include "support/json_text.h"

namespace gi::testing_boss {
namespace {

class Leaving : public BossStage {
 protected:
  // Frames until scene `name` is active and has run its first frame.
  bool runUntilScene(const std::string& name, int limit = 30) {
    for (int i = 0; i < limit && engine->scenes().active() != name; ++i) frame();
    frame();
    return engine->scenes().active() == name;
  }
  const ClipRef& music() { return manager->BGM->clip; }
};

TEST_F(Leaving, FieldEntryOpensTheBossStageOfItsDungeonWithTrackOne) {
  for (int32_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    enterPlaying([&](userInfo& u) {
      u.stagetype = kind;
      u.BossLv = kind ? 30 : 6;
      u.BossLv2 = 1;
    });
    EXPECT_EQ(music(), manager->BGMClips[0]);
    tap(kind ? "Canvas/Side/BossButton2" : "Canvas/Side/BossButton");
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    ASSERT_TRUE(runUntilScene("Boss"));
    EXPECT_EQ(bm().stageType, kind);
    EXPECT_TRUE(shown(kind ? "World/Boss/Machine/Boss1" : "World/Boss/Normal/Boss6"));
    EXPECT_EQ(music(), manager->BGMClips[1]);
    EXPECT_FALSE(shown("Canvas/LoadingPanel"));
    EXPECT_TRUE(bm().isPlay);
  }
}

TEST_F(Leaving, WithTheGateTimerRunningTheFieldLoadsWithoutIt) {
  enterBoss([](userInfo& u) {
    u.BossLv = 3;
    u.adTime = 10;
  });
  bm().BossFail();
  const int flushes = prefs.flushes;
  const float adTime = user().adTime;
  tap("Canvas/FailPanel/Leave");
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  EXPECT_EQ(user().adTime, adTime);
  EXPECT_EQ(prefs.flushes, flushes);
  ASSERT_TRUE(runUntilScene("Game"));
  EXPECT_EQ(music(), manager->BGMClips[0]);
  EXPECT_EQ(manager->_gateDone, 0);
  EXPECT_NEAR(user().adTime, 10, 0.1f);  // the field counts it down again
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  EXPECT_EQ(text("Canvas/Top/Level"), "LV.1");  // the field stage was refreshed
}

TEST_F(Leaving, WithTheGateDueItRestartsTheGateTimerAndSaves) {
  enterBoss([](userInfo& u) {
    u.BossLv = 3;
    u.adTime = 0;
  });
  bm().BossFail();
  tap("Canvas/FailPanel/Leave");
  EXPECT_EQ(user().adTime, 60);
  EXPECT_EQ(test::Json(storedJson()).number("adTime"), 60);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  ASSERT_TRUE(runUntilScene("Game"));
  // Within the minute the next leaving skips the gate.
  enterBoss();
  tap("Canvas/Side/LeaveButton");
  tap("Canvas/GiveUpPanel/Yes");
  EXPECT_LT(user().adTime, 60);
  ASSERT_TRUE(runUntilScene("Game"));
}

// Giving up asks first and then leaves without a cool-down or a changed counter.
TEST_F(Leaving, GivingUpMidFightCostsNothing) {
  enterBoss([](userInfo& u) {
    u.BossLv = 12;
    u.ticket = 1;
    u.adTime = 30;
  });
  tap("Canvas/Side/LeaveButton");
  EXPECT_TRUE(shown("Canvas/GiveUpPanel"));
  EXPECT_EQ(bm().onPanel.size(), 1u);
  tap("Canvas/GiveUpPanel/No");
  EXPECT_FALSE(shown("Canvas/GiveUpPanel"));
  EXPECT_TRUE(bm().onPanel.empty());
  EXPECT_TRUE(bm().isPlay);
  back();  // the boss stage does not react to the back key
  EXPECT_FALSE(shown("Canvas/GiveUpPanel"));
  EXPECT_TRUE(bm().isPlay);
  tap("Canvas/Side/LeaveButton");
  bm().BossTime = kDt;  // the time would run out in the frames of the load
  tap("Canvas/GiveUpPanel/Yes");
  ASSERT_TRUE(runUntilScene("Game"));
  EXPECT_EQ(user().BossLv, 12);
  EXPECT_EQ(user().ticket, 1);
  EXPECT_EQ(user().Boss1Time, 0);
  EXPECT_TRUE(buttonAt("Canvas/Side/BossButton").interactable);
}

// The field stage's entry stays locked for the minute after a fight.
TEST_F(Leaving, TheEntryIsLockedForAMinuteAfterAFight) {
  enterBoss([](userInfo& u) {
    u.BossLv = 2;
    u._inc = 900;
    u._per = 0;
    u.adTime = 30;
  });
  down("Canvas/AttackArea");
  ASSERT_TRUE(runUntilShown("Canvas/ClearPanel", 5));
  up("Canvas/AttackArea");
  tap("Canvas/ClearPanel/Leave");
  ASSERT_TRUE(runUntilScene("Game"));
  EXPECT_FALSE(buttonAt("Canvas/Side/BossButton").interactable);
  EXPECT_EQ(text("Canvas/Side/BossButton/Text"), "60");
  frames(59 * 60);
  EXPECT_FALSE(buttonAt("Canvas/Side/BossButton").interactable);
  frames(60);
  EXPECT_TRUE(buttonAt("Canvas/Side/BossButton").interactable);
  EXPECT_EQ(text("Canvas/Side/BossButton/Text"), "일반보스");
}

}  // namespace
}  // namespace gi::testing_boss
