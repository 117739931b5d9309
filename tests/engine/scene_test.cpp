// Scene loading with held activation: progress, survivors, hooks, refusals.
#include <gtest/gtest.h>

#include "probe.h"

namespace gi::test {
namespace {

// A local of the endless routine; its destructor logs when the coroutine frame is destroyed, which
// dates the kill among the hooks.
struct Guard {
  Log& log;
  ~Guard() { log.push_back("Gone routine killed"); }
};

// Starts each test in a running "Old" scene, past its first frame and with an empty log. The log
// is declared before the engine because hooks and guards still write to it during shutdown.
class SceneLoads : public ::testing::Test {
 protected:
  Log log;
  Engine engine;
  TweenId goneTween = 0;

  void SetUp() override {
    engine.scenes().registerScene("Old", [this](Engine& e, Node& root) {
      Node& keep = root.addChild("Keep");
      keep.setSurvivesLoad(true);
      keep.add<Probe>(log);
      // This node doesn't survive a load. It carries an endless routine and an endless tween, so
      // neither can finish by itself and only the load can end them.
      Node& gone = root.addChild("Gone");
      Probe& p = gone.add<Probe>(log);
      // Set after add(), so it relies on the created hook running later than this line, once the
      // built scene enters the tree.
      p.onCreatedDo = [this, &e](Probe& self) {
        self.startRoutine(loop());
        goneTween = e.tweens().start({self.node().ref(), TweenProperty::LocalX, 1, 1, Ease::Linear, -1});
      };
    });
    engine.scenes().registerScene("New", [this](Engine& e, Node& root) {
      EXPECT_NE(&root, &e.root());  // built off the tree
      root.addChild("Fresh").add<Probe>(log);
      Node& panel = root.addChild("Panel");
      // An inactive node shows which hooks still reach it: it is created, but not enabled or
      // stepped.
      panel.setActive(false);
      panel.add<Probe>(log);
      root.addChild("Second").add<Probe>(log);
    });
    engine.scenes().startWith("Old");
    engine.frame(0.1f);
    log.clear();
  }

  Routine loop() {
    Guard g{log};
    for (;;) co_await NextFrame{};
  }
};

TEST_F(SceneLoads, HeldActivationWaitsAtNinetyPercentThenReplacesTheScene) {
  auto load = engine.scenes().loadAsync("New");
  ASSERT_TRUE(load);
  EXPECT_EQ(load->progress, 0);
  engine.frame(0.1f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  for (int i = 0; i < 20; ++i) engine.frame(0.1f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->done);
  EXPECT_EQ(engine.scenes().active(), "Old");
  EXPECT_EQ(engine.find("Fresh"), nullptr);
  ASSERT_NE(engine.find("Gone"), nullptr);
  // Both old nodes keep stepping while the new scene waits, and no hook of a staged node may
  // appear.
  for (auto& s : log) EXPECT_TRUE(s == "Keep:step" || s == "Gone:step") << s;  // nothing staged woke
  log.clear();

  load->allowActivation = true;
  engine.frame(0.1f);
  // The old scene is torn down completely before the new one wakes, and all new nodes are created
  // before the first is enabled, so an enabled hook can count on its siblings. Keep passes through
  // without a hook.
  EXPECT_EQ(log, (Log{"Keep:step", "Gone:step", "Gone:disabled", "Gone routine killed", "Gone:destroyed",
                      "Fresh:created", "Panel:created", "Second:created", "Fresh:enabled",
                      "Second:enabled"}));
  EXPECT_TRUE(load->done);
  EXPECT_EQ(load->progress, 1);
  EXPECT_EQ(engine.scenes().active(), "New");
  EXPECT_FALSE(engine.scenes().loading());
  EXPECT_TRUE(engine.tweens().done(goneTween));
  EXPECT_EQ(engine.routines().size(), 0u);
  Log top;
  for (auto& c : engine.root().children()) top.push_back(c->name());
  // The survivor keeps its place and the new nodes follow in the order they were built.
  EXPECT_EQ(top, (Log{"Keep", "Fresh", "Panel", "Second"}));
  log.clear();

  engine.frame(0.1f);
  // First-frame hooks of the new nodes run ahead of all steps, even that of Keep, which stands
  // earlier in the tree.
  EXPECT_EQ(log, (Log{"Fresh:first", "Second:first", "Keep:step", "Fresh:step", "Second:step"}));
}

TEST_F(SceneLoads, ActivationAllowedFromTheStartStillShowsNinetyPercentForAFrame) {
  auto load = engine.scenes().loadAsync("New");
  // Permission alone doesn't shorten the load: one frame builds the scene and the next activates
  // it.
  load->allowActivation = true;
  engine.frame(0.1f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(engine.scenes().active(), "Old");
  engine.frame(0.1f);
  EXPECT_TRUE(load->done);
}

TEST_F(SceneLoads, OneLoadAtATimeAndOnlyKnownScenes) {
  // A refused name doesn't occupy the single loading slot, so the next call succeeds.
  EXPECT_EQ(engine.scenes().loadAsync("Missing"), nullptr);
  auto first = engine.scenes().loadAsync("New");
  ASSERT_TRUE(first);
  EXPECT_EQ(engine.scenes().loadAsync("Old"), nullptr);
  first->allowActivation = true;
  engine.frame(0.1f);
  engine.frame(0.1f);
  ASSERT_TRUE(first->done);
  EXPECT_NE(engine.scenes().loadAsync("Old"), nullptr);  // free again
}

TEST_F(SceneLoads, StartWithAnUnknownSceneIsAClearError) {
  // Unlike loadAsync(), which answers an unknown name with null, the first scene has no handle to
  // report through and throws.
  EXPECT_THROW(engine.scenes().startWith("Missing"), std::invalid_argument);
}

// The inner scope ends the engine while a built scene still waits for permission. Its nodes were
// never created in the hook sense, so they must not get a disabled or destroyed hook either.
TEST(SceneLoadShutdown, AStagedSceneIsDiscardedWithoutHooks) {
  Log log;
  {
    Engine engine;
    engine.scenes().registerScene("S", [&](Engine&, Node& root) { root.addChild("Staged").add<Probe>(log); });
    engine.scenes().loadAsync("S");
    engine.frame(0.1f);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace gi::test
