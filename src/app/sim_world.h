#pragma once
// The game as the balance simulator plays it: the real scenes, rules and tables in one
// engine, headless, never drawn, with an in-memory store and services that answer at
// once (no video is shown, nothing is opened). A policy plays it the way a player does,
// through the controls at their paths, with the same input events the automation sends.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/prefs.h"

namespace gi {

class LocalGameService;
class LocalRewardedVideo;
class DesktopOs;
class DesktopClipboard;
class SystemClock;
class Manager;
struct userInfo;

class SimWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `tablesDir`: a folder of replacement tables (xml_*.xml), or empty for the packaged ones.
  // False + error when the game cannot start (a table that cannot be read).
  SimWorld(uint64_t seed, const std::string& tablesDir);
  ~SimWorld();
  // Plays on from `record` (a returning player's) instead of a new one; before start().
  void useRecord(const userInfo& record);
  bool start(std::string* error);  // through the start scene to the field stage

  void frame() { engine_->frame(kFrame); }
  Engine& engine() { return *engine_; }
  Manager& manager();
  userInfo& user();

  // Controls, by path. A control that is missing or hidden is left alone (false).
  bool shown(const char* path);
  // Shown and not locked (a button greyed out by its cool-down is not ready).
  bool ready(const char* path);
  bool tap(const char* path);
  bool press(const char* path);
  bool release(const char* path);
  // The scene the controls are in, and a count that changes whenever a scene starts.
  const std::string& scene() { return engine_->scenes().active(); }
  uint64_t sceneSerial() { return engine_->scenes().activeSince(); }

 private:
  bool send(const char* path, int kind);

  std::string serviceDir_;
  MemoryPreferences prefs_;
  std::unique_ptr<SystemClock> clock_;
  std::unique_ptr<DesktopOs> os_;
  std::unique_ptr<DesktopClipboard> clipboard_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<LocalGameService> game_;
  std::unique_ptr<LocalRewardedVideo> video_;
};

}  // namespace gi
