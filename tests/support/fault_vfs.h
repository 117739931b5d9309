#pragma once
// A SQLite VFS over the default one that can do to the preference store what a
// machine does on a bad day: hold syncs (a slow disk), run out of space (a full disk)
// and leave each file as it was at its last sync (a power loss). Registered once under
// kName; the store picks it through SqlitePrefsOptions::vfs. One process-wide state.
#include <cstdint>
#include <string>

namespace gi::test {

struct FaultVfs {
  static constexpr const char* kName = "gi-fault";
  static void install();  // idempotent
  static void reset();    // no faults, counters zero

  // While held, every sync waits (after the data was written) until release.
  static void holdSyncs();
  static void releaseSyncs();
  // Until a thread waits in a held sync: false when none did within the tests' wait limit.
  [[nodiscard]] static bool waitForHeldSync();
  static uint64_t syncs();

  // Writes that would take the database, log and journal files past this many bytes in all fail
  // as on a full disk (< 0: no limit). usedBytes() is what they take now.
  static void setSpace(int64_t bytes);
  static int64_t usedBytes();

  // Each sync of a database, log or journal file copies it, as it is then, to NAME.synced
  // (atomically, by rename). powerLoss() puts those copies in place of the files
  // (a file never synced vanishes) and drops the shared-memory index.
  static void keepSyncedCopies(bool on);
  static void powerLoss(const std::string& dbPath);
  // Takes the files as they are now as synced (after a clean close elsewhere).
  static void markSynced(const std::string& dbPath);
};

}  // namespace gi::test
