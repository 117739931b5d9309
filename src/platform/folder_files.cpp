/*
 * Turns relative names into paths under root_ and lists, reads, writes or removes what lies there.
 * Each of these operations passes its argument through safeName before joining it to root_,
 * because joining an absolute path would discard root_ altogether. Only write reports a reason for
 * failing.
 */
#include "platform/folder_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace gi {

namespace fs = std::filesystem;

bool FolderFiles::safeName(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  // The <= lets a trailing slash yield one last empty word: for "a/" start reaches 2, the size,
  // and the name is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view word = path.substr(start, end - start);
    if (word.empty() || word == "." || word == "..") return false;
    for (char c : word)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-'))
        return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> FolderFiles::list(std::string_view folder) {
  std::vector<std::string> names;
  if (!safeName(folder)) return names;
  std::error_code ec;
  // A folder that cannot be opened sets ec, so the list stays empty.
  for (fs::directory_iterator it(fs::path(root_) / folder, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes it repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> FolderFiles::read(std::string_view path, std::size_t maxBytes) {
  if (!safeName(path)) return std::nullopt;
  return readRegularFile((fs::path(root_) / path).string(), maxBytes);
}

bool FolderFiles::write(std::string_view path, std::string_view bytes, std::string* error) {
  if (!safeName(path)) {
    if (error) *error = "not a name in the data folder: " + std::string(path);
    return false;
  }
  const fs::path p = fs::path(root_) / path;
  std::error_code ec;
  // For a name without a slash the parent is root_ itself, so a first write creates it.
  fs::create_directories(p.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot make " + p.parent_path().string() + ": " + ec.message();
    return false;
  }
  return writeFileAtomic(p.string(), bytes.data(), bytes.size(), error);
}

bool FolderFiles::remove(std::string_view path) {
  if (!safeName(path)) return false;
  std::error_code ec;
  // Also false when nothing was there to remove.
  return fs::remove(fs::path(root_) / path, ec);
}

}  // namespace gi
