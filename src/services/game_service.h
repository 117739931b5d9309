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

enum class SavedGameStatus { Ok, NotFound, Failed, NotSignedIn };
enum class ConflictPolicy { LongestPlaytime, MostRecent, UseOriginal };

struct SavedGameMeta {
  std::string name;
  std::string description;
  int64_t playedMs = 0;
  int64_t modifiedUnixMs = 0;
};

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

  virtual void openSavedGame(const std::string& name, ConflictPolicy policy,
                             std::function<void(SavedGameStatus, SavedGameMeta)> done) = 0;
  virtual void writeSavedGame(const SavedGameMeta& meta, std::vector<uint8_t> data,
                              std::function<void(SavedGameStatus)> done) = 0;
  virtual void readSavedGame(const SavedGameMeta& meta,
                             std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) = 0;
};

}  // namespace gi
