// The draw machine: its "BG" run lasts as long as the result waits, moves the machine,
// and comes to rest where it began (the machine stands idle between draws).
#include <gtest/gtest.h>

#include "art/art.h"
#include "engine/engine.h"
#include "engine/skeleton.h"

namespace gi::art {
namespace {

std::vector<float> pose(const SkeletonView& v) {
  std::vector<float> out;
  for (const auto& item : v.drawItems())
    for (float f : {item.a, item.b, item.c, item.d, item.tx, item.ty, item.color.a}) out.push_back(f);
  return out;
}

TEST(DrawMachine, BgMovesTheMachineAndEndsAtRest) {
  Engine engine;
  auto& view = engine.root().addChild("Machine").add<SkeletonView>();
  view.setSkeleton(drawMachine());
  ASSERT_EQ(view.duration("BG"), 3.0f);
  const auto rest = pose(view);
  ASSERT_FALSE(rest.empty());
  ASSERT_TRUE(view.setAnimation(0, "BG", false));
  for (float t : {0.3f, 1.0f, 2.5f}) {
    view.setAnimation(0, "BG", false);
    view.advance(t);
    EXPECT_NE(pose(view), rest) << "still at " << t << " s";
  }
  view.setAnimation(0, "BG", false);
  view.advance(3.5f);
  EXPECT_TRUE(view.trackComplete(0));
  const auto end = pose(view);
  ASSERT_EQ(end.size(), rest.size());
  for (size_t i = 0; i < end.size(); ++i) EXPECT_NEAR(end[i], rest[i], 1e-3f) << i;
}

}  // namespace
}  // namespace gi::art
