// Screenshots of the boss stage, headless and deterministic, each reached by playing: the
// field stage's boss entry is tapped and the fight held at ten hits a second.
//   boss_shots OUTDIR  ->  boss_normal.png, boss_machine.png, boss_clear.png,
//                          boss_cape.png, boss_fail.png
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "doubles/fake_game_service.h"
#include "engine/engine.h"
#include "platform/headless_backend.h"
#include "scenes/scenes.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "state/manager.h"

namespace gi {
namespace {

// Plays three boss fights from prepared players and saves pictures along the way. run() makes a
// Shot for each fight; its constructor starts the manager, edits the player, loads the field stage
// and taps through to the boss stage. run() then holds the attack area, steps frames and waits for
// the panel that ends the fight. Manager::instance is global, so one Shot must be gone before the
// next is built, which the separate blocks see to. Time moves only by kDt a frame, never by the
// clock.
constexpr float kDt = 1.0f / 60.0f;

class Shot {
 public:
  explicit Shot(const std::function<void(userInfo&)>& edit) {
    EngineConfig config;
    // With the fixed step this makes chance fall the same way on every run.
    config.seed = 11;
    config.platform.screenDpi = 320;
    engine_ = std::make_unique<Engine>(config);
    std::string error;
    canvas_ = HeadlessCanvas::create(*engine_, &error);
    if (!canvas_) throw std::runtime_error("headless canvas: " + error);
    engine_->setPainter(&canvas_->painter());
    engine_->setRenderEveryFrame(false);
    engine_->setPreferences(&prefs_);
    engine_->setAudio(&audio_);
    service_ = std::make_unique<FakeGameService>(*engine_);
    Services services{service_.get(), &os_, defaultServiceIds()};
    engine_->scenes().registerScene(
        "Start", [services](Engine&, Node& root) { buildManagerNode(root, services, ""); });
    engine_->scenes().registerScene(kGameScene, buildGameScene);
    engine_->scenes().registerScene(kBossScene, buildBossScene);
    // Manager::instance is used right below, so the start scene with the manager node has to come
    // first.
    engine_->scenes().startWith("Start");
    Manager& m = *Manager::instance;
    m.Loadxml();
    // Starts from a default player in place of whatever was there. edit() runs last, so it can
    // override these defaults, and before the load, so the stage is built from its values.
    m.user = userInfo{};
    m.user.Helmet[0] = 1;
    m.user.tutorial = 1;
    edit(m.user);
    load(kGameScene);
    // Into the fight the way a player goes: the boss entry of the dungeon.
    input(InputEvent::Kind::ClickNode,
          m.user.stagetype == 0 ? "Canvas/Side/BossButton" : "Canvas/Side/BossButton2");
    // At most 600 frames, ten seconds of game time, so a tap that leads nowhere ends in an error
    // and not in an endless loop.
    for (int i = 0; i < 600 && engine_->scenes().active() != kBossScene; ++i) frames(1);
    if (engine_->scenes().active() != kBossScene) throw std::runtime_error("no boss stage");
    frames(1);
  }
  // The engine goes first, while the service, preferences and audio that it and its scenes were
  // given still exist. Clearing the global keeps the next Shot from finding the old manager.
  ~Shot() {
    engine_.reset();
    service_.reset();
    Manager::instance = nullptr;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kDt);
  }
  // Frames until `path` is shown (at most `limit` seconds).
  void until(const char* path, float limit) {
    // Looks before each step, so nothing moves if the node already shows; a limit of 40 means at
    // most 2400 frames.
    for (int i = 0; i < int(limit * 60) && !shown(path); ++i) frames(1);
    if (!shown(path)) throw std::runtime_error(std::string(path) + " never showed");
  }
  // A node that exists under a hidden parent does not count as shown.
  bool shown(const char* path) {
    Node* n = engine_->find(path);
    return n && n->activeInHierarchy();
  }
  // Queues the event and steps the one frame that delivers it, so frames(100) after a press means
  // 101 frames since the press was queued.
  void input(InputEvent::Kind kind, const char* path) {
    Node* n = engine_->find(path);
    if (!n) throw std::runtime_error(std::string("no node ") + path);
    engine_->queueInput({kind, {}, n->ref()});
    frames(1);
  }
  void save(const std::string& file) {
    std::string error;
    if (!canvas_->savePng(file, &error)) throw std::runtime_error(file + ": " + error);
    std::printf("%s\n", file.c_str());
  }

