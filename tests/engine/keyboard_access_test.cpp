// The engine's keyboard table, the back key's takers and the player's accessibility
// switches, on small trees.
#include <gtest/gtest.h>

#include "engine/accessibility.h"
#include "engine/engine.h"
#include "engine/keys.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "probe.h"

namespace gi::test {
namespace {

// Drives a small engine tree with queued input events, one frame at a time, and reads back
// counters, flags, saved text or painter logs. A key passes through the binding table to a
// control, which reports through callbacks that bump a Counts. The back key goes to registered
// takers before components see it. The accessibility tests flip switches and check the held
// control, the stored settings line and the drawn font size.
struct Counts {
  int press = 0, release = 0, click = 0;
};

// A control of 100 x 100 at (x, y) that counts what it is told.
Button& control(Engine& e, const std::string& name, Counts& c, float x = 0, float y = 0) {
  // The callbacks keep a reference to the caller's Counts, so it must outlive the last frame that
  // can press this control. Two controls 200 apart do not overlap, being 100 wide.
  Node& n = e.root().addChild(name);
  n.position = {x, y, 0};
  n.size = {100, 100};
  n.add<ImageView>();
  auto& b = n.add<Button>();
  b.onPress.push_back([&c] { ++c.press; });
  b.onRelease.push_back([&c] { ++c.release; });
  b.onClick.push_back([&c] { ++c.click; });
  return b;
}

// Queued input takes effect only when a frame runs, so each call runs one. A down and its up
// therefore land in two separate frames, which lets a test look at the control while the key is
// held.
void key(Engine& e, const std::string& name, bool down) {
  InputEvent in{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, {}};
  in.key = name;
  e.queueInput(in);
  e.frame(1 / 60.f);
}

TEST(KeyTable, KeysActOnTheirControlsAsAFingerWould) {
  Engine e;
  Counts hold, tap;
  control(e, "Hold", hold);
  control(e, "Tap", tap, 200, 0);
  // Hold rows press on key down and release on key up; Click rows give one click for the pair. The
  // row for "2" names a scene that is not loaded here, so its key must do nothing.
  e.keys().setBindings({{"space", "", "Hold", KeyAction::Hold, ""},
                        {"1", "", "Tap", KeyAction::Click, ""},
                        {"2", "Elsewhere", "Tap", KeyAction::Click, ""}});
  key(e, "space", true);
  EXPECT_EQ(hold.press, 1);
  EXPECT_EQ(hold.release, 0) << "held while the key is down";
  key(e, "space", false);
  EXPECT_EQ(hold.release, 1);
  key(e, "1", true);
  key(e, "1", false);
  EXPECT_EQ(tap.click, 1);
  key(e, "2", true);
  EXPECT_EQ(tap.click, 1) << "a row of another scene";

  // Covered by something that takes touches, or hidden: out of a finger's reach.
  Node& cover = e.root().addChild("Cover");
  // Added last, the cover is drawn above Tap and spans it, so a touch there would reach the cover
  // instead.
  cover.size = {720, 1280};
  cover.add<ImageView>().raycastTarget = true;
  key(e, "1", true);
  EXPECT_EQ(tap.click, 1) << "covered";
  // The cover goes away first, so that only Tap's own hiding can explain the missing click.
  cover.setActive(false);
  e.find("Tap")->setActive(false);
  key(e, "1", true);
  EXPECT_EQ(tap.click, 1) << "hidden";
  e.find("Tap")->setActive(true);
  // No key up was sent since the covered press, so this also shows that a click needs only the
  // down.
  key(e, "1", true);
  EXPECT_EQ(tap.click, 2) << "back in reach";

  // The game may take a key first.
  e.keys().intercept = [](const std::string& k, bool) { return k == "1"; };
  key(e, "1", true);
  EXPECT_EQ(tap.click, 2);
}

TEST(BackKey, TheNewestShownTakerHasItAloneElseEveryComponentSeesIt) {
  Engine e;
  std::vector<std::string> took;
  Node& a = e.root().addChild("A");
  Node& b = e.root().addChild("B");
  // Takers are tied to a node and asked from the newest back. While one of them takes the key,
  // backPressed() stays false for that frame.
  e.takeBackKey(a.ref(), [&] { took.push_back("A"); });
  e.takeBackKey(b.ref(), [&] { took.push_back("B"); });
  auto back = [&] {
    e.queueInput({InputEvent::Kind::Back, {}, {}});
    e.frame(1 / 60.f);
  };
  back();
  EXPECT_EQ(took, std::vector<std::string>{"B"});
  EXPECT_FALSE(e.backPressed());
  b.setActive(false);
  back();
  EXPECT_EQ(took, (std::vector<std::string>{"B", "A"})) << "a hidden taker stands aside";
  // Destruction is deferred to the end of a frame, so one frame runs before the key comes. B is
  // still hidden, which leaves nobody to take it.
  a.destroy();
  e.frame(1 / 60.f);
  key(e, "escape", true);  // escape is the back key by default
  EXPECT_TRUE(e.backPressed()) << "no taker left shown";
  EXPECT_EQ(took.size(), 2u);
}

TEST(StickyHold, ATapHoldsAHeldControlAndTheNextLetsGo) {
  Engine e;
  Counts attack, plain;
  Button& area = control(e, "Area", attack);
  // Sticky hold applies only to controls with this flag; Plain leaves it unset and keeps clicking.
  area.holds = true;
  control(e, "Plain", plain, 200, 0);
  auto tap = [&](const char* path) {
    e.queueInput({InputEvent::Kind::ClickNode, {}, e.find(path)->ref()});
    e.frame(1 / 60.f);
  };
  e.access().stickyHold = true;
  tap("Area");
  EXPECT_TRUE(area.pressed()) << "held after the finger left";
  EXPECT_EQ(attack.release, 0);
  tap("Area");
  EXPECT_FALSE(area.pressed());
  EXPECT_EQ(attack.press, 1);
  EXPECT_EQ(attack.release, 1);
  EXPECT_EQ(attack.click, 0);
  tap("Plain");
  EXPECT_EQ(plain.click, 1) << "other controls are tapped as ever";

  tap("Area");
  ASSERT_TRUE(area.pressed());
  // Switching off must release what is held, or the control would stay pressed with no finger on
  // it. Releases so far: one by the second tap, one here.
  setAccessSwitch(e, AccessSwitch::StickyHold, false);
  EXPECT_FALSE(area.pressed()) << "switched off, the hold ends";
  EXPECT_EQ(attack.release, 2);
  tap("Area");
  EXPECT_EQ(attack.press, 3);
  EXPECT_EQ(attack.release, 3) << "a tap is a press and a release again";
}

TEST(AccessSettings, KeptBesideTheWindowsSettingsAndReadBack) {
  Engine e;
  MemoryPreferences prefs;
  e.setPreferences(&prefs);
  setAccessSwitch(e, AccessSwitch::LargeText, true);
  setAccessSwitch(e, AccessSwitch::ReducedMotion, true);
  // Each change rewrites the whole line, so the last write shows this switch back at 0 and
  // large-text still at 1.
  setAccessSwitch(e, AccessSwitch::ReducedMotion, false);
  EXPECT_EQ(prefs.values[kAccessibilityKey],
            "sticky-hold=0 reduced-motion=0 large-text=1 korean-numbers=0");
  EXPECT_GE(prefs.flushes, 3);
  EXPECT_EQ(loadAccessibility(prefs), (Accessibility{false, false, true}));
  // Names may come in any order, missing ones read as off, and unknown names or a name without a
  // value are ignored.
  struct Case {
    const char* text;
    Accessibility read;
  } cases[] = {
      // Kept by a game before the number style: that switch reads as off.
      {"sticky-hold=1", {true, false, false}},
      {"korean-numbers=1 large-text=0", {false, false, false, true}},
      {"large-text=1 sticky-hold=1 other=1", {true, false, true}},
      {"reduced-motion", {}},
      {"\xff\xfe garbage", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(accessibilityFromText(c.text), c.read) << c.text;
  // Every listed switch must be found by its own name; the assert stops the test before an unset
  // id could be compared.
  for (const auto& s : accessSwitches()) {
    AccessSwitch found;
    ASSERT_TRUE(accessSwitchNamed(s.name, found));
    EXPECT_EQ(found, s.id);
  }
}

TEST(LargerText, EveryLabelIsDrawnAQuarterLargerAndAFittedOneStillFits) {
  Engine engine;
  Node& n = engine.root().addChild("Free");
  n.size = {400, 40};
  TextLabel& free = n.add<TextLabel>();
  free.text = "12345";
  free.fontSize = 28;
  Node& m = engine.root().addChild("Fitted");
  m.size = {100, 30};
  TextLabel& fitted = m.add<TextLabel>();
  fitted.text = "123456789";  // 90 px of the 100 at the label's own size
  fitted.shrinkToFit = true;
  // Measures 10 px a byte at size 28, in proportion at other sizes.
  struct SizedPainter : RecordingPainter {
    // Width has to follow the size here, or a larger font would never outgrow its box.
    float measureText(const std::string& t, int size, bool) override {
      return 10.f * float(t.size()) * float(size) / 28.f;
    }
  };
  auto drawn = [&] {
    SizedPainter painter;
    renderTree(engine, painter, {});
    return painter.log;
  };
  std::vector<std::string> plain = drawn();
  engine.access().largeText = true;
  std::vector<std::string> large = drawn();
  ASSERT_EQ(large.size(), 4u);
  EXPECT_EQ(plain[1].rfind("text 12345 28 ", 0), 0u) << plain[1];
  EXPECT_EQ(large[1].rfind("text 12345 35 ", 0), 0u) << large[1];
  // 35 px would need 90 * 35 / 28 of the box: it is held to the width, 100 px.
  EXPECT_EQ(plain[2].rfind("text 123456789 28 ", 0), 0u) << plain[2];
  // At 35 the text needs 112.5 px; 35 * 100 / 112.5 is 31.1, cut to 31, which measures about 99.6
  // px.
  EXPECT_EQ(large[2].rfind("text 123456789 31 ", 0), 0u) << large[2];
  EXPECT_EQ(fitted.fontSize, 28) << "the label keeps its own size";
}

}  // namespace
}  // namespace gi::test
