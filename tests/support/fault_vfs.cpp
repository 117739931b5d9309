/*
 * Wraps SQLite's default VFS so that writes, syncs and opens can be interfered with while the
 * other calls pass straight through. xOpen decides which files are tracked and swaps in the method
 * table, and SQLite then reaches xWrite and xSync through that table. The FaultVfs functions,
 * called from a test's thread, change one mutex-guarded State which those two consult on SQLite's
 * threads. Restoring files after a simulated power loss works on paths alone and depends on copies
 * that earlier syncs or markSynced left on disk.
 */
#include "support/fault_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "support/wait_limit.h"

namespace gi::test {
namespace {

namespace fs = std::filesystem;

struct State {
  std::mutex mutex;
  std::condition_variable changed;
  bool hold = false;
  // Threads now blocked in xSync; each adds and removes itself, so nothing else may reset it.
  int waiting = 0;
  uint64_t syncs = 0;
  // Limit on the summed size of the tracked files, not on what is still free; negative means no
  // limit.
  int64_t space = -1;
  bool copies = false;
  std::set<std::string> tracked;  // database and log files opened through us
};

State& state() {
  static State s;
  return s;
}

// Looked up once and kept. install() registers the wrapper as non-default, so the null lookup
// yields the platform's VFS and not the wrapper itself.
sqlite3_vfs* base() {
  static sqlite3_vfs* b = sqlite3_vfs_find(nullptr);
  return b;
}

// SQLite allocates this as raw memory of szOsFile bytes, so no constructor or destructor runs by
// itself; xOpen and xClose do that work for `path`.
struct File {
  sqlite3_file head;  // must come first: SQLite sees this
  sqlite3_file* real;
  std::string path;
  bool tracked;
};

File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }

// A missing file counts as 0, so a deleted journal may stay in the tracked set without adding to
// the total.
int64_t sizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : 0;
}

// The caller must already hold the state mutex, which is not recursive.
int64_t usedLocked(State& s) {
  int64_t total = 0;
  for (const auto& p : s.tracked) total += sizeOf(p);
  return total;
}

int xClose(sqlite3_file* f) {
  int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
  // Ends the string that xOpen built in place; SQLite only frees the memory, so the text would
  // leak without this.
  self(f)->path.~basic_string();
  return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
  return real(f)->pMethods->xRead(real(f), p, n, off);
}
// Only growth is charged against the limit. With a limit of 8192 and two tracked files of 4096
// bytes, writing 4096 bytes at offset 4096 grows one by 4096, and 12288 exceeds 8192, so it fails;
// the same write at offset 0 grows nothing and passes.
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  if (self(f)->tracked) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.space >= 0) {
      int64_t grow = std::max<int64_t>(0, off + n - sizeOf(self(f)->path));
      if (grow > 0 && usedLocked(s) + grow > s.space) return SQLITE_FULL;
    }
  }
  return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return real(f)->pMethods->xTruncate(real(f), size);
}

// A failed copy leaves the previous .synced file as it was, since the rename is reached only after
// a complete copy. Errors are not reported.
void copySynced(const std::string& path) {
  std::error_code ec;
  std::string tmp = path + ".synced-tmp";
  fs::copy_file(path, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, path + ".synced", ec);
}

int xSync(sqlite3_file* f, int flags) {
  State& s = state();
  {
    std::unique_lock lock(s.mutex);
    // Counted before the hold and the real sync, so held and failed syncs count too, for untracked
    // files as well.
    ++s.syncs;
    if (s.hold) {
      ++s.waiting;
      // Wakes waitForHeldSync, which shares this condition variable with the held syncs; hence
      // notify_all throughout.
      s.changed.notify_all();
      // A test that forgets to release would hang its store's writer for good: let it go on.
      if (!s.changed.wait_for(lock, kWaitLimit, [&] { return !s.hold; }))
        std::fprintf(stderr, "fault VFS: a held sync was not released in %lld s; it goes on\n",
                     static_cast<long long>(kWaitLimit.count()));
      --s.waiting;
    }
  }
  int rc = real(f)->pMethods->xSync(real(f), flags);
  // Only a sync that succeeded may renew the copy, because the copy stands for what survives a
  // power loss. The lock also keeps two syncs from writing the same temporary file at once.
  if (rc == SQLITE_OK && self(f)->tracked) {
    std::lock_guard lock(s.mutex);
    if (s.copies) copySynced(self(f)->path);
  }
  return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) {
  return real(f)->pMethods->xFetch(real(f), off, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), off, p);
}

