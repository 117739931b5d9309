// Delayed calls: timing like a routine's wait, order, ownership.
#include <gtest/gtest.h>

#include "probe.h"

namespace gi::test {
namespace {

// Checks when callbacks given to callLater run, in what order, and what becomes of them when their
// owner goes. Each test queues callbacks, advances the engine and compares the log, where the
// number after "f" is the frame a callback ran in.
class Delayed : public ::testing::Test {
 protected:
  Log log;
  Engine engine;
  Node& node = engine.root().addChild("N");
  Component& owner = node.add<Component>();
  void frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  std::function<void()> note(std::string s) {
    return [this, s] { log.push_back(s + " f" + std::to_string(engine.frameCount())); };
  }
};

TEST_F(Delayed, RunOnTheFrameTheirTimeIsReachedInTheOrderAdded) {
  owner.callLater(0.5f, note("half"));
  owner.callLater(0, note("zero"));
  owner.callLater(1 / 60.f, note("one frame"));
  owner.callLater(0.5f, note("half again"));
  frames(40);
  // Thirty frames of 1/60 s make 0.5 s, so both halves land in frame 30; zero and one frame's
  // delay both fall due in frame 1.
  EXPECT_EQ(log, (Log{"zero f1", "one frame f1", "half f30", "half again f30"}));
  EXPECT_EQ(engine.delayed().size(), 0u);
}

TEST_F(Delayed, ACallAddedByACallWaitsForALaterFrame) {
  owner.callLater(0, [&] {
    log.push_back("outer f" + std::to_string(engine.frameCount()));
    owner.callLater(0, note("inner"));
  });
  frames(3);
  EXPECT_EQ(log, (Log{"outer f1", "inner f2"}));
}

TEST_F(Delayed, CancelledWithTheirOwner) {
  Component& other = engine.root().addChild("Other").add<Component>();
  owner.callLater(1 / 60.f, note("mine"));  // due in the frame that ends with its owner's destruction
  other.callLater(0.1f, note("other"));
  node.destroy();
  frames(10);
  EXPECT_EQ(log, (Log{"other f6"}));
}

}  // namespace
}  // namespace gi::test
