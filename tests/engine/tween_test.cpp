// Tweens: loops, completion, start values, targets that go away, fades.
#include <gtest/gtest.h>

#include <stdexcept>

#include "probe.h"
#include "param_names.h"

namespace gi::test {
namespace {

// A negative loop count means endless. Under Yoyo each direction counts as one loop, so 2 goes
// there and back and ends at the start value.
struct LoopCase {
  const char* name;
  int loops;
  LoopMode mode;
  std::vector<float> values;  // x after each frame of 0.25 s, tween 0 -> 10 over 1 s, linear
  bool doneAtEnd;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, ValuesFrameByFrame) {
  const LoopCase& c = GetParam();
  Engine engine;
  Node& n = engine.root().addChild("N");
  TweenId id = engine.tweens().start(
      {n.ref(), TweenProperty::LocalX, 10, 1, Ease::Linear, c.loops, c.mode});
  std::vector<float> seen;
  for (size_t i = 0; i < c.values.size(); ++i) {
    engine.frame(0.25f);
    seen.push_back(n.position.x);
  }
  // Exact comparison works because steps of 0.25 s and the resulting multiples of 2.5 have exact
  // float values.
  EXPECT_EQ(seen, c.values);
  EXPECT_EQ(engine.tweens().done(id), c.doneAtEnd);
}

// Under Restart the frame that completes a run already shows the next run's start: with 2 loops, x
// is 0 at 1 s and reaches 10 only at 2 s, when no run is left. "Once" has a fifth frame to show
// that the end value holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoops,
    ::testing::Values(
        LoopCase{"Once", 1, LoopMode::Restart, {2.5f, 5, 7.5f, 10, 10}, true},
        LoopCase{"RestartTwice", 2, LoopMode::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}, true},
        LoopCase{"YoyoThere", 1, LoopMode::Yoyo, {2.5f, 5, 7.5f, 10}, true},
        LoopCase{"YoyoThereAndBack", 2, LoopMode::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, true},
        LoopCase{"YoyoThrice", 3, LoopMode::Yoyo,
                 {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}, true},
        LoopCase{"EndlessYoyo", -1, LoopMode::Yoyo,
                 {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 7.5f}, false},
        LoopCase{"EndlessRestart", -1, LoopMode::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

class Tweens : public ::testing::Test {
 protected:
  Log log;
  Engine engine;
  Node& node = engine.root().addChild("N");
};

TEST_F(Tweens, StartsFromTheCurrentValueAndAdvancesFromTheNextFrame) {
  node.rotation = 30;
  TweenId id = 0;
  auto& p = node.add<Probe>(log);
  p.onStepDo = [&](Probe&) {
    // Starting from inside a step, in frame 2, tests the order within a frame: that frame's tween
    // step must not move the new tween yet.
    if (engine.frameCount() == 2) id = engine.tweens().start({node.ref(), TweenProperty::RotationZ, 90, 1});
  };
  engine.frame(0.5f);
  engine.frame(0.5f);
  EXPECT_EQ(node.rotation, 30);  // started in this frame's step: not moved yet
  EXPECT_FALSE(engine.tweens().done(id));
  engine.frame(0.5f);
  EXPECT_FLOAT_EQ(node.rotation, TweenSystem::sample(30, 90, kDefaultEase, 0.5f, 1));
  // Out-quad gives 1 - (1 - 0.5)^2 = 0.75 at half time, so 30 + 60 * 0.75 = 75. Checking the
  // number as well as sample() catches a changed default ease.
  EXPECT_FLOAT_EQ(node.rotation, 30 + 60 * 0.75f);  // out-quad at one half
  engine.frame(0.5f);
  EXPECT_EQ(node.rotation, 90);
  EXPECT_TRUE(engine.tweens().done(id));
  EXPECT_EQ(engine.tweens().running(), 0u);
}

TEST_F(Tweens, ATweenWhoseNodeIsGoneIsDone) {
  TweenId a = engine.tweens().start({node.ref(), TweenProperty::LocalY, 5, 1, Ease::Linear, -1});
  Node& other = engine.root().addChild("Other");
  // A second endless tween on a living node shows that only the tweens of the destroyed node end.
  TweenId b = engine.tweens().start({other.ref(), TweenProperty::LocalY, 5, 1, Ease::Linear, -1});
  engine.frame(0.1f);
  // Taken before destroy(), since the reference "node" must not be used once the node is gone; a
  // NodeRef may be kept.
  const NodeRef gone = node.ref();
  node.destroy();
  engine.frame(0.1f);
  EXPECT_TRUE(engine.tweens().done(a));
  EXPECT_FALSE(engine.tweens().done(b));
  EXPECT_EQ(engine.tweens().running(), 1u);
  // Starting on a vanished target isn't an error: the id returned already counts as done, so a
  // routine waiting for it won't hang.
  EXPECT_TRUE(engine.tweens().done(engine.tweens().start({gone, TweenProperty::LocalX, 1, 1})));
}

TEST_F(Tweens, KillStopsWhereItIs) {
  TweenId id = engine.tweens().start({node.ref(), TweenProperty::LocalX, 10, 1, Ease::Linear});
  engine.frame(0.5f);
  engine.tweens().kill(id);
  engine.frame(0.5f);
  // Half of 10 after half a second: a kill neither jumps to the end value nor restores the start.
  EXPECT_EQ(node.position.x, 5);
  EXPECT_TRUE(engine.tweens().done(id));
  EXPECT_TRUE(engine.tweens().done(12345));  // never existed
}

TEST_F(Tweens, AlphaFadesEveryColouredWidgetOfTheNode) {
  auto& img = node.add<ImageView>();
  auto& label = node.add<TextLabel>();
  label.colorValue = {1, 0, 0, 1};
  // One tween drives both widgets, each from its own alpha of 1 towards 0, so a quarter of the
  // time leaves 0.75.
  engine.tweens().start({node.ref(), TweenProperty::Alpha, 0, 1, Ease::Linear});
  engine.frame(0.25f);
  EXPECT_FLOAT_EQ(img.colorValue.a, 0.75f);
  EXPECT_EQ(label.colorValue, (Color{1, 0, 0, 0.75f}));  // only alpha moves
}

TEST_F(Tweens, AlphaWithoutAColouredWidgetIsAClearError) {
  // start() itself throws, so the mistake shows at the call and not frames later in the tween
  // step.
  EXPECT_THROW(engine.tweens().start({node.ref(), TweenProperty::Alpha, 0, 1}), std::invalid_argument);
}

TEST_F(Tweens, HalfSecondReachedInThirtyFramesOfASixtieth) {
  TweenId id = engine.tweens().start({node.ref(), TweenProperty::LocalX, 1, 0.5f, Ease::Linear});
  // 29 frames make about 0.483 s, clearly short. Thirty floats of 1/60 need not add up to exactly
  // 0.5, so the end must allow for a small rounding gap or the tween would take a 31st frame.
  for (int i = 0; i < 29; ++i) engine.frame(1 / 60.f);
  EXPECT_FALSE(engine.tweens().done(id));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(engine.tweens().done(id));
  EXPECT_EQ(node.position.x, 1);
}

TEST_F(Tweens, AFrameOfAnyLengthIsOneStep) {
  // A stalled window or a script's long frame: runs that passed are counted, not walked.
  Node& yoyo = engine.root().addChild("Yoyo");
  Node& restart = engine.root().addChild("Restart");
  TweenId endless =
      engine.tweens().start({yoyo.ref(), TweenProperty::LocalX, 10, 0.5f, Ease::Linear, -1, LoopMode::Yoyo});
  TweenId finite =
      engine.tweens().start({restart.ref(), TweenProperty::LocalY, 4, 0.25f, Ease::Linear, 1000});
  TweenId once = engine.tweens().start({node.ref(), TweenProperty::LocalX, 3, 1, Ease::Linear});
  // A normal frame first, so the huge one meets all three tweens in the middle of a run.
  engine.frame(1 / 60.f);
  // Near the largest float, about 3.4e38. Walking run by run would never end, and even the number
  // of 0.5 s runs, 6e38, doesn't fit in a float.
  engine.frame(3e38f);
  EXPECT_FALSE(engine.tweens().done(endless));
  EXPECT_TRUE(engine.tweens().done(finite));
  EXPECT_TRUE(engine.tweens().done(once));
  EXPECT_EQ(restart.position.y, 4);
  EXPECT_EQ(node.position.x, 3);
  // At this size the phase within a run carries no meaning, so only the bounds can be checked; NaN
  // would fail them too.
  EXPECT_GE(yoyo.position.x, 0);
  EXPECT_LE(yoyo.position.x, 10);
  // The endless one goes on as before, a quarter of its run per eighth of a second.
  const float before = yoyo.position.x;
  engine.frame(0.125f);
  EXPECT_NE(yoyo.position.x, before);
  // 0.125 s of a 0.5 s run is a quarter, 2.5 of 10. The yoyo may be going either way, hence the
  // absolute difference.
  EXPECT_NEAR(std::abs(yoyo.position.x - before), 2.5f, 1e-3f);
}

}  // namespace
}  // namespace gi::test
