// Pins the order of one frame: input, posted completions, first frames, steps, routines,
// delayed calls, tweens, scene load, deferred destruction, render.
#include <gtest/gtest.h>

#include "probe.h"

namespace gi::test {
namespace {

Routine logAfterAFrame(Log& log) {
  co_await NextFrame{};
  log.push_back("routine");
}

struct OrderPainter : RecordingPainter {
  Log* order = nullptr;
  void beginFrame(Color) override { order->push_back("render"); }
};

TEST(FrameOrder, OneFrameRunsItsStepsInTheDocumentedOrder) {
  Log log;  // before the engine: its shutdown still logs
  OrderPainter painter;
  Engine engine;
  painter.order = &log;

  Node& button = engine.root().addChild("Button");
  button.add<Button>().onClick.push_back([&] { log.push_back("input"); });
  Node& moved = engine.root().addChild("Moved");
  Node& doomed = engine.root().addChild("Doomed");
  Probe& keeper = engine.root().addChild("Keeper").add<Probe>(log);
  doomed.add<Probe>(log);
  engine.scenes().registerScene("Next", [&](Engine&, Node&) {
    // Runs in the scene-load step: the tween step has moved the node already.
    log.push_back("load x=" + RecordingPainter::num(moved.position.x));
  });
  engine.frame(0.1f);  // first frames of the probes are behind us

  // Everything below is set up in frame 1 and happens in frame 2.
  engine.queueInput({InputEvent::Kind::ClickNode, {}, button.ref()});
  engine.post([&] { log.push_back("posted"); });
  engine.root().addChild("Late").add<Probe>(log);  // first frame in frame 2
  keeper.startRoutine(logAfterAFrame(log));
  keeper.callLater(0, [&] { log.push_back("delayed x=" + RecordingPainter::num(moved.position.x)); });
  engine.tweens().start({moved.ref(), TweenProperty::LocalX, 10, 0.1f, Ease::Linear});
  engine.scenes().loadAsync("Next");
  keeper.onStepDo = [&](Probe&) { doomed.destroy(); };
  engine.setPainter(&painter);
  log.clear();

  engine.frame(0.1f);
  EXPECT_EQ(log, (Log{"input", "posted", "Late:first", "Keeper:step", "Doomed:disabled", "Late:step",
                      "routine", "delayed x=0", "load x=10", "Doomed:destroyed", "render"}));
}

TEST(FrameOrder, ClockAndBackKey) {
  Engine engine;
  engine.queueInput({InputEvent::Kind::Back});
  EXPECT_FALSE(engine.backPressed());
  engine.frame(0.25f);
  EXPECT_TRUE(engine.backPressed());
  engine.frame(0.5f);
  EXPECT_FALSE(engine.backPressed());  // for the one frame only
  EXPECT_EQ(engine.frameCount(), 2u);
  EXPECT_DOUBLE_EQ(engine.time(), 0.75);
  EXPECT_FLOAT_EQ(engine.lastDt(), 0.5f);
}

TEST(FrameOrder, InputQueuedByAHandlerWaitsForTheNextFrame) {
  Log log;
  Engine engine;
  Node& b = engine.root().addChild("B");
  Button& button = b.add<Button>();
  button.onClick.push_back([&] {
    log.push_back("click " + std::to_string(engine.frameCount()));
    if (engine.frameCount() == 1) engine.queueInput({InputEvent::Kind::ClickNode, {}, b.ref()});
  });
  engine.queueInput({InputEvent::Kind::ClickNode, {}, b.ref()});
  engine.frame(0.1f);
  engine.frame(0.1f);
  EXPECT_EQ(log, (Log{"click 1", "click 2"}));
}

}  // namespace
}  // namespace gi::test
