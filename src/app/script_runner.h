#pragma once
// Plays the game from a script, one command a line ('#' starts a comment).
// The commands and their output are the automation contract of docs/automation.md.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/script_parser.h"

namespace gi {

class Engine;

// What the runner needs from the program around it.
struct ScriptHost {
  // Writes a PNG of the current frame; false with a reason on failure.
  std::function<bool(const std::string& path, std::string& error)> shot;
  // Steers a local service ("signin", "ok"); returns an error text or "".
  std::function<std::string(const std::string& name, const std::string& value)> service;
  // True once the game asked to end (the exit control); the script stops there.
  std::function<bool()> quitRequested;
};

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, ScriptHost host, std::ostream& out);

  // Runs one line. Returns false with `error` set when it cannot be carried out.
  bool runLine(const std::string& line, std::string& error);
  // Carries out one parsed command.
  bool run(const ScriptCommand& command, std::string& error);
  // Runs every line of `in`; on the first failure prints "error: line N: ..." (one line
  // of bounded length) to `err` and returns 2; returns 0 when the script ends (or the
  // game ends).
  int run(std::istream& in, std::ostream& err);

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  void frames(int64_t n, float dt);
  bool stopping() const { return host_.quitRequested && host_.quitRequested(); }
  Engine& engine_;
  ScriptHost host_;
  std::ostream& out_;
};

}  // namespace gi
