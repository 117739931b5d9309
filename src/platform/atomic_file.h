#pragma once
// Replacing a file so that a crash or a power cut at any moment leaves either
// the old copy or the new one whole, never a mix: the bytes go to a temporary
// file beside it, reach the disk (fsync), take the old name in one rename, and
// the folder is synced so that the rename itself survives.
#include <cstddef>
#include <string>

namespace gi {

// Writes `size` bytes as the new content of `path`. On failure the old file is untouched,
// the temporary file is removed and `error` (when given) says what failed.
bool writeFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr);

// The temporary name writeFileAtomic uses for `path`; left behind only by a crash.
std::string atomicTempPath(const std::string& path);

}  // namespace gi
