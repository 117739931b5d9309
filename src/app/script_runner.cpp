#include "app/script_runner.h"

#include "app/inspect.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "platform/canvas_geometry.h"
#include "state/manager.h"
#include "state/record_fields.h"

namespace gi {
namespace {

constexpr size_t kMaxErrorLine = 300;  // an error is one readable line, whatever the input

bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

bool related(const Node* a, const Node* b) {
  for (const Node* n = a; n; n = n->parent())
    if (n == b) return true;
  for (const Node* n = b; n; n = n->parent())
    if (n == a) return true;
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, ScriptHost host, std::ostream& out)
    : engine_(engine), host_(std::move(host)), out_(out) {}

void ScriptRunner::frames(int64_t n, float dt) {
  for (int64_t i = 0; i < n && !stopping(); ++i) engine_.frame(dt);
}

bool ScriptRunner::runLine(const std::string& line, std::string& error) {
  ScriptCommand c;
  if (!parseScriptLine(line, c, error)) return false;
  return run(c, error);
}

bool ScriptRunner::run(const ScriptCommand& c, std::string& error) {
  using Kind = ScriptCommand::Kind;
  const std::string& path = c.text;

  // A control for a touch: a node with a button; a touch or a click on one that is not
  // active would be dropped by the game, so it is an error here.
  auto controlAt = [&](bool mustBeActive) -> Node* {
    Node* n = engine_.find(path);
    if (!n) return fail(error, "no node at path " + quotedForError(path)), nullptr;
    if (!n->get<Button>()) return fail(error, "no control at path " + quotedForError(path)), nullptr;
    if (mustBeActive && !n->activeInHierarchy())
      return fail(error, c.name + ": the control at path " + quotedForError(path) + " is not active"),
             nullptr;
    return n;
  };

  switch (c.kind) {
    case Kind::Empty:
      return true;
    case Kind::Frames:
      frames(c.frames, c.dt);
      return true;
    case Kind::Seconds:
      frames(c.frames, kFrame);
      return true;
    case Kind::Until: {
      // Active, and its first frame (the start-up hooks) has run: a control the scene
      // shows at start-up can be used on the next line.
      auto started = [&] {
        return engine_.scenes().active() == c.text &&
               engine_.frameCount() > engine_.scenes().activeSince();
      };
      const double start = engine_.time();
      while (!started()) {
        if (stopping()) return true;
        if (engine_.time() - start >= c.seconds - 1e-9)
          return fail(error, "until: scene " + quotedForError(c.text) + " not active after " +
                                 c.value + " s (active: " +
                                 quotedForError(engine_.scenes().active()) + ")");
        engine_.frame(kFrame);
      }
      return true;
    }
    case Kind::Down:
    case Kind::Up:
    case Kind::Tap: {
      Node* n = controlAt(c.kind != Kind::Up);  // a release may follow a panel closing
      if (!n) return false;
      InputEvent e{};
      e.kind = c.kind == Kind::Down ? InputEvent::Kind::PressNode
               : c.kind == Kind::Up ? InputEvent::Kind::ReleaseNode
                                    : InputEvent::Kind::ClickNode;
      e.node = n->ref();
      engine_.queueInput(e);
      return true;
    }
    case Kind::Drag: {
      Node* n = engine_.find(path);
      if (!n) return fail(error, "no node at path " + quotedForError(path));
      if (!n->activeInHierarchy())
        return fail(error, "drag: the node at path " + quotedForError(path) + " is not active");
      // The finger lands on the node's middle, as a player's would: something drawn over
      // it would take the touch instead, which is the script's mistake to be told.
      const Vec2 from = worldTransform(*n).apply({0, 0});
      Node* hit = engine_.events().hitTest(from);
      if (!hit || !related(hit, n))
        return fail(error, "drag: the middle of " + quotedForError(path) +
                               (hit ? " is covered by " + quotedForError(hit->path())
                                    : " takes no touches"));
      InputEvent e{};
      e.kind = InputEvent::Kind::Down;
      e.point = from;
      engine_.queueInput(e);
      engine_.frame(kFrame);
      // Even steps, one a frame; the last one lets go where the move ends.
      for (int64_t k = 1; k <= c.frames && !stopping(); ++k) {
        const float t = float(k) / float(c.frames);
        e.kind = k < c.frames ? InputEvent::Kind::Move : InputEvent::Kind::Up;
        e.point = {from.x + c.dx * t, from.y + c.dy * t};
        engine_.queueInput(e);
        engine_.frame(kFrame);
      }
      return true;
    }
    case Kind::Key: {
      InputEvent e{};
      if (c.text == "back") {
        e.kind = InputEvent::Kind::Back;
        engine_.queueInput(e);
        return true;
      }
      // Both halves of a press arrive with the same frame, the press first.
      e.key = c.text;
      if (c.value != "up") {
        e.kind = InputEvent::Kind::KeyDown;
        engine_.queueInput(e);
      }
      if (c.value != "down") {
        e.kind = InputEvent::Kind::KeyUp;
        engine_.queueInput(e);
      }
      return true;
    }
    case Kind::Set: {
      Manager* m = Manager::instance;
      // Before sign-in the manager holds a blank record; saving it would replace the stored one.
      if (!m || !m->hasRecord())
        return fail(error, "set: no record is loaded yet (it is loaded after sign-in; wait with "
                           "'until Game')");
      std::string why = setField(m->user, c.text, c.value);
      if (!why.empty()) return fail(error, "set: " + why);
      m->SaveUserInfo();
      return true;
    }
    case Kind::Rig:
      for (int v : c.values) engine_.rng().rig(v);
      return true;
    case Kind::Service: {
      std::string why = host_.service ? host_.service(c.text, c.value) : "no services in this run";
      if (!why.empty()) return fail(error, "service " + c.text + ": " + why);
      return true;
    }
    case Kind::Feedback: {
      Manager* m = Manager::instance;
      if (!m) return fail(error, "feedback: no game manager in this run");
      m->eventFeedback = c.value == "on";
      return true;
    }
    case Kind::Dump:
      out_ << dumpState(engine_) << '\n';
      return true;
    case Kind::Ui: {
      Node* n = engine_.find(path);
      if (!n) return fail(error, "no node at path " + quotedForError(path));
      out_ << describeNode(*n) << '\n';
      return true;
    }
    case Kind::Tree:
      for (auto& p : treePaths(engine_)) out_ << p << '\n';
      return true;
    case Kind::Hit: {
      Node* hit = engine_.events().hitTest(screenToCanvas({c.x, c.y}));
      while (hit && !hit->get<Button>()) hit = hit->parent();
      out_ << hitLine(c.x, c.y, hit) << '\n';
      return true;
    }
    case Kind::Shot: {
      if (!host_.shot) return fail(error, "shot: no renderer in this run");
      std::string why;
      if (!host_.shot(path, why)) return fail(error, "shot: " + why);
      return true;
    }
  }
  return fail(error, "unhandled command " + quotedForError(c.name));
}

int ScriptRunner::run(std::istream& in, std::ostream& err) {
  std::string line;
  int lineNo = 0;
  while (!stopping() && std::getline(in, line)) {
    ++lineNo;
    std::string error;
    bool ok;
    try {
      ok = runLine(line, error);
    } catch (const std::exception& e) {
      ok = false;
      error = e.what();
    }
    out_.flush();
    if (!ok) {
      if (error.size() > kMaxErrorLine) error = std::string(cutUtf8(error, kMaxErrorLine)) + "...";
      for (char& ch : error)
        if (ch == '\n' || ch == '\r') ch = ' ';
      err << "error: line " << lineNo << ": " << error << '\n';
      return 2;
    }
  }
  return 0;
}

}  // namespace gi
