/*
 * Turns each preference event into one text line on a descriptor: the event word, its sequence
 * number, then an escaped key and a value hash for each batch entry. Values themselves are never
 * written out, only their hashes.
 */
#include "platform/prefs_report.h"

#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <mutex>

namespace gi {

uint64_t prefsValueHash(std::string_view value) {
  // Unsigned overflow wraps modulo 2^64 by design; an empty value hashes to this starting number.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : value) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string prefsReportKey(std::string_view key) {
  std::string out;
  for (unsigned char c : key) {
    // Spaces separate fields and newlines end records, so both are escaped, as is % itself to keep
    // escapes unambiguous: "a b" becomes "a%20b".
    if (c <= ' ' || c == '%' || c > '~') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

std::function<void(const PrefsEvent&)> prefsReporter(int fd) {
  // The writer and the checkpointer both report: one line at a time.
  auto mutex = std::make_shared<std::mutex>();
  // Copies of the returned function share this mutex through the shared_ptr.
  return [fd, mutex](const PrefsEvent& e) {
    using K = PrefsEvent::Kind;
    const char* word = e.kind == K::Begin       ? "begin"
                       : e.kind == K::Committed ? "commit"
                       : e.kind == K::Failed    ? "fail"
                       : e.kind == K::Durable   ? "durable"
                       : e.kind == K::Held      ? "held"
                                                : "pinned";
    char head[48];
    std::snprintf(head, sizeof head, "%s %" PRIu64, word, e.seq);
    std::string line = head;
    if (e.batch) {
      for (const auto& [key, value] : *e.batch) {
        char hash[24];
        std::snprintf(hash, sizeof hash, " %016" PRIx64, prefsValueHash(value));
        line.append(" ").append(prefsReportKey(key)).append(hash);
      }
    }
    line += '\n';
    std::lock_guard lock(*mutex);
    size_t at = 0;
    // A write may take only part of the line; the lock is held until the rest is out.
    while (at < line.size()) {
      ssize_t n = ::write(fd, line.data() + at, line.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // nobody reads any more: the game goes on regardless
      at += size_t(n);
    }
  };
}

}  // namespace gi
