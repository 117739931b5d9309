#include "state/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "state/manager.h"

namespace gi {
namespace {

// Records, frame by frame, what the scene manager shows while a held load runs.
class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    Manager::instance = nullptr;
    engine.scenes().registerScene("Start", [](Engine&, Node& root) { root.addChild("Old"); });
    engine.scenes().registerScene("Game", [](Engine&, Node& root) { root.addChild("New"); });
    engine.scenes().startWith("Start");
    owner = &engine.root().addChild("Owner").add<Probe>();
    owner->node().setSurvivesLoad(true);
  }
  struct Probe : Component {};

  // The frame in which loading started and the frame in which "Game" became active.
  struct Trace {
    int loadStartFrame = -1;
    int activeFrame = -1;
  };
  Trace run(int maxFrames) {
    Trace t;
    for (int f = 1; f <= maxFrames; ++f) {
      engine.frame(1 / 60.f);
      if (t.loadStartFrame < 0 && engine.scenes().loading()) t.loadStartFrame = f;
      if (engine.scenes().active() == "Game") {
        t.activeFrame = f;
        break;
      }
    }
    return t;
  }

  Engine engine;
  Probe* owner = nullptr;
};

TEST_F(LoaderTest, WaitsOneFrameThenLoadsAndActivates) {
  owner->startRoutine(loadSceneHeld(engine, "Game", 0), "load");
  EXPECT_FALSE(engine.scenes().loading()) << "nothing is loaded before the first wait";
  Trace t = run(10);
  EXPECT_EQ(t.loadStartFrame, 1);
  EXPECT_EQ(t.activeFrame, 2);
  EXPECT_NE(engine.find("New"), nullptr);
  EXPECT_EQ(engine.find("Old"), nullptr);
  engine.frame(1 / 60.f);
  EXPECT_EQ(owner->runningRoutines("load"), 0) << "the routine ends with the load";
}

TEST_F(LoaderTest, FirstWaitInSeconds) {
  owner->startRoutine(loadSceneHeld(engine, "Game", 0.5f), "load");
  Trace t = run(60);
  EXPECT_EQ(t.loadStartFrame, 30);  // 0.5 s of 1/60-s frames, counted from the next frame
  EXPECT_EQ(t.activeFrame, 31);
}

TEST_F(LoaderTest, ASecondLoadIsRefusedAndTheRoutineEnds) {
  // Another load already runs; its activation is held until its owner allows it.
  auto other = engine.scenes().loadAsync("Game");
  ASSERT_TRUE(other);
  engine.frame(1 / 60.f);
  ASSERT_GE(other->progress, 0.9f);
  // A second held load is refused by the engine and simply ends.
  owner->startRoutine(loadSceneHeld(engine, "Game", 0), "load");
  engine.frame(1 / 60.f);
  engine.frame(1 / 60.f);
  EXPECT_EQ(owner->runningRoutines("load"), 0);
  EXPECT_EQ(engine.scenes().active(), "Start");
}

TEST_F(LoaderTest, ManagerLoadSceneReloadsTheFieldStage) {
  Manager& m = engine.root().addChild("GameManager").add<Manager>(Services{});
  m.LoadScene();
  EXPECT_EQ(m.runningRoutines("loadScene"), 1);
  Trace t = run(10);
  EXPECT_EQ(t.activeFrame, 2);
  EXPECT_EQ(Manager::instance, &m);
}

}  // namespace
}  // namespace gi
