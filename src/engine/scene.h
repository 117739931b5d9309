#pragma once
// Scenes by name, loaded in the background with activation held back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gi {

class Engine;
class Node;
class Component;

// Progress of one background load. Progress stops at 0.9 until the owner
// sets allowActivation; activation then replaces the scene and sets done.
struct SceneLoad {
  std::string scene;
  float progress = 0;
  bool allowActivation = false;
  bool done = false;
};

// Builds a scene's nodes under `root`; components are created, hooks run afterwards.
using SceneBuilder = std::function<void(Engine&, Node& root)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  void registerScene(std::string name, SceneBuilder builder);
  bool has(const std::string& name) const { return builders_.count(name) != 0; }

  // Builds the start scene at once (created and enabled hooks run before this returns).
  void startWith(const std::string& name);
  // Starts a background load; one at a time (a second request while one runs is refused: nullptr).
  std::shared_ptr<SceneLoad> loadAsync(const std::string& name);

  const std::string& active() const { return active_; }
  // The engine frame in which the active scene was built or activated; its first-frame
  // hooks run in the frame after it.
  uint64_t activeSince() const { return activeSince_; }
  bool loading() const { return static_cast<bool>(pending_); }

  // The scene-load step of the frame.
  void step();

 private:
  friend class Engine;
  void activate();

  Engine& engine_;
  std::map<std::string, SceneBuilder> builders_;
  std::string active_;
  uint64_t activeSince_ = 0;
  std::shared_ptr<SceneLoad> pending_;
  std::unique_ptr<Node> staged_;  // built, not yet activated
  std::vector<Component*> stagedComponents_;  // their created hooks wait for activation
};

}  // namespace gi
