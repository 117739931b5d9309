#pragma once
// The persistent preference store: text keys to text values.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gi {

// Whether what is set reaches the disk. A store that cannot write keeps every value in
// memory and keeps trying; meanwhile `problem` says why nothing is being saved.
struct PrefsHealth {
  // Held: saves are held up (another program keeps the store's file busy) and only some
  // reach the disk; the rest wait and none is lost while the game runs.
  enum class Problem { None, DiskFull, ReadOnly, Failing, Held };
  Problem problem = Problem::None;
  std::string detail;  // the store's own words (file, error), for the log
  bool ok() const { return problem == Problem::None; }
};

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool has(std::string_view key) = 0;
  virtual std::optional<std::string> get(std::string_view key) = 0;
  virtual void set(std::string_view key, std::string_view value) = 0;
  // Make every set so far durable (the backend decides how, never stalling a frame).
  virtual void flush() = 0;
  // Asked once a frame: must be cheap and never wait on the disk.
  virtual PrefsHealth health() { return {}; }
};

// For tests and tools: keeps everything in memory, counts flushes; `state` is its health.
class MemoryPreferences : public Preferences {
 public:
  bool has(std::string_view key) override { return values.count(std::string(key)) != 0; }
  std::optional<std::string> get(std::string_view key) override {
    auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void set(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
  }
  void flush() override { ++flushes; }
  PrefsHealth health() override { return state; }

  std::map<std::string, std::string> values;
  int flushes = 0;
  PrefsHealth state;
};

}  // namespace gi
