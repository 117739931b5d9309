/*
 * Turns engine behaviour into lines of text that a test can compare with an expected list. The
 * component's hooks go through one private function, which adds the line and then runs the action
 * a test may have set for that hook. Components write to a log the test owns and can share between
 * them, so hooks of several nodes appear in the order they ran, while the painter keeps a log of
 * its own.
 */
#pragma once
// Test helpers: a component that logs its hooks, and a painter that logs what it draws.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace gi::test {

using Log = std::vector<std::string>;

// Logs "<node>:<hook>" into a shared log; optional actions run inside hooks.
class Probe : public Component {
 public:
  explicit Probe(Log& log) : log_(log) {}
  std::function<void(Probe&)> onStepDo, onCreatedDo, onEnabledDo, onDestroyedDo;
  int steps = 0;

 protected:
  void onCreated() override { hook("created", onCreatedDo); }
  void onEnabled() override { hook("enabled", onEnabledDo); }
  void onFirstFrame() override { hook("first", {}); }
  void onStep(float) override {
    ++steps;
    hook("step", onStepDo);
  }
  void onDisabled() override { hook("disabled", {}); }
  void onDestroyed() override { hook("destroyed", onDestroyedDo); }

 private:
  void hook(const char* what, const std::function<void(Probe&)>& then) {
    // The line goes in before the action runs, so whatever the action logs stands after the hook
    // that caused it.
    log_.push_back(node().name() + ":" + what);
    if (then) then(*this);
  }
  // Held by reference: the log must outlive the component, including hooks that run while the
  // engine shuts down.
  Log& log_;
};

struct RecordingPainter : Painter {
  Log log;
  float charWidth = 10;
  void beginFrame(Color) override { log.push_back("begin"); }
  void drawImage(const Sprite* s, const Affine& xf, float w, float h, Color c, FillMode, float fill,
                 bool flipX, float) override {
    log.push_back("image " + (s ? s->name : std::string("-")) + " " + num(xf.tx) + "," + num(xf.ty) +
                  " " + num(w) + "x" + num(h) + " rgba " + num(c.r) + " " + num(c.g) + " " +
                  num(c.b) + " " + num(c.a) + " fill " + num(fill) + (flipX ? " flip" : ""));
  }
  void drawText(const std::string& s, int size, bool, TextAlign, const Affine& xf, float w, float h,
                Color, Color) override {
    log.push_back("text " + s + " " + std::to_string(size) + " " + num(xf.tx) + "," + num(xf.ty) +
                  " " + num(w) + "x" + num(h));
  }
  float measureText(const std::string& s, int, bool) override { return charWidth * float(s.size()); }
  void pushClip(Vec2 c, Vec2 size) override {
    log.push_back("clip " + num(c.x) + "," + num(c.y) + " " + num(size.x) + "x" + num(size.y));
  }
  void popClip() override { log.push_back("unclip"); }
  void endFrame() override { log.push_back("end"); }

  // %g drops trailing zeros, so 10.0f gives "10" and 0.5f gives "0.5". It keeps six significant
  // digits; smaller differences don't show in the log.
  static std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
  }
};

}  // namespace gi::test
