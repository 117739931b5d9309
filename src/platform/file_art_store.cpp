#include "platform/file_art_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace gi {
namespace {

namespace fs = std::filesystem;

constexpr char kPackName[] = "art.pack";
constexpr char kMagic[8] = {'G', 'I', 'P', 'A', 'C', 'K', '1', '\n'};
// A record: the tag, the key's and the head's lengths, a zero, the body's length and
// checksum (kFields bytes), the key, the head, the checksum of all that (kSum), the body.
constexpr char kTag[4] = {'G', 'I', 'a', 'r'};
constexpr std::size_t kFields = 32;
constexpr std::size_t kSum = 8;
constexpr uint32_t kMaxText = 4096;      // the longest key or head a record may claim
constexpr std::size_t kFirstRead = 512;  // most records' key and head come in one read

constexpr uint64_t kPrime = 0x100000001b3ull;

uint64_t mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * kPrime;
  return h ^ (h >> 29);
}

uint64_t rotl(uint64_t v, int s) { return (v << s) | (v >> (64 - s)); }

// A checksum that catches damage, not forgery. Four lanes of eight bytes that do not wait
// for each other keep up with memory; every step is one-to-one, so a change in any one
// word always shows.
uint64_t checksum(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t lane[4] = {0x9e3779b97f4a7c15ull ^ n, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                      0x27d4eb2f165667c5ull};
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int j = 0; j < 4; ++j) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * j, 8);
      lane[j] = mix(lane[j], w);
    }
  uint64_t h = lane[0] ^ rotl(lane[1], 17) ^ rotl(lane[2], 31) ^ rotl(lane[3], 47);
  for (; i < n; ++i) h = (h ^ p[i]) * kPrime;
  return mix(h * kPrime, 0);
}

bool readAt(int fd, void* to, std::size_t n, uint64_t at) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = ::pread(fd, p, n, off_t(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= std::size_t(got);
    at += uint64_t(got);
  }
  return true;
}

bool writeAt(int fd, const void* from, std::size_t n, uint64_t at) {
  const auto* p = static_cast<const char*>(from);
  while (n > 0) {
    const ssize_t put = ::pwrite(fd, p, n, off_t(at));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= std::size_t(put);
    at += uint64_t(put);
  }
  return true;
}

template <class T>
void put(std::string& out, std::size_t at, T v) {
  std::memcpy(out.data() + at, &v, sizeof v);
}

template <class T>
T take(const std::string& in, std::size_t at) {
  T v;
  std::memcpy(&v, in.data() + at, sizeof v);
  return v;
}

// Everything of a record before its body.
std::string recordMeta(std::string_view key, std::string_view head, uint64_t bodySize, uint64_t bodySum) {
  std::string meta(kFields, '\0');
  std::memcpy(meta.data(), kTag, sizeof kTag);
  put(meta, 4, uint32_t(key.size()));
  put(meta, 8, uint32_t(head.size()));
  put(meta, 16, bodySize);
  put(meta, 24, bodySum);
  meta.append(key);
  meta.append(head);
  const uint64_t sum = checksum(meta.data(), meta.size());
  meta.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return meta;
}

struct Record {
  std::string key, head;
  uint64_t at = 0, bodyAt = 0, bodySize = 0, bodySum = 0;
  uint64_t end() const { return bodyAt + bodySize; }
};

