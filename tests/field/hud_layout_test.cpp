// What a player reads on the field stage stays apart at its longest: texts measured with the
// game's own font, placed where they are drawn, never touching their neighbours.
#include <algorithm>

#include "engine/render.h"
#include "field_stage_fixture.h"
#include "param_names.h"
#include "platform/headless_backend.h"

namespace gi::testing_field {
namespace {

struct Span {
  float left, right;
};

class HudLayout : public FieldStage {
 protected:
  void SetUp() override {
    FieldStage::SetUp();
    std::string error;
    canvas = HeadlessCanvas::create(*engine, &error);
    ASSERT_TRUE(canvas) << error;
    engine->setPainter(&canvas->painter());
    engine->setRenderEveryFrame(false);
  }
  void TearDown() override {
    canvas.reset();
    FieldStage::TearDown();
  }

  // Canvas x of a label's text as drawn: measured, at most its box (it shrinks past that).
  Span textSpan(const std::string& path) {
    Node& n = node(path);
    const TextLabel& t = *n.get<TextLabel>();
    const Affine xf = worldTransform(n);
    const float box = n.size.x * xf.a;
    const float w = std::min(canvas->painter().measureText(t.text, t.fontSize, t.bold) * xf.a, box);
    const float cx = xf.tx;
    switch (t.align) {
      case TextAlign::Left:
        return {cx - box / 2, cx - box / 2 + w};
      case TextAlign::Right:
        return {cx + box / 2 - w, cx + box / 2};
      default:
        return {cx - w / 2, cx + w / 2};
    }
  }
  Span boxSpan(const std::string& path) {
    Node& n = node(path);
    const Affine xf = worldTransform(n);
    return {xf.tx - n.size.x * xf.a / 2, xf.tx + n.size.x * xf.a / 2};
  }
  // Canvas y range (bottom, top) of a node's rectangle.
  Span rows(const std::string& path) {
    Node& n = node(path);
    const Affine xf = worldTransform(n);
    return {xf.ty - n.size.y * xf.d / 2, xf.ty + n.size.y * xf.d / 2};
  }

  std::unique_ptr<HeadlessCanvas> canvas;
};

constexpr float kGap = 8;  // pixels that must stay free between two things read apart

// The headless canvas, noting each text it is given to draw: the size the engine chose
// (larger text, shrinking to fit) and where.
class TextSpy : public Painter {
 public:
  explicit TextSpy(Painter& inner) : inner_(inner) {}
  struct Drawn {
    std::string text;
    int size;
    bool bold;
    Affine xf;
  };
  std::vector<Drawn> texts;

  void beginFrame(Color clear) override { inner_.beginFrame(clear); }
  void drawImage(const Sprite* sprite, const Affine& xf, float w, float h, Color color,
                 FillMode fill, float fillAmount, bool flipX, float cornerRadius) override {
    inner_.drawImage(sprite, xf, w, h, color, fill, fillAmount, flipX, cornerRadius);
  }
  void drawText(const std::string& utf8, int fontSize, bool bold, TextAlign align, const Affine& xf,
                float w, float h, Color color, Color outline) override {
    texts.push_back({utf8, fontSize, bold, xf});
    inner_.drawText(utf8, fontSize, bold, align, xf, w, h, color, outline);
  }
  float measureText(const std::string& utf8, int fontSize, bool bold) override {
    return inner_.measureText(utf8, fontSize, bold);
  }
  void pushClip(Vec2 centre, Vec2 size) override { inner_.pushClip(centre, size); }
  void popClip() override { inner_.popClip(); }
  void endFrame() override { inner_.endFrame(); }

