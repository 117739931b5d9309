#pragma once
// The online game service: sign-in, the local player, achievements and
// scores with their own screens, and saved games. Completions always arrive
// on the main thread on a later frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gi {

// Identifiers of the game's entry in the service; settings, not literals in the code.
struct GameServiceIds {
  std::vector<std::string> achievements;  // index 0 = achievement 2 ... index 49 = achievement 51
  std::string levelBoard;
  std::string promotionBoard;
  const std::string& achievement(int n) const { return achievements.at(size_t(n - 2)); }
};

struct GameServiceConfig {
  bool savedGames = false;
  bool debugLog = false;
};

// How a request ended: success, or what kept it from succeeding.
enum class SavedGameStatus { Success, Timeout, InternalError, AuthenticationError, BadInput };
// Where opening finds a saved game: the service's cache when it has one (else the
// network), or the network only.
enum class DataSource { CacheOrNetwork, NetworkOnly };
// Which version stays when two writers changed the same saved game.
enum class ConflictPolicy { LongestPlaytime, MostRecent, UseOriginal };

// An open saved game as the service hands it out.
struct SavedGame {
  std::string name;
  std::string description;
  int64_t playedMs = 0;        // the played time written with its last change
  int64_t modifiedUnixMs = 0;  // when that change was committed; 0 = never written
  bool hasData = false;        // false: opened, but nothing was ever written
  uint64_t handle = 0;         // the service's reference to this open copy
};

// A metadata change committed together with new data.
struct SavedGameChange {
  std::string description;
  int64_t playedMs = 0;
};

inline const char* savedGameStatusName(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success: return "success";
    case SavedGameStatus::Timeout: return "timeout";
    case SavedGameStatus::InternalError: return "internal error";
    case SavedGameStatus::AuthenticationError: return "authentication error";
    case SavedGameStatus::BadInput: return "bad input";
  }
  return "unknown status";
}

class GameService {
 public:
  virtual ~GameService() = default;

  // Set-up, in this order: configure, initialize, debug logging, activate.
  virtual void configure(const GameServiceConfig& config) = 0;
  virtual void initialize() = 0;
  virtual void setDebugLog(bool on) = 0;
  virtual void activate() = 0;

  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual bool signedIn() const = 0;
  virtual std::string playerId() const = 0;
  virtual std::string playerName() const = 0;

  virtual void reportProgress(const std::string& achievementId, double percent,
                              std::function<void(bool)> done) = 0;
  virtual void reportScore(int64_t score, const std::string& boardId,
                           std::function<void(bool)> done) = 0;
  virtual void showAchievements() = 0;
  virtual void showLeaderboards() = 0;

  // Saved games, one per name. A conflict between two writers is resolved by `policy`
  // without asking; `done` receives the open saved game.
  virtual void openSavedGame(const std::string& name, DataSource source, ConflictPolicy policy,
                             std::function<void(SavedGameStatus, SavedGame)> done) = 0;
  // Commits `change` and `data` to a saved game that is open; `done` receives it as stored.
  virtual void commitSavedGame(const SavedGame& game, const SavedGameChange& change,
                               std::vector<uint8_t> data,
                               std::function<void(SavedGameStatus, SavedGame)> done) = 0;
  // The data of an open saved game; empty for one that was never written.
  virtual void readSavedGame(const SavedGame& game,
                             std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) = 0;
};

}  // namespace gi
