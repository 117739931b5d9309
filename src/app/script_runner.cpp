#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "app/inspect.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "state/manager.h"
#include "state/record_fields.h"

namespace gi {
namespace {

template <class T>
std::optional<T> number(const std::string& s) {
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

bool expectArgs(const std::vector<std::string>& w, size_t lo, size_t hi, const char* usage,
                std::string& error) {
  size_t n = w.size() - 1;
  if (n < lo || n > hi) {
    error = std::string("usage: ") + usage;
    return false;
  }
  return true;
}

// `set` names a field, or a list entry as Field[i].
bool parseFieldName(const std::string& s, std::string& name, std::optional<int>& index) {
  auto open = s.find('[');
  if (open == std::string::npos) {
    name = s;
    return !s.empty();
  }
  if (s.back() != ']' || open == 0) return false;
  auto idx = number<int>(s.substr(open + 1, s.size() - open - 2));
  if (!idx) return false;
  name = s.substr(0, open);
  index = *idx;
  return true;
}

}  // namespace

std::vector<std::string> splitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  for (char ch : line) {
    if (ch == '#') break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (!cur.empty()) words.push_back(std::move(cur)), cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) words.push_back(std::move(cur));
  return words;
}

ScriptRunner::ScriptRunner(Engine& engine, ScriptHost host, std::ostream& out)
    : engine_(engine), host_(std::move(host)), out_(out) {}

bool ScriptRunner::frames(long n, float dt, std::string& error) {
  (void)error;
  for (long i = 0; i < n; ++i) {
    if (host_.quitRequested && host_.quitRequested()) return true;
    engine_.frame(dt);
  }
  return true;
}

bool ScriptRunner::runLine(const std::string& line, std::string& error) {
  auto w = splitCommand(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];

  auto controlAt = [&](const std::string& path) -> Node* {
    Node* n = engine_.find(path);
    if (!n) {
      error = "no node at path '" + path + "'";
      return nullptr;
    }
    if (!n->get<Button>()) {
      error = "no control at path '" + path + "'";
      return nullptr;
    }
    return n;
  };

  if (cmd == "frames") {
    if (!expectArgs(w, 1, 2, "frames N [DT]", error)) return false;
    auto n = number<long>(w[1]);
    if (!n || *n < 0) return error = "frames: N must be a whole number >= 0, not '" + w[1] + "'", false;
    float dt = kFrame;
    if (w.size() == 3) {
      auto d = number<float>(w[2]);
      if (!d || !(*d > 0) || !std::isfinite(*d))
        return error = "frames: DT must be a number of seconds > 0, not '" + w[2] + "'", false;
      dt = *d;
    }
    return frames(*n, dt, error);
  }
  if (cmd == "seconds") {
    if (!expectArgs(w, 1, 1, "seconds S", error)) return false;
    auto s = number<double>(w[1]);
    if (!s || *s < 0 || !std::isfinite(*s))
      return error = "seconds: S must be a number of seconds >= 0, not '" + w[1] + "'", false;
    // Whole frames until S has passed; the tolerance keeps 60 frames at exactly 1 s.
    long n = long(std::ceil(*s * 60.0 - 1e-6));
    return frames(n, kFrame, error);
  }
  if (cmd == "until") {
    if (!expectArgs(w, 1, 2, "until SCENE [S]", error)) return false;
    double limit = 10;
    if (w.size() == 3) {
      auto s = number<double>(w[2]);
      if (!s || *s < 0 || !std::isfinite(*s))
        return error = "until: S must be a number of seconds >= 0, not '" + w[2] + "'", false;
      limit = *s;
    }
    double start = engine_.time();
    while (engine_.scenes().active() != w[1]) {
      if (host_.quitRequested && host_.quitRequested()) return true;
      if (engine_.time() - start >= limit - 1e-9) {
        error = "until: scene '" + w[1] + "' not active after " + (w.size() == 3 ? w[2] : "10") +
                " s (active: '" + engine_.scenes().active() + "')";
        return false;
      }
      engine_.frame(kFrame);
    }
    return true;
  }
  if (cmd == "down" || cmd == "up" || cmd == "tap") {
    if (!expectArgs(w, 1, 1, (cmd + " PATH").c_str(), error)) return false;
    Node* n = controlAt(w[1]);
    if (!n) return false;
    InputEvent e{};
    e.kind = cmd == "down" ? InputEvent::Kind::PressNode
             : cmd == "up" ? InputEvent::Kind::ReleaseNode
                           : InputEvent::Kind::ClickNode;
    e.node = n->ref();
    engine_.queueInput(e);
    return true;
  }
  if (cmd == "key") {
    if (!expectArgs(w, 1, 1, "key back", error)) return false;
    if (w[1] != "back") return error = "key: unknown key '" + w[1] + "' (known: back)", false;
    InputEvent e{};
    e.kind = InputEvent::Kind::Back;
    engine_.queueInput(e);
    return true;
  }
  if (cmd == "set") {
    if (!expectArgs(w, 2, 2, "set FIELD VALUE", error)) return false;
    std::string name;
    std::optional<int> index;
    if (!parseFieldName(w[1], name, index))
      return error = "set: '" + w[1] + "' is not a field name (e.g. gold, Helmet[3])", false;
    Manager* m = Manager::instance;
    if (!m) return error = "set: the game manager does not exist yet", false;
    std::string why = setField(m->user, name, index, w[2]);
    if (!why.empty()) return error = "set: " + why, false;
    m->SaveUserInfo();
    return true;
  }
  if (cmd == "rig") {
    if (w.size() < 2) return error = "usage: rig V...", false;
    std::vector<int> values;
    for (size_t i = 1; i < w.size(); ++i) {
      auto v = number<int>(w[i]);
      if (!v) return error = "rig: '" + w[i] + "' is not a whole number", false;
      values.push_back(*v);
    }
    for (int v : values) engine_.rng().rig(v);
    return true;
  }
  if (cmd == "service") {
    if (!expectArgs(w, 2, 2, "service NAME VALUE", error)) return false;
    static const std::vector<std::pair<std::string, std::vector<std::string>>> known = {
        {"signin", {"ok", "fail"}},
        {"video", {"none", "finished", "skipped", "failed"}},
        {"cloud", {"ok", "fail", "empty"}}};
    for (auto& [name, values] : known) {
      if (name != w[1]) continue;
      bool ok = false;
      for (auto& v : values) ok |= v == w[2];
      if (!ok) {
        std::string list;
        for (auto& v : values) list += (list.empty() ? "" : "|") + v;
        return error = "service " + name + ": unknown value '" + w[2] + "' (" + list + ")", false;
      }
      std::string why = host_.service ? host_.service(w[1], w[2]) : "no services in this run";
      if (!why.empty()) return error = "service " + name + ": " + why, false;
      return true;
    }
    return error = "service: unknown service '" + w[1] + "' (signin, video, cloud)", false;
  }
  if (cmd == "dump") {
    if (!expectArgs(w, 0, 0, "dump", error)) return false;
    out_ << dumpState(engine_) << '\n';
    return true;
  }
  if (cmd == "ui") {
    if (!expectArgs(w, 1, 1, "ui PATH", error)) return false;
    Node* n = engine_.find(w[1]);
    if (!n) return error = "no node at path '" + w[1] + "'", false;
    out_ << describeNode(*n) << '\n';
    return true;
  }
  if (cmd == "tree") {
    if (!expectArgs(w, 0, 0, "tree", error)) return false;
    for (auto& p : treePaths(engine_)) out_ << p << '\n';
    return true;
  }
  if (cmd == "shot") {
    if (!expectArgs(w, 1, 1, "shot FILE", error)) return false;
    if (!host_.shot) return error = "shot: no renderer in this run", false;
    std::string why;
    if (!host_.shot(w[1], why)) return error = "shot: " + why, false;
    return true;
  }
  error = "unknown command '" + cmd + "'";
  return false;
}

int ScriptRunner::run(std::istream& in, std::ostream& err) {
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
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
      err << "error: line " << lineNo << ": " << error << '\n';
      return 2;
    }
    if (host_.quitRequested && host_.quitRequested()) break;
  }
  return 0;
}

}  // namespace gi
