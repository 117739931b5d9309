#pragma once
// Rolling backups of the record: the last kKeep generations, one file each in the data
// folder's backups/, named g<generation>-<unix ms>.save and holding one saved-record line
// (save_text.h), whose check tells a damaged backup from a sound one. The generation
// orders them whatever the wall clock did; the time in the name is what a player sees.
// A record equal to the newest backup is not written again, so restarts without play
// never push older generations out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_files.h"
#include "services/clock.h"
#include "state/user_info.h"

namespace gi {

struct BackupEntry {
  std::string file;         // name inside the backup folder
  uint64_t generation = 0;
  int64_t unixMs = 0;       // when it was taken (wall clock); 0 when no clock was there
  bool sound = false;       // false: damaged, listed as such and never restored
  std::string damage;       // why, when not sound
  userInfo record;          // when sound
};

class RecordBackups {
 public:
  static constexpr std::size_t kKeep = 10;
  static constexpr std::string_view kFolder = "backups";

  RecordBackups(DataFiles& files, const Clock* clock) : files_(files), clock_(clock) {}

  // Writes `record` as the next generation (unless the newest backup holds it already),
  // then removes all but the newest kKeep. False + error when it could not be written.
  bool take(const userInfo& record, std::string* error = nullptr);
  // Every backup, newest first, damaged ones included.
  std::vector<BackupEntry> list();
  // The record of the backup `file`, or false + error (no such backup, or damaged).
  bool read(std::string_view file, userInfo& out, std::string* error);

 private:
  struct Name {
    uint64_t generation = 0;
    int64_t unixMs = 0;
  };
  static bool parseName(std::string_view file, Name& out);
  std::string path(std::string_view file) const;
  void prune(std::vector<std::pair<Name, std::string>>& ours);

  DataFiles& files_;
  const Clock* clock_;
  std::string newestLine_;  // the newest backup's line, as last written or read
  bool newestKnown_ = false;
};

}  // namespace gi