// The record that starts at `at`, when a whole one does.
std::optional<Record> recordAt(int fd, uint64_t at, uint64_t fileSize) {
  if (at > fileSize || fileSize - at < kFields + kSum) return std::nullopt;
  std::string meta(std::size_t(std::min<uint64_t>(kFirstRead, fileSize - at)), '\0');
  if (!readAt(fd, meta.data(), meta.size(), at) || std::memcmp(meta.data(), kTag, sizeof kTag) != 0)
    return std::nullopt;
  const auto keySize = take<uint32_t>(meta, 4), headSize = take<uint32_t>(meta, 8);
  if (keySize > kMaxText || headSize > kMaxText || take<uint32_t>(meta, 12) != 0) return std::nullopt;
  const std::size_t metaSize = kFields + keySize + headSize + kSum;
  if (metaSize > fileSize - at) return std::nullopt;
  if (metaSize > meta.size()) {
    meta.resize(metaSize);
    if (!readAt(fd, meta.data(), metaSize, at)) return std::nullopt;
  }
  if (checksum(meta.data(), metaSize - kSum) != take<uint64_t>(meta, metaSize - kSum))
    return std::nullopt;
  Record r;
  r.at = at;
  r.bodyAt = at + metaSize;
  r.bodySize = take<uint64_t>(meta, 16);
  r.bodySum = take<uint64_t>(meta, 24);
  if (r.bodySize > fileSize - r.bodyAt) return std::nullopt;  // cut off
  r.key.assign(meta, kFields, keySize);
  r.head.assign(meta, kFields + keySize, headSize);
  return r;
}

// The first whole record after damage at `from`, found by its tag (a tag's bytes inside a
// body make no record: their checksum fails).
std::optional<Record> nextRecord(int fd, uint64_t from, uint64_t fileSize) {
  constexpr std::size_t kChunk = 1 << 20;
  std::string chunk;
  for (uint64_t at = from + 1; at < fileSize;) {
    chunk.resize(std::size_t(std::min<uint64_t>(kChunk, fileSize - at)));
    if (!readAt(fd, chunk.data(), chunk.size(), at)) return std::nullopt;
    const std::string_view seen = chunk;
    for (std::size_t i = seen.find({kTag, sizeof kTag}); i != std::string_view::npos;
         i = seen.find({kTag, sizeof kTag}, i + 1))
      if (auto r = recordAt(fd, at + i, fileSize)) return r;
    if (chunk.size() < kChunk) break;
    at += kChunk - (sizeof kTag - 1);  // a tag across the chunks' edge is seen in the next
  }
  return std::nullopt;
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
  // Older versions' art is never read again, nor is anything beside the pack (a new pack
  // that a crash left unnamed, the files of an older layout).
  for (const auto& entry : fs::directory_iterator(cache, ec))
    if (entry.path().filename() != version) fs::remove_all(entry.path(), ec);
  for (const auto& entry : fs::directory_iterator(cache / version, ec))
    if (entry.path().filename() != kPackName) fs::remove_all(entry.path(), ec);
  const fs::path folder = cache / version;
  std::unique_ptr<FileArtStore> store(new FileArtStore(folder.string(), (folder / kPackName).string()));
  if (!store->openPack(error)) return nullptr;
  return store;
}

FileArtStore::~FileArtStore() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileArtStore::openPack(std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string("cannot ") + what + " the art pack " + pack_ + ": " + std::strerror(errno);
    return false;
  };
  // Never through a link (the pack is truncated when it is not one: a planted link would
  // have its target emptied), and only a plain file.
  fd_ = ::open(pack_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) return fail("open");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return fail("read");
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return fail("use");
  }
  const uint64_t size = uint64_t(st.st_size);
  char magic[sizeof kMagic];
  if (size < sizeof kMagic || !readAt(fd_, magic, sizeof magic, 0) ||
      std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    // Empty, foreign or damaged where it starts: a new pack in its place.
    if (size > 0) ++dropped_;
    if (::ftruncate(fd_, 0) != 0 || !writeAt(fd_, kMagic, sizeof kMagic, 0)) return fail("write");
    end_ = sizeof kMagic;
    return true;
  }
  uint64_t at = sizeof kMagic;
  bool rewriteWanted = false;
  while (at < size) {
    std::optional<Record> r = recordAt(fd_, at, size);
    if (!r) {
      r = nextRecord(fd_, at, size);
      if (!r) break;  // the rest was cut off
      ++dropped_;
      rewriteWanted = true;
    }
    auto [it, fresh] = index_.try_emplace(r->key);
    if (!fresh) {
      ++dropped_;  // replaced by this later record
      rewriteWanted = true;
    }
    it->second = Entry{r->at, r->end(), r->bodyAt, r->bodySize, r->bodySum, std::move(r->head)};
    at = r->end();
  }
  end_ = at;
  if (at < size) {
    ++dropped_;
    // What follows a cut-off tail would be found again only by searching.
    if (!rewriteWanted && ::ftruncate(fd_, off_t(at)) != 0) end_ = size;
  }
  if (rewriteWanted && !rewrite()) end_ = size;  // kept as it is; appends still find their way
  return true;
}

