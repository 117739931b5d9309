#pragma once
// Plays scene "Game" headless: an engine with in-memory preferences and silent audio, a
// start scene holding the game manager (tables from the packaged files, channels, sprite
// lists) and the real field scene, loaded the way the game loads it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/engine.h"
#include "engine/skeleton.h"
#include "engine/widgets.h"
#include "equipment/cs_sprite_manager.h"
#include "field/cs_game_manager.h"
#include "field/cs_monster.h"
#include "scenes/scenes.h"
#include "doubles/fake_game_service.h"
#include "doubles/fake_rewarded_video.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "state/manager.h"

namespace gi::testing_field {

constexpr float kDt = 1.0f / 60.0f;

class RecordingOs : public OsBridge {
 public:
  void moveTaskToBack(bool nonRoot) override {
    calls.push_back(nonRoot ? "moveTaskToBack true" : "moveTaskToBack false");
  }
  void finish() override { calls.push_back("finish"); }
  bool openUrl(const std::string& url) override {
    calls.push_back("open " + url);
    return true;
  }
  std::vector<std::string> calls;
};

class FieldStage : public ::testing::Test {
 protected:
  void SetUp() override { startManager(480); }

  void TearDown() override {
    engine.reset();
    gameService.reset();
    Manager::instance = nullptr;
  }

  // The start scene: only the game manager's node, as the splash scene builds it.
  void startManager(float dpi, uint64_t seed = 20240601) {
    EngineConfig config;
    config.seed = seed;
    config.platform.screenDpi = dpi;
    engine = std::make_unique<Engine>(config);
    engine->setPreferences(&prefs);
    engine->setAudio(&audio);
    gameService = std::make_unique<FakeGameService>(*engine);
    gameService->signedInNow = true;
    Services services{gameService.get(), &os, defaultServiceIds()};
    services.video = &video;
    services.videoIds = defaultVideoIds();
    engine->scenes().registerScene(
        "Start", [services](Engine&, Node& root) { buildManagerNode(root, services, ""); });
    engine->scenes().registerScene("Game", buildGameScene);
    engine->scenes().startWith("Start");
    manager = Manager::instance;
    ASSERT_NE(manager, nullptr);
    manager->Loadxml();
    manager->user = userInfo{};
    manager->user.Helmet[0] = 1;
  }

  // Loads "Game" with the record as `edit` leaves it and runs up to its first frame.
  void enter(const std::function<void(userInfo&)>& edit = {}) {
    if (edit) edit(user());
    manager->SaveUserInfo();
    loadGame();
  }
  void enterPlaying(const std::function<void(userInfo&)>& edit = {}) {
    enter([&](userInfo& u) {
      u.tutorial = 1;
      if (edit) edit(u);
    });
  }
  void loadGame() {
    auto load = engine->scenes().loadAsync("Game");
    ASSERT_NE(load, nullptr);
    load->allowActivation = true;
    for (int i = 0; i < 10 && !load->done; ++i) frame();
    ASSERT_TRUE(load->done);
    frame();  // the new scene's first-frame hooks
  }

  void frame() { engine->frame(kDt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  userInfo& user() { return manager->user; }
  CsGameManager& gm() { return *node("GameManager").get<CsGameManager>(); }
  CsMonster& monster() { return *node("World/Monster").get<CsMonster>(); }

  Node& node(const std::string& path) {
    Node* n = engine->find(path);
    if (!n) throw std::runtime_error("no node " + path);
    return *n;
  }
  bool shown(const std::string& path) { return node(path).activeInHierarchy(); }
  std::string text(const std::string& path) { return node(path).get<TextLabel>()->text; }
  Button& buttonAt(const std::string& path) { return *node(path).get<Button>(); }

  // Input, delivered with the next frame (as automation delivers it).
  void down(const std::string& path) {
    engine->queueInput({InputEvent::Kind::PressNode, {}, node(path).ref()});
  }
  void up(const std::string& path) {
    engine->queueInput({InputEvent::Kind::ReleaseNode, {}, node(path).ref()});
  }
  void tap(const std::string& path) {
    engine->queueInput({InputEvent::Kind::ClickNode, {}, node(path).ref()});
    frame();
  }
  void back() {
    engine->queueInput({InputEvent::Kind::Back, {}, {}});
    frame();
  }

  // Sounds of a kind played so far ("hit": one per hit, whether or not it landed).
  int soundsPlayed(const std::string& name) const {
    int n = 0;
    for (const std::string& line : audio.log)
      if (line.rfind("once ", 0) == 0 && line.size() > name.size() &&
          line.compare(line.size() - name.size() - 1, std::string::npos, " " + name) == 0)
        ++n;
    return n;
  }
  int hitSounds() const { return soundsPlayed("hit"); }
  // Floating numbers and effect instances currently on screen.
  int numbersShown() {
    int n = 0;
    for (auto& c : node("Canvas/MonsterUI/HUDform").children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  int effectsShown() {
    int n = 0;
    for (auto& form : node("World/Effects").children())
      for (auto& c : form->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }

  MemoryPreferences prefs;
  SilentAudio audio;
  RecordingOs os;
  FakeRewardedVideo video;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FakeGameService> gameService;
  Manager* manager = nullptr;
};

}  // namespace gi::testing_field
