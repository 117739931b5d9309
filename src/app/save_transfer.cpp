#include "app/save_transfer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/data_dir.h"
#include "platform/folder_files.h"
#include "platform/instance_lock.h"
#include "platform/prefs_database.h"
#include "platform/sqlite_prefs.h"
#include "rules/number_format.h"
#include "services/local/system_clock.h"
#include "state/record_backups.h"
#include "state/record_json.h"
#include "state/record_keep.h"
#include "state/save_text.h"

namespace gi {
namespace {

namespace fs = std::filesystem;

int fail(int code, const std::string& why) {
  std::cerr << "error: " << why << '\n';
  return code;
}

std::string describe(const userInfo& r) {
  return "level " + std::to_string(r.userLv + 1) + ", gold " + formatGrouped(r.gold);
}

// The data folder named by the options. An export needs it to exist; an import may be the
// first thing a new computer sees of the game, so it makes the folder as a first start does.
std::string dataDirOf(const CliOptions& o, std::string& error) {
  const char* flag = o.dataDir.empty() ? nullptr : o.dataDir.c_str();
  return dataDirPath(flag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), &error);
}

bool findDataDir(const CliOptions& o, std::string& dir, std::string& error) {
  dir = dataDirOf(o, error);
  if (dir.empty()) return false;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "there is no data folder " + dir;
    return false;
  }
  return true;
}

// Reads up to a little past the longest line a record makes; a longer file is refused by
// the reader, never read whole.
bool readLine(const std::string& file, std::string& text, std::string& error) {
  std::ifstream f;
  std::istream* in = &std::cin;
  if (file != "-") {
    f.open(file, std::ios::binary);
    if (!f) {
      error = "cannot read " + file;
      return false;
    }
    in = &f;
  }
  text.assign(kMaxSaveTextBytes + 2, '\0');
  in->read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in->gcount()));
  if (in->bad()) {
    error = "cannot read " + file;
    return false;
  }
  return true;
}

int exportSave(const CliOptions& o) {
  std::string dir, error;
  if (!findDataDir(o, dir, error)) return fail(1, error);
  const std::string store = dir + "/" + SqlitePreferences::kFileName;
  std::error_code ec;
  if (!fs::exists(store, ec)) return fail(1, "there is no saved record in " + dir);
  // The database alone, without the store's writer: nothing is written, so a game may run.
  PrefsDatabase::Map values;
  if (!PrefsDatabase::open(store, &values, &error)) return fail(1, error);
  auto it = values.find("json");
  if (it == values.end()) return fail(1, "there is no saved record in " + dir);
  RecordParse parsed = parseRecord(it->second);
  if (!parsed.whole())
    return fail(1, "the saved record in " + dir +
                       " is damaged; start the game once, which repairs it and keeps the original");
  const std::string line = encodeSaveText(parsed.record) + "\n";
  if (o.exportSave == "-") {
    std::cout << line << std::flush;
    std::cerr << "exported the record (" << describe(parsed.record) << ")\n";
    return 0;
  }
  if (!writeFileAtomic(o.exportSave, line.data(), line.size(), &error))
    return fail(2, "cannot write " + o.exportSave + ": " + error);
  std::cout << "exported the record (" << describe(parsed.record) << ") to " << o.exportSave
            << '\n';
  return 0;
}

int importSave(const CliOptions& o) {
  std::string error, text;
  const std::string dir = dataDirOf(o, error);
  if (dir.empty()) return fail(1, error);
  if (!readLine(o.importSave, text, error)) return fail(2, error);
  SaveTextRead read = decodeSaveText(text);
  if (!read.ok()) return fail(2, o.importSave + ": " + read.error + "; nothing was changed");
  if (!makeDataDir(dir, &error)) return fail(1, error);

  std::unique_ptr<InstanceLock> lock = InstanceLock::acquire(dir, &error);
  if (!lock) return fail(1, error + "; close it before importing (nothing was changed)");
  std::unique_ptr<SqlitePreferences> prefs = SqlitePreferences::open(dir, &error);
  if (!prefs) return fail(1, error);

  std::string kept;
  if (auto old = prefs->get("json")) {
    kept = writeKeepFile(dir, "record-before-import", *old);
    if (kept.empty()) {
      prefs->close();
      return fail(1, "cannot keep the current record in " + dir + "; nothing was changed");
    }
    // Also as the newest backup, where the game's list of backups can bring it back.
    RecordParse current = parseRecord(*old);
    if (current.ok()) {
      FolderFiles files(dir);
      SystemClock clock;
      RecordBackups(files, &clock).take(current.record, &error);
    }
  }
  prefs->set("json", toJson(read.record));
  // A folder that never saw a game gets the key that marks a returning player, or the
  // first start would make a new record over the imported one.
  if (!prefs->has("id")) prefs->set("id", read.record.Id);
  prefs->flush();
  if (!prefs->close(&error)) return fail(1, "the record could not be written: " + error);
  std::cout << "imported the record (" << describe(read.record) << ") into " << dir;
  if (!kept.empty()) std::cout << "; the record it replaced is kept as " << kept;
  std::cout << '\n';
  return 0;
}

}  // namespace

int runSaveTransfer(const CliOptions& options) {
  return options.exportSave.empty() ? importSave(options) : exportSave(options);
}

}  // namespace gi
