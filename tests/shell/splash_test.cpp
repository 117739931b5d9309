#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "equipment/cs_sprite_manager.h"
#include "scenes/scenes.h"
#include "doubles/fake_game_service.h"
#include "services/local/local_game_service.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "shell/cs_splash_manager.h"
#include "state/manager.h"

namespace gi {
namespace {

// Remembers the order keys were written in.
class OrderedPrefs : public MemoryPreferences {
 public:
  // The key is noted on every call, also when the value does not change, so an empty list proves
  // that nothing was written at all.
  void set(std::string_view key, std::string_view value) override {
    writes.emplace_back(key);
    MemoryPreferences::set(key, value);
  }
  std::vector<std::string> writes;
};

constexpr float kDt = 1.f / 60;

// One run of the application: an engine with the splash scene started.
struct AppRun {
  // Preferences, log sink and service are in place before startWith, since the splash scene is
  // built from them. ctx is local to this constructor, so the scene builder captures its own copy,
  // while the service and os it points to live in this object.
  AppRun(OrderedPrefs& prefs, bool signInOk, std::string playerId = "player-A") {
    engine = std::make_unique<Engine>();
    engine->setPreferences(&prefs);
    engine->setLogSink([this](const std::string& l) { log.push_back(l); });
    service = std::make_unique<FakeGameService>(*engine);
    service->signInResult = signInOk;
    service->id = std::move(playerId);
    SceneContext ctx;
    ctx.services.game = service.get();
    ctx.services.os = &os;
    ctx.services.ids = defaultServiceIds();
    ctx.gameVersion = "9.8.7";
    engine->scenes().registerScene(
        "Splash", [ctx](Engine& e, Node& root) { buildSplashScene(e, root, ctx); });
    engine->scenes().registerScene("Game", [this](Engine&, Node& root) {
      root.addChild("FieldMarker");
      ++gameBuilds;
    });
    engine->scenes().startWith("Splash");
  }
  ~AppRun() {
    // Left to the default order, the service would be destroyed first, as it is declared after the
    // engine, and the nodes still in the engine would hold a pointer to it.
    engine.reset();  // the manager goes with its engine
    service.reset();
  }
  void seconds(float s) {
    // Plays whole frames until at least s seconds have passed, so a short wait such as 0.1 still
    // gives sign-in the two frames it needs.
    for (float t = 0; t < s; t += kDt) engine->frame(kDt);
  }
  // A path that finds nothing also counts as inactive. That the panels exist at all is checked in
  // ControlsAreWhereAutomationLooksForThem.
  bool active(const std::string& path) {
    Node* n = engine->find(path);
    return n && n->activeInHierarchy();
  }

