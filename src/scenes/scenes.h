#pragma once
// The three scenes, built in code. The start scene is built at once; "Game"
// and "Boss" are loaded by name.
#include <string>

#include "services/services.h"

namespace gi {

class Engine;
class Manager;
class Node;

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kBossScene = "Boss";

struct SceneContext {
  Services services;
  std::string gameVersion;
};

// The game manager's node as the start scene makes it: the manager, its two audio
// channels with their clips and the shared sprite lists. Kept for the whole run.
Manager& buildManagerNode(Node& root, const Services& services, const std::string& gameVersion);

// Each builder fills `root` (an inactive staging node) with the scene's top-level nodes.
void buildSplashScene(Engine& engine, Node& root, const SceneContext& ctx);
void buildGameScene(Engine& engine, Node& root);
void buildBossScene(Engine& engine, Node& root);

// Registers every scene with the engine and builds the start scene.
void registerScenes(Engine& engine, const SceneContext& ctx);

}  // namespace gi
