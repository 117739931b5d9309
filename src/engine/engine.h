#pragma once
// The engine: the scene tree and the services beside it, and the one
// function that owns the order of a frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessibility.h"
#include "engine/audio.h"
#include "engine/data_files.h"
#include "engine/delayed.h"
#include "engine/events.h"
#include "engine/keys.h"
#include "engine/node.h"
#include "engine/platform_info.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace gi {

struct InputEvent {
  enum class Kind { Down, Move, Up, Back, PressNode, ReleaseNode, ClickNode, Wheel, KeyDown, KeyUp };
  Kind kind;
  Vec2 point;        // Down, Move, Up, Wheel
  NodeRef node;      // PressNode, ReleaseNode, ClickNode
  float wheel = 0;   // Wheel: notches turned, positive away from the user (towards the top)
  std::string key;   // KeyDown, KeyUp: as keyNames() names it
};

struct EngineConfig {
  uint64_t seed = 1;
  PlatformInfo platform;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame, in this order:
  //   1. input events of the frame (touch, release, back key), then posted completions
  //   2. first-frame hooks
  //   3. per-frame steps
  //   4. routines due
  //   5. delayed calls due
  //   6. tweens
  //   7. scene load
  //   8. deferred destruction
  //   9. render (when a painter is set and rendering is wanted)
  void frame(float dt);

  // Tree. The root's children are the top-level nodes of the scene and the survivors.
  Node& root() { return *root_; }
  Node* find(std::string_view path) { return root_->find(path); }
  Node* resolve(NodeRef r) const;

  // Input, queued for the next frame.
  void queueInput(const InputEvent& e) { input_.push_back(e); }
  // True during the frame in which the back key was pressed, unless a taker had it.
  bool backPressed() const { return backPressed_; }
  // The back key goes to the newest taker whose node is shown (an overlay over the scene)
  // and to it alone; with none, backPressed() is true for the frame. A taker lasts as
  // long as its node.
  void takeBackKey(NodeRef owner, std::function<void()> onBack);

  // Completions from services, run on the main thread during the next frame's input step.
  void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

  uint64_t frameCount() const { return frame_; }
  double time() const { return time_; }  // game time in seconds
  float lastDt() const { return lastDt_; }
  int targetFps = 60;

  Rng& rng() { return rng_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayed() { return delayed_; }
  TweenSystem& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }
  EventRouter& events() { return events_; }
  KeyRouter& keys() { return keys_; }
  // The player's accessibility switches (accessibility.h); read where they apply.
  Accessibility& access() { return access_; }
  const Accessibility& access() const { return access_; }
  PlatformInfo& platform() { return platform_; }

  // Backends, owned elsewhere; each has a harmless default.
  void setPreferences(Preferences* p) { prefs_ = p ? p : &memoryPrefs_; }
  Preferences& prefs() { return *prefs_; }
  void setDataFiles(DataFiles* f) { files_ = f ? f : &memoryFiles_; }
  DataFiles& files() { return *files_; }
  void setAudio(AudioOut* a) { audio_ = a ? a : &silentAudio_; }
  AudioOut& audio() { return *audio_; }
  void setPainter(Painter* p) { painter_ = p; }
  Painter* painter() { return painter_; }
  void setRenderEveryFrame(bool v) { renderEveryFrame_ = v; }
  void render();  // draws the current tree now, if there is a painter

  // The game's log (the only line the game writes is "null"); default: stderr.
  void log(const std::string& line);
  void setLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }

  // Hook probes for tests: called with "<node>:<hook>" for every hook run when set.
  std::function<void(const std::string&)> hookTrace;

 private:
  friend class Node;
  friend class Component;
  friend class SceneManager;
  friend class KeyRouter;

  NodeRef registerNode(Node* n);
  void unregisterNode(NodeRef r);
  void componentAdded(Component* c);
  // Runs created + enabled hooks for components added while building (build order).
  void finishBuild(std::vector<Component*>& built);
  // Brings every component of the subtree in line with its node's activeInHierarchy.
  void syncEnabled(Node& n);
  void runEnabled(Component* c);
  void runDisabled(Component* c);
  void trace(const Component* c, const char* hook);
  // Destroys every node whose destruction is pending, with hooks, then frees them.
  void flushDestroyed();
  // A node is being freed: forget its components that were never destroyed properly.
  void nodeGone(Node& n);
  void processInput();
  void deliverBack();
  void runFirstFrames(size_t count);
  void runSteps(float dt, size_t count);

  PlatformInfo platform_;
  Rng rng_;
  TweenSystem tweens_;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  SceneManager scenes_;
  EventRouter events_;
  KeyRouter keys_;
  Accessibility access_;
  MemoryPreferences memoryPrefs_;
  Preferences* prefs_;
  MemoryDataFiles memoryFiles_;
  DataFiles* files_ = &memoryFiles_;
  SilentAudio silentAudio_;
  AudioOut* audio_;
  Painter* painter_ = nullptr;
  bool renderEveryFrame_ = true;
  std::function<void(const std::string&)> logSink_;

  std::unique_ptr<Node> root_;
  struct Slot {
    Node* node = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Component*> components_;  // every live component, in creation order
  std::vector<Component*>* building_ = nullptr;  // collects components during a scene build
  // The per-frame traversals walk only what can need them. Steps: the enabled components
  // that may step, in creation order (one whose onStep is not its own leaves after its
  // first call; a disabled one at the next tidy-up); one enabled during a walk joins after
  // it, from the next frame on. First-frame hooks: only while some enabled component has
  // not started, over every component as there were when the frame began.
  std::vector<Component*> steppers_;
  std::vector<Component*> joining_;  // enabled during a walk
  uint64_t nextSeq_ = 0;
  void addStepper(Component* c);
  int pendingStarts_ = 0;     // enabled components not started yet
  bool walking_ = false;      // inside the first-frame or step phase: erasing waits
  bool erasePending_ = false;
  void eraseGone();
  std::vector<NodeRef> toDestroy_;  // refs: a pending child may go with its parent
  std::deque<InputEvent> input_;
  std::vector<std::function<void()>> posted_;
  bool backPressed_ = false;
  struct BackTaker {
    NodeRef owner;
    std::function<void()> onBack;
  };
  std::vector<BackTaker> backTakers_;
  uint64_t frame_ = 0;
  double time_ = 0;
  float lastDt_ = 0;
};

}  // namespace gi
