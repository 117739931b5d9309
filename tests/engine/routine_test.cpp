// Routines: when each kind of wait resumes, ownership, stopping, and errors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "probe.h"
#include "param_names.h"

namespace gi::test {
namespace {

// Members are built in the order written: the engine before the node, the node before its probe.
// Routines in these tests belong to the probe, so they end with it.
class Routines : public ::testing::Test {
 protected:
  Log log;  // before the engine: its shutdown still logs
  Engine engine;
  Node& node = engine.root().addChild("N");
  Probe& owner = node.add<Probe>(log);

  void frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  std::string at() const { return " f" + std::to_string(engine.frameCount()); }
  // Returns what was logged since the last call and empties the log, so successive checks don't
  // see each other's lines.
  Log take() {
    Log out;
    for (auto& s : log)
      if (s.rfind("N:", 0) != 0) out.push_back(s);  // the owner's own hooks are not under test here
    log.clear();
    return out;
  }
};

TEST_F(Routines, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  auto r = [](Log& log, const Engine& e) -> Routine {
    auto at = [&] { return " f" + std::to_string(e.frameCount()); };
    log.push_back("start" + at());
    co_await NextFrame{};
    log.push_back("one" + at());
    co_await NextFrame{};
    log.push_back("two" + at());
  };
  // Two frames pass first, so the start falls between frames 2 and 3. The first wait then ends in
  // frame 3 and the second in frame 4.
  frames(2);
  owner.startRoutine(r(log, engine), "r");
  EXPECT_EQ(take(), (Log{"start f2"}));
  frames(3);
  EXPECT_EQ(take(), (Log{"one f3", "two f4"}));
  EXPECT_EQ(owner.runningRoutines("r"), 0);
}

struct SecondsCase {
  float seconds;
  float dt;
  int resumeFrame;  // counted from the frame in which the wait began
  float overshoot;
};
// gtest allows only letters, digits and underscores in a test name, so a number such as 0.5 can't
// go in as it is.
std::string caseName(const SecondsCase& c) {
  return "Wait" + test::nameFromNumber(c.seconds) + "sIn" + test::nameFromNumber(c.dt) + "sFrames";
}
// gtest finds this by its name and prints it for a failing case; without it the struct would show
// as raw bytes.
void PrintTo(const SecondsCase& c, std::ostream* os) { *os << caseName(c); }

class WaitSecondsResume : public Routines, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsResume, OnTheFrameWhereTheTimeIsReached) {
  const SecondsCase c = GetParam();
  frames(3, c.dt);
  // Begun inside a step of frame 4: counting starts with frame 5.
  float overshoot = -1;
  // -1 means the routine never resumed, which keeps a hang apart from a resume in a real frame.
  int resumed = -1;
  // The closure has to outlive the routine's waits: a coroutine reads its captures through the
  // lambda object, not from a copy in its own frame. A named local does that; a temporary would be
  // gone at the first resume.
  auto r = [&]() -> Routine {
    overshoot = co_await WaitSeconds{c.seconds};
    resumed = int(engine.frameCount());
  };
  owner.onStepDo = [&](Probe& p) {
    // Matching one exact frame starts the routine once, although the step hook runs on each frame.
    if (p.engine().frameCount() == 4) p.startRoutine(r());
  };
  frames(200, c.dt);
  // For 1 s in frames of 0.3 s, three frames reach 0.9 and the fourth 1.2, so the wait ends on the
  // fourth with 0.2 to spare. A wait of 0 still takes one frame and reports that whole frame as
  // overshoot.
  EXPECT_EQ(resumed - 4, c.resumeFrame);
  EXPECT_NEAR(overshoot, c.overshoot, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsResume,
                         ::testing::Values(SecondsCase{0.5f, 1 / 60.f, 30, 0},  // float dts sum a hair short
                                           SecondsCase{0, 1 / 60.f, 1, 1 / 60.f},
                                           SecondsCase{0.1f, 0.05f, 2, 0},
                                           SecondsCase{1, 0.3f, 4, 0.2f},
                                           SecondsCase{1 / 60.f, 1 / 60.f, 1, 0},
                                           SecondsCase{2, 1 / 30.f, 60, 0}),
                         [](const ::testing::TestParamInfo<SecondsCase>& info) { return caseName(info.param); });

TEST_F(Routines, WaitTweenResumesTheFrameAfterTheTweenEnds) {
  // 0.5 s is 30 frames of 1/60 s, so the tween ends in frame 30.
  TweenId id = engine.tweens().start({node.ref(), TweenProperty::LocalY, 5, 0.5f});
  int resumed = -1;
  auto r = [&]() -> Routine {
    co_await WaitTween{id};
    resumed = int(engine.frameCount());
  };
  owner.startRoutine(r());
  frames(30);
  EXPECT_TRUE(engine.tweens().done(id));
  EXPECT_EQ(resumed, -1);  // the tween finished in this frame's tween step, after the routines
  frames(1);
  EXPECT_EQ(resumed, 31);
}

TEST_F(Routines, WaitLoadResumesAfterActivation) {
  engine.scenes().registerScene("Next", [](Engine&, Node&) {});
  // The routine belongs to a component on this node. If the node went with the old scene, the
  // routine would die before it could log "loaded".
  node.setSurvivesLoad(true);
  auto r = [&]() -> Routine {
    auto load = engine.scenes().loadAsync("Next");
    while (load->progress < 0.9f) co_await NextFrame{};
    log.push_back("ready" + at());
    load->allowActivation = true;
    co_await WaitLoad{load};
    log.push_back("loaded " + engine.scenes().active() + at());
  };
  owner.startRoutine(r());
  frames(4);
  // The routine looks at the progress in frame 1 before that frame's loading has raised it, so it
  // sees 0.9 in frame 2. Activation follows later in frame 2, and the wait ends in frame 3.
  EXPECT_EQ(take(), (Log{"ready f2", "loaded Next f3"}));
}

TEST_F(Routines, RefusedLoadDoesNotHang) {
  auto r = [&]() -> Routine {
    // An unregistered name yields a null handle; waiting on it must end on the next frame instead
    // of lasting for ever.
    co_await WaitLoad{engine.scenes().loadAsync("Nowhere")};
    log.push_back("on" + at());
  };
  owner.startRoutine(r());
  frames(1);
  EXPECT_EQ(take(), (Log{"on f1"}));
}

// Lives as a local inside a coroutine, so its destructor logs the moment the coroutine frame is
// destroyed, even when the routine is stopped at a wait and never reaches its end.
struct Guard {
  Log& log;
  ~Guard() { log.push_back("routine frame gone"); }
};

TEST_F(Routines, DestroyingTheOwnerKillsItsRoutinesBeforeItsDestroyedHook) {
  auto r = [&]() -> Routine {
    Guard g{log};
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  };
  owner.startRoutine(r(), "loop");
  frames(1);
  node.destroy();
  frames(2);
  // Compared without take(), because here the owner's own hooks matter: the routine must be gone
  // after "disabled" and before "destroyed", so a destroyed hook never meets a live routine of its
  // component.
  EXPECT_EQ(log, (Log{"N:created", "N:enabled", "N:first", "N:step", "tick", "N:disabled",
                      "routine frame gone", "N:destroyed"}));
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Routines, StopByNameLeavesTheOthers) {
  // The name is taken by value, so the coroutine frame keeps its own copy. A reference would point
  // to a temporary string that is gone after the call.
  auto r = [&](std::string name) -> Routine {
    for (;;) {
      co_await NextFrame{};
      log.push_back(name + at());
    }
  };
  owner.startRoutine(r("a"), "a");
  // Two routines may share a name; counting and stopping by name then apply to both.
  owner.startRoutine(r("a2"), "a");
  owner.startRoutine(r("b"), "b");
  EXPECT_EQ(owner.runningRoutines("a"), 2);
  frames(1);
  owner.stopRoutines("a");
  EXPECT_EQ(owner.runningRoutines("a"), 0);
  EXPECT_EQ(owner.runningRoutines("b"), 1);
  frames(1);
  EXPECT_EQ(take(), (Log{"a f1", "a2 f1", "b f1", "b f2"}));
  owner.stopAllRoutines();
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Routines, StoppingItselfOrAnotherFromInsideIsSafe) {
  auto victim = [&]() -> Routine {
    Guard g{log};
    for (;;) co_await NextFrame{};
  };
  auto self = [&]() -> Routine {
    co_await NextFrame{};
    owner.stopRoutines("victim");  // waiting: its frame goes at once
    log.push_back("victim stopped");
    owner.stopRoutines("self");  // running: its frame goes when it suspends
    log.push_back("still running to the next wait");
    co_await NextFrame{};
    log.push_back("never");
  };
  owner.startRoutine(victim(), "victim");
  owner.startRoutine(self(), "self");
  frames(3);
  // The guard's line stands before "victim stopped", which shows that a waiting routine is
  // destroyed inside stopRoutines() and not at some later clean-up.
  EXPECT_EQ(take(), (Log{"routine frame gone", "victim stopped", "still running to the next wait"}));
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Routines, ARoutineStartedFromARoutineRunsAtOnceAndMayStopItsParent) {
  auto child = [&]() -> Routine {
    log.push_back("child" + at());
    // The parent is still running here, further up the call stack, because startRoutine() runs the
    // child inside the parent's own step. Its frame must therefore last until its next wait, which
    // is why "parent after child" still appears.
    owner.stopRoutines("parent");
    co_await NextFrame{};
    // The child belongs to the component and not to the routine that started it, so it goes on
    // after the parent is gone.
    log.push_back("child again" + at());
  };
  auto parent = [&]() -> Routine {
    co_await NextFrame{};
    owner.startRoutine(child(), "child");
    log.push_back("parent after child");
    co_await NextFrame{};
    log.push_back("parent never");
  };
  owner.startRoutine(parent(), "parent");
  frames(3);
  EXPECT_EQ(take(), (Log{"child f1", "parent after child", "child again f2"}));
}

TEST_F(Routines, ExceptionsAreReportedAndTheRoutineRemoved) {
  Log errors;
  engine.routines().setErrorSink([&](const std::string& s) { errors.push_back(s); });
  auto early = []() -> Routine {
    throw std::runtime_error("no table");
    // Never reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // plain call early() before any routine existed.
    co_return;
  };
  auto late = [&]() -> Routine {
    co_await NextFrame{};
    throw std::logic_error("bad state");
  };
  owner.startRoutine(early(), "early");
  EXPECT_EQ(errors, (Log{"routine 'early' failed: no table"}));  // at once, in the caller's frame
  owner.startRoutine(late(), "late");
  frames(1);
  EXPECT_EQ(errors, (Log{"routine 'early' failed: no table", "routine 'late' failed: bad state"}));
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Routines, DefaultErrorSinkIsStderr) {
  auto bad = []() -> Routine {
    throw std::runtime_error("oops");
    co_return;
  };
  ::testing::internal::CaptureStderr();
  // The capture has to be on before this call, since the routine runs and fails inside it.
  owner.startRoutine(bad(), "bad");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "routine 'bad' failed: oops\n");
}

TEST_F(Routines, ADestroyedComponentStartsNothing) {
  bool ran = false;
  auto r = [&]() -> Routine {
    ran = true;
    co_return;
  };
  // The destroyed hook is the last chance for a component to leave work behind. Both kinds are
  // tried, and the empty queues below show that they were refused and not merely delayed.
  owner.onDestroyedDo = [&](Probe& p) {
    p.startRoutine(r());
    p.callLater(0, [&] { ran = true; });
  };
  node.destroy();
  frames(3);
  EXPECT_FALSE(ran);
  EXPECT_EQ(engine.routines().size(), 0u);
  EXPECT_EQ(engine.delayed().size(), 0u);
}

}  // namespace
}  // namespace gi::test
