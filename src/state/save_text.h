#pragma once
// The record as one line of text a player can carry to another device or keep in a note:
//
//   GI1.<payload>.<check>
//
// <payload> is base64url (no padding) of the zlib-compressed record JSON, <check> the
// CRC-32 of everything before the last '.', as eight lower-case hex digits. The number
// after "GI" is the format's version, so a line from a later game is told apart from a
// damaged one. The check covers the text as written, so any one changed character (an
// error burst of at most 8 bits) is caught; zlib's own Adler-32 checks the JSON again.
// Backups use the same line, so one reader checks both.
#include <cstddef>
#include <string>
#include <string_view>

#include "state/user_info.h"

namespace gi {

inline constexpr int kSaveTextVersion = 1;
// Longest line read (a record is well under 2 KB encoded) and longest JSON inflated from it.
inline constexpr std::size_t kMaxSaveTextBytes = 16 * 1024;
inline constexpr std::size_t kMaxSaveJsonBytes = 64 * 1024;

std::string encodeSaveText(const userInfo& record);

enum class SaveTextError {
  None,
  Empty,        // nothing but white space
  Foreign,      // not a line this game writes
  Newer,        // a later format of this game
  Damaged,      // the check or the encoding does not hold: changed, cut or joined text
  NotARecord,   // well carried, but what it holds is not a sound record
};

struct SaveTextRead {
  userInfo record;        // meaningful only when ok()
  SaveTextError kind = SaveTextError::None;
  std::string error;      // one English line for logs and the command line
  bool ok() const { return kind == SaveTextError::None; }
};

// Reads a line written by encodeSaveText. White space around it (a pasted line break) is
// ignored; anything else that is not exactly such a line is refused. Never throws; work
// and memory are bounded.
SaveTextRead decodeSaveText(std::string_view text);

// What the game tells the player about a refused line, in the game's language.
std::string_view saveTextMessage(SaveTextError kind);

}  // namespace gi
