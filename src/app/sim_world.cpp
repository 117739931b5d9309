#include "app/sim_world.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/widgets.h"
#include "scenes/scenes.h"
#include "services/local/desktop_clipboard.h"
#include "services/local/desktop_os.h"
#include "services/local/local_game_service.h"
#include "services/local/local_rewarded_video.h"
#include "services/local/service_ids.h"
#include "services/local/system_clock.h"
#include "state/manager.h"
#include "state/record_json.h"

namespace gi {

namespace fs = std::filesystem;

SimWorld::SimWorld(uint64_t seed, const std::string& tablesDir) {
  // The local game service keeps its files in a folder of its own, gone with the run.
  std::string tmpl = (fs::temp_directory_path() / "goldiron-sim-XXXXXX").string();
  if (mkdtemp(tmpl.data())) serviceDir_ = tmpl;
  EngineConfig config;
  config.seed = seed;
  // Replacement tables are read from the data folder, as the game reads them.
  config.platform.dataDir = tablesDir.empty() ? serviceDir_ : tablesDir;
  engine_ = std::make_unique<Engine>(config);
  engine_->setPreferences(&prefs_);
  engine_->setRenderEveryFrame(false);
  engine_->setLogSink([](const std::string&) {});
  clock_ = std::make_unique<SystemClock>();
  clock_->fix(0);  // nothing the run stamps depends on the day it runs
  os_ = std::make_unique<DesktopOs>();
  os_->launch = [](const std::vector<std::string>&) { return true; };
  clipboard_ = std::make_unique<DesktopClipboard>(DesktopClipboard::Kind::StandIn);
  LocalGameServiceSettings settings;
  settings.displayName = "sim";
  settings.nowUnixMs = [] { return int64_t(0); };
  settings.log = [](const std::string&) {};
  game_ = std::make_unique<LocalGameService>(*engine_, serviceDir_, seed, settings);
  video_ = std::make_unique<LocalRewardedVideo>(*engine_);
  video_->setMode(LocalRewardedVideo::Mode::Finished);  // every gate and offer answers at once
}

SimWorld::~SimWorld() {
  engine_.reset();  // the scenes hold pointers to the services
  video_.reset();
  game_.reset();
  std::error_code ec;
  if (!serviceDir_.empty()) fs::remove_all(serviceDir_, ec);
}

void SimWorld::useRecord(const userInfo& record) {
  // As an imported record is kept: the record and the key that marks a returning player.
  prefs_.set("json", toJson(record));
  prefs_.set("id", record.Id);
}

bool SimWorld::start(std::string* error) {
  SceneContext ctx;
  ctx.services.game = game_.get();
  ctx.services.video = video_.get();
  ctx.services.os = os_.get();
  ctx.services.clock = clock_.get();
  ctx.services.clipboard = clipboard_.get();
  ctx.services.ids = game_->ids();
  ctx.gameVersion = "sim";
  registerScenes(*engine_, ctx);
  for (int i = 0; i < 60 * 60; ++i) {
    if (scene() == kGameScene && engine_->frameCount() > sceneSerial()) return true;
    frame();
  }
  if (error) *error = "the field stage did not start (scene '" + scene() + "')";
  return false;
}

Manager& SimWorld::manager() { return *Manager::instance; }
userInfo& SimWorld::user() { return Manager::instance->user; }

bool SimWorld::shown(const char* path) {
  Node* n = engine_->find(path);
  return n && n->activeInHierarchy();
}

bool SimWorld::ready(const char* path) {
  Node* n = engine_->find(path);
  if (!n || !n->activeInHierarchy()) return false;
  const Button* b = n->get<Button>();
  return b && b->interactable;
}

bool SimWorld::send(const char* path, int kind) {
  Node* n = engine_->find(path);
  if (!n || !n->get<Button>()) return false;
  const auto k = InputEvent::Kind(kind);
  if (k != InputEvent::Kind::ReleaseNode && !n->activeInHierarchy()) return false;
  InputEvent e{};
  e.kind = k;
  e.node = n->ref();
  engine_->queueInput(e);
  return true;
}

bool SimWorld::tap(const char* path) { return send(path, int(InputEvent::Kind::ClickNode)); }
bool SimWorld::press(const char* path) { return send(path, int(InputEvent::Kind::PressNode)); }
bool SimWorld::release(const char* path) { return send(path, int(InputEvent::Kind::ReleaseNode)); }

}  // namespace gi
