#pragma once
// Tweens: flat data plus one advance(dt). A tween names its target by NodeRef
// and drops itself when the node is gone.
#include <cstdint>
#include <vector>

#include "engine/easing.h"
#include "engine/node.h"

namespace gi {

using TweenId = uint64_t;

enum class TweenProperty { LocalX, LocalY, RotationZ, Alpha };
enum class LoopMode { Restart, Yoyo };

struct TweenSpec {
  NodeRef target;
  TweenProperty property = TweenProperty::LocalX;
  float to = 0;
  float duration = 1;        // seconds of game time, > 0
  Ease ease = kDefaultEase;
  int loops = 1;             // number of runs; -1 = endless
  LoopMode loopMode = LoopMode::Restart;
};

class Engine;

class TweenSystem {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  // Starts from the property's current value; advances from the next frame on.
  TweenId start(const TweenSpec& spec);
  void kill(TweenId id);
  void killTarget(NodeRef target);
  // True once the tween has finished its last loop, was killed, or never existed.
  bool done(TweenId id) const;
  size_t running() const;

  void step(float dt, uint64_t frame);

  // Value of one run at elapsed time (pure): from + (to - from) * ease(t).
  static float sample(float from, float to, Ease e, float elapsed, float duration);

 private:
  struct Tween {
    TweenId id;
    TweenSpec spec;
    float from;
    double elapsed = 0;  // within the current run
    int run = 0;        // runs finished
    uint64_t startFrame;
    bool finished = false;
  };
  static float valueNow(const Tween& t);

  Engine& engine_;
  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
};

// Reads and writes the property a tween animates (Alpha needs a colour-bearing widget).
float readProperty(Node& node, TweenProperty p);
void writeProperty(Node& node, TweenProperty p, float v);

}  // namespace gi
