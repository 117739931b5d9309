#pragma once
// Reading a file of the game's own in its data folder. Opened without following a link
// (one planted there would show the game whatever it points at) and without waiting (a
// FIFO named like the file would hold the start up until someone wrote to it), then read
// only when it is a plain file.
#include <cstddef>
#include <optional>
#include <string>

namespace gi {

// The whole file, or none when it is missing, a link, not a plain file, longer than
// `maxBytes` or cannot be read.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace gi
