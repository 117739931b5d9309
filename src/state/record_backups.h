#pragma once
// Rolling backups of the record: the last kKeep generations, one file each in the data
// folder's backups/, named g<generation>-<unix ms>.save and holding one saved-record line
// (save_text.h), whose check tells a damaged backup from a sound one. The generation
// orders them whatever the wall clock did; the time in the name is what a player sees.
// A record equal to the newest backup is not written again, so restarts without play
// never push older generations out.
//
// A record that starts from nothing or from a damaged one would push the player's real
// progress out within kKeep minutes: the newest sound generations are set aside first
// (backups/kept/), where nothing rotates them away, until the player chooses a record.
#include <cstddef>
#include <cstdint>
#include <optional>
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
  bool kept = false;        // set aside (its file is "kept/<name>"): never rotated away
  std::string damage;       // why, when not sound
  userInfo record;          // when sound
};

class RecordBackups {
 public:
  static constexpr std::size_t kKeep = 10;
  static constexpr std::size_t kKeepAside = 3;
  static constexpr std::string_view kFolder = "backups";
  static constexpr std::string_view kAside = "kept";  // inside kFolder

  RecordBackups(DataFiles& files, const Clock* clock) : files_(files), clock_(clock) {}

  // Writes `record` as the next generation (unless the newest backup holds it already),
  // then removes all but the newest kKeep. False + error when it could not be written.
  // The first call also removes what a killed write left (its .tmp file).
  bool take(const userInfo& record, std::string* error = nullptr);
  // Every backup, newest first, damaged ones included; those set aside among them.
  std::vector<BackupEntry> list();
  // The record of the backup `file`, or false + error (no such backup, or damaged).
  bool read(std::string_view file, userInfo& out, std::string* error);

  // For a record that starts from nothing or from a damaged one: sets the newest
  // kKeepAside sound backups that hold progress (more than `blank` has) aside, unless
  // they are already. Returns the newest backup set aside, if there is one.
  std::optional<BackupEntry> keepAside(const userInfo& blank);
  // The player chose a record: what was set aside rotates again, as the oldest backups.
  void release();

  // The first generation number a name has no room for; the backups are numbered afresh
  // (in their order) before a take would reach it.
  static constexpr uint64_t kGenerationLimit = 10'000'000'000ull;

 private:
  struct Name {
    uint64_t generation = 0;
    int64_t unixMs = 0;
  };
  using Named = std::vector<std::pair<Name, std::string>>;
  static bool parseName(std::string_view file, Name& out);
  static std::string nameFor(const Name& n);
  std::string path(std::string_view file) const;
  Named rolling();  // the backups in kFolder itself, oldest first
  void prune(Named& ours);
  void sweepLeftovers();
  bool renumber(Named& ours, std::string* error);
  bool move(const std::string& from, const std::string& to, std::string* error);

  DataFiles& files_;
  const Clock* clock_;
  std::string newestLine_;  // the newest backup's line, as last written or read
  bool newestKnown_ = false;
  bool swept_ = false;
};

}  // namespace gi
