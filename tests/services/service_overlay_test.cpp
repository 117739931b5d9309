/*
 * Opens the service's achievement and leaderboard screens in a running engine and reads them back
 * through node paths and label texts. The fixture builds the service on a temporary folder and
 * takes it through configure, initialize and activate; a test then signs in, reports results and
 * opens a screen. Reports, clicks and key presses are given a frame to take effect before the tree
 * under ServiceOverlay is checked.
 */
#include "services/local/service_overlay.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "service_test_util.h"
#include "services/local/local_game_service.h"
#include "services/local/service_ids.h"

namespace gi {
namespace {

class ServiceScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalGameServiceSettings s;
    s.displayName = "강철손";
    s.log = [](const std::string&) {};
    svc = std::make_unique<LocalGameService>(engine, dir.path(), 3, s);
    svc->configure({true, false});
    svc->initialize();
    svc->activate();
  }
  void signIn() {
    svc->authenticate(nullptr);
    frame();
  }
  void frame() { engine.frame(1.f / 60); }
  // A missing node or label comes back as a readable text instead of a crash, so a failed
  // comparison shows what was absent.
  std::string text(const std::string& path) {
    Node* n = engine.find(path);
    if (!n) return "<missing " + path + ">";
    auto* l = n->get<TextLabel>();
    return l ? l->text : "<no label>";
  }
  // ASSERT_NE returns from this helper but not from the test that called it.
  void click(const std::string& path) {
    Node* n = engine.find(path);
    ASSERT_NE(n, nullptr) << path;
    engine.queueInput({InputEvent::Kind::ClickNode, {}, n->ref()});
    frame();
  }

  // Members are destroyed in reverse order: the service goes before the engine it was built on,
  // and the folder is removed last.
  testing_util::TempDir dir;
  Engine engine;
  std::unique_ptr<LocalGameService> svc;
  GameServiceIds ids = defaultServiceIds();
};

TEST_F(ServiceScreensTest, AchievementScreenListsEachAchievementAndItsState) {
  signIn();
  svc->reportProgress(ids.achievement(10), 100, nullptr);
  svc->reportProgress(ids.achievement(11), 40, nullptr);
  frame();
  svc->showAchievements();
  const std::string rows = "ServiceOverlay/Panel/List/Content/";
  EXPECT_EQ(text("ServiceOverlay/Panel/Title"), "업적");
  EXPECT_EQ(text("ServiceOverlay/Panel/Subtitle"), "달성 1 / 50");
  EXPECT_EQ(text(rows + "Achievement10/State"), "달성");
  EXPECT_EQ(text(rows + "Achievement11/State"), "40%");
  EXPECT_EQ(text(rows + "Achievement02/State"), "미달성");
  // Row numbers running from 02 to 51 make 51 - 2 + 1 = 50 rows, the total in the subtitle.
  EXPECT_NE(engine.find(rows + "Achievement51"), nullptr);
  EXPECT_EQ(engine.find(rows + "Achievement01"), nullptr);
  EXPECT_EQ(engine.find("ServiceOverlay/Panel/List")->get<ScrollView>()->content,
            engine.find("ServiceOverlay/Panel/List/Content"));
  EXPECT_EQ(text("ServiceOverlay/Panel/CloseButton/Text"), "닫기");
}

TEST_F(ServiceScreensTest, LeaderboardScreenShowsTheLocalBest) {
  signIn();
  svc->reportScore(9, ids.levelBoard, nullptr);
  // The lower score comes second, so a screen showing the latest report would say 4 instead of 9.
  svc->reportScore(4, ids.levelBoard, nullptr);
  frame();
  svc->showLeaderboards();
  const std::string rows = "ServiceOverlay/Panel/List/Content/";
  EXPECT_EQ(text(rows + "LevelBoard/State"), "9");
  EXPECT_EQ(text(rows + "LevelBoard/Detail"), "1위 · 강철손");
  EXPECT_EQ(text(rows + "PromotionBoard/State"), "-");
}

TEST_F(ServiceScreensTest, CloseButtonAndBackKeyCloseTheScreen) {
  signIn();
  svc->showAchievements();
  frame();
  EXPECT_TRUE(serviceOverlayOpen(engine));
  click("ServiceOverlay/Panel/CloseButton");
  EXPECT_FALSE(serviceOverlayOpen(engine));
  EXPECT_EQ(engine.find("ServiceOverlay"), nullptr);

  svc->showLeaderboards();
  frame();
  engine.queueInput({InputEvent::Kind::Back, {}, {}});
  frame();
  EXPECT_EQ(engine.find("ServiceOverlay"), nullptr);
}

TEST_F(ServiceScreensTest, OpeningAgainReplacesTheScreen) {
  signIn();
  svc->showAchievements();
  svc->showLeaderboards();
  frame();
  int overlays = 0;
  // find() yields one node, which would hide a second overlay; counting the root's children shows
  // it.
  for (auto& c : engine.root().children()) overlays += c->name() == kServiceOverlay;
  EXPECT_EQ(overlays, 1);
  EXPECT_NE(engine.find("ServiceOverlay/Panel/List/Content/LevelBoard"), nullptr);
}

TEST_F(ServiceScreensTest, NothingOpensBeforeSignIn) {
  svc->showAchievements();
  svc->showLeaderboards();
  frame();
  EXPECT_FALSE(serviceOverlayOpen(engine));
}

}  // namespace
}  // namespace gi
