/*
 * Keeps preferences in memory and mirrors them to an ItemStorage as text items. The constructor
 * loads and decodes what the storage holds under the profile's prefix; from then on has and get
 * answer from values_ alone. set changes values_ and marks the key in pending_, flush just raises
 * flushAsked_, and commit encodes the pending values and writes them. A key leaves pending_ when
 * its write succeeds, so a refused value stays for a later commit.
 */
#include "platform/web/web_prefs.h"

#include <cstdint>

namespace gi {
namespace {

// A character's position is its 6-bit value, which base64 indexes by and unbase64 searches for.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Well-formed UTF-8 without NUL (which a text item could not carry through C strings).
bool isText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = uint8_t(s[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t n = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 ? 1 : 0;  // bytes that follow
    if (n == 0 || c > 0xf4 || i + n >= s.size()) return false;
    // The mask keeps the payload bits of the lead byte. E2 82 AC gives n = 2, mask 0x0f and cp =
    // 2, which the loop below turns into 0x20AC.
    uint32_t cp = c & (0x3f >> n);
    for (size_t k = 1; k <= n; ++k) {
      const auto d = uint8_t(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // Overlong forms, surrogates and values past 0x10ffff do not count as text, so encodeItem
    // stores such bytes as base64.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
        (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += n + 1;
  }
  return true;
}

std::string base64(std::string_view s) {
  std::string out;
  out.reserve((s.size() + 2) / 3 * 4);
  for (size_t i = 0; i < s.size(); i += 3) {
    uint32_t v = uint32_t(uint8_t(s[i])) << 16;
    if (i + 1 < s.size()) v |= uint32_t(uint8_t(s[i + 1])) << 8;
    if (i + 2 < s.size()) v |= uint32_t(uint8_t(s[i + 2]));
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < s.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < s.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

std::optional<std::string> unbase64(std::string_view s) {
  if (s.size() % 4) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < s.size(); i += 4) {
    uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = s[i + k];
      const char* at = c ? std::char_traits<char>::find(kBase64, 64, c) : nullptr;
      // Padding is accepted as one of the last two characters of the last group; after it,
      // anything but another '=' fails the check below.
      if (c == '=' && i + 4 == s.size() && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      if (!at || pad) return std::nullopt;
      v = (v << 6) | uint32_t(at - kBase64);
    }
    out += char((v >> 16) & 0xff);
    // Each '=' stands for one byte less: "TQ==" has pad 2 and gives back the single byte "M".
    if (pad < 2) out += char((v >> 8) & 0xff);
    if (pad < 1) out += char(v & 0xff);
  }
  return out;
}

}  // namespace

std::string encodeItem(std::string_view value) {
  if (isText(value)) return "t" + std::string(value);
  return "b" + base64(value);
}

std::string decodeItem(std::string_view item) {
  if (!item.empty() && item[0] == 't') return std::string(item.substr(1));
  if (!item.empty() && item[0] == 'b')
    if (auto bytes = unbase64(item.substr(1))) return *bytes;
  return std::string(item);
}

WebPreferences::WebPreferences(ItemStorage& storage, const std::string& profile)
    : storage_(storage), prefix_("goldiron/" + profile + "/") {
  std::string error;
  auto items = storage_.readAll(prefix_, &error);
  if (!items) {
    // The page plays on with what it holds in memory; the game says nothing is saved.
    // Nothing is written either: the values it may hold are never overwritten unseen.
    health_ = {PrefsHealth::Problem::Failing, "the browser's storage cannot be read: " + error};
    unreadable_ = true;
    return;
  }
  for (auto& [name, item] : *items) values_[name.substr(prefix_.size())] = decodeItem(item);
}

bool WebPreferences::has(std::string_view key) { return values_.find(key) != values_.end(); }

std::optional<std::string> WebPreferences::get(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void WebPreferences::set(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  // A pending key stays pending even when it is set back to the value the storage has, as that
  // older value is not kept.
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::string(value)).first;
  else if (it->second == value && !pending_.count(key))
    return;  // already stored as it is
  else
    it->second = std::string(value);
  pending_.insert(std::string(key));
}

void WebPreferences::commit(double now, bool everything) {
  if (unreadable_ || (!everything && !flushAsked_)) return;
  if (pending_.empty()) {
    flushAsked_ = false;
    return;
  }
  // After a refusal at now = 10 a plain commit returns here until 11, with flushAsked_ still
  // raised; `everything` skips the wait.
  if (!everything && health_.problem != PrefsHealth::Problem::None && now < retryAt_) return;
  flushAsked_ = false;
  PrefsHealth result;
  for (auto it = pending_.begin(); it != pending_.end();) {
    std::string error;
    ItemStorage::Write w = storage_.write(prefix_ + *it, encodeItem(values_[*it]), &error);
    if (w == ItemStorage::Write::Ok) {
      ++writes_;
      it = pending_.erase(it);
      continue;
    }
    // Kept pending; the rest are tried too (a smaller value may still fit).
    if (result.ok())
      result = {w == ItemStorage::Write::Full ? PrefsHealth::Problem::DiskFull
                                              : PrefsHealth::Problem::Failing,
                "the browser's storage refused '" + *it + "': " + error};
    ++it;
  }
  // A commit whose writes all succeed clears an earlier problem; otherwise the first refusal is
  // the one reported.
  health_ = result;
  if (!result.ok()) {
    retryAt_ = now + kRetrySeconds;
    flushAsked_ = true;  // still owed
  }
}

}  // namespace gi
