// What the balance simulator reads off a run: lost boss fights among the events, and the
// gold earned told apart from the gold spent, with the duplicates' part of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/sim_events.h"
#include "app/sim_gold.h"
#include "app/sim_world.h"
#include "state/manager.h"

namespace gi::testing {
namespace {

TEST(SimEvents, AFightThatEndsWithoutAdvancingItsBossIsNotedAsLost) {
  struct Case {
    const char* what;
    std::function<void(userInfo&)> change;
    const char* line;  // the one line it notes, or empty
  };
  const Case cases[] = {
      {"normal loss", [](userInfo& u) { u.Boss1Time = 60; }, "normal boss 5 lost"},
      {"machine loss", [](userInfo& u) { u.Boss2Time = 60; }, "machine boss 3 lost"},
      {"normal win", [](userInfo& u) { u.Boss1Time = 60, u.BossLv += 1; }, "normal boss 5"},
      {"machine win", [](userInfo& u) { u.Boss2Time = 60, u.BossLv2 += 1; }, "machine boss 3"},
      {"a cool-down counting down", [](userInfo& u) { u.Boss1Time -= 1, u.Boss2Time -= 1; }, ""},
  };
  for (const Case& c : cases) {
    userInfo u;
    u.tMonster = 1;
    u.BossLv = 4, u.BossLv2 = 2;
    u.Boss1Time = 30, u.Boss2Time = 30;
    SimEvents events;
    events.frame(u, 0);
    c.change(u);
    events.frame(u, 75);
    const std::string expected = *c.line ? std::string("  0:01:15  ") + c.line + "\n" : "";
    EXPECT_EQ(events.text(), expected) << c.what;
  }
}

// Nobody attacks, so nothing but the draws and the purchase moves the gold.
TEST(SimGoldLedger, CountsDuplicatesAsEarnedAndPurchasesAsSpentNotLost) {
  userInfo start;
  start.tutorial = 1;
  start.ticket = 3;
  for (int32_t& owned : start.Helmet) owned = 1;  // every draw is a duplicate
  SimWorld world(4, "");
  world.useRecord(start);
  std::string error;
  ASSERT_TRUE(world.start(&error)) << error;
  SimGoldLedger ledger;
  ledger.frame(world);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      world.frame();
      ledger.frame(world);
    }
  };
  auto tapAndRun = [&](const char* path) {
    ASSERT_TRUE(world.tap(path)) << path;
    run(2);
  };
  tapAndRun("Canvas/Menu/EquipmentButton");
  tapAndRun("Canvas/EquipmentPanel/Tabs/DrawTab");
  for (int draw = 0; draw < 3; ++draw) {
    tapAndRun("Canvas/EquipmentPanel/DrawPage/Controls/Draw");
    // The result shows 3 s after the draw; 10 s at most.
    for (int f = 0; f < 600 && !world.shown("Canvas/EquipmentPanel/Pull/Result/Ok"); ++f) run(1);
    tapAndRun("Canvas/EquipmentPanel/Pull/Result/Ok");
  }
  tapAndRun("Canvas/EquipmentPanel/Close");
  const int64_t paid = world.user().gold;
  EXPECT_EQ(world.user().ticket, 0);
  EXPECT_GE(paid, 3'000'000);
  EXPECT_EQ(paid % 1'000'000, 0) << "each duplicate pays a whole grade's amount";
  EXPECT_EQ(ledger.fromDuplicates(), paid);
  EXPECT_EQ(ledger.earned(), paid);

  tapAndRun("Canvas/Menu/ReinforceButton");
  ASSERT_TRUE(world.press("Canvas/ReinforcePanel/Buy0"));
  run(60);
  ASSERT_TRUE(world.release("Canvas/ReinforcePanel/Buy0"));
  run(1);
  EXPECT_GT(world.user()._inc, 1) << "a second of holding buys several levels";
  EXPECT_LT(world.user().gold, paid);
  EXPECT_EQ(ledger.earned(), paid) << "spending is not earning less";
  EXPECT_EQ(ledger.fromDuplicates(), paid);
}

}  // namespace
}  // namespace gi::testing
