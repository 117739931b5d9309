#pragma once
// Keeping a record the game is about to replace: a new file beside the store, named with
// the time, never replacing another. Used wherever a record gives way to another one
// (an unreadable store, a cloud load, an import), by the game and by the command line.
#include <string>

namespace gi {

// The current UTC time as "YYYYMMDD-HHMMSS".
std::string utcStamp();

// Writes `text` to a new file dir/<stem>-<UTC time>[-N].json. Returns the path, or empty
// when no file could be written (or `dir` is empty: the working folder is nobody's place
// for a player's record).
std::string writeKeepFile(const std::string& dir, const std::string& stem, const std::string& text);

}  // namespace gi
