#pragma once
// The preference store in the browser: every value in memory, read from the page's
// persistent storage at start, and the values flushed in a frame written there once at
// the frame's end (the page calls commit()). A write the storage refuses (full, switched
// off) loses nothing while the page lives: the value stays pending, health() says why,
// and it is tried again a second later. A storage that cannot be read at start is never
// written: the page plays from memory rather than overwrite a record it has not seen.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs.h"

namespace gi {

// Named text items that outlive the page (the browser's localStorage); test doubles too.
class ItemStorage {
 public:
  enum class Write { Ok, Full, Failed };
  virtual ~ItemStorage() = default;
  // Every item whose name starts with `prefix`; null + the reason when none can be read.
  virtual std::optional<std::map<std::string, std::string>> readAll(const std::string& prefix,
                                                                    std::string* error) = 0;
  virtual Write write(const std::string& name, const std::string& value, std::string* error) = 0;
  virtual void remove(const std::string& name) = 0;
};

// How a value's bytes sit in a text item: "t" + the text when it is UTF-8 (what the game
// stores), else "b" + base64. An item in neither form (changed by hand, cut) gives its
// own text as the value: the game reads a damaged value as it reads one from the desktop
// store, field by field.
std::string encodeItem(std::string_view value);
std::string decodeItem(std::string_view item);

class WebPreferences : public Preferences {
 public:
  // Items are named "goldiron/<profile>/<key>".
  WebPreferences(ItemStorage& storage, const std::string& profile);

  bool has(std::string_view key) override;
  std::optional<std::string> get(std::string_view key) override;
  void set(std::string_view key, std::string_view value) override;
  void flush() override { flushAsked_ = true; }
  PrefsHealth health() override { return health_; }

  // Writes what was flushed (`everything`: also what was only set, as when the page goes
  // away). `now` in seconds: a refused write is tried again one second later.
  void commit(double now, bool everything = false);
  // Values set but not written yet.
  size_t pending() const { return pending_.size(); }
  // Items written so far, for tests and benchmarks.
  uint64_t writes() const { return writes_; }

  static constexpr double kRetrySeconds = 1.0;

 private:
  ItemStorage& storage_;
  std::string prefix_;
  std::map<std::string, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;
  bool flushAsked_ = false;
  bool unreadable_ = false;  // the storage could not be read at start: nothing is written
  double retryAt_ = 0;
  PrefsHealth health_;
  uint64_t writes_ = 0;
};

}  // namespace gi
