// Touch routing: the topmost blocking node, the nearest button, drags and clicks.
#include <gtest/gtest.h>

#include "probe.h"
#include "param_names.h"

namespace gi::test {
namespace {

// Back (full screen image), Panel/Btn (100x50 button at 0,0) with Btn/Icon (10x10 image at 40,0),
// and Over (50x50 image at 0,0) drawn after the panel, so on top of the button's middle.
struct Screen {
  // Members are destroyed in reverse order, so the log outlives the engine and the button handlers
  // that write to it.
  Log log;
  Engine engine;
  Button* btn;
  Node* over;
  Node* panel;
  Screen() {
    Node& back = engine.root().addChild("Back");
    back.size = {720, 1280};
    back.add<ImageView>();
    panel = &engine.root().addChild("Panel");
    Node& b = panel->addChild("Btn");
    b.size = {100, 50};
    b.add<ImageView>();
    btn = &b.add<Button>();
    // The handlers capture this, so a Screen has to stay where it was constructed.
    btn->onPress.push_back([this] { log.push_back("press"); });
    btn->onRelease.push_back([this] { log.push_back("release"); });
    btn->onClick.push_back([this] { log.push_back("click"); });
    Node& icon = b.addChild("Icon");
    icon.position = {40, 0, 0};
    icon.size = {10, 10};
    icon.add<ImageView>();
    over = &engine.root().addChild("Over");
    over->size = {50, 50};
    over->add<ImageView>();
  }
};

struct Touch {
  InputEvent::Kind kind;
  // Canvas coordinates have their origin in the centre and y pointing up, so the unrotated button
  // covers x from -50 to 50 and y from -25 to 25.
  float x, y;
};

struct RouteCase {
  const char* name;
  // A plain function pointer, so a case's lambda cannot capture anything and changes only the
  // Screen it is given.
  void (*setup)(Screen&);
  std::vector<Touch> touches;
  Log expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

using K = InputEvent::Kind;
void none(Screen&) {}

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, DeliversToTheRightControl) {
  const RouteCase& c = GetParam();
  Screen s;
  c.setup(s);
  // All touches of a case wait in the queue and are handled in order within the single frame
  // below.
  for (const Touch& t : c.touches) s.engine.queueInput({t.kind, {t.x, t.y}});
  s.engine.frame(0.1f);
  EXPECT_EQ(s.log, c.expected);
  EXPECT_FALSE(s.btn->pressed());
}

// The point (30, 10) hits the button beside both Over, which ends at x = 25, and Icon, which
// starts at x = 35. The move to (36, 17) is about 9.2 units long and keeps the click. The move to
// (30, -1) is 11 units and loses it although it stays on the button, until the threshold is raised
// to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    ::testing::Values(
        RouteCase{"TapClicks", none, {{K::Down, 30, 10}, {K::Up, 30, 10}}, {"press", "release", "click"}},
        RouteCase{"ChildImageLeadsToItsButton", none, {{K::Down, 40, 0}, {K::Up, 40, 0}},
                  {"press", "release", "click"}},
        RouteCase{"TopmostBlocksWhatIsBelow", none, {{K::Down, 0, 0}, {K::Up, 0, 0}}, {}},
        RouteCase{"ImageThatLetsTouchesThrough",
                  [](Screen& s) { s.over->get<ImageView>()->raycastTarget = false; },
                  {{K::Down, 0, 0}, {K::Up, 0, 0}},
                  {"press", "release", "click"}},
        RouteCase{"NotInteractableGetsNoClick", [](Screen& s) { s.btn->interactable = false; },
                  {{K::Down, 30, 10}, {K::Up, 30, 10}},
                  {"press", "release"}},
        RouteCase{"SmallMoveStillClicks", none, {{K::Down, 30, 10}, {K::Move, 36, 17}, {K::Up, 36, 17}},
                  {"press", "release", "click"}},
        RouteCase{"DragPastTheThresholdCancelsTheClick", none,
                  {{K::Down, 30, 10}, {K::Move, 30, -1}, {K::Up, 30, 10}},
                  {"press", "release"}},
        RouteCase{"LargerThresholdKeepsTheClick", [](Screen& s) { s.engine.events().dragThreshold = 20; },
                  {{K::Down, 30, 10}, {K::Move, 30, -1}, {K::Up, 30, 10}},
                  {"press", "release", "click"}},
        RouteCase{"ReleasedAwayFromTheControl", none, {{K::Down, 30, 10}, {K::Up, 30, 200}},
                  {"press", "release"}},
        RouteCase{"HiddenPanelIsNotHit", [](Screen& s) { s.panel->setActive(false); },
                  {{K::Down, 30, 10}, {K::Up, 30, 10}},
                  {}},
        RouteCase{"RotatedButtonIsHitInItsOwnFrame",
                  [](Screen& s) {
                    // The panel sits at the canvas centre, so the button turns in place: (0, 45)
                    // now hits it and (45, 0) misses, which leaves one click from the two taps.
                    s.panel->rotation = 90;  // the 100x50 button now stands 50 wide, 100 tall
                    s.over->setActive(false);
                  },
                  {{K::Down, 0, 45}, {K::Up, 0, 45}, {K::Down, 45, 0}, {K::Up, 45, 0}},
                  {"press", "release", "click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DirectDelivery, PressReleaseAndClickByNode) {
  Screen s;
  NodeRef b = s.btn->node().ref();
  // These events name a node instead of a point, so Over lying on the button's middle does not
  // block them.
  s.engine.queueInput({K::ClickNode, {}, b});
  s.engine.queueInput({K::PressNode, {}, b});
  s.engine.queueInput({K::ReleaseNode, {}, b});
  s.engine.frame(0.1f);
  // The first three entries come from ClickNode alone; the other three come from the PressNode and
  // ReleaseNode pair, whose release also clicks.
  EXPECT_EQ(s.log, (Log{"press", "release", "click", "press", "release", "click"}));
  s.log.clear();
  s.btn->interactable = false;
  s.engine.queueInput({K::ClickNode, {}, b});
  s.engine.frame(0.1f);
  EXPECT_EQ(s.log, (Log{"press", "release"}));
  s.log.clear();
  s.panel->setActive(false);
  s.engine.queueInput({K::ClickNode, {}, b});
  s.engine.frame(0.1f);
  EXPECT_TRUE(s.log.empty());
}

class Scrolling : public ::testing::Test {
 protected:
  Log log;
  Engine engine;
  ScrollView* scroll;
  Node* content;
  Scrolling() {
    Node& view = engine.root().addChild("View");
    view.size = {100, 200};
    scroll = &view.add<ScrollView>();
    content = &view.addChild("Content");
    content->size = {100, 600};
    scroll->content = content;
    // Position 1 is the top. It is set once the content and both sizes are known, because the
    // offset follows from how far the content overflows the view.
    scroll->setVerticalPosition(1);
    // An item at the top of the content, and one far below the visible part.
    for (float y : {275.f, -275.f}) {
      Node& item = content->addChild(y > 0 ? "Top" : "Bottom");
      // At y = 275 a 50-tall item ends at 300, flush with the top edge of the 600-tall content.
      item.position.y = y;
      item.size = {100, 50};
      item.add<Button>().onClick.push_back([this, &item] { log.push_back("click " + item.name()); });
    }
  }
};

TEST_F(Scrolling, PositionMapsToTheContentsOverflow) {
  // The overflow is 600 - 200 = 400, so the content's y runs from -200 at position 1 to 200 at
  // position 0.
  EXPECT_FLOAT_EQ(content->position.y, -200);  // top edges aligned
  scroll->setVerticalPosition(0);
  EXPECT_FLOAT_EQ(content->position.y, 200);  // bottom edges aligned
  scroll->setVerticalPosition(0.25f);
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 0.25f);
  scroll->setVerticalPosition(3);
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 1);
}

TEST_F(Scrolling, ADragScrollsAndCancelsTheItemsClick) {
  Vec2 top{0, 75};  // where "Top" shows at the top position
  engine.queueInput({K::Down, top});
  engine.queueInput({K::Move, {0, 100}});
  engine.queueInput({K::Up, {0, 100}});
  engine.frame(0.1f);
  EXPECT_TRUE(log.empty());
  // The finger moved from y = 75 to 100, and the full 25 units count: -200 + 25 = -175, and (200 +
  // 175) / 400 = 0.9375.
  EXPECT_FLOAT_EQ(content->position.y, -175);
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 0.9375f);
  // "Top" is now centred at y = 100 and covers 75 to 125, while the view ends at 100, so y = 90 is
  // still on its visible half.
  engine.queueInput({K::Down, {0, 90}});  // "Top" moved up with the content, half out of view
  engine.queueInput({K::Up, {0, 90}});
  engine.frame(0.1f);
  EXPECT_EQ(log, (Log{"click Top"}));
}

