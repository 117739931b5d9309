// The field stage's set-up, start-up, back key, panel stack, monster level and dungeon switch,
// played through the real scene.
#include "field_stage_fixture.h"
#include "param_names.h"
#include "support/json_text.h"

namespace gi::testing_field {
namespace {

using StageTest = FieldStage;

// Set-up waits for the tutorial: until it closes, the labels, the monster and the helmet picture
// stay empty. Closing it runs the set-up within the same frame and records the tutorial as seen.
TEST_F(StageTest, NewPlayerSeesTheTutorialAndNothingIsSetUpUntilItCloses) {
  // Plain enter leaves the tutorial flag as a new record has it, whereas enterPlaying would set it
  // to 1 and skip the tutorial.
  enter();
  EXPECT_TRUE(shown("Canvas/Tutorial"));
  EXPECT_EQ(text("Canvas/Top/Level"), "");
  EXPECT_EQ(monster().spr->sprite, nullptr);
  EXPECT_FALSE(shown("Canvas/MonsterUI/HpBar"));
  EXPECT_EQ(node("Canvas/Top/HelmetFrame/Helmet").get<ImageView>()->sprite, nullptr);

  back();  // ignored while the tutorial shows
  EXPECT_FALSE(shown("Canvas/ExitPanel"));

  tap("Canvas/Tutorial/Close");
  EXPECT_FALSE(shown("Canvas/Tutorial"));
  EXPECT_EQ(user().tutorial, 1);
  EXPECT_EQ(text("Canvas/Top/Level"), "LV.1");
  EXPECT_NE(monster().spr->sprite, nullptr);
  EXPECT_TRUE(shown("Canvas/MonsterUI/HpBar"));
  EXPECT_EQ(text("Canvas/MonsterUI/HpBar/Level"), "Lv.1");
  EXPECT_NE(node("Canvas/Top/HelmetFrame/Helmet").get<ImageView>()->sprite, nullptr);
  // Reads the stored text and not the live record, so the flag must really have been saved.
  EXPECT_EQ(test::Json(prefs.values.at("json")).integer("tutorial"), 1);
}

// normalShown tells which pair of side buttons is visible: the normal boss with the way to the
// machine dungeon, or the machine boss with the way back.
struct DungeonCase {
  std::string name;
  int32_t stagetype;
  bool normalShown;
};
void PrintTo(const DungeonCase& c, std::ostream* os) { *os << c.name; }

using StartUp = test::CaseFixture<FieldStage, DungeonCase>;

TEST_P(StartUp, SetsFrameRateMusicAndTheCurrentDungeon) {
  const DungeonCase& c = GetParam();
  enterPlaying([&](userInfo& u) { u.stagetype = c.stagetype; });
  EXPECT_EQ(engine->targetFps, 60);
  // The manager points at the current stage object. The dungeon switch tests below wait for this
  // pointer to change.
  EXPECT_EQ(manager->csGame, &gm());
  EXPECT_EQ(gm().stageType, c.stagetype);
  EXPECT_EQ(manager->BGM->clip, manager->BGMClips[0]);
  EXPECT_EQ(shown("Canvas/Side/BossButton"), c.normalShown);
  EXPECT_EQ(shown("Canvas/Side/MachineDungeon"), c.normalShown);
  EXPECT_EQ(shown("Canvas/Side/BossButton2"), !c.normalShown);
  EXPECT_EQ(shown("Canvas/Side/NormalDungeon"), !c.normalShown);
  EXPECT_EQ(node("Background").get<SpriteView>()->sprite, art::background(c.stagetype));
}

INSTANTIATE_TEST_SUITE_P(Field, StartUp,
                         ::testing::Values(DungeonCase{"normal dungeon", 0, true},
                                           DungeonCase{"machine dungeon", 1, false}),
                         test::ParamName{});

// The flags work as mutes: sft = 1 silences the effects, while bgm = 0 leaves the music on.
TEST_F(StageTest, MutingFollowsTheRecordAtSetUp) {
  enterPlaying([](userInfo& u) {
    u.sft = 1;
    u.bgm = 0;
  });
  EXPECT_TRUE(manager->SEF->muted());
  EXPECT_FALSE(manager->BGM->muted());
}

struct DpiCase {
  float dpi;
  int pixels;
};
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

class DragThreshold : public test::CaseFixture<FieldStage, DpiCase> {
 protected:
  // The screen density goes into the engine's configuration, so it has to be known before the
  // engine is created.
  void SetUp() override { startManager(GetParam().dpi); }
};

// Half a centimetre is 0.5 / 2.54 inch, and the fraction is cut off, not rounded: 320 dpi gives
// 62.99 and so 62, 96 dpi gives 18.9 and so 18.
TEST_P(DragThreshold, IsHalfACentimetreInPixels) {
  enterPlaying();
  EXPECT_EQ(engine->events().dragThreshold, GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Field, DragThreshold,
                         ::testing::Values(DpiCase{480, 94}, DpiCase{320, 62}, DpiCase{160, 31},
                                           DpiCase{96, 18}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                           // GoogleTest does not accept spaces in test names, so the name is built
                           // from the number.
                           return test::nameFromNumber(info.param.dpi) + "Dpi";
                         });

// Each press of the back key closes only the panel opened last. The exit panel appears only when
// nothing else is open.
TEST_F(StageTest, BackKeyOpensTheExitPanelAndClosesPanelsLastFirst) {
  enterPlaying();
  back();
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
  back();
  EXPECT_FALSE(shown("Canvas/ExitPanel"));

  tap("Canvas/Menu/ReinforceButton");
  tap("Canvas/Menu/PetButton");
  EXPECT_TRUE(shown("Canvas/ReinforcePanel"));
  EXPECT_TRUE(shown("Canvas/PatPanel"));
  back();
  EXPECT_FALSE(shown("Canvas/PatPanel"));
  EXPECT_TRUE(shown("Canvas/ReinforcePanel"));
  back();
  EXPECT_FALSE(shown("Canvas/ReinforcePanel"));
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  back();
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
}

// The stack takes the same panel twice. The first close already hides it but leaves one entry
// behind, so a second close is needed before the stack is empty.
TEST_F(StageTest, PanelOpenedTwiceNeedsTwoCloses) {
  enterPlaying();
  Node* p = &node("Canvas/ReinforcePanel");
  gm().openPanel(p);
  gm().openPanel(p);
  gm().closePanel();
  EXPECT_FALSE(p->activeSelf());
  ASSERT_EQ(gm().onPanel.size(), 1u);
  gm().closePanel();
  EXPECT_TRUE(gm().onPanel.empty());
  gm().closePanel();  // nothing open: nothing happens
  EXPECT_TRUE(gm().onPanel.empty());
}

// Income, a hit and a countdown step are all made due in the very frame that receives the back
// key. If any part of that frame still ran, one of the values compared below would change.
TEST_F(StageTest, BackKeyWhileLoadingSkipsTheWholeFrame) {
  enterPlaying([](userInfo& u) {
    u.monsterLv = 40;  // a monster that survives a hit
    u.d1Time = 10;
    u._pat3 = 1;
  });
  const int64_t start = user().gold;
  // Runs up to the first payment, so that the next one can be timed from a known frame.
  for (int i = 0; i < 70 && user().gold == start; ++i) frame();
  ASSERT_GT(user().gold, start);
  // Sixty 1/60-s steps add up to just under 1 s in float: the income is due on the 61st.
  frames(60);
  node("Canvas/LoadingPanel").setActive(true);
  // The press is only queued here. It reaches the stage together with the back key, in the one
  // frame that back() runs.
  down("Canvas/AttackArea");
  const int sounds = hitSounds();
  const float d1 = user().d1Time;
  const int64_t gold = user().gold;
  const int64_t hp = monster().hp;

  back();
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  EXPECT_TRUE(gm().onPanel.empty());
  EXPECT_EQ(hitSounds(), sounds);
  EXPECT_EQ(monster().hp, hp);
  EXPECT_EQ(user().d1Time, d1);
  EXPECT_EQ(user().gold, gold);

  // The skipped frame only delays things: the press is still held and hits now, and this is the
  // 61st counted frame, so the income arrives.
  frame();  // the next frame runs as usual
  EXPECT_EQ(hitSounds(), sounds + 1);
  EXPECT_LT(user().d1Time, d1);
  EXPECT_GT(user().gold, gold);
}

TEST_F(StageTest, BackKeyIsIgnoredDuringAnEquipmentDraw) {
  enterPlaying();
  // The draw is marked as running by hand; clearing the flag must make the key work again.
  gm().isPull = true;
  back();
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  gm().isPull = false;
  back();
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
}

// Answering No must not reach the system at all. Yes first sends the task to the back and then
// finishes, and the order is part of the check.
TEST_F(StageTest, ExitPanelConfirmLeavesTheApplication) {
  enterPlaying();
  back();
  tap("Canvas/ExitPanel/No");
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  EXPECT_TRUE(os.calls.empty());
  back();
  tap("Canvas/ExitPanel/Yes");
  EXPECT_EQ(os.calls, (std::vector<std::string>{"moveTaskToBack true", "finish"}));
}

// The table's size is not known when these rows are made, so the negative numbers are turned into
// indexes inside the test.
struct MonsterLevelCase {
  std::string name;
  int32_t stagetype;
  int32_t start;  // -1: the table's last row
  const char* control;
  int32_t expected;  // -1: the table's last row, -2: the last row minus one
  bool saves;
};
void PrintTo(const MonsterLevelCase& c, std::ostream* os) { *os << c.name; }

using MonsterLevel = test::CaseFixture<FieldStage, MonsterLevelCase>;

// stagetype picks both the table and the level field. At either end a step must leave the level
// alone and write nothing, and the other dungeon's level must not move in any case.
TEST_P(MonsterLevel, StopsAtTheTableEndsWithoutSaving) {
  const MonsterLevelCase& c = GetParam();
  const auto& table = c.stagetype == 0 ? manager->usermonster : manager->usermonster2;
  const int32_t last = int32_t(table.r.size()) - 1;
  auto resolve = [&](int32_t v) { return v == -1 ? last : v == -2 ? last - 1 : v; };
  enterPlaying([&](userInfo& u) {
    u.stagetype = c.stagetype;
    (c.stagetype == 0 ? u.monsterLv : u.monsterLv2) = resolve(c.start);
  });
  const int32_t other = c.stagetype == 0 ? user().monsterLv2 : user().monsterLv;
  const int flushes = prefs.flushes;
  tap(c.control);
  const int32_t level = c.stagetype == 0 ? user().monsterLv : user().monsterLv2;
  EXPECT_EQ(level, resolve(c.expected));
  // A running countdown would save in every frame and spoil this comparison, so the record must
  // not have one set.
  EXPECT_EQ(prefs.flushes > flushes, c.saves);
  EXPECT_EQ(c.stagetype == 0 ? user().monsterLv2 : user().monsterLv, other);
  // The record stores a row index, and the monster shows the level written in that row.
  EXPECT_EQ(monster().lv, table.r[size_t(level)].lv);
}

INSTANTIATE_TEST_SUITE_P(
    Field, MonsterLevel,
    ::testing::Values(
        MonsterLevelCase{"normal first up", 0, 0, "Canvas/MonsterLevel/Up", 1, true},
        MonsterLevelCase{"normal first down", 0, 0, "Canvas/MonsterLevel/Down", 0, false},
        MonsterLevelCase{"normal last up", 0, -1, "Canvas/MonsterLevel/Up", -1, false},
        MonsterLevelCase{"normal last down", 0, -1, "Canvas/MonsterLevel/Down", -2, true},
        MonsterLevelCase{"machine first down", 1, 0, "Canvas/MonsterLevel/Down", 0, false},
        MonsterLevelCase{"machine last up", 1, -1, "Canvas/MonsterLevel/Up", -1, false},
        MonsterLevelCase{"machine fourth up", 1, 3, "Canvas/MonsterLevel/Up", 4, true}),
    test::ParamName{});

// 29 is one below the required 30. The refusal opens a message panel, and neither the dungeon, nor
// the pending switch in _d, nor the saved record may change.
TEST_F(StageTest, MachineDungeonStaysLockedBelowThirtyBosses) {
  enterPlaying([](userInfo& u) { u.BossLv = 29; });
  const int flushes = prefs.flushes;
  tap("Canvas/Side/MachineDungeon");
  EXPECT_TRUE(shown("Canvas/AdsResultPanel"));
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  EXPECT_EQ(user().stagetype, 0);
  EXPECT_EQ(manager->_d, 0);
  EXPECT_EQ(prefs.flushes, flushes);
  tap("Canvas/AdsResultPanel/Close");
  EXPECT_FALSE(shown("Canvas/AdsResultPanel"));
}

// The tap stores the new dungeon, starts d2Time, sets _d and shows the loading panel. The reloaded
// stage reads the dungeon from the record and clears _d. Each dungeon keeps its own monster level,
// here 7 and 2, and the monster must come from the second table.
TEST_F(StageTest, SwitchingDungeonsReloadsTheStageAndLocksTheWayBack) {
  enterPlaying([](userInfo& u) {
    u.BossLv = 30;
    u.monsterLv = 7;
    u.monsterLv2 = 2;
    u.adTime = 30;  // the gate is skipped: one refresh, then _d is cleared
  });
  // Kept only to notice the reload. The old stage is gone afterwards, so the pointer may be
  // compared but not followed.
  CsGameManager* before = &gm();
  tap("Canvas/Side/MachineDungeon");
  EXPECT_EQ(user().stagetype, 1);
  EXPECT_GT(user().d2Time, 59.9f);  // counting down from 60 since this frame
  EXPECT_EQ(manager->_d, 1);
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  EXPECT_EQ(test::Json(prefs.values.at("json")).integer("stagetype"), 1);

  for (int i = 0; i < 10 && manager->csGame == before; ++i) frame();
  ASSERT_NE(manager->csGame, before);
  EXPECT_EQ(gm().stageType, 1);
  EXPECT_EQ(manager->_d, 0);
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  EXPECT_TRUE(shown("Canvas/Side/NormalDungeon"));
  EXPECT_FALSE(buttonAt("Canvas/Side/NormalDungeon").interactable);
  // A few frames have passed since the switch, and the remaining time still rounds to 60.
  EXPECT_EQ(text("Canvas/Side/NormalDungeon/Text"), "60");
  EXPECT_EQ(user().monsterLv, 7);
  EXPECT_EQ(user().monsterLv2, 2);
  EXPECT_EQ(monster().lv, manager->usermonster2.r[2].lv);

  // 60 s later the switch back is offered again.
  frames(60 * 60);
  EXPECT_TRUE(buttonAt("Canvas/Side/NormalDungeon").interactable);
  EXPECT_EQ(text("Canvas/Side/NormalDungeon/Text"), "일반던전");
}

// With adTime at 0 the reload has to go through the gate, which marks _gateDone and starts adTime
// again near 60. This switch runs the other way, so d1Time locks the machine dungeon's button.
TEST_F(StageTest, SwitchWithTheGateDueRefreshesThroughTheGate) {
  enterPlaying([](userInfo& u) {
    u.BossLv = 30;
    u.stagetype = 1;
    u.adTime = 0;
  });
  CsGameManager* before = &gm();
  tap("Canvas/Side/NormalDungeon");
  EXPECT_EQ(user().stagetype, 0);
  EXPECT_GT(user().d1Time, 59.9f);
  for (int i = 0; i < 10 && manager->csGame == before; ++i) frame();
  ASSERT_NE(manager->csGame, before);
  EXPECT_EQ(manager->_gateDone, 1);
  EXPECT_EQ(manager->_d, 0);
  EXPECT_GT(user().adTime, 59.0f);
  EXPECT_FALSE(shown("Canvas/LoadingPanel"));
  // The level label is filled in, so the stage was set up after the gate.
  EXPECT_EQ(text("Canvas/Top/Level"), "LV.1");
  EXPECT_FALSE(buttonAt("Canvas/Side/MachineDungeon").interactable);
}

// The caps are 30 for BossLv and 10 for BossLv2. The two flags tell which entry should still be
// open.
struct BossCapCase {
  std::string name;
  int32_t bossLv, bossLv2;
  bool normalOpen, machineOpen;
};
void PrintTo(const BossCapCase& c, std::ostream* os) { *os << c.name; }

using BossEntries = test::CaseFixture<FieldStage, BossCapCase>;

// Each row puts one boss at its cap and the other below it, so the entries must be judged
// separately. The machine boss entry is hidden in the normal dungeon, but its state is set all the
// same.
TEST_P(BossEntries, AreGreyAtTheirCaps) {
  const BossCapCase& c = GetParam();
  enterPlaying([&](userInfo& u) {
    u.BossLv = c.bossLv;
    u.BossLv2 = c.bossLv2;
  });
  const Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
  EXPECT_EQ(buttonAt("Canvas/Side/BossButton").interactable, c.normalOpen);
  EXPECT_EQ(node("Canvas/Side/BossButton").get<ImageView>()->colorValue,
            c.normalOpen ? white : grey);
  EXPECT_EQ(buttonAt("Canvas/Side/BossButton2").interactable, c.machineOpen);
  EXPECT_EQ(node("Canvas/Side/BossButton2").get<ImageView>()->colorValue,
            c.machineOpen ? white : grey);
}

INSTANTIATE_TEST_SUITE_P(
    Field, BossEntries,
    ::testing::Values(BossCapCase{"normal bosses all beaten", 30, 3, false, true},
                      BossCapCase{"machine bosses all beaten", 29, 10, true, false}),
    test::ParamName{});

TEST_F(StageTest, BossEntryLoadsTheBossStageWhenItExists) {
  // The builder holds a reference to this local, which works because the scene is built before the
  // test returns.
  bool built = false;
  engine->scenes().registerScene("Boss", [&built](Engine&, Node& root) {
    built = true;
    root.addChild("BossCanvas");
  });
  enterPlaying();
  tap("Canvas/Side/BossButton");
  EXPECT_TRUE(shown("Canvas/LoadingPanel"));
  // Loading takes several frames, so the loop waits for the scene to become active but gives up
  // after ten.
  for (int i = 0; i < 10 && engine->scenes().active() != "Boss"; ++i) frame();
  EXPECT_TRUE(built);
  EXPECT_EQ(engine->scenes().active(), "Boss");
  // The manager's node comes from the start scene and must outlive the change of scene, as the
  // record lives in it.
  EXPECT_NE(engine->find("Manager"), nullptr);
}

// The notice is left before the stage loads. Showing it also takes it from the manager, so asking
// again gives nothing and a later stage would not repeat it.
TEST_F(StageTest, SavedNoticeIsShownOnce) {
  manager->addNotice("저장된 기록을 읽지 못했습니다.");
  enterPlaying();
  EXPECT_TRUE(shown("Canvas/NoticePanel"));
  EXPECT_EQ(text("Canvas/NoticePanel/Text"), "저장된 기록을 읽지 못했습니다.");
  EXPECT_EQ(manager->takeNotice(), std::nullopt);
}

TEST_F(StageTest, ServiceScreensOpenFromTheMenu) {
  enterPlaying();
  tap("Canvas/Menu/AchievementButton");
  tap("Canvas/Menu/RankingButton");
  // The service also logs other calls, such as scores, so only those that open a screen are
  // compared, in the order of the taps.
  std::vector<std::string> shownScreens;
  for (const std::string& call : gameService->calls)
    if (call.rfind("show ", 0) == 0) shownScreens.push_back(call);
  EXPECT_EQ(shownScreens, (std::vector<std::string>{"show achievements", "show leaderboards"}));
}

}  // namespace
}  // namespace gi::testing_field
