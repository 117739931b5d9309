#pragma once
// Routines: C++20 coroutines that wait across frames.
//
//   Routine blink(Node& n) {
//     for (;;) { n.setActive(!n.activeSelf()); co_await WaitSeconds{0.5f}; }
//   }
//   component.startRoutine(blink(node), "blink");
//
// A routine runs at once until its first wait. A wait begun in frame k counts
// game time from frame k+1 on and resumes in the routine step of the frame
// where the accumulated time reaches its length (the overshoot is returned).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gi {

class Component;
struct SceneLoad;
using TweenId = uint64_t;

struct WaitState {
  enum class Kind { None, Frame, Seconds, Tween, Load };
  Kind kind = Kind::None;
  uint64_t sinceFrame = 0;   // frame in which the wait began
  double length = 0;         // Seconds
  double accumulated = 0;    // Seconds
  TweenId tween = 0;         // Tween
  std::shared_ptr<const SceneLoad> load;  // Load
  float overshoot = 0;       // Seconds: time past the end, handed back on resume
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  Handle handle() const { return h_; }
  bool done() const { return !h_ || h_.done(); }
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

 private:
  Handle h_;
};

// Awaitables. Each has a constructor: GCC 12 destroys an aggregate-initialised
// awaitable temporary twice in a co_await, which breaks a shared_ptr member.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    WaitState w;
    w.kind = WaitState::Kind::Frame;
    h.promise().wait = w;
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  WaitSeconds(float s) : seconds(s) {}
  float seconds;
  Routine::Handle h{};
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) noexcept {
    h = handle;
    WaitState w;
    w.kind = WaitState::Kind::Seconds;
    w.length = seconds;
    h.promise().wait = w;
  }
  float await_resume() const noexcept { return h ? h.promise().wait.overshoot : 0.f; }
};

struct WaitTween {
  WaitTween(TweenId tween) : id(tween) {}
  TweenId id;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    WaitState w;
    w.kind = WaitState::Kind::Tween;
    w.tween = id;
    h.promise().wait = w;
  }
  void await_resume() const noexcept {}
};

struct WaitLoad {
  WaitLoad(std::shared_ptr<const SceneLoad> l) : load(std::move(l)) {}
  std::shared_ptr<const SceneLoad> load;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    WaitState w;
    w.kind = WaitState::Kind::Load;
    w.load = load;
    h.promise().wait = w;
  }
  void await_resume() const noexcept {}
};

class TweenSystem;

// Owns every running routine; the engine steps it once per frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TweenSystem& tweens) : tweens_(tweens) {}
  ~RoutineScheduler();

  // Runs the routine at once until its first wait; an error there is reported at once.
  void start(Component* owner, std::string name, Routine routine, uint64_t frame);
  void stop(const Component* owner, std::string_view name);
  void stopAll(const Component* owner);
  int count(const Component* owner, std::string_view name) const;
  size_t size() const;

  // Resume every routine whose wait is over. Routines started during the step wait for the next.
  void step(float dt, uint64_t frame);

  // Where exceptions escaping a routine are reported (default: stderr).
  void setErrorSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  struct Entry {
    Component* owner;
    std::string name;
    Routine routine;
    bool dead = false;
    bool running = false;  // its frame is on the stack: destroy it only once it suspends
  };
  bool due(Entry& e, float dt, uint64_t frame);
  void resume(Entry& e, uint64_t frame);
  void kill(Entry& e);
  void report(const std::string& name, std::exception_ptr error);
  void compact();

  const TweenSystem& tweens_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::function<void(const std::string&)> sink_;
  int busy_ = 0;  // nesting of operations walking entries_; compact only at 0
};

}  // namespace gi
