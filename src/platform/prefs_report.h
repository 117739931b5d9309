#pragma once
// What the preference store does, told line by line to a file descriptor, so that a
// harness that kills the game knows what was committed at that moment. Lines:
//   begin SEQ KEY HASH [KEY HASH...]   a commit starts writing these values
//   commit SEQ | fail SEQ               it is in the log / it failed (retried later)
//   durable SEQ                         a checkpoint covers every commit up to SEQ
//   held SEQ                            the log is at its limit; commits wait
//   pinned SEQ                          a checkpoint could not copy all of the log (a reader)
// HASH is prefsValueHash() of the value in hex; bytes of a KEY below '!', '%' and
// above '~' are written %XX. The reader must keep reading: a full pipe stalls the store.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sqlite_prefs.h"

namespace gi {

// FNV-1a, 64 bits.
uint64_t prefsValueHash(std::string_view value);
// The key as it appears in a report line.
std::string prefsReportKey(std::string_view key);
// An observer for SqlitePrefsOptions that writes the lines to `fd` (left open).
std::function<void(const PrefsEvent&)> prefsReporter(int fd);

}  // namespace gi