TEST_F(Scrolling, TheWheelScrollsTheViewUnderThePointerAndClicksNothing) {
  auto wheel = [&](Vec2 at, float notches) {
    InputEvent e{K::Wheel, at, {}};
    e.wheel = notches;
    engine.queueInput(e);
    engine.frame(0.1f);
  };
  wheel({0, 75}, -1);  // towards the bottom, over the "Top" item
  EXPECT_FLOAT_EQ(content->position.y, -200 + scroll->wheelStep);
  wheel({0, 75}, 2.5f);  // back past the top: held there
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 1);
  // The view reaches up to y = 100. A notch of -1 would lower the position if it arrived, so an
  // unchanged 1 shows it did not.
  wheel({0, 300}, -1);  // outside the view
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(content->child("Top")->get<Button>()->pressed());
}

TEST_F(Scrolling, ContentOutsideTheViewIsNotTouchable) {
  // "Bottom" lies at y = -475 on the canvas, far outside the 200-tall view.
  EXPECT_EQ(engine.events().hitTest({0, -475}), nullptr);
  scroll->setVerticalPosition(0);
  // At position 0 the content sits at y = 200, which brings "Bottom" to -275 + 200 = -75, inside
  // the view.
  EXPECT_EQ(engine.events().hitTest({0, -75}), content->child("Bottom"));
}

}  // namespace
}  // namespace gi::test
