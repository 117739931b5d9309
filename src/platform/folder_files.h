#pragma once
// The game's files in a folder on the disk, written through writeFileAtomic (a crash
// leaves the old file or the new one). Names that could leave the folder are refused.
#include <string>

#include "engine/data_files.h"

namespace gi {

class FolderFiles : public DataFiles {
 public:
  explicit FolderFiles(std::string root) : root_(std::move(root)) {}
  std::vector<std::string> list(std::string_view folder) override;
  std::optional<std::string> read(std::string_view path, std::size_t maxBytes) override;
  bool write(std::string_view path, std::string_view bytes, std::string* error) override;
  bool remove(std::string_view path) override;

  // True for the names the game uses: words of [A-Za-z0-9._-] between '/', none "." or "..".
  static bool safeName(std::string_view path);

 private:
  std::string root_;
};

}  // namespace gi
