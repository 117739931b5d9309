#include "state/scene_loader.h"

#include "engine/engine.h"

namespace gi {

Routine loadSceneHeld(Engine& engine, std::string scene, float firstWaitSeconds) {
  if (firstWaitSeconds <= 0)
    co_await NextFrame{};
  else
    co_await WaitSeconds{firstWaitSeconds};
  std::shared_ptr<SceneLoad> load = engine.scenes().loadAsync(scene);
  if (!load) co_return;  // another load is under way; it decides the next scene
  while (!load->done) {
    co_await NextFrame{};
    if (load->progress >= 0.9f) load->allowActivation = true;
  }
}

}  // namespace gi
