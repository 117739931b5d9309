#pragma once
// The art store (engine/art_store.h) in the data folder: <data>/cache/<version>/, one
// file a key. A file holds its key and a checksum of its bytes, so a damaged, cut-off or
// foreign file reads as missing: the art is made again and written over it. Files are
// written under a temporary name and renamed, never synced: a lost cache costs only a
// slower start. Opening removes the folders of other versions, whose art is stale.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art_store.h"

namespace gi {

class FileArtStore : public ArtStore {
 public:
  // `version` names the art (letters and digits); null + error when the folder cannot be made.
  static std::unique_ptr<FileArtStore> open(const std::string& dataDir, const std::string& version,
                                            std::string* error);

  std::optional<std::string> load(std::string_view key) override;
  void save(std::string_view key, std::string_view bytes) override;

  const std::string& folder() const { return folder_; }
  // The file that holds a key.
  std::string pathOf(std::string_view key) const;

  struct Counts {
    int found = 0, missing = 0, damaged = 0, saved = 0, unsaved = 0;
  };
  Counts counts() const;

 private:
  explicit FileArtStore(std::string folder) : folder_(std::move(folder)) {}
  std::string folder_;
  std::atomic<int> found_{0}, missing_{0}, damaged_{0}, saved_{0}, unsaved_{0};
  std::atomic<unsigned> temp_{0};
};

}  // namespace gi
