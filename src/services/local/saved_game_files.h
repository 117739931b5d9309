#pragma once
// The local service's saved games on disk: one file per saved game,
// DATA/service/saves/<name>.save, holding its metadata and its data together so
// that one atomic replacement changes both. The file is a first line
// "goldiron-saved-game 1", a second line of compact JSON metadata (description,
// playedMs, modifiedUnixMs, revision, bytes) and then exactly `bytes` bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gi {

struct StoredGame {
  std::string description;
  int64_t playedMs = 0;
  int64_t modifiedUnixMs = 0;
  uint64_t revision = 0;  // counts the commits; 0 = never written
  std::vector<uint8_t> data;
};

std::vector<uint8_t> encodeStoredGame(const StoredGame& game);
// Null with `why` when the bytes are not such a file.
std::optional<StoredGame> decodeStoredGame(const std::vector<uint8_t>& bytes, std::string* why);

class SavedGameFiles {
 public:
  using Log = std::function<void(const std::string&)>;
  SavedGameFiles(std::string dir, Log log) : dir_(std::move(dir)), log_(std::move(log)) {}

  // The stored copy; null when there is none. A damaged file is moved aside, logged, and
  // counts as none.
  std::optional<StoredGame> load(const std::string& name) const;
  // Replaces the stored copy whole, or leaves it as it was and returns false.
  bool store(const std::string& name, const StoredGame& game) const;
  std::string path(const std::string& name) const { return dir_ + "/" + name + ".save"; }

 private:
  std::string dir_;
  Log log_;
};

}  // namespace gi
