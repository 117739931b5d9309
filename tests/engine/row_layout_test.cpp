/*
 * Checks that a row gives its active children equal slots centred on it, and lays them out again
 * when one is shown or hidden.
 */
#include "engine/row_layout.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace gi {
namespace {

TEST(RowLayout, ShownChildrenShareTheWidthAndAHiddenOneLeavesNoHole) {
  Engine engine;
  Node& row = engine.root().addChild("Row");
  row.size = {320, 40};
  Node* c[3] = {&row.addChild("A"), &row.addChild("B"), &row.addChild("C")};
  c[1]->setActive(false);
  // The 10 comes off both sides: 320 - 20 leaves 300. Two children get slots of 150 with centres
  // at -75 and 75; three get 100 each, centred at -100, 0 and 100.
  row.add<RowLayout>(10.f);
  engine.frame(1.f / 60);
  EXPECT_FLOAT_EQ(c[0]->position.x, -75);  // slots of 150 across 300
  EXPECT_FLOAT_EQ(c[2]->position.x, 75);
  c[1]->setActive(true);
  engine.frame(1.f / 60);
  EXPECT_FLOAT_EQ(c[0]->position.x, -100);
  EXPECT_FLOAT_EQ(c[1]->position.x, 0);
  EXPECT_FLOAT_EQ(c[2]->position.x, 100);
  c[1]->position.x = 55;  // left alone while nothing comes or goes
  engine.frame(1.f / 60);
  EXPECT_FLOAT_EQ(c[1]->position.x, 55);
}

}  // namespace
}  // namespace gi
