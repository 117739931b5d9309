/*
 * Keeps player records as numbered one-line files and reads them back. take() encodes the record,
 * compares it with the newest rolling file, writes the next generation and then prunes; list() and
 * read() decode files again and report damage as text. keepAside() and release() move files
 * between the rolling folder and the one inside it. Such a move can change which rolling file is
 * newest, so both clear newestKnown_ and the next take() reads that line from disk again.
 */
#include "state/record_backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "state/save_text.h"

namespace gi {

namespace {

constexpr std::string_view kSuffix = ".save";
constexpr std::string_view kLeftover = ".tmp";  // a write killed before its rename
constexpr int kGenerationDigits = 10;

template <class T>
bool parseDigits(std::string_view text, T& out) {
  if (text.empty()) return false;
  // from_chars alone would accept a leading minus for a signed type. A number too large for T
  // fails later, through ec.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A record with nothing in it that a new one lacks: not worth setting aside.
bool sameAsBlank(userInfo r, const userInfo& blank) {
  // Only the local copy changes: a record that differs from a blank one just in Id or userName
  // counts as having no progress.
  r.Id = blank.Id;
  r.userName = blank.userName;
  return r == blank;
}

}  // namespace

// "g0000000012-1700.save" gives generation 12 and time 1700. On false, out may be half filled: the
// generation is stored before the time is parsed.
bool RecordBackups::parseName(std::string_view file, Name& out) {
  // g<10 digits>-<digits>.save
  if (file.size() < 1 + kGenerationDigits + 2 + kSuffix.size() || file[0] != 'g' ||
      !endsWith(file, kSuffix) || file[1 + kGenerationDigits] != '-')
    return false;
  return parseDigits(file.substr(1, kGenerationDigits), out.generation) &&
         parseDigits(file.substr(2 + kGenerationDigits,
                                 file.size() - kSuffix.size() - 2 - kGenerationDigits),
                     out.unixMs);
}

// The zero padding keeps the dash at index 11, where parseName() looks for it; an eleven-digit
// generation would not be recognised again.
std::string RecordBackups::nameFor(const Name& n) {
  char name[64];
  std::snprintf(name, sizeof name, "g%0*llu-%lld.save", kGenerationDigits,
                static_cast<unsigned long long>(n.generation), static_cast<long long>(n.unixMs));
  return name;
}

std::string RecordBackups::path(std::string_view file) const {
  return std::string(kFolder) + "/" + std::string(file);
}

RecordBackups::Named RecordBackups::rolling() {
  Named ours;
  for (std::string& f : files_.list(kFolder)) {
    Name n;
    if (parseName(f, n)) ours.emplace_back(n, std::move(f));
  }
  // Names break ties: two files of one generation (a planted one) keep one order.
  std::sort(ours.begin(), ours.end(), [](const auto& a, const auto& b) {
    return a.first.generation != b.first.generation ? a.first.generation < b.first.generation
                                                    : a.second < b.second;
  });
  return ours;
}

void RecordBackups::sweepLeftovers() {
  // One game runs on a folder at a time, and only it takes backups: a .tmp file beside them
  // is a write that a kill stopped, never one under way.
  if (swept_) return;
  swept_ = true;
  for (const std::string& f : files_.list(kFolder)) {
    Name n;
    // The part before ".tmp" must itself be a backup name, so other temporary files in the folder
    // stay.
    if (endsWith(f, kLeftover) && parseName(std::string_view(f).substr(0, f.size() - kLeftover.size()), n))
      files_.remove(path(f));
  }
}

// The text is copied without decoding it, so a damaged backup can be moved and renumbered too.
bool RecordBackups::move(const std::string& from, const std::string& to, std::string* error) {
  // Written whole before the old one goes: a kill in between leaves both, never neither.
  std::optional<std::string> text = files_.read(from, kMaxSaveTextBytes);
  if (!text) {
    if (error) *error = "cannot read " + from;
    return false;
  }
  if (!files_.write(to, *text, error)) return false;
  files_.remove(from);
  return true;
}

// Generations 4, 7 and 9 become 1, 2 and 3, each keeping its time. `ours` is updated along the
// way, because take() derives the next number from it.
bool RecordBackups::renumber(Named& ours, std::string* error) {
  // In their order from 1: a name never takes one that is still to be moved (each
  // generation only gets smaller, and those below it are done).
  for (std::size_t i = 0; i < ours.size(); ++i) {
    Name n = ours[i].first;
    n.generation = i + 1;
    if (n.generation == ours[i].first.generation) continue;
    const std::string name = nameFor(n);
    if (!move(path(ours[i].second), path(name), error)) return false;
    ours[i] = {n, name};
  }
  return true;
}

bool RecordBackups::take(const userInfo& record, std::string* error) {
  sweepLeftovers();
  const std::string line = encodeSaveText(record) + "\n";
  Named ours = rolling();
  if (!ours.empty() && !newestKnown_) {
    // An unreadable newest file becomes an empty line, which can't equal `line` with its newline,
    // so a new backup gets written.
    newestLine_ = files_.read(path(ours.back().second), kMaxSaveTextBytes).value_or("");
    newestKnown_ = true;
  }
  if (!ours.empty() && newestLine_ == line) return true;
  // With the newest at 9,999,999,999 the next number would need eleven digits; ten files are
  // renumbered 1 to 10 and the new one becomes 11.
  if (!ours.empty() && ours.back().first.generation + 1 >= kGenerationLimit &&
      !renumber(ours, error))
    return false;

  Name n;
  n.generation = ours.empty() ? 1 : ours.back().first.generation + 1;
  // A negative time would put a second dash in the name, and parseName() would refuse it.
  n.unixMs = clock_ ? std::max<int64_t>(0, clock_->unixMs()) : 0;
  const std::string name = nameFor(n);
  if (!files_.write(path(name), line, error)) return false;
  // Remembered only after the write succeeded; otherwise the next take() of the same record would
  // wrongly skip it.
  newestLine_ = line;
  newestKnown_ = true;
  ours.emplace_back(n, name);
  prune(ours);
  return true;
}

void RecordBackups::prune(Named& ours) {
  if (ours.size() <= kKeep) return;
  // `ours` is sorted oldest first, so with eleven files only index 0 goes.
  for (size_t i = 0; i + kKeep < ours.size(); ++i) files_.remove(path(ours[i].second));
}

std::vector<BackupEntry> RecordBackups::list() {
  std::vector<BackupEntry> out;
  const std::string aside = std::string(kAside) + "/";
  for (const std::string& folder : {std::string(), aside}) {
    const std::string where = folder.empty() ? std::string(kFolder) : path(kAside);
    for (const std::string& f : files_.list(where)) {
      Name n;
      if (!parseName(f, n)) continue;
      BackupEntry e;
      e.file = folder + f;
      e.kept = !folder.empty();
      e.generation = n.generation;
      e.unixMs = n.unixMs;
      std::optional<std::string> text = files_.read(path(e.file), kMaxSaveTextBytes);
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
  }
  // Stable, so if both folders hold the same generation, the rolling file comes before the one set
  // aside.
  std::stable_sort(out.begin(), out.end(), [](const BackupEntry& a, const BackupEntry& b) {
    return a.generation > b.generation;
  });
  return out;
}

bool RecordBackups::read(std::string_view file, userInfo& out, std::string* error) {
  Name n;
  std::string_view name = file;
  const std::string aside = std::string(kAside) + "/";
  // The prefix is dropped only for the name check; the path below still uses the full `file`.
  if (name.substr(0, aside.size()) == aside) name.remove_prefix(aside.size());
  if (!parseName(name, n)) {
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
  // Assigned last, so a failed read leaves the caller's record untouched.
  out = std::move(r.record);
  return true;
}

// If generation 9 is blank, 7 is damaged and 8, 6 and 5 hold progress, then 8, 6 and 5 are set
// aside and 8 is returned. Backups already in the aside folder count towards kKeepAside.
std::optional<BackupEntry> RecordBackups::keepAside(const userInfo& blank) {
  std::optional<BackupEntry> newest;
  std::size_t taken = 0;
  for (BackupEntry& e : list()) {  // newest first
    if (taken == kKeepAside) break;
    if (!e.sound || sameAsBlank(e.record, blank)) continue;
    ++taken;
    if (!e.kept) {
      const std::string to = std::string(kAside) + "/" + e.file;
      std::string why;
      if (!move(path(e.file), path(to), &why)) continue;  // it stays where it is
      e.file = to;
      e.kept = true;
      newestKnown_ = false;
    }
    if (!newest) newest = std::move(e);
  }
  return newest;
}

void RecordBackups::release() {
  const std::string aside = std::string(kAside) + "/";
  for (const std::string& f : files_.list(path(kAside))) {
    Name n;
    if (!parseName(f, n)) continue;
    std::string why;
    move(path(aside + f), path(f), &why);  // one that cannot move stays set aside
  }
  // A returned file may now have the highest generation, so the remembered line may no longer be
  // the newest one's.
  newestKnown_ = false;
}

}  // namespace gi
