#pragma once
// The art store (engine/art_store.h) in the data folder: one pack file,
// <data>/cache/<version>/art.pack, read where it lies. The pack is a short header and a run
// of records, each a key, a head and a body with checksums of their own. Opening reads only
// the records' keys and heads into an index, one small read each; a body is read when it is
// asked for, in one read straight into the room its reader gives, and checked there, so a
// damaged body reads as missing and is made again. A new entry is appended as one whole
// record. What a crash cut off, a damaged record and a record that a later one of the same
// key replaced are dropped at the next opening: the live records go to a new pack that
// takes the old one's name in one rename (the tail of a crash alone is cut off in place).
// Nothing is synced: a lost cache costs only a slower start. Opening removes the folders of
// other versions, whose art is stale.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/art_store.h"

namespace gi {

class FileArtStore : public ArtStore {
 public:
  // `version` names the art (letters and digits); null + error when the pack cannot be made.
  static std::unique_ptr<FileArtStore> open(const std::string& dataDir, const std::string& version,
                                            std::string* error);
  ~FileArtStore() override;
  FileArtStore(const FileArtStore&) = delete;
  FileArtStore& operator=(const FileArtStore&) = delete;

  bool read(std::string_view key, const ArtPlace& place) override;
  void save(std::string_view key, std::string_view head, std::string_view body) override;

  const std::string& folder() const { return folder_; }
  const std::string& packPath() const { return pack_; }

  struct Counts {
    int found = 0, missing = 0, damaged = 0, saved = 0, unsaved = 0;
    int dropped = 0;  // records left out when the pack was opened (cut off, damaged, replaced)
  };
  Counts counts() const;

 private:
  struct Entry {
    uint64_t at = 0, end = 0;  // the whole record
    uint64_t bodyAt = 0, bodySize = 0, bodySum = 0;
    std::string head;
  };
  FileArtStore(std::string folder, std::string pack) : folder_(std::move(folder)), pack_(std::move(pack)) {}
  bool openPack(std::string* error);
  bool rewrite();

  std::string folder_, pack_;
  int fd_ = -1;
  std::mutex lock_;  // the index and the end of the pack
  std::map<std::string, Entry, std::less<>> index_;
  uint64_t end_ = 0;
  std::atomic<int> found_{0}, missing_{0}, damaged_{0}, saved_{0}, unsaved_{0};
  int dropped_ = 0;
};

}  // namespace gi
