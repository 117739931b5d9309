// The ad gate's completion, with stand-in stage controllers that log what the gate asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doubles/fake_game_service.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "shell/ad_gate_manager.h"
#include "state/manager.h"

namespace gi {
namespace {

std::vector<std::string> calls;

class FieldStandIn : public Component, public AdGateManager::FieldSide {
 public:
  void hideLoadingPanel() override { calls.push_back("field hide"); }
  void Ad() override { calls.push_back("field Ad"); }
};

class BossStandIn : public Component, public AdGateManager::BossSide {
 public:
  void hideLoadingPanel() override { calls.push_back("boss hide"); }
  void AdPanel() override { calls.push_back("boss AdPanel"); }
};

// Counts flushes and still passes them on; tests compare with the count before the call, as set-up
// may flush too.
class CountingPrefs : public MemoryPreferences {
 public:
  void flush() override {
    ++flushes;
    MemoryPreferences::flush();
  }
  int flushes = 0;
};

class AdGate : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    engine = std::make_unique<Engine>();
    engine->setPreferences(&prefs);
    service = std::make_unique<FakeGameService>(*engine);
    Services services{service.get(), nullptr, {}};
    engine->scenes().registerScene(
        "Start", [services](Engine&, Node& root) { buildManagerNode(root, services, ""); });
    // A stage scene holding one controller of each kind, registered with the gate.
    engine->scenes().registerScene("Stage", [this](Engine&, Node& root) {
      field = &root.addChild("Field").add<FieldStandIn>();
      boss = &root.addChild("Boss").add<BossStandIn>();
    });
    engine->scenes().registerScene("Other", [](Engine&, Node& root) { root.addChild("X"); });
    engine->scenes().startWith("Start");
    // The manager is taken from Start and used after Stage has replaced it, so its node has to
    // survive a scene load.
    manager = Manager::instance;
    gate = manager->adGate;
    ASSERT_NE(gate, nullptr);
    load("Stage");
  }
  void TearDown() override {
    // The engine goes first: its manager was handed a raw pointer to the service. Clearing the
    // instance keeps the next test from finding this one.
    engine.reset();
    service.reset();
    Manager::instance = nullptr;
  }
  void load(const std::string& scene) {
    auto l = engine->scenes().loadAsync(scene);
    ASSERT_NE(l, nullptr);
    // The load waits for this permission; five frames are the most it may then take before the
    // ASSERT fails.
    l->allowActivation = true;
    for (int i = 0; i < 5 && !l->done; ++i) engine->frame(1.f / 60);
    ASSERT_TRUE(l->done);
  }

  CountingPrefs prefs;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FakeGameService> service;
  Manager* manager = nullptr;
  AdGateManager* gate = nullptr;
  // Both belong to the Stage scene and dangle once another scene is loaded.
  FieldStandIn* field = nullptr;
  BossStandIn* boss = nullptr;
};

TEST_F(AdGate, FieldCompletionRefreshesOncePerReason) {
  struct Case {
    int gateDone, d;
    std::vector<std::string> calls;
    bool adTimeReset;
  };
  // Two reasons work independently: _gateDone 0 gives hide then Ad, _d 1 gives Ad then hide. With
  // 0 and 1 both run in that order, four calls; with 1 and 0 neither does, and adTime keeps its
  // value.
  const Case cases[] = {
      // A fresh run after a dungeon switch: the first completion and the switch both refresh.
      {0, 1, {"field hide", "field Ad", "field Ad", "field hide"}, true},
      {0, 0, {"field hide", "field Ad"}, true},
      {1, 1, {"field Ad", "field hide"}, true},
      {1, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gateDone) + " " + std::to_string(c.d));
    calls.clear();
    gate->GM = ComponentRef<AdGateManager::FieldSide>(*field);
    gate->BM = {};
    manager->_gateDone = c.gateDone;
    manager->_d = c.d;
    // -0.5 differs from the reset value 60, so an untouched timer can be told from a reset one.
    manager->user.adTime = -0.5f;
    const int flushes = prefs.flushes;
    gate->showInterstitialAd();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(manager->_gateDone, 1);
    EXPECT_EQ(manager->_d, 0);
    EXPECT_EQ(manager->user.adTime, c.adTimeReset ? 60.f : -0.5f);
    EXPECT_EQ(prefs.flushes, flushes + 1);  // saved in every case
  }
}

TEST_F(AdGate, BossCompletionHidesItsLoadingAndLoadsTheField) {
  gate->BM = ComponentRef<AdGateManager::BossSide>(*boss);
  // A _gateDone of 1 does not hold the boss side back: its two calls still come, and adTime goes
  // from 0 to 60.
  manager->_gateDone = 1;
  manager->user.adTime = 0;
  gate->showInterstitialAd();
  EXPECT_EQ(calls, (std::vector<std::string>{"boss hide", "boss AdPanel"}));
  EXPECT_EQ(manager->user.adTime, 60.f);
}

// Only the controller of the current scene is live: one left from an unloaded scene
// is not called, however its reference was set.
TEST_F(AdGate, ControllersOfAnUnloadedSceneCountAsAbsent) {
  gate->GM = ComponentRef<AdGateManager::FieldSide>(*field);
  gate->BM = ComponentRef<AdGateManager::BossSide>(*boss);
  EXPECT_TRUE(gate->GM);
  load("Other");
  EXPECT_FALSE(gate->GM);
  EXPECT_FALSE(gate->BM);
  // These values would refresh a live field controller twice. With neither side present the gate
  // calls nothing and leaves both flags and the timer as they are, but still saves.
  manager->_gateDone = 0;
  manager->_d = 1;
  manager->user.adTime = 5;
  const int flushes = prefs.flushes;
  gate->complete();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(manager->_gateDone, 0);
  EXPECT_EQ(manager->_d, 1);
  EXPECT_EQ(manager->user.adTime, 5.f);
  EXPECT_EQ(prefs.flushes, flushes + 1);
}

}  // namespace
}  // namespace gi
