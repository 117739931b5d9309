#pragma once
// A preference store's value as another connection reads it from the file: what a commit
// put there, not what the store keeps in memory.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace gi::test {

inline std::optional<std::string> storedValue(const std::string& dbPath, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key=?1", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace gi::test
