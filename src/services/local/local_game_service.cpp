/*
 * Plays the online game service on this machine, with the player id, achievement progress, best
 * scores and saved games kept under the data directory. The constructor loads the first three into
 * memory; a report that is stored rewrites its whole file and takes its values back if the write
 * fails. Reports, screens and saved games need a sign-in, which in turn needs initialize, and
 * saved games also need their flag in the configuration. A saved game is opened first, and the
 * handle it gets then admits reads and one commit. Results reach `done` through later, not from
 * inside the call.
 */
#include "services/local/local_game_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/engine.h"
#include "platform/os_user.h"
#include "services/local/achievement_catalog.h"
#include "services/local/service_files.h"
#include "services/local/service_ids.h"
#include "services/local/service_overlay.h"


namespace gi {

namespace {

using rapidjson::Document;
using rapidjson::Value;

// One step of the SplitMix64 generator. It advances the caller's state, so a second call gives
// another number; the unsigned arithmetic wraps by design.
uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Copies the text into the document's allocator, so the value does not depend on how long `s`
// lives. The explicit size keeps a null byte inside the text from ending it early.
Value str(const std::string& s, Document::AllocatorType& a) {
  return Value(s.c_str(), rapidjson::SizeType(s.size()), a);
}

}  // namespace

// Members are built in the order the class declares them, not in the order of this list. The path
// for saves_ is made from dataDir_, since the parameter has been moved from, so dataDir_ has to be
// declared ahead of saves_.
LocalGameService::LocalGameService(Engine& engine, std::string dataDir, uint64_t seed,
                                   LocalGameServiceSettings settings)
    : engine_(engine),
      dataDir_(std::move(dataDir)),
      seed_(seed),
      settings_(std::move(settings)),
      alive_(std::make_shared<bool>(true)),
      saves_(dataDir_ + "/service/saves", [this](const std::string& line) { warn(line); }) {
  auto log = [this](const std::string& line) { warn(line); };
  // Identifiers given in the settings replace the ones from the files altogether; the two are not
  // merged.
  ids_ = settings_.ids ? *settings_.ids : loadServiceIds(dataDir_, log);
  achievementIds_.insert(ids_.achievements.begin(), ids_.achievements.end());
  displayName_ = resolveDisplayName();
  loadProfile();
  loadAchievements();
  loadScores();
}

// Clears the flag before the members are destroyed, so that a completion still waiting in the
// engine's queue does nothing.
LocalGameService::~LocalGameService() { *alive_ = false; }

// Posts a completion to the engine. Such functions may capture `this`, so the posted wrapper holds
// only a weak reference to the alive flag and drops the call once the service is gone.
void LocalGameService::later(std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  engine_.post([alive, fn = std::move(fn)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}

void LocalGameService::debug(const std::string& line) const {
  if (debugLog_) warn(line);
}

// Adds the prefix only where the line does not start with it already, so lines that come prefixed
// from a helper are not marked twice. Without a log function in the settings the line goes to
// standard error.
void LocalGameService::warn(const std::string& line) const {
  const std::string text = line.rfind("game service: ", 0) == 0 ? line : "game service: " + line;
  if (settings_.log)
    settings_.log(text);
  else
    std::cerr << text << '\n';
}

int64_t LocalGameService::now() const {
  if (settings_.nowUnixMs) return settings_.nowUnixMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The first source with a non-empty name wins: the settings, the environment variable,
// settings.json, the system's user name, then a fixed word. The result is therefore not empty.
std::string LocalGameService::resolveDisplayName() const {
  if (!settings_.displayName.empty()) return settings_.displayName;
  if (const char* env = std::getenv("GOLDIRON_PLAYER_NAME"); env && *env) return env;
  auto log = [this](const std::string& line) { warn(line); };
  if (auto doc = svcfile::loadObject(serviceDir() + "/settings.json", log)) {
    if (doc->HasMember("displayName") && (*doc)["displayName"].IsString() &&
        (*doc)["displayName"].GetStringLength() > 0)
      return (*doc)["displayName"].GetString();
  }
  if (std::string user = osUserName(); !user.empty()) return user;
  return "플레이어";
}

// A name has 1 to 100 bytes of plain ASCII letters, digits, "_", "." and "-". Path separators and
// every byte of a non-ASCII character are refused. loadProfile applies the same rule to the stored
// player id.
bool LocalGameService::validSaveName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  // "." and ".." name directories, not files.
  return name != "." && name != "..";
}

// The id depends on the seed alone, so the same seed gives the same id again. It works on a copy
// of seed_, which stays as it was. "local-" and 16 hex digits take 22 characters, well within the
// buffer.
std::string LocalGameService::makePlayerId() const {
  uint64_t state = seed_;
  char buf[40];
  std::snprintf(buf, sizeof buf, "local-%016llx",
                static_cast<unsigned long long>(splitmix64(state)));
  return buf;
}

// ---- files ------------------------------------------------------------------

void LocalGameService::loadProfile() {
  const std::string path = serviceDir() + "/profile.json";
  auto log = [this](const std::string& line) { warn(line); };
  auto doc = svcfile::loadObject(path, log);
  // Without a profile playerId_ stays empty, which tells authenticate to make a new id at the next
  // successful sign-in. A profile refused below ends the same way.
  if (!doc) return;
  if (!doc->HasMember("playerId") || !(*doc)["playerId"].IsString() ||
      !validSaveName((*doc)["playerId"].GetString())) {
    svcfile::quarantine(path, "no usable player id", log);
    return;
  }
  playerId_ = (*doc)["playerId"].GetString();
}

bool LocalGameService::saveProfile() const {
  Document d(rapidjson::kObjectType);
  auto& a = d.GetAllocator();
  d.AddMember("playerId", str(playerId_, a), a);
  d.AddMember("createdUnixMs", Value(static_cast<int64_t>(now())), a);
  // The directory has to exist before the file can be written; if it cannot be made, the write is
  // not tried and the result is false.
  return svcfile::makeDirs(serviceDir()) &&
         svcfile::writeAtomic(serviceDir() + "/profile.json", svcfile::toText(d));
}

void LocalGameService::loadAchievements() {
  const std::string path = serviceDir() + "/achievements.json";
  auto log = [this](const std::string& line) { warn(line); };
  auto doc = svcfile::loadObject(path, log);
  if (!doc) return;
  // Entries are gathered apart and take the place of achievements_ only once the whole file has
  // passed. One malformed entry rejects them all, so a half-read list is never taken over.
  std::map<std::string, Unlock> loaded;
  bool ok = doc->HasMember("achievements") && (*doc)["achievements"].IsObject();
  if (ok) {
    for (auto& m : (*doc)["achievements"].GetObject()) {
      const Value& v = m.value;
      // The percentage may be any JSON number, but the time must be a whole number that fits 64
      // bits: 1.5 there makes the file unusable.
      if (!v.IsObject() || !v.HasMember("percent") || !v["percent"].IsNumber() ||
          !v.HasMember("unlockedUnixMs") || !v["unlockedUnixMs"].IsInt64()) {
        ok = false;
        break;
      }
      loaded[m.name.GetString()] = {v["percent"].GetDouble(), v["unlockedUnixMs"].GetInt64()};
    }
  }
  if (!ok) {
    svcfile::quarantine(path, "unexpected content", log);
    return;
  }
  achievements_ = std::move(loaded);
}

bool LocalGameService::saveAchievements() const {
  Document d(rapidjson::kObjectType);
  auto& a = d.GetAllocator();
  Value list(rapidjson::kObjectType);
  // Writes every entry, not just the changed one, under the same member names that
  // loadAchievements checks for. A renamed member would make older files unreadable.
  for (auto& [id, u] : achievements_) {
    Value e(rapidjson::kObjectType);
    e.AddMember("percent", Value(u.percent), a);
    e.AddMember("unlockedUnixMs", Value(static_cast<int64_t>(u.unlockedUnixMs)), a);
    list.AddMember(str(id, a), e, a);
  }
  d.AddMember("achievements", list, a);
  return svcfile::makeDirs(serviceDir()) &&
         svcfile::writeAtomic(serviceDir() + "/achievements.json", svcfile::toText(d));
}

// Follows the same all-or-nothing rule as loadAchievements: scores_ is replaced only when each
// board has a whole-number score and time.
void LocalGameService::loadScores() {
  const std::string path = serviceDir() + "/scores.json";
  auto log = [this](const std::string& line) { warn(line); };
  auto doc = svcfile::loadObject(path, log);
  if (!doc) return;
  std::map<std::string, Best> loaded;
  bool ok = doc->HasMember("boards") && (*doc)["boards"].IsObject();
  if (ok) {
    for (auto& m : (*doc)["boards"].GetObject()) {
      const Value& v = m.value;
      if (!v.IsObject() || !v.HasMember("best") || !v["best"].IsInt64() ||
          !v.HasMember("atUnixMs") || !v["atUnixMs"].IsInt64()) {
        ok = false;
        break;
      }
      loaded[m.name.GetString()] = {v["best"].GetInt64(), v["atUnixMs"].GetInt64()};
    }
  }
  if (!ok) {
    svcfile::quarantine(path, "unexpected content", log);
    return;
  }
  scores_ = std::move(loaded);
}

// Writes all boards at once, in the shape loadScores expects, and returns false if the directory
// or the file could not be written.
bool LocalGameService::saveScores() const {
  Document d(rapidjson::kObjectType);
  auto& a = d.GetAllocator();
  Value boards(rapidjson::kObjectType);
  for (auto& [id, b] : scores_) {
    Value e(rapidjson::kObjectType);
    e.AddMember("best", Value(static_cast<int64_t>(b.score)), a);
    e.AddMember("atUnixMs", Value(static_cast<int64_t>(b.atUnixMs)), a);
    boards.AddMember(str(id, a), e, a);
  }
  d.AddMember("boards", boards, a);
  return svcfile::makeDirs(serviceDir()) &&
         svcfile::writeAtomic(serviceDir() + "/scores.json", svcfile::toText(d));
}

// The time stamp decides, not the percentage: 0 stands for "not unlocked yet", and an unknown id
// counts as locked.
bool LocalGameService::unlocked(const std::string& achievementId) const {
  auto it = achievements_.find(achievementId);
  return it != achievements_.end() && it->second.unlockedUnixMs != 0;
}

// None means that no score was ever stored, which callers must tell apart from a stored score of
// 0.
std::optional<int64_t> LocalGameService::bestScore(const std::string& boardId) const {
  auto it = scores_.find(boardId);
  if (it == scores_.end()) return std::nullopt;
  return it->second.score;
}

// ---- set-up and sign-in -----------------------------------------------------

void LocalGameService::configure(const GameServiceConfig& config) {
  config_ = config;
  configured_ = true;
}

void LocalGameService::initialize() {
  initialized_ = true;
  debug(std::string(configured_ ? "initialized" : "initialized without a configuration") +
        "; saved games " + (config_.savedGames ? "enabled" : "disabled"));
}

void LocalGameService::activate() {
  active_ = true;
  debug("active as the game's social platform");
}

// A missing initialize makes the sign-in fail, while a missing activate is only noted in the debug
// log. Either way `done` is called later.
void LocalGameService::authenticate(std::function<void(bool success)> done) {
  if (!initialized_) {
    warn("sign-in asked before the service was initialized");
    later([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  if (!active_) debug("sign-in asked before the service was activated");
  // The outcome is fixed when the request is made; changing signInOk_ before the completion runs
  // does not affect it.
  bool ok = signInOk_;
  later([this, ok, done = std::move(done)] {
    bool success = ok;
    // The id is made once, at the first successful sign-in, and must reach the disk before it
    // counts. If the write fails it is cleared again, so the next attempt starts afresh instead of
    // signing in with an id that a restart would lose.
    if (success && playerId_.empty()) {
      playerId_ = makePlayerId();
      if (!saveProfile()) {
        warn("could not write profile.json; sign-in failed");
        playerId_.clear();
        success = false;
      }
    }
    signedIn_ = success;
    debug(success ? "signed in as " + playerId_ : "sign-in failed");
    if (done) done(success);
  });
}

// The id may be known from the profile before anyone signs in; until then callers get an empty
// string.
std::string LocalGameService::playerId() const { return signedIn_ ? playerId_ : std::string(); }

std::string LocalGameService::playerName() const {
  return signedIn_ ? displayName_ : std::string();
}

// ---- achievements and scores ------------------------------------------------

void LocalGameService::reportProgress(const std::string& achievementId, double percent,
                                      std::function<void(bool)> done) {
  bool ok = false;
  if (!signedIn_) {
    debug("achievement " + achievementId + " not reported: not signed in");
  } else if (!achievementIds_.count(achievementId)) {
    debug("achievement " + achievementId + " is not one of the game's");
  } else if (!std::isfinite(percent) || percent < 0) {
    // The finite check also catches NaN, which would slip through the comparison with 0.
    debug("achievement " + achievementId + ": progress out of range");
  } else {
    Unlock& u = achievements_[achievementId];
    Unlock before = u;
    // Progress never goes down and stops at 100: with 40 held, a report of 30 leaves 40, and one
    // of 120 gives 100 and unlocks. The unlock time is set once, so repeated reports keep the
    // first.
    u.percent = std::max(u.percent, std::min(percent, 100.0));
    if (u.percent >= 100 && u.unlockedUnixMs == 0) u.unlockedUnixMs = now();
    ok = saveAchievements();
    // Puts the old values back, so memory does not claim progress that a restart would lose.
    if (!ok) {
      u = before;
      warn("could not write achievements.json");
    }
    debug("achievement " + achievementId + (ok ? " reported" : " not stored"));
  }
  later([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void LocalGameService::reportScore(int64_t score, const std::string& boardId,
                                   std::function<void(bool)> done) {
  bool ok = false;
  if (!signedIn_) {
    debug("score for " + boardId + " not reported: not signed in");
  } else if (boardId != ids_.levelBoard && boardId != ids_.promotionBoard) {
    debug("leaderboard " + boardId + " is not one of the game's");
  } else {
    auto it = scores_.find(boardId);
    // Only a strictly higher score is written; an equal one keeps the time at which it was first
    // reached. The first score of a board is stored whatever its value, even a negative one.
    if (it == scores_.end() || score > it->second.score) {
      // The whole map is copied because a first score adds an entry, and restoring the copy
      // removes that entry again.
      auto before = scores_;
      scores_[boardId] = {score, now()};
      ok = saveScores();
      if (!ok) {
        scores_ = std::move(before);
        warn("could not write scores.json");
      }
    } else {
      ok = true;  // kept the better score already held
    }
    debug("score " + std::to_string(score) + " for " + boardId +
          (ok ? " reported" : " not stored"));
  }
  later([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void LocalGameService::showAchievements() {
  if (!signedIn_) {
    debug("achievement screen not shown: not signed in");
    return;
  }
  OverlayContent c;
  c.title = "업적";
  int done = 0;
  for (int n = kFirstLevelAchievement; n <= kLastLevelAchievement; ++n) {
    // The identifier list needs an entry for each number from 2 to 51; a shorter one makes this
    // lookup throw.
    const std::string& id = ids_.achievement(n);
    AchievementText t = achievementText(n);
    OverlayRow row;
    char key[32];
    std::snprintf(key, sizeof key, "Achievement%02d", n);
    row.key = key;
    row.title = t.name;
    row.detail = t.description;
    auto it = achievements_.find(id);
    double percent = it == achievements_.end() ? 0 : it->second.percent;
    row.highlight = unlocked(id);
    if (row.highlight) {
      row.state = "달성";
      ++done;
    } else if (percent > 0) {
      // The fraction is cut, not rounded, so 99.9 shows as 99% and an achievement that is still
      // locked does not read as complete.
      row.state = std::to_string(int(percent)) + "%";
    } else {
      row.state = "미달성";
    }
    c.rows.push_back(std::move(row));
  }
  // Written after the loop, when both counts are final, for example "달성 3 / 50".
  c.subtitle = "달성 " + std::to_string(done) + " / " + std::to_string(c.rows.size());
  openServiceOverlay(engine_, c);
}

void LocalGameService::showLeaderboards() {
  if (!signedIn_) {
    debug("leaderboard screen not shown: not signed in");
    return;
  }
  OverlayContent c;
  c.title = "순위표";
  c.subtitle = displayName_;
  struct Board {
    const char* key;
    const char* title;
    const std::string& id;
  };
  // Each Board refers to a string inside ids_, which outlives the loop, so no identifier is
  // copied.
  for (const Board& b : {Board{"LevelBoard", "레벨 순위표", ids_.levelBoard},
                         Board{"PromotionBoard", "승급 순위표", ids_.promotionBoard}}) {
    OverlayRow row;
    row.key = b.key;
    row.title = b.title;
    auto best = bestScore(b.id);
    row.detail = best ? "1위 · " + displayName_ : "아직 기록이 없습니다.";
    row.state = best ? std::to_string(*best) : "-";
    row.highlight = best.has_value();
    c.rows.push_back(std::move(row));
  }
  openServiceOverlay(engine_, c);
}

// ---- saved games ------------------------------------------------------------

SavedGameStatus LocalGameService::savedGamesUsable(const std::string& name) const {
  if (!signedIn_) return SavedGameStatus::AuthenticationError;
  if (!config_.savedGames) {
    warn("saved games were not enabled when the service was configured");
    return SavedGameStatus::InternalError;
  }
  if (!validSaveName(name)) {
    warn("refused saved game name \"" + name + "\" (only A-Z a-z 0-9 _ . - are allowed)");
    return SavedGameStatus::BadInput;
  }
  return SavedGameStatus::Success;
}

// The handle and the name must both match, so a handle cannot be used for another saved game. The
// pointer leads into open_ and is good only until its entry is erased.
const LocalGameService::OpenGame* LocalGameService::openGame(const SavedGame& game) const {
  auto it = open_.find(game.handle);
  return it != open_.end() && it->second.name == game.name ? &it->second : nullptr;
}

// With nothing stored the times stay 0 and hasData stays false, which is how a caller recognises a
// new saved game.
SavedGame LocalGameService::describe(const std::string& name,
                                     const std::optional<StoredGame>& stored, uint64_t handle) {
  SavedGame g;
  g.name = name;
  g.handle = handle;
  if (stored) {
    g.description = stored->description;
    g.playedMs = stored->playedMs;
    g.modifiedUnixMs = stored->modifiedUnixMs;
    g.hasData = true;
  }
  return g;
}

void LocalGameService::openSavedGame(const std::string& name, DataSource /*source*/,
                                     ConflictPolicy policy,
                                     std::function<void(SavedGameStatus, SavedGame)> done) {
  // One copy of each saved game lives here, so the cache and the network are the same.
  SavedGameStatus status = savedGamesUsable(name);
  // The steer holds for one open: it is taken and reset here, even if the request already failed
  // for another reason.
  const CloudSteer steer = std::exchange(steer_, CloudSteer::Ok);
  if (status == SavedGameStatus::Success && steer == CloudSteer::Fail)
    status = SavedGameStatus::InternalError;
  SavedGame game;
  game.name = name;
  if (status == SavedGameStatus::Success) {
    std::optional<StoredGame> stored;
    if (steer != CloudSteer::Empty) stored = saves_.load(name);
    // Makes room by dropping one open copy. A later read or commit with the dropped handle is
    // answered with BadInput.
    if (open_.size() >= kMaxOpenSavedGames) open_.erase(open_.begin());
    const uint64_t handle = nextHandle_++;
    // Revision 0 stands for nothing stored. A copy steered to look empty also gets 0, so if the
    // file holds revision 3, its commit counts as a conflict and the policy decides.
    open_[handle] = {name, stored ? stored->revision : 0, policy, steer == CloudSteer::Empty};
    game = describe(name, stored, handle);
  }
  debug("open saved game " + name + ": " + savedGameStatusName(status));
  later([status, game = std::move(game), done = std::move(done)] {
    if (done) done(status, game);
  });
}

void LocalGameService::commitSavedGame(const SavedGame& game, const SavedGameChange& change,
                                       std::vector<uint8_t> data,
                                       std::function<void(SavedGameStatus, SavedGame)> done) {
  SavedGameStatus status = savedGamesUsable(game.name);
  const OpenGame* open = status == SavedGameStatus::Success ? openGame(game) : nullptr;
  // Data of exactly kMaxSavedGameBytes is still accepted. A commit refused here leaves the open
  // copy in place, so it can be tried again with less data.
  if (status == SavedGameStatus::Success && (!open || data.size() > kMaxSavedGameBytes)) {
    warn(!open ? "commit to saved game " + game.name + ", which is not open"
               : "saved game data of " + std::to_string(data.size()) + " bytes is too large");
    status = SavedGameStatus::BadInput;
  }
  SavedGame result = game;
  if (status == SavedGameStatus::Success) {
    std::optional<StoredGame> stored = saves_.load(game.name);
    const uint64_t revision = stored ? stored->revision : 0;
    // Another writer committed since this copy was opened: the policy picks the version.
    bool keepStored = false;
    if (stored && revision != open->revision) {
      // UseOriginal keeps the stored version, MostRecent takes the new one. LongestPlaytime
      // compares played times: 5000 stored against 4000 new keeps the stored, while a tie goes to
      // the new.
      keepStored = open->policy == ConflictPolicy::UseOriginal ||
                   (open->policy == ConflictPolicy::LongestPlaytime &&
                    stored->playedMs > change.playedMs);
      debug("saved game " + game.name + " changed since it was opened; kept the " +
            (keepStored ? "stored" : "new") + " version");
    }
    if (!keepStored) {
      StoredGame next;
      next.description = change.description;
      next.playedMs = change.playedMs;
      next.modifiedUnixMs = now();
      // Each write raises the revision by one, starting at 1. That is how a second copy opened at
      // the same revision finds out that it is behind.
      next.revision = revision + 1;
      next.data = std::move(data);
      if (saves_.store(game.name, next)) {
        stored = std::move(next);
      } else {
        warn("could not write saved game " + game.name + "; the stored copy is unchanged");
        status = SavedGameStatus::InternalError;
      }
    }
    // After a conflict that kept the stored version the status is still Success, so the caller
    // learns from this description, not from the status, which version remained.
    if (status == SavedGameStatus::Success) result = describe(game.name, stored, game.handle);
    // Also done when the write failed: another attempt needs a new open. `open` must not be used
    // past this point.
    open_.erase(game.handle);  // a commit ends the open copy
  }
  debug("commit saved game " + game.name + ": " + savedGameStatusName(status));
  later([status, result = std::move(result), done = std::move(done)] {
    if (done) done(status, result);
  });
}

void LocalGameService::readSavedGame(
    const SavedGame& game, std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) {
  SavedGameStatus status = savedGamesUsable(game.name);
  const OpenGame* open = status == SavedGameStatus::Success ? openGame(game) : nullptr;
  if (status == SavedGameStatus::Success && !open) {
    warn("read of saved game " + game.name + ", which is not open");
    status = SavedGameStatus::BadInput;
  }
  std::vector<uint8_t> data;
  if (status == SavedGameStatus::Success) {
    // Data set aside in nextRead_ goes ahead of the stored file and serves one successful read;
    // refused reads leave it waiting.
    if (nextRead_) {
      data = std::move(*nextRead_);
      nextRead_.reset();
    } else if (!open->empty) {
      // A saved game that was opened but never written reads as no data.
      if (auto stored = saves_.load(game.name)) data = std::move(stored->data);
    }
  }
  debug("read saved game " + game.name + ": " + savedGameStatusName(status));
  // The lambda is mutable so that the data can be moved on to `done` instead of copied.
  later([status, data = std::move(data), done = std::move(done)]() mutable {
    if (done) done(status, std::move(data));
  });
}

}  // namespace gi