// The 3 is the structure version; SQLite uses the shared-memory entries from version 2 and the
// fetch entries from version 3.
const sqlite3_io_methods kMethods = {
    3,         xClose,        xRead,         xWrite,     xTruncate,           xSync,
    xFileSize, xLock,         xUnlock,       xCheckReservedLock, xFileControl, xSectorSize,
    xDeviceCharacteristics,   xShmMap,       xShmLock,   xShmBarrier,         xShmUnmap,
    xFetch,    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = self(f);
  // The default VFS's own file object lies directly behind File in the same allocation, which is
  // why install() adds the two sizes.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, size_t(base()->szOsFile));
  int rc = base()->xOpen(base(), name, file->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    // A null method table tells SQLite not to call xClose, which would otherwise destroy a string
    // never constructed.
    file->head.pMethods = nullptr;
    return rc;
  }
  new (&file->path) std::string(name ? name : "");
  // SQLite passes a null name for temporary files; these and other kinds stay outside the limit
  // and the copies.
  file->tracked =
      name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL));
  if (file->tracked) {
    std::lock_guard lock(state().mutex);
    state().tracked.insert(file->path);
  }
  file->head.pMethods = &kMethods;
  return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return base()->xDelete(base(), name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base()->xAccess(base(), name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return base()->xFullPathname(base(), name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return base()->xRandomness(base(), n, out); }
int xSleep(sqlite3_vfs*, int us) { return base()->xSleep(base(), us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return base()->xCurrentTime(base(), t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) {
  return base()->xGetLastError ? base()->xGetLastError(base(), n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
  return base()->xCurrentTimeInt64(base(), t);
}

}  // namespace

// Function-local statics make repeated calls harmless and keep the structure alive for the whole
// process. The 0 given at registration leaves the default VFS in place, so only connections naming
// this one are affected.
void FaultVfs::install() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs v{};
    // Version 2 is what makes SQLite look at xCurrentTimeInt64.
    v.iVersion = 2;
    v.szOsFile = int(sizeof(File)) + base()->szOsFile;
    v.mxPathname = base()->mxPathname;
    v.zName = kName;
    v.xOpen = xOpen;
    v.xDelete = xDelete;
    v.xAccess = xAccess;
    v.xFullPathname = xFullPathname;
    v.xRandomness = xRandomness;
    v.xSleep = xSleep;
    v.xCurrentTime = xCurrentTime;
    v.xGetLastError = xGetLastError;
    v.xCurrentTimeInt64 = xCurrentTimeInt64;
    return v;
  }();
  // Registered once it has its final address: SQLite keeps the pointer.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  (void)registered;
}

// Clearing `hold` and notifying also frees syncs still blocked, which then lower `waiting`
// themselves.
void FaultVfs::reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.hold = false;
  s.syncs = 0;
  s.space = -1;
  s.copies = false;
  s.tracked.clear();
  s.changed.notify_all();
}

void FaultVfs::holdSyncs() {
  std::lock_guard lock(state().mutex);
  state().hold = true;
}

void FaultVfs::releaseSyncs() {
  std::lock_guard lock(state().mutex);
  state().hold = false;
  state().changed.notify_all();
}

// Tests a state, not an event: it returns at once if a sync is already held, so a sync that
// arrives before this call is not missed.
bool FaultVfs::waitForHeldSync() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  return s.changed.wait_for(lock, kWaitLimit, [&] { return s.waiting > 0; });
}

uint64_t FaultVfs::syncs() {
  std::lock_guard lock(state().mutex);
  return state().syncs;
}

// To leave room for 4096 more bytes when usedBytes() is 8192, pass 12288.
void FaultVfs::setSpace(int64_t bytes) {
  std::lock_guard lock(state().mutex);
  state().space = bytes;
}

int64_t FaultVfs::usedBytes() {
  std::lock_guard lock(state().mutex);
  return usedLocked(state());
}

void FaultVfs::keepSyncedCopies(bool on) {
  std::lock_guard lock(state().mutex);
  state().copies = on;
}

// The copies are moved, not duplicated, so a second call with no sync or markSynced in between
// removes the files. The -shm file goes because SQLite rebuilds that index from the log.
void FaultVfs::powerLoss(const std::string& dbPath) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    std::string path = dbPath + suffix;
    fs::remove(path + ".synced-tmp", ec);
    if (fs::exists(path + ".synced", ec))
      fs::rename(path + ".synced", path, ec);
    else
      fs::remove(path, ec);
  }
  fs::remove(dbPath + "-shm", ec);
}

// Where a file is absent, its old copy is dropped too; otherwise powerLoss() would bring back,
// say, a log that had already been removed.
void FaultVfs::markSynced(const std::string& dbPath) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    std::string path = dbPath + suffix;
    if (fs::exists(path, ec))
      copySynced(path);
    else
      fs::remove(path + ".synced", ec);
  }
}

}  // namespace gi::test
