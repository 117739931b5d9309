#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/widgets.h"

namespace gi {

namespace {
constexpr double kTimeTolerance = 1e-6;  // the same rule as a routine's WaitSeconds
constexpr double kMinDuration = 1e-3;    // keeps a zero duration from looping forever
constexpr int kWalkedRuns = 64;          // runs passed one by one in a frame before counting

bool endless(const TweenSpec& s) { return s.loops == -1; }
int runs(const TweenSpec& s) { return std::max(1, s.loops); }

Colored* colored(Node& node) {
  for (auto& c : node.components())
    if (auto* k = dynamic_cast<Colored*>(c.get())) return k;
  return nullptr;
}
}  // namespace

TweenId TweenSystem::start(const TweenSpec& spec) {
  TweenId id = nextId_++;
  Node* n = engine_.resolve(spec.target);
  if (!n) return id;  // nothing to move: done from the start
  float from = readProperty(*n, spec.property);
  tweens_.push_back(Tween{id, spec, from, 0.0, 0, engine_.frameCount(), false});
  return id;
}

void TweenSystem::kill(TweenId id) {
  for (auto& t : tweens_)
    if (t.id == id) t.finished = true;
}

void TweenSystem::killTarget(NodeRef target) {
  for (auto& t : tweens_)
    if (t.spec.target == target) t.finished = true;
}

bool TweenSystem::done(TweenId id) const {
  // Ids grow with each start and the list keeps start order, so it is sorted by id.
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const Tween& t, TweenId v) { return t.id < v; });
  return it == tweens_.end() || it->id != id || it->finished;
}

size_t TweenSystem::running() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t.finished; }));
}

float TweenSystem::sample(float from, float to, Ease e, float elapsed, float duration) {
  float t = duration > 0 ? elapsed / duration : 1.f;
  return from + (to - from) * ease(e, t);
}

float TweenSystem::valueNow(const Tween& t) {
  const TweenSpec& s = t.spec;
  // A yo-yo's odd runs play the forward run backwards in time.
  bool backwards = s.loopMode == LoopMode::Yoyo && t.run % 2 == 1;
  if (t.finished) return backwards ? t.from : s.to;  // exact end values, whatever the curve
  float elapsed = float(t.elapsed);
  if (backwards) elapsed = s.duration - elapsed;
  return sample(t.from, s.to, s.ease, elapsed, s.duration);
}

void TweenSystem::step(float dt, uint64_t frame) {
  for (Tween& t : tweens_) {
    if (t.finished || frame <= t.startFrame) continue;  // a tween advances from the frame after its start
    Node* n = engine_.resolve(t.spec.target);
    if (!n) {
      t.finished = true;
      continue;
    }
    const double duration = std::max(kMinDuration, double(t.spec.duration));
    if (std::isfinite(dt)) t.elapsed += dt;
    for (int walked = 0; t.elapsed + kTimeTolerance >= duration; ++walked) {
      if (!endless(t.spec) && t.run + 1 >= runs(t.spec)) {
        t.finished = true;
        break;
      }
      if (walked == kWalkedRuns) {
        // A frame far longer than the tween (a stalled window, a script's long frame):
        // the runs that passed are counted at once, since subtracting a run from a huge
        // elapsed time changes nothing and would never end.
        const double passed = std::floor((t.elapsed + kTimeTolerance) / duration);
        if (!endless(t.spec) && double(t.run) + passed >= double(runs(t.spec))) {
          t.finished = true;
          break;
        }
        t.run = endless(t.spec) ? int((t.run + int(std::fmod(passed, 2.0))) % 2)
                                : t.run + int(passed);
        t.elapsed = std::fmod(t.elapsed, duration);
        break;
      }
      // Endless tweens keep only the parity a yo-yo needs, so the count never overflows.
      t.run = endless(t.spec) ? (t.run + 1) % 2 : t.run + 1;
      t.elapsed = std::max(0.0, t.elapsed - duration);
    }
    writeProperty(*n, t.spec.property, valueNow(t));
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t.finished; }),
                tweens_.end());
}

float readProperty(Node& node, TweenProperty p) {
  switch (p) {
    case TweenProperty::LocalX: return node.position.x;
    case TweenProperty::LocalY: return node.position.y;
    case TweenProperty::RotationZ: return node.rotation;
    case TweenProperty::Alpha:
      if (Colored* c = colored(node)) return c->color().a;
      throw std::invalid_argument("alpha tween on node '" + node.path() + "', which has no coloured widget");
  }
  return 0;
}

void writeProperty(Node& node, TweenProperty p, float v) {
  switch (p) {
    case TweenProperty::LocalX: node.position.x = v; break;
    case TweenProperty::LocalY: node.position.y = v; break;
    case TweenProperty::RotationZ: node.rotation = v; break;
    case TweenProperty::Alpha:
      // Every coloured widget of the node fades together (an image and its label).
      for (auto& c : node.components())
        if (auto* k = dynamic_cast<Colored*>(c.get())) {
          Color col = k->color();
          col.a = v;
          k->setColor(col);
        }
      break;
  }
}

}  // namespace gi
