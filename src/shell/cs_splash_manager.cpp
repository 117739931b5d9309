#include "shell/cs_splash_manager.h"

#include "engine/engine.h"
#include "engine/widgets.h"
#include "state/manager.h"
#include "state/scene_loader.h"

namespace gi {

namespace {
constexpr float kSplashFirstWait = 0.5f;
}

void CsSplashManager::onFirstFrame() {
  // The manager registered itself when its node was created, before this step.
  Manager* m = Manager::GetInstance(engine());
  if (!m) return;

  try {
    m->Loadxml();
  } catch (const TableLoadError& e) {
    showTableError(e.what());
    return;
  }

  m->csSplash = this;
  m->startSplash = [this] { _Splash(); };

  GameService* service = m->services().game;
  if (!service) {
    if (FailPanel) FailPanel->setActive(true);
    return;
  }
  GameServiceConfig config;
  config.savedGames = true;
  config.debugLog = true;
  service->configure(config);
  service->initialize();
  service->setDebugLog(true);
  service->activate();

  Login();
}

void CsSplashManager::onDestroyed() {
  *alive_ = false;
  // The manager outlives this scene: leave it nothing that points here.
  if (Manager* m = Manager::instance; m && m->csSplash == this) {
    m->csSplash = nullptr;
    m->startSplash = nullptr;
  }
}

void CsSplashManager::Login() {
  Manager* m = Manager::instance;
  std::weak_ptr<bool> alive = alive_;
  m->services().game->authenticate([this, alive](bool success) {
    if (auto a = alive.lock(); !a || !*a) return;
    if (success)
      LoginSuccess();
    else if (FailPanel)
      FailPanel->setActive(true);  // no retry: the player restarts the game
  });
}

void CsSplashManager::LoginSuccess() {
  Manager* m = Manager::instance;
  if (!engine().prefs().has("id")) {
    m->CreateUserInfo();  // saves, starts the splash, then stores "id"
  } else {
    m->LoadUserInfo();
    _Splash();
  }
}

void CsSplashManager::_Splash() {
  if (splashStarted_) return;  // one load of the field stage per start
  splashStarted_ = true;
  if (intro) intro->setActive(true);
  LoadScene();
}

void CsSplashManager::LoadScene() {
  startRoutine(loadSceneHeld(engine(), "Game", kSplashFirstWait), "loadScene");
}

void CsSplashManager::GameExit() {
  Manager* m = Manager::instance;
  OsBridge* os = m ? m->services().os : nullptr;
  if (!os) return;
  os->moveTaskToBack(true);
  os->finish();
}

void CsSplashManager::showTableError(const std::string& error) {
  if (tableErrorText) tableErrorText->text = error;
  if (tableErrorPanel) tableErrorPanel->setActive(true);
  engine().log("게임 데이터를 읽지 못했습니다: " + error);
}

}  // namespace gi
