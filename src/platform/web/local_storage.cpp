/*
 * Carries the store's reads, writes and removals to the page through C functions, copying what
 * comes back into strings and freeing the page's blocks here.
 */
#include "platform/web/local_storage.h"

#include <cstdlib>
#include <cstring>

#include "platform/web/web_page.h"

namespace gi {
namespace {

std::string takeError() {
  // The text is on the C heap and ours to free once copied; null becomes an empty message.
  char* e = gi_web_storage_error();
  std::string text = e ? e : "";
  std::free(e);
  return text;
}

}  // namespace

std::optional<std::map<std::string, std::string>> LocalStorage::readAll(const std::string& prefix,
                                                                       std::string* error) {
  int size = 0;
  char* block = gi_web_storage_read_all(prefix.c_str(), &size);
  // Null means failure; a block of size 0 gives an empty map, so the caller can tell an empty
  // store from an unreadable one.
  if (!block) {
    if (error) *error = takeError();
    return std::nullopt;
  }
  // "name\0value\0" pairs.
  std::map<std::string, std::string> items;
  const char* p = block;
  const char* end = block + size;
  while (p < end) {
    const char* name = p;
    p += std::strlen(p) + 1;
    if (p > end) break;
    const char* value = p;
    p += std::strlen(p) + 1;
    items[name] = value;
  }
  std::free(block);
  return items;
}

ItemStorage::Write LocalStorage::write(const std::string& name, const std::string& value,
                                       std::string* error) {
  const int r = gi_web_storage_write(name.c_str(), value.c_str());
  if (r == 0) return Write::Ok;
  if (error) *error = takeError();
  // 1 is the page's answer for a full storage; other nonzero results count as plain failures.
  return r == 1 ? Write::Full : Write::Failed;
}

void LocalStorage::remove(const std::string& name) { gi_web_storage_remove(name.c_str()); }

}  // namespace gi
