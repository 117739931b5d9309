/*
 * Keeps one manager registered across scene loads, finds one when the static pointer is unset,
 * plays its sounds and holds its notices. Creation registers the first manager and destroys a
 * later one; each step watches saving before it checks backups.
 */
#include "state/manager.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "state/scene_loader.h"

namespace gi {

Manager* Manager::instance = nullptr;

Manager::Manager(Services services) : services_(std::move(services)) {}

// The shared flag goes false so that a cloud completion arriving later does nothing.
Manager::~Manager() {
  *alive_ = false;
  if (instance == this) instance = nullptr;
}

void Manager::onCreated() {
  node().setSurvivesLoad(true);
  if (!instance) {
    instance = this;
    return;
  }
  // A scene holding a manager was loaded again: the registered one stays.
  node().destroy();
}

void Manager::onStep(float) {
  watchSaving();
  stepBackups();
}

// A duplicate being destroyed must leave the registered manager in place, hence the comparison.
void Manager::onDestroyed() {
  if (instance == this) instance = nullptr;
}

namespace {
Manager* findLive(const Node& n) {
  // A node waiting for destruction hides its whole subtree from the search.
  if (!n.destroyPending()) {
    for (const auto& c : n.components())
      if (auto* m = dynamic_cast<Manager*>(c.get()); m && m->alive()) return m;
    for (const auto& child : n.children())
      if (Manager* m = findLive(*child)) return m;
  }
  return nullptr;
}
}  // namespace

Manager* Manager::GetInstance(Engine& engine) {
  if (instance) return instance;
  instance = findLive(engine.root());
  if (!instance) engine.log("null");
  return instance;
}

void Manager::sftPlay(int i) {
  // Only the indexes the scenes set up are used; a missing clip or channel plays nothing.
  if (!SEF || i < 0 || std::size_t(i) >= SEFClips.size()) return;
  SEF->playOnce(SEFClips[std::size_t(i)]);
}

void Manager::bgmPlay(int i) {
  if (!BGM || i < 0 || std::size_t(i) >= BGMClips.size()) return;
  const ClipRef& clip = BGMClips[std::size_t(i)];
  if (BGM->clip == clip) return;  // already the music: never restarted
  BGM->clip = clip;
  BGM->play();
}

void Manager::LoadScene() { startRoutine(loadSceneHeld(engine(), "Game", 0), "loadScene"); }

std::optional<std::string> Manager::takeNotice() { return std::exchange(notice_, std::nullopt); }

// A followed by B reads as two lines; A again while only A waits stays one line.
void Manager::addNotice(std::string text) {
  if (notice_ && !notice_->empty() && *notice_ != text)
    notice_ = *notice_ + "\n" + text;
  else
    notice_ = std::move(text);
}

}  // namespace gi
