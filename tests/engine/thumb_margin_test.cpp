// Small controls are hit in a margin round them, up to the thumb's size: over what lies
// under them, never over what is drawn above them, and neighbours keep their own part.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "param_names.h"

namespace gi::test {
namespace {

// Back: a full-canvas panel image. Small: a 60x40 button at (0, 0). Layers added by a case.
struct Board {
  Engine engine;
  Node* back;
  Node* small;
  Board() {
    back = &engine.root().addChild("Back");
    back->size = {720, 1280};
    back->add<ImageView>();
    small = &button(engine.root(), "Small", {0, 0}, {60, 40});
  }
  Node& button(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
    Node& n = parent.addChild(name);
    n.position = {at.x, at.y, 0};
    n.size = size;
    n.add<ImageView>();
    n.add<Button>();
    return n;
  }
  Node& image(const std::string& name, Vec2 at, Vec2 size) {
    Node& n = engine.root().addChild(name);
    n.position = {at.x, at.y, 0};
    n.size = size;
    n.add<ImageView>();
    return n;
  }
  std::string at(float x, float y) {
    Node* n = engine.events().hitTest({x, y});
    while (n && !n->get<Button>()) n = n->parent();
    return n ? n->name() : "-";
  }
};

struct Probe {
  float x, y;
  const char* expected;  // the control pressed there, "-" for none
};
struct MarginCase {
  const char* name;
  void (*setup)(Board&);
  std::vector<Probe> probes;
};
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }

class ThumbMargin : public ::testing::TestWithParam<MarginCase> {};

TEST_P(ThumbMargin, TouchesLandOnTheRightControl) {
  const MarginCase& c = GetParam();
  Board b;
  if (c.setup) c.setup(b);
  for (const Probe& p : c.probes)
    EXPECT_EQ(b.at(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbMargin,
    ::testing::Values(
        // 60x40 grows to 84x84: 42 each way from its middle, over the panel under it.
        MarginCase{"AMarginOverThePanelUnderIt", nullptr,
                   {{0, 0, "Small"}, {41, 0, "Small"}, {0, 41, "Small"}, {-41, -41, "Small"},
                    {43, 0, "-"}, {0, -43, "-"}}},
        MarginCase{"NoneWithoutAMinimum", [](Board& b) { b.engine.events().minHitSize = 0; },
                   {{29, 0, "Small"}, {31, 0, "-"}, {0, 21, "-"}}},
        MarginCase{"NeverOverWhatIsDrawnAbove", [](Board& b) { b.image("Over", {50, 0}, {20, 20}); },
                   {{41, 15, "Small"}, {45, 0, "-"}, {41, 0, "-"}}},
        MarginCase{"AControlOfAThumbsSizeIsLeftAsItIs",
                   [](Board& b) { b.small->size = {100, 90}; },
                   {{49, 0, "Small"}, {51, 0, "-"}, {0, 46, "-"}}},
        MarginCase{"ASizelessControlHasNoMargin", [](Board& b) { b.small->size = {0, 0}; },
                   {{1, 1, "-"}, {10, 10, "-"}}},
        // Two small neighbours 70 apart: their margins meet halfway; each keeps its own rectangle.
        MarginCase{"SmallNeighboursSplitTheirMarginsHalfway",
                   [](Board& b) { b.button(b.engine.root(), "Right", {70, 0}, {60, 40}); },
                   {{34, 0, "Small"}, {36, 0, "Right"}, {-41, 0, "Small"}, {111, 0, "Right"}}},
        MarginCase{"ASmallNeighboursOwnRectangleIsKept",
                   [](Board& b) { b.button(b.engine.root(), "Right", {50, 0}, {30, 40}); },
                   {{36, 0, "Right"}, {31, 0, "Small"}, {-41, 0, "Small"}}},
        // A large neighbour 40 beside it gives up the part nearer the small one's middle.
        MarginCase{"ALargeNeighbourSparesThePartNearerTheSmallOne",
                   [](Board& b) { b.button(b.engine.root(), "Large", {0, -90}, {200, 100}); },
                   {{0, -41, "Small"}, {0, -50, "Large"}, {80, -41, "Large"}, {0, -43, "Large"}}},
        // Sitting on a larger control (as on an attack area), its margin lies over it.
        MarginCase{"OverTheLargerControlItSitsOn",
                   [](Board& b) {
                     b.small->setActive(false);
                     b.button(b.engine.root(), "Area", {0, 0}, {400, 400});
                     b.button(b.engine.root(), "Tiny", {0, 0}, {60, 40});
                   },
                   {{0, 41, "Tiny"}, {41, 0, "Tiny"}, {0, 43, "Area"}, {150, 0, "Area"}}},
        // A control's own button outside its rectangle (a slot's wear button) takes its
        // margin from the control it belongs to.
        MarginCase{"OverTheControlItBelongsTo",
                   [](Board& b) {
                     b.small->size = {110, 110};
                     b.button(*b.small, "Wear", {0, -80}, {100, 40});
                   },
                   {{0, -45, "Wear"}, {0, -35, "Small"}, {0, -121, "Wear"}, {0, -123, "-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbMargin, TheHitBoxIsTheGrownRectangleWithinItsScrollView) {
  Engine engine;
  Node& view = engine.root().addChild("View");
  view.size = {300, 100};
  auto& scroll = view.add<ScrollView>();
  Node& content = view.addChild("Content");
  content.size = {300, 400};
  scroll.content = &content;
  scroll.setVerticalPosition(1);  // top edges aligned: content spans y 50 .. -350
  Node& item = content.addChild("Item");
  item.position = {0, 170, 0};  // y 20 on the canvas: its 84-tall box reaches past the view's top
  item.size = {60, 40};
  item.add<Button>();
  const EventRouter::Box box = engine.events().hitBox(item);
  EXPECT_FLOAT_EQ(box.x0, -42);
  EXPECT_FLOAT_EQ(box.x1, 42);
  EXPECT_FLOAT_EQ(box.y0, -22);
  EXPECT_FLOAT_EQ(box.y1, 50);  // cut at the view's top
  EXPECT_EQ(engine.events().hitTest({0, 55}), nullptr) << "no touch outside the view";
  EXPECT_EQ(engine.events().hitTest({0, 45}), &item);
}

}  // namespace
}  // namespace gi::test
