/*
 * Opens a regular file and exposes its bytes through one pointer and size, backed by a private
 * read-only mapping or, if mmap fails, by a heap buffer. The destructor unmaps only in the first
 * case; the buffer frees itself.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gi {

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<MappedFile> {
    if (error) *error = std::string("cannot ") + what + " " + path + ": " + std::strerror(errno);
    return nullptr;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("open");
  struct Close {
    // Closes the descriptor on every return, after fail has used errno; a mapping stays valid
    // without it.
    int fd;
    ~Close() { ::close(fd); }
  } close{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail("read");
  if (!S_ISREG(st.st_mode)) {
    // fstat succeeded, so errno is set here for the reason fail appends.
    errno = EINVAL;
    return fail("map (not a regular file)");
  }
  std::unique_ptr<MappedFile> f(new MappedFile);
  f->size_ = std::size_t(st.st_size);
  // mmap refuses a zero length, so an empty file succeeds with null data and size 0.
  if (f->size_ == 0) return f;
  void* p = ::mmap(nullptr, f->size_, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p != MAP_FAILED) {
    f->data_ = static_cast<const char*>(p);
    f->mapped_ = true;
    return f;
  }
  // No mapping here (some file systems): the whole file in one read.
  f->read_.reset(new char[f->size_]);
  std::size_t done = 0;
  while (done < f->size_) {
    ssize_t n = ::read(fd, f->read_.get() + done, f->size_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // shorter than it said
      return fail("read");
    }
    done += std::size_t(n);
  }
  f->data_ = f->read_.get();
  return f;
}

MappedFile::~MappedFile() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace gi