  DesktopOs os;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FakeGameService> service;
  std::vector<std::string> log;
  int gameBuilds = 0;
};

TEST(Splash, FirstStartCreatesTheRecordThenStoresTheIdAndLoadsTheField) {
  OrderedPrefs prefs;
  AppRun run(prefs, true);
  run.engine->frame(kDt);  // start step: tables, set-up, sign-in asked
  EXPECT_FALSE(prefs.has("json"));
  run.engine->frame(kDt);  // sign-in answer
  ASSERT_TRUE(prefs.has("json"));
  ASSERT_TRUE(prefs.has("id"));
  EXPECT_EQ(*prefs.get("id"), "player-A");
  // The record must reach the store before the id does. If a start stops between the two writes,
  // the missing id makes the next start create a record again; the other order would leave an id
  // that points to no record. Later saves may write json again, so the first write is the one
  // compared.
  auto firstJson = std::find(prefs.writes.begin(), prefs.writes.end(), "json");
  auto id = std::find(prefs.writes.begin(), prefs.writes.end(), "id");
  EXPECT_LT(firstJson, id);
  ASSERT_NE(Manager::instance, nullptr);
  EXPECT_EQ(Manager::instance->user.Id, "player-A");
  EXPECT_EQ(Manager::instance->user.userName, run.service->name);
  EXPECT_TRUE(run.active("Canvas/intro"));
  EXPECT_FALSE(run.active("Canvas/FailPanel"));

  run.seconds(0.4f);
  EXPECT_EQ(run.gameBuilds, 0);  // the first wait is half a second
  // Brings the time since sign-in to about one second, which has to cover all the waits before the
  // load.
  run.seconds(0.6f);
  EXPECT_EQ(run.engine->scenes().active(), "Game");
  EXPECT_EQ(run.gameBuilds, 1);
  EXPECT_NE(run.engine->find("FieldMarker"), nullptr);
  EXPECT_NE(run.engine->find("Manager"), nullptr);  // survives the load
  EXPECT_EQ(run.engine->find("SplashManager"), nullptr);
  // The manager outlives the splash: nothing of it may point at the gone controller.
  EXPECT_EQ(Manager::instance->csSplash, nullptr);
  EXPECT_FALSE(Manager::instance->startSplash);
}

TEST(Splash, ServiceIsSetUpWithSavedGamesBeforeSignIn) {
  OrderedPrefs prefs;
  AppRun run(prefs, true);
  run.engine->frame(kDt);
  // The whole list is compared, so an extra or reordered call fails too. One frame is enough, as
  // the sign-in is asked in the start step and answered in the frame after.
  EXPECT_EQ(run.service->calls, (std::vector<std::string>{"configure saved=1 debug=1", "initialize",
                                                          "debug 1", "activate", "authenticate"}));
}

TEST(Splash, FailedSignInShowsFailPanelAndGoesNoFurther) {
  OrderedPrefs prefs;
  AppRun run(prefs, false);
  // Three seconds is far more than the roughly one second a good start takes to reach the game, so
  // a late load or a second sign-in attempt would show up.
  run.seconds(3);
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
  EXPECT_FALSE(run.active("Canvas/intro"));
  EXPECT_EQ(run.gameBuilds, 0);
  EXPECT_EQ(run.engine->scenes().active(), "Splash");
  EXPECT_FALSE(prefs.has("json"));
  EXPECT_FALSE(prefs.has("id"));
  EXPECT_EQ(std::count(run.service->calls.begin(), run.service->calls.end(), "authenticate"),
            1);  // no retry
  // The tables were read before sign-in was asked.
  ASSERT_NE(Manager::instance, nullptr);
  // Filled tables here show that a failed sign-in is not mistaken for a failed table load, which
  // has a panel of its own.
  EXPECT_FALSE(Manager::instance->userreinforce.r.empty());
  EXPECT_FALSE(Manager::instance->usermaxexp.r.empty());
  EXPECT_FALSE(Manager::instance->userpat.r.empty());
}

TEST(Splash, ExitButtonLeavesTheApplication) {
  OrderedPrefs prefs;
  // Sign-in has to fail here, because the button sits in a panel that is otherwise inactive.
  AppRun run(prefs, false);
  run.seconds(0.1f);
  Node* exit = run.engine->find("Canvas/FailPanel/ExitButton");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->child("Text")->get<TextLabel>()->text, "종료");
  run.engine->queueInput({InputEvent::Kind::ClickNode, {}, exit->ref()});
  run.engine->frame(kDt);
  // The desktop service just records the request, which is why the test can go on after the exit.
  EXPECT_TRUE(run.os.quitRequested);
}

TEST(Splash, LaterStartLoadsTheStoredRecordWithoutCreatingOne) {
  OrderedPrefs prefs;
  {
    AppRun first(prefs, true, "player-A");
    first.seconds(1.5f);
    ASSERT_EQ(first.engine->scenes().active(), "Game");
    Manager::instance->user.gold = 777;
    Manager::instance->SaveUserInfo();
  }
  // The first launch has taken its manager with it. Without the inner scope two managers would
  // compete for the one instance.
  ASSERT_EQ(Manager::instance, nullptr);
  const std::string stored = *prefs.get("json");
  // Forgets the first launch's writes, so that whatever is listed below comes from the second.
  prefs.writes.clear();

  // Another account on the same device gets the stored record unchanged.
  AppRun second(prefs, true, "player-B");
  second.seconds(0.1f);
  EXPECT_TRUE(second.active("Canvas/intro"));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(prefs.writes.empty()) << prefs.writes.front();
  EXPECT_EQ(*prefs.get("json"), stored);
  EXPECT_EQ(*prefs.get("id"), "player-A");
  ASSERT_NE(Manager::instance, nullptr);
  EXPECT_EQ(Manager::instance->user.gold, 777);
  EXPECT_EQ(Manager::instance->user.Id, "player-A");
  second.seconds(1);
  EXPECT_EQ(second.engine->scenes().active(), "Game");
}

TEST(Splash, StoreWithRecordButNoIdMakesANewRecord) {
  OrderedPrefs prefs;
  {
    AppRun first(prefs, true);
    first.seconds(1.5f);
    Manager::instance->user.gold = 777;
    Manager::instance->SaveUserInfo();
  }
  // Erases from the map directly, as set can only store a value. The record with 777 gold stays
  // behind, and a gold of 0 below shows that it was replaced and not loaded.
  prefs.values.erase("id");  // a start that stopped between the two writes
  AppRun second(prefs, true);
  second.seconds(0.1f);
  EXPECT_EQ(Manager::instance->user.gold, 0);
  EXPECT_TRUE(prefs.has("id"));
}

// The service the game uses by default, files and all.
TEST(Splash, StartsWithTheLocalService) {
  std::string dir = (std::filesystem::temp_directory_path() / "gi-shell-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer,
  // and dir holds the real folder name afterwards.
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  MemoryPreferences prefs;
  DesktopOs os;
  {
    // The engine and the service end with this scope, before the folder they work in is removed.
    Engine engine;
    engine.setPreferences(&prefs);
    LocalGameServiceSettings settings;
    settings.displayName = "강철손";
    settings.log = [](const std::string&) {};
    LocalGameService service(engine, dir, 5, settings);
    SceneContext ctx;
    ctx.services = {&service, &os, service.ids()};
    engine.scenes().registerScene("Splash",
                                  [ctx](Engine& e, Node& root) { buildSplashScene(e, root, ctx); });
    engine.scenes().registerScene("Game", [](Engine&, Node&) {});
    engine.scenes().startWith("Splash");
    // 90 frames are 1.5 seconds, enough for sign-in and the waits before the game scene.
    for (int i = 0; i < 90; ++i) engine.frame(kDt);
    EXPECT_EQ(engine.scenes().active(), "Game");
    ASSERT_TRUE(prefs.has("id"));
    EXPECT_EQ(*prefs.get("id"), service.playerId());
    EXPECT_EQ(Manager::instance->user.userName, "강철손");
    EXPECT_TRUE(std::filesystem::exists(dir + "/service/profile.json"));
  }
  std::filesystem::remove_all(dir);
}

TEST(SplashScene, ControlsAreWhereAutomationLooksForThem) {
  OrderedPrefs prefs;
  AppRun run(prefs, true);
  struct Path {
    const char* path;
    bool activeAtStart;
  };
  const Path paths[] = {
      {"Manager", true},
      {"Manager/BGM", true},
      {"Manager/SEF", true},
      {"Canvas", true},
      {"Canvas/Background", true},
      {"Canvas/Version", true},
      {"Canvas/intro", false},
      {"Canvas/intro/Title", false},
      {"Canvas/intro/GameName", false},
      {"Canvas/intro/LoadingHint", false},
      {"Canvas/FailPanel", false},
      {"Canvas/FailPanel/Message", false},
      {"Canvas/FailPanel/Detail", false},
      {"Canvas/FailPanel/ExitButton", false},
      {"Canvas/FailPanel/ExitButton/Text", false},
      {"Canvas/TableErrorPanel", false},
      {"Canvas/TableErrorPanel/Message", false},
      {"Canvas/TableErrorPanel/Detail", false},
      {"Canvas/TableErrorPanel/ExitButton", false},
      {"SplashManager", true},
  };
  // No frame has run yet, so this is the scene as built. A child of an inactive panel counts as
  // inactive whatever its own setting, so false there says nothing about the child itself.
  for (const Path& p : paths) {
    Node* n = run.engine->find(p.path);
    ASSERT_NE(n, nullptr) << p.path;
    EXPECT_EQ(n->activeInHierarchy(), p.activeAtStart) << p.path;
  }
  Manager* m = Manager::instance;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameVersion, "9.8.7");
  ASSERT_NE(m->csSprite, nullptr);
  EXPECT_EQ(m->csSprite->weapon.size(), 51u);
  EXPECT_EQ(m->csSprite->helmet.size(), 26u);
  EXPECT_EQ(m->csSprite->cape.size(), 11u);
  EXPECT_EQ(m->BGMClips.size(), 2u);
  // The hit, then the cues, each where its index names it.
  const std::pair<Sfx, const char*> clips[] = {
      {kSfxHit, "hit"},           {kSfxCoin, "coin"},       {kSfxLevelUp, "level_up"},
      {kSfxRank, "rank"},         {kSfxPurchase, "purchase"}, {kSfxDraw, "draw"},
      {kSfxBossClear, "boss_clear"}, {kSfxBossFail, "boss_fail"}};
  // An assertion, because the loop below indexes the list by the Sfx values and would read past
  // the end of a shorter one.
  ASSERT_EQ(m->SEFClips.size(), size_t(kSfxCount));
  for (auto [i, name] : clips) EXPECT_EQ(m->SEFClips[size_t(i)]->name, name);
  EXPECT_TRUE(m->BGM && m->BGM->loop);
  EXPECT_TRUE(m->SEF && !m->SEF->loop);
  // Music and effects need separate sources, since one loops and the other must not.
  EXPECT_NE(m->BGM, m->SEF);
  auto* splash = run.engine->find("SplashManager")->get<CsSplashManager>();
  // The controller switches these panels through its own pointers, so they have to be the very
  // nodes that the paths above find.
  EXPECT_EQ(splash->FailPanel, run.engine->find("Canvas/FailPanel"));
  EXPECT_EQ(splash->intro, run.engine->find("Canvas/intro"));
}

}  // namespace
}  // namespace gi
