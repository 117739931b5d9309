#pragma once
// Files of the game's own in the data folder, named relative to it ("backups/x.save").
// The game reaches the disk only through this, so that a browser build or a test can
// keep them elsewhere. Names are the game's own: plain words, '/' between folders,
// never ".." or a leading '/'.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gi {

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // The names of the files directly in `folder`, sorted; empty when it does not exist.
  virtual std::vector<std::string> list(std::string_view folder) = 0;
  // The whole file, or none when it cannot be read or is longer than `maxBytes`.
  virtual std::optional<std::string> read(std::string_view path, std::size_t maxBytes) = 0;
  // Replaces (or creates) the file whole, making its folder: after a crash at any moment
  // either the old content or the new one is there, never a mix. False + error otherwise.
  virtual bool write(std::string_view path, std::string_view bytes, std::string* error) = 0;
  virtual bool remove(std::string_view path) = 0;
};

// For tests, tools and runs without a data folder: everything in memory.
class MemoryDataFiles : public DataFiles {
 public:
  std::vector<std::string> list(std::string_view folder) override {
    std::vector<std::string> names;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, bytes] : files)
      if (path.compare(0, prefix.size(), prefix) == 0 &&
          path.find('/', prefix.size()) == std::string::npos)
        names.push_back(path.substr(prefix.size()));
    return names;
  }
  std::optional<std::string> read(std::string_view path, std::size_t maxBytes) override {
    auto it = files.find(std::string(path));
    if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
  }
  bool write(std::string_view path, std::string_view bytes, std::string* error) override {
    if (failWrites) {
      if (error) *error = "writes fail";
      return false;
    }
    files[std::string(path)] = std::string(bytes);
    ++writes;
    return true;
  }
  bool remove(std::string_view path) override { return files.erase(std::string(path)) != 0; }

  std::map<std::string, std::string> files;
  int writes = 0;
  bool failWrites = false;
};

}  // namespace gi
