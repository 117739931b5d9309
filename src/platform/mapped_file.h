#pragma once
// A whole file's bytes, read-only, for the life of the object: mapped into memory where
// the system can (pages are read as they are touched, nothing is copied), else read in
// one go. Fonts and the art pack are opened through it once, then read from memory.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace gi {

class MappedFile {
 public:
  // Null + the reason when the file cannot be opened or read.
  static std::unique_ptr<MappedFile> open(const std::string& path, std::string* error);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {data_, size_}; }

 private:
  MappedFile() = default;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<char[]> read_;  // when not mapped
};

}  // namespace gi
