/*
 * Keeps each snapshot of the record as one text line in its own file, with the file name as the
 * only index: parseName() filters out foreign files and yields the sort key. take() compares the
 * new line with the newest stored one, writes the next generation and then prunes. list() and
 * read() decode the stored text each time, so damage shows up when a backup is looked at.
 */
#include "state/record_backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "state/save_text.h"

namespace gi {

namespace {

constexpr std::string_view kSuffix = ".save";
constexpr int kGenerationDigits = 10;

template <class T>
bool parseDigits(std::string_view text, T& out) {
  if (text.empty()) return false;
  // Checked before from_chars because that would accept a minus sign for a signed T; overflow is
  // caught by ec below.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

// The shortest name accepted has 18 characters, such as g0000000001-0.save. The size test comes
// first so that the indexing and substr calls after it stay in range.
bool RecordBackups::parseName(std::string_view file, Name& out) {
  // g<10 digits>-<digits>.save
  if (file.size() < 1 + kGenerationDigits + 2 + kSuffix.size() || file[0] != 'g' ||
      file.substr(file.size() - kSuffix.size()) != kSuffix || file[1 + kGenerationDigits] != '-')
    return false;
  return parseDigits(file.substr(1, kGenerationDigits), out.generation) &&
         parseDigits(file.substr(2 + kGenerationDigits,
                                 file.size() - kSuffix.size() - 2 - kGenerationDigits),
                     out.unixMs);
}

std::string RecordBackups::path(std::string_view file) const {
  return std::string(kFolder) + "/" + std::string(file);
}

bool RecordBackups::take(const userInfo& record, std::string* error) {
  const std::string line = encodeSaveText(record) + "\n";
  std::vector<std::pair<Name, std::string>> ours;
  for (std::string& f : files_.list(kFolder)) {
    Name n;
    if (parseName(f, n)) ours.emplace_back(n, std::move(f));
  }
  std::sort(ours.begin(), ours.end(),
            [](const auto& a, const auto& b) { return a.first.generation < b.first.generation; });
  if (!ours.empty() && !newestKnown_) {
    newestLine_ = files_.read(path(ours.back().second), kMaxSaveTextBytes).value_or("");
    newestKnown_ = true;
  }
  // The cached line counts only while a backup exists: if the folder has been emptied, the same
  // record is written again.
  if (!ours.empty() && newestLine_ == line) return true;

  Name n;
  // One past the highest number, not the number of files, so gaps do not matter: with 5 to 14
  // present the next is 15.
  n.generation = ours.empty() ? 1 : ours.back().first.generation + 1;
  // A time before 1970 becomes 0, since parseName() would reject a minus sign.
  n.unixMs = clock_ ? std::max<int64_t>(0, clock_->unixMs()) : 0;
  char name[64];
  std::snprintf(name, sizeof name, "g%0*llu-%lld.save", kGenerationDigits,
                static_cast<unsigned long long>(n.generation), static_cast<long long>(n.unixMs));
  // The cache and the older files are touched only after a successful write, so a failure costs no
  // old backup and the next take() tries again.
  if (!files_.write(path(name), line, error)) return false;
  newestLine_ = line;
  newestKnown_ = true;
  ours.emplace_back(n, name);
  prune(ours);
  return true;
}

void RecordBackups::prune(std::vector<std::pair<Name, std::string>>& ours) {
  if (ours.size() <= kKeep) return;
  // The entries run oldest first: with 12 of them and kKeep at 10, indexes 0 and 1 are removed.
  for (size_t i = 0; i + kKeep < ours.size(); ++i) files_.remove(path(ours[i].second));
}

std::vector<BackupEntry> RecordBackups::list() {
  std::vector<BackupEntry> out;
  for (const std::string& f : files_.list(kFolder)) {
    Name n;
    if (!parseName(f, n)) continue;
    BackupEntry e;
    e.file = f;
    e.generation = n.generation;
    e.unixMs = n.unixMs;
    std::optional<std::string> text = files_.read(path(f), kMaxSaveTextBytes);
    if (!text) {
      e.damage = "cannot be read";
    } else {
      SaveTextRead r = decodeSaveText(*text);
      e.sound = r.ok();
      if (r.ok())
        e.record = std::move(r.record);
      else
        e.damage = r.error;
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(),
            [](const BackupEntry& a, const BackupEntry& b) { return a.generation > b.generation; });
  return out;
}

bool RecordBackups::read(std::string_view file, userInfo& out, std::string* error) {
  Name n;
  // A name that passes holds no slash, so the path built from it stays inside the backup folder.
  if (!parseName(file, n)) {
    if (error) *error = "no backup is named " + std::string(file);
    return false;
  }
  std::optional<std::string> text = files_.read(path(file), kMaxSaveTextBytes);
  if (!text) {
    if (error) *error = "the backup " + std::string(file) + " cannot be read";
    return false;
  }
  SaveTextRead r = decodeSaveText(*text);
  if (!r.ok()) {
    if (error) *error = "the backup " + std::string(file) + " is damaged: " + r.error;
    return false;
  }
  // Assigned last, so the caller's record is unchanged on each failure above.
  out = std::move(r.record);
  return true;
}

}  // namespace gi
