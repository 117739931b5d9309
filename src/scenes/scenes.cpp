/*
 * Registers the builders of the three scenes, installs the keyboard and starts with the splash
 * scene, whose builder keeps its own copy of the context for when it runs.
 */
#include "scenes/scenes.h"

#include "engine/engine.h"
#include "scenes/keyboard.h"

namespace gi {

void registerScenes(Engine& engine, const SceneContext& ctx) {
  auto& scenes = engine.scenes();
  scenes.registerScene(kSplashScene,
                       [ctx](Engine& e, Node& root) { buildSplashScene(e, root, ctx); });
  scenes.registerScene(kGameScene, [](Engine& e, Node& root) { buildGameScene(e, root); });
  scenes.registerScene(kBossScene, [](Engine& e, Node& root) { buildBossScene(e, root); });
  installKeyboard(engine);
  scenes.startWith(kSplashScene);
}

}  // namespace gi