 private:
  Painter& inner_;
};

TEST_F(HudLayout, StatusTextsAtTheirLongestKeepClearOfTheNextColumn) {
  enterPlaying([&](userInfo& u) {
    u.userLv = 50;
    u.promotionLv = int32_t(manager->usermaxexp2.r.size());  // "승급 MAX"
    u.gold = 12'345'678'901;
    u.goldiron = 98'765'432'101;
    u.gold_per = 12'345;
    u._inc = int64_t(manager->userreinforce.r.size()) - 1;
    u._pro = u._inc;
    u._per = u._inc;
  });
  ASSERT_EQ(text("Canvas/Top/Level"), "승급 MAX");
  EXPECT_LE(textSpan("Canvas/Top/Level").right + 12, boxSpan("Canvas/Top/Bar").left);
  const char* rowsOfPaths[2][5] = {
      {"Canvas/Top/DamageCaption", "Canvas/Top/Damage", "Canvas/Top/CritDamageCaption",
       "Canvas/Top/CritDamage", "Canvas/Top/CritChanceCaption"},
      {"Canvas/Top/GoldIcon", "Canvas/Top/Gold", "Canvas/Top/GoldBonusCaption",
       "Canvas/Top/GoldBonus", "Canvas/Top/GoldironIcon"}};
  for (auto& row : rowsOfPaths)
    for (int i = 0; i + 1 < 5; ++i) {
      auto span = [&](const char* p) {
        return node(p).get<TextLabel>() ? textSpan(p) : boxSpan(p);
      };
      EXPECT_LE(span(row[i]).right + kGap, span(row[i + 1]).left) << row[i] << " / " << row[i + 1];
    }
  // Eleven digits of gold fit whole: the number is drawn at its own size, not shrunk.
  EXPECT_LE(canvas->painter().measureText(text("Canvas/Top/Gold"), 24, true),
            boxSpan("Canvas/Top/Gold").right - boxSpan("Canvas/Top/Gold").left);
}

TEST_F(HudLayout, NumbersRisingAtTenHitsASecondStayApart) {
  enterPlaying([](userInfo& u) {
    u.monsterLv = 45;  // a monster that takes many hits
    u._per = 250;      // some of them critical
  });
  down("Canvas/AttackArea");
  frames(40);
  struct Shown {
    float y;
    int size;
  };
  std::vector<Shown> shownNow;
  for (auto& c : node("Canvas/MonsterUI/HUDform").children())
    if (c->activeSelf()) shownNow.push_back({worldTransform(*c).ty, c->get<TextLabel>()->fontSize});
  ASSERT_GE(shownNow.size(), 4u);
  std::sort(shownNow.begin(), shownNow.end(), [](auto& a, auto& b) { return a.y < b.y; });
  for (size_t i = 1; i < shownNow.size(); ++i) {
    // Digits stand about three quarters of the font size tall.
    const float tallest = 0.75f * float(std::max(shownNow[i].size, shownNow[i - 1].size));
    EXPECT_GE(shownNow[i].y - shownNow[i - 1].y, tallest + 4) << i;
  }
  up("Canvas/AttackArea");
}

TEST_F(HudLayout, TheLongestNumbersPassLeftOfTheSideButtons) {
  // Late-game critical hits: thirteen digits and more.
  enterPlaying([&](userInfo& u) {
    const auto top = int64_t(manager->userreinforce.r.size()) - 1;
    u._inc = top, u._pro = top, u._per = top;
    u._pat1 = int32_t(manager->userpat.r.size()) - 1;
    u.userLv = 50;
    u.promotionLv = 200;
    u.BossLv2 = 10;
    u.monsterLv = int32_t(manager->usermonster.r.size()) - 1;
  });
  down("Canvas/AttackArea");
  const float buttons = boxSpan("Canvas/Side/MachineDungeon").left;
  int seen = 0;
  for (int f = 0; f < 90; ++f) {  // each monster falls to the first hit: watch its number rise
    frame();
    for (auto& c : node("Canvas/MonsterUI/HUDform").children()) {
      if (!c->activeSelf()) continue;
      ++seen;
      const std::string path = c->path();
      ASSERT_GE(text(path).size(), 17u) << text(path);
      EXPECT_LE(textSpan(path).right + 4, buttons) << text(path);
    }
  }
  EXPECT_GE(seen, 30);
  up("Canvas/AttackArea");
}

// The side buttons' captions as drawn, with larger text and with count-downs a record edited
// by hand can hold: right of the icon and inside the button.
struct SideCase {
  std::string name;
  bool largeText;
  float coolDown;  // of the normal boss and of the switch to the machine dungeon
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

using SideCaptions = test::CaseFixture<HudLayout, SideCase>;

TEST_P(SideCaptions, KeepClearOfTheirIconsAndInsideTheirButtons) {
  const SideCase& c = GetParam();
  enterPlaying([&](userInfo& u) { u.Boss1Time = u.d1Time = c.coolDown; });
  engine->access().largeText = c.largeText;
  frame();
  TextSpy spy(canvas->painter());
  renderTree(*engine, spy);
  for (const char* button : {"Canvas/Side/BossButton", "Canvas/Side/MachineDungeon"}) {
    const Affine at = worldTransform(node(std::string(button) + "/Text"));
    const TextSpy::Drawn* drawn = nullptr;
    for (const auto& d : spy.texts)
      if (d.xf.tx == at.tx && d.xf.ty == at.ty) drawn = &d;
    ASSERT_NE(drawn, nullptr) << button;
    const float w = canvas->painter().measureText(drawn->text, drawn->size, drawn->bold);
    EXPECT_GE(at.tx - w / 2, boxSpan(std::string(button) + "/Icon").right + 2)
        << button << ": " << drawn->text << " at " << drawn->size;
    EXPECT_LE(at.tx + w / 2, boxSpan(button).right - 4) << button << ": " << drawn->text;
  }
}

INSTANTIATE_TEST_SUITE_P(Field, SideCaptions,
                         ::testing::Values(SideCase{"captions", false, 0},
                                           SideCase{"larger captions", true, 0},
                                           SideCase{"count-downs", false, 59},
                                           SideCase{"larger count-downs", true, 59},
                                           SideCase{"larger edited count-downs", true, 3e38f}),
                         test::ParamName{});

TEST_F(HudLayout, ReinforcementHintSitsBetweenTheRowsAndTheCloseButton) {
  enterPlaying();
  tap("Canvas/Menu/ReinforceButton");
  const Span hint = rows("Canvas/ReinforcePanel/Hint");
  EXPECT_GE(rows("Canvas/ReinforcePanel/Row2").left, hint.right + kGap);
  EXPECT_GE(hint.left, rows("Canvas/ReinforcePanel/Close").right + kGap);
  EXPECT_GE(rows("Canvas/ReinforcePanel/Close").left, rows("Canvas/ReinforcePanel/Box").left + kGap);
}

}  // namespace
}  // namespace gi::testing_field