bool FileArtStore::rewrite() {
  std::vector<std::pair<const std::string*, Entry*>> order;
  for (auto& [key, entry] : index_) order.emplace_back(&key, &entry);
  std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second->at < b.second->at; });

  const std::string temp = pack_ + ".new" + std::to_string(::getpid());
  const int out = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) return false;
  bool ok = writeAt(out, kMagic, sizeof kMagic, 0);
  std::vector<Entry> moved;
  std::vector<char> buffer(std::size_t(1) << 20);
  uint64_t to = sizeof kMagic;
  for (auto [key, e] : order) {
    if (!ok) break;
    const std::string meta = recordMeta(*key, e->head, e->bodySize, e->bodySum);
    ok = writeAt(out, meta.data(), meta.size(), to);
    Entry n = *e;
    n.at = to;
    n.bodyAt = to + meta.size();
    n.end = n.bodyAt + n.bodySize;
    for (uint64_t done = 0; ok && done < e->bodySize;) {
      const std::size_t part = std::size_t(std::min<uint64_t>(buffer.size(), e->bodySize - done));
      ok = readAt(fd_, buffer.data(), part, e->bodyAt + done) &&
           writeAt(out, buffer.data(), part, n.bodyAt + done);
      done += part;
    }
    moved.push_back(std::move(n));
    to = moved.back().end;
  }
  if (!ok || ::rename(temp.c_str(), pack_.c_str()) != 0) {
    ::close(out);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd_);
  fd_ = out;
  for (std::size_t i = 0; i < order.size(); ++i) *order[i].second = std::move(moved[i]);
  end_ = to;
  return true;
}

bool FileArtStore::read(std::string_view key, const ArtPlace& place) {
  Entry e;
  {
    std::lock_guard hold(lock_);
    auto it = index_.find(key);
    if (it == index_.end()) {
      ++missing_;
      return false;
    }
    e = it->second;
  }
  void* to = place(e.head, std::size_t(e.bodySize));
  if (!to) return false;
  if (!readAt(fd_, to, std::size_t(e.bodySize), e.bodyAt) ||
      checksum(to, std::size_t(e.bodySize)) != e.bodySum) {
    ++damaged_;
    return false;
  }
  ++found_;
  return true;
}

void FileArtStore::save(std::string_view key, std::string_view head, std::string_view body) {
  if (key.size() > kMaxText || head.size() > kMaxText) {
    ++unsaved_;
    return;
  }
  const uint64_t sum = checksum(body.data(), body.size());
  const std::string meta = recordMeta(key, head, body.size(), sum);
  std::lock_guard hold(lock_);
  const uint64_t at = end_;
  if (!writeAt(fd_, meta.data(), meta.size(), at) ||
      !writeAt(fd_, body.data(), body.size(), at + meta.size())) {
    // Cut back, so that the next record follows the last whole one.
    if (::ftruncate(fd_, off_t(at)) != 0) end_ = at + meta.size() + body.size();
    ++unsaved_;
    return;
  }
  end_ = at + meta.size() + body.size();
  const uint64_t bodyAt = at + meta.size();
  index_.insert_or_assign(std::string(key), Entry{at, end_, bodyAt, body.size(), sum, std::string(head)});
  ++saved_;
}

FileArtStore::Counts FileArtStore::counts() const {
  return {found_.load(), missing_.load(), damaged_.load(), saved_.load(), unsaved_.load(), dropped_};
}

}  // namespace gi