 private:
  void load(const char* scene) {
    auto l = engine_->scenes().loadAsync(scene);
    // Must be set before the wait, which has no frame limit and relies on the load finishing.
    l->allowActivation = true;
    while (!l->done) frames(1);
    frames(1);
  }
  // The engine gets plain pointers to these, so they stand before it and outlive it.
  MemoryPreferences prefs_;
  SilentAudio audio_;
  DesktopOs os_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<HeadlessCanvas> canvas_;
  std::unique_ptr<FakeGameService> service_;
};

// A player on the normal route at the sixteenth boss (data/tables/PACING.md).
void normalRoute(userInfo& u) {
  u.userLv = 25;
  u.exp = 90'000;
  // Counted from 0: 15 is the sixteenth boss.
  u.BossLv = 15;
  u.gold = 800'000;
  u._inc = 224;
  u._pro = 180;
  u._per = 164;
  u.wearHelmet = 4;
  u.Helmet[4] = 1;
  u.gold_per = 100;
  u.wearWeapon = 99;
}

// Past level 50 and the 30th boss, at the third machine boss.
void machineRoute(userInfo& u) {
  // Takes the normal player as a base and overrides it. stagetype 1 also makes the constructor tap
  // BossButton2.
  normalRoute(u);
  u.stagetype = 1;
  u.userLv = 50;
  u.BossLv = 30;
  u.BossLv2 = 2;
  u.promotionLv = 12;
  u.promotionexp = 3000;
  u._inc = 446;
  u._pro = 419;
  u._per = 413;
  u.wearHelmet = 18;
  u.Helmet[18] = 1;
  u.gold_per = 800;
  u.wearWeapon = 45;
  u.wearCape = 2;
  u._pat1 = 40;
  u._pat2 = 30;
  u._pat3 = 25;
}

void run(const std::string& dir) {
  // No release is ever sent, so one press keeps the attack going for the whole fight.
  const auto hold = InputEvent::Kind::PressNode;
  {
    Shot s(normalRoute);
    s.input(hold, "Canvas/AttackArea");
    s.frames(100);
    s.save(dir + "/boss_normal.png");
    // Throws if the boss is not beaten within 40 s. The 30 frames after it give the panel half a
    // second before the picture.
    s.until("Canvas/ClearPanel", 40);
    s.frames(30);
    s.save(dir + "/boss_clear.png");
  }
  {
    Shot s(machineRoute);
    s.input(hold, "Canvas/AttackArea");
    s.frames(130);
    s.save(dir + "/boss_machine.png");
    s.until("Canvas/CapePanel", 40);
    s.frames(30);
    s.save(dir + "/boss_cape.png");
  }
  {
    // Far behind: the fight runs out of time.
    Shot s([](userInfo& u) {
      // Five bosses further on than normalRoute with lower stats (200, 150, 140 for 224, 180,
      // 164), so that the fight is lost; 45 s are allowed for the panel to come.
      normalRoute(u);
      u.BossLv = 20;
      u._inc = 200;
      u._pro = 150;
      u._per = 140;
    });
    s.input(hold, "Canvas/AttackArea");
    s.until("Canvas/FailPanel", 45);
    s.frames(30);
    s.save(dir + "/boss_fail.png");
  }
}

}  // namespace
}  // namespace gi

// Exits with 2 for wrong arguments, 1 when a step threw and 0 once the pictures are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: boss_shots OUTDIR\n");
    return 2;
  }
  try {
    gi::run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}
