/*
 * Keeps each piece of art in a file of its own, named by a hash of its key. save writes a header
 * and the bytes to a temporary file and renames it into place; load reads the file back and hands
 * out the bytes only when the magic, key, length and checksum agree. open must succeed first, as
 * it makes the version's folder. The counters and the temporary-name number are atomic, so several
 * threads can save at once.
 */
#include "platform/file_art_store.h"

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace gi {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'G', 'I', 'A', 'R', 'T', '1', '\r', '\n'};

// Hashes a key into a file name only. Two keys with the same hash share one file, the later save
// replacing the earlier; load compares the stored key, so the loser reads as damaged rather than
// as the wrong art.
uint64_t fnv(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// A checksum that catches damage, not forgery: eight bytes a step.
uint64_t checksum(std::string_view s) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
    // Multiplying carries changes only towards the high bits; the shift folds them back into the
    // low ones.
    h ^= h >> 29;
  }
  for (; i < s.size(); ++i) h = (h ^ uint8_t(s[i])) * 0x100000001b3ull;
  return h;
}

template <class T>
void put(std::string& out, T v) {
  // Numbers go out in the machine's own byte order, and take reads them the same way.
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class T>
bool take(std::string_view& in, T& v) {
  // Too short an input leaves both `in` and `v` as they were.
  if (in.size() < sizeof v) return false;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return true;
}

// The whole file in one read (pictures are megabytes).
bool readWhole(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(f) : -1;
  ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(size_t(size));
    // An empty file passes here and then fails the magic test in load, so it counts as damaged,
    // not missing.
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return ok;
}

// The version becomes a folder name, so '/', '.' and the empty string must be refused.
bool plainName(const std::string& v) {
  if (v.empty() || v.size() > 64) return false;
  for (char c : v)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::unique_ptr<FileArtStore> FileArtStore::open(const std::string& dataDir,
                                                 const std::string& version, std::string* error) {
  if (!plainName(version)) {
    if (error) *error = "the art version '" + version + "' is not a plain name";
    return nullptr;
  }
  fs::path cache = fs::path(dataDir) / "cache";
  std::error_code ec;
  fs::create_directories(cache / version, ec);
  if (ec) {
    if (error) *error = "cannot make the art cache " + (cache / version).string() + ": " + ec.message();
    return nullptr;
  }
  // Older versions' art is never read again.
  for (const auto& entry : fs::directory_iterator(cache, ec))
    if (entry.path().filename() != version) fs::remove_all(entry.path(), ec);
  return std::unique_ptr<FileArtStore>(new FileArtStore((cache / version).string()));
}

std::string FileArtStore::pathOf(std::string_view key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.art", static_cast<unsigned long long>(fnv(key)));
  return folder_ + "/" + name;
}

std::optional<std::string> FileArtStore::load(std::string_view key) {
  std::string file;
  if (!readWhole(pathOf(key), file)) {
    ++missing_;
    return std::nullopt;
  }
  std::string_view rest = file;
  uint32_t keyLength = 0;
  uint64_t length = 0, sum = 0;
  bool whole = rest.size() >= sizeof kMagic && std::memcmp(rest.data(), kMagic, sizeof kMagic) == 0;
  if (whole) rest.remove_prefix(sizeof kMagic);
  // The size is checked before substr and remove_prefix, so a corrupt key length cannot run past
  // the end.
  whole = whole && take(rest, keyLength) && rest.size() >= keyLength &&
          rest.substr(0, keyLength) == key;
  if (whole) rest.remove_prefix(keyLength);
  // The length must match exactly: a file with extra bytes at its end is refused as well as a
  // cut-off one.
  whole = whole && take(rest, length) && take(rest, sum) && rest.size() == length &&
          checksum(rest) == sum;
  if (!whole) {
    ++damaged_;
    return std::nullopt;
  }
  ++found_;
  return std::string(rest);
}

void FileArtStore::save(std::string_view key, std::string_view bytes) {
  // Layout: magic 8 bytes, key length 4, key, data length 8, checksum 8, then the data. With a
  // 10-byte key the data starts at byte 38. Any change here must be matched in load.
  std::string head(kMagic, sizeof kMagic);
  put(head, uint32_t(key.size()));
  head.append(key);
  put(head, uint64_t(bytes.size()));
  put(head, checksum(bytes));
  const std::string path = pathOf(key);
  // Threads making art save at once: each under a name of its own until the rename.
  const std::string temp =
      path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(temp_.fetch_add(1));
  bool ok;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(head.data(), std::streamsize(head.size()));
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Buffered bytes may fail to reach the disk only at the close, so the stream's state is read
    // after it.
    out.close();
    ok = bool(out);
  }
  std::error_code ec;
  // The temporary file lies in the same folder, so the rename replaces the old file in one step
  // and a reader never meets a half-written one.
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    ++unsaved_;
    return;
  }
  ++saved_;
}

FileArtStore::Counts FileArtStore::counts() const {
  return {found_.load(), missing_.load(), damaged_.load(), saved_.load(), unsaved_.load()};
}

}  // namespace gi
