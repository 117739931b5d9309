#pragma once
// One running game per data folder: an exclusive lock on a file in the folder,
// held until the lock object dies (or the process does; the kernel releases it).
#include <memory>
#include <string>

namespace gi {

class InstanceLock {
 public:
  // Null + error when another process holds the folder or the lock file cannot be opened.
  static std::unique_ptr<InstanceLock> acquire(const std::string& dataDir, std::string* error);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  static constexpr const char* kFileName = "goldiron.lock";

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace gi
