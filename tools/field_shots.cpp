// Screenshots of the field stage, headless and deterministic:
//   field_shots OUTDIR  ->  field_normal.png, field_machine.png, reinforce_panel.png,
//                           critical_hit.png, offers_cooling.png, information_panel.png,
//                           settings_panel.png, fight_fast.png
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "art/art.h"
#include "engine/engine.h"
#include "equipment/cs_sprite_manager.h"
#include "platform/headless_backend.h"
#include "scenes/scenes.h"
#include "doubles/fake_game_service.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "state/manager.h"

namespace gi {
namespace {

// Saves eight pictures of the field stage, each from a fresh game. run() builds a Shot per picture
// from the midGame player, often with a few fields changed, sends at most one input, steps a fixed
// number of frames and saves. The constructor has the stage loaded and one frame stepped before it
// returns. Since input() only queues, frames() must come between it and save(). The Shots share
// the global Manager::instance and so live one after another, each in its own block.
constexpr float kDt = 1.0f / 60.0f;

class Shot {
 public:
  explicit Shot(const std::function<void(userInfo&)>& edit) {
    EngineConfig config;
    // A fixed seed and a fixed step give the same hits, and so the same picture, on each run.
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
        "Start", [services](Engine&, Node& root) { buildManagerNode(root, services, GOLDIRON_VERSION); });
    engine_->scenes().registerScene("Game", buildGameScene);
    // Has to precede the use of Manager::instance below: the start scene is what builds the
    // manager node.
    engine_->scenes().startWith("Start");
    Manager& m = *Manager::instance;
    m.Loadxml();
    m.user = userInfo{};
    m.user.Helmet[0] = 1;
    m.user.tutorial = 1;
    // After the defaults, so that it can replace them, and before the stage loads, so that the
    // stage starts from the edited player.
    edit(m.user);
    auto load = engine_->scenes().loadAsync("Game");
    // The wait below has no limit, so activation must be allowed before it.
    load->allowActivation = true;
    while (!load->done) frames(1);
    frames(1);
  }
  // Takes the engine down while the service its scenes use is still there, then clears the global
  // so that the next Shot starts without a manager.
  ~Shot() {
    engine_.reset();
    service_.reset();
    Manager::instance = nullptr;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kDt);
  }
  void input(InputEvent::Kind kind, const char* path) {
    Node* n = engine_->find(path);
    if (!n) throw std::runtime_error(std::string("no node ") + path);
    // Takes effect only when a later frame handles the queue; a save right after it would show the
    // stage untouched.
    engine_->queueInput({kind, {}, n->ref()});
  }
  void save(const std::string& file) {
    std::string error;
    if (!canvas_->savePng(file, &error)) throw std::runtime_error(file + ": " + error);
    std::printf("%s\n", file.c_str());
  }

 private:
  // These three are handed out by plain pointer and stand before engine_, so they are destroyed
  // after it.
  MemoryPreferences prefs_;
  SilentAudio audio_;
  DesktopOs os_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<HeadlessCanvas> canvas_;
  std::unique_ptr<FakeGameService> service_;
};

// The common player for all the pictures. Lambdas call it first and then set their own fields; the
// other way round it would overwrite them.
void midGame(userInfo& u) {
  u.userLv = 17;
  u.exp = 900;
  u.monsterLv = 12;
  u.gold = 1'234'567;
  u.goldiron = 42;
  u._inc = 40;
  u._pro = 25;
  u._per = 30;
  u.wearHelmet = 7;
  // The worn helmet is also marked in the Helmet array under the same index; change both together.
  u.Helmet[7] = 1;
  u.wearWeapon = 99;
  u.gold_per = 200;
  u._pat1 = 3;
  u._pat2 = 2;
  u._pat3 = 1;
}

void run(const std::string& dir) {
  {
    Shot s(midGame);
    s.input(InputEvent::Kind::PressNode, "Canvas/AttackArea");
    // A third of a second with the attack held; the frame count decides which moment of the blow
    // is caught, so changing it changes the picture.
    s.frames(20);
    s.save(dir + "/field_normal.png");
  }
  {
    Shot s([](userInfo& u) {
      midGame(u);
      // stagetype selects the machine dungeon; the fields ending in 2 carry progress there, beside
      // the normal ones.
      u.stagetype = 1;
      u.userLv = 50;
      u.BossLv = 30;
      u.BossLv2 = 3;
      u.monsterLv2 = 4;
      u.promotionLv = 6;
      u.promotionexp = 120;
      u.d2Time = 42;
      u.wearWeapon = 45;
    });
    s.input(InputEvent::Kind::PressNode, "Canvas/AttackArea");
    s.frames(14);
    s.save(dir + "/field_machine.png");
  }
  {
    Shot s(midGame);
    s.input(InputEvent::Kind::ClickNode, "Canvas/Menu/ReinforceButton");
    // The first frame can take the queued click, the second steps the stage once more with the
    // panel open.
    s.frames(2);
    s.save(dir + "/reinforce_panel.png");
  }
  {
    Shot s([](userInfo& u) {
      midGame(u);
      u._per = 1000;  // every hit critical
    });
    s.input(InputEvent::Kind::PressNode, "Canvas/AttackArea");
    s.frames(9);
    s.save(dir + "/critical_hit.png");
  }
  {
    Shot s([](userInfo& u) {
      midGame(u);
      // No input is needed here: the running times are in the player before the stage is built,
      // and it shows them by itself.
      u.GoldironTime = 300;
      u.ticketTime = 184.2f;
      u.Ads1Time = 61;
      u.Ads2Time = 7.5f;
    });
    s.frames(2);
    s.save(dir + "/offers_cooling.png");
  }
  {
    Shot s([](userInfo& u) {
      midGame(u);
      u.promotionLv = 2;
      u.BossLv2 = 3;
    });
    s.input(InputEvent::Kind::ClickNode, "Canvas/Menu/InformationButton");
    s.frames(2);
    s.save(dir + "/information_panel.png");
  }
  {
    Shot s([](userInfo& u) {
      midGame(u);
      u.bgm = 1;
    });
    s.input(InputEvent::Kind::ClickNode, "Canvas/Menu/SettingsButton");
    s.frames(2);
    s.save(dir + "/settings_panel.png");
  }
  {
    // Ten hits a second on a monster that takes many, eleven-digit gold, some hits critical.
    Shot s([](userInfo& u) {
      midGame(u);
      u.userLv = 50;
      u.promotionLv = 4;
      u.monsterLv = 45;
      // Above 4,294,967,295, so this also exercises gold that does not fit in 32 bits.
      u.gold = 12'345'678'901;
      u.goldiron = 98'765'432;
      u._per = 150;
      u._pro = 80;
      u.gold_per = 1200;
    });
    s.input(InputEvent::Kind::PressNode, "Canvas/AttackArea");
    // 93 frames are 1.55 s, time for about fifteen hits at ten a second, so several are on screen
    // or just past.
    s.frames(93);
    s.save(dir + "/fight_fast.png");
  }
}

}  // namespace
}  // namespace gi

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: field_shots OUTDIR\n");
    return 2;
  }
  // Everything that can throw, a missing node, canvas or file, ends here with exit code 1;
  // pictures already written stay.
  try {
    gi::run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}
