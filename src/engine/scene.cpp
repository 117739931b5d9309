#include "engine/scene.h"

#include <stdexcept>

#include "engine/engine.h"
#include "engine/node.h"

namespace gi {

namespace {
// Collects the components a builder adds, whatever happens inside it.
class BuildScope {
 public:
  BuildScope(std::vector<Component*>*& slot, std::vector<Component*>& into)
      : slot_(slot), saved_(slot) {
    slot_ = &into;
  }
  ~BuildScope() { slot_ = saved_; }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  std::vector<Component*>*& slot_;
  std::vector<Component*>* saved_;
};
}  // namespace

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

void SceneManager::startWith(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) throw std::invalid_argument("unknown scene '" + name + "'");
  Node& root = engine_.root();
  // A scene already there gives way as on a load; its nodes go at the end of the frame.
  for (size_t i = 0; i < root.children_.size(); ++i)
    if (!root.children_[i]->survivesLoad_) root.children_[i]->destroy();
  std::vector<Component*> built;
  {
    BuildScope scope(engine_.building_, built);
    it->second(engine_, root);
  }
  active_ = name;
  activeSince_ = engine_.frameCount();
  engine_.finishBuild(built);
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(const std::string& name) {
  if (!has(name) || pending_) return nullptr;
  pending_ = std::make_shared<SceneLoad>();
  pending_->scene = name;
  return pending_;
}

void SceneManager::step() {
  if (!pending_) return;
  if (!staged_) {
    // Built off-tree and inactive: no hook runs and nothing steps until activation.
    staged_ = std::make_unique<Node>(engine_, "");
    staged_->active_ = false;
    try {
      BuildScope scope(engine_.building_, stagedComponents_);
      builders_.at(pending_->scene)(engine_, *staged_);
    } catch (...) {
      staged_.reset();
      stagedComponents_.clear();
      pending_.reset();
      throw;
    }
    pending_->progress = 0.9f;
    return;  // activation comes at the earliest in the next step
  }
  if (pending_->allowActivation) activate();
}

void SceneManager::activate() {
  std::shared_ptr<SceneLoad> load = std::move(pending_);
  Node& root = engine_.root();
  // The old scene is gone, hooks and all, before the new one is announced.
  for (size_t i = 0; i < root.children_.size(); ++i)
    if (!root.children_[i]->survivesLoad_) root.children_[i]->destroy();
  engine_.flushDestroyed();

  for (auto& c : staged_->children_) {
    c->parent_ = &root;
    root.children_.push_back(std::move(c));
  }
  staged_->children_.clear();
  staged_.reset();

  active_ = load->scene;
  activeSince_ = engine_.frameCount();
  std::vector<Component*> built;
  built.swap(stagedComponents_);
  engine_.finishBuild(built);
  load->progress = 1;
  load->done = true;
}

}  // namespace gi
