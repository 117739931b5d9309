#pragma once
// One running game per data folder: an exclusive lock on the folder itself, held until the
// lock object dies (or the process does; the kernel releases it). A lock on a file's name
// alone would let a second game in once someone deleted or replaced that file; the
// folder cannot go while the game's files are in it. The file goldiron.lock is locked
// too, for games that know only that one.
#include <memory>
#include <string>

namespace gi {

class InstanceLock {
 public:
  // Null + error when another process holds the folder or it cannot be opened.
  static std::unique_ptr<InstanceLock> acquire(const std::string& dataDir, std::string* error);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  static constexpr const char* kFileName = "goldiron.lock";

 private:
  InstanceLock(int folderFd, int fileFd) : folderFd_(folderFd), fileFd_(fileFd) {}
  int folderFd_;  // -1 where the file system cannot lock a folder
  int fileFd_;    // -1 when the file is not a plain one (the folder's lock holds alone)
};

}  // namespace gi
