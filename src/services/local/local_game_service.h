#pragma once
// The game service the game uses by default: a local profile kept in files
// under DATA/service/. It behaves like a remote service in one respect that
// matters to the game: every completion is delivered on the main thread on a
// later frame (through Engine::post), never inside the call.
//
//   DATA/service/profile.json        the player id, made once
//   DATA/service/achievements.json   unlocked achievements
//   DATA/service/scores.json         the local best of each leaderboard
//   DATA/service/saves/<name>.save   saved games, metadata and data in one file
//
// A damaged file is moved aside (".damaged") with a log line, and only that
// file starts afresh.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/game_service.h"
#include "services/local/saved_game_files.h"

namespace gi {

class Engine;

struct LocalGameServiceSettings {
  // Display name. Empty: GOLDIRON_PLAYER_NAME, then "displayName" in
  // DATA/service/settings.json, then the OS user name, then "플레이어".
  std::string displayName;
  // Empty: loadServiceIds(dataDir).
  std::optional<GameServiceIds> ids;
  // Wall clock in Unix milliseconds, for modification times. Empty: the system clock.
  std::function<int64_t()> nowUnixMs;
  // Where service lines go (damaged files always, the rest with debug logging). Empty: stderr.
  std::function<void(const std::string&)> log;
};

class LocalGameService : public GameService {
 public:
  // `seed` makes the player id the first time a profile is created.
  LocalGameService(Engine& engine, std::string dataDir, uint64_t seed,
                   LocalGameServiceSettings settings = {});
  ~LocalGameService() override;

  // Controls for tests and automation ("service signin ok|fail", "service cloud ok|fail|empty",
  // "service cloud-data FILE"). A cloud steer applies to the next saved game opened: it
  // fails (Fail), or is found never written, reading as no data (Empty). The next read
  // of saved data returns `bytes` instead of what is stored.
  void setSignInResult(bool ok) { signInOk_ = ok; }
  enum class CloudSteer { Ok, Fail, Empty };
  void steerCloud(CloudSteer steer) { steer_ = steer; }
  void setNextReadData(std::vector<uint8_t> bytes) { nextRead_ = std::move(bytes); }

  // Larger data is refused as bad input, as a remote service refuses it.
  static constexpr std::size_t kMaxSavedGameBytes = 3u << 20;
  // Open saved games kept at once; opening one more forgets the oldest.
  static constexpr std::size_t kMaxOpenSavedGames = 16;

  // Names usable for saved games: 1 to 100 of [A-Za-z0-9_.-].
  static bool validSaveName(const std::string& name);

  // What the service holds, for its own screens and for tests.
  bool unlocked(const std::string& achievementId) const;
  std::optional<int64_t> bestScore(const std::string& boardId) const;
  const GameServiceIds& ids() const { return ids_; }
  const std::string& displayName() const { return displayName_; }

  // GameService.
  void configure(const GameServiceConfig& config) override;
  void initialize() override;
  void setDebugLog(bool on) override { debugLog_ = on; }
  void activate() override;

  void authenticate(std::function<void(bool success)> done) override;
  bool signedIn() const override { return signedIn_; }
  std::string playerId() const override;
  std::string playerName() const override;

  void reportProgress(const std::string& achievementId, double percent,
                      std::function<void(bool)> done) override;
  void reportScore(int64_t score, const std::string& boardId,
                   std::function<void(bool)> done) override;
  void showAchievements() override;
  void showLeaderboards() override;

  void openSavedGame(const std::string& name, DataSource source, ConflictPolicy policy,
                     std::function<void(SavedGameStatus, SavedGame)> done) override;
  void commitSavedGame(const SavedGame& game, const SavedGameChange& change,
                       std::vector<uint8_t> data,
                       std::function<void(SavedGameStatus, SavedGame)> done) override;
  void readSavedGame(const SavedGame& game,
                     std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) override;

 private:
  // Runs fn on a later frame unless the service is gone by then.
  void later(std::function<void()> fn);
  void debug(const std::string& line) const;
  void warn(const std::string& line) const;

  void loadProfile();
  void loadAchievements();
  void loadScores();
  bool saveProfile() const;
  bool saveAchievements() const;
  bool saveScores() const;
  std::string makePlayerId() const;
  std::string resolveDisplayName() const;
  int64_t now() const;

  std::string serviceDir() const { return dataDir_ + "/service"; }
  std::string savesDir() const { return serviceDir() + "/saves"; }

  // What a request may not do, whatever the saved game: an error status, or Success.
  SavedGameStatus savedGamesUsable(const std::string& name) const;
  // The open copy a handle names, or null.
  struct OpenGame {
    std::string name;
    uint64_t revision = 0;  // of the stored copy when it was opened
    ConflictPolicy policy = ConflictPolicy::LongestPlaytime;
    bool empty = false;     // steered to read as never written
  };
  const OpenGame* openGame(const SavedGame& game) const;
  static SavedGame describe(const std::string& name, const std::optional<StoredGame>& stored,
                            uint64_t handle);

  struct Unlock {
    double percent = 0;
    int64_t unlockedUnixMs = 0;  // 0 = not yet complete
  };
  struct Best {
    int64_t score = 0;
    int64_t atUnixMs = 0;
  };

  Engine& engine_;
  std::string dataDir_;
  uint64_t seed_;
  LocalGameServiceSettings settings_;
  GameServiceIds ids_;
  std::set<std::string> achievementIds_;
  std::string displayName_;
  std::shared_ptr<bool> alive_;

  GameServiceConfig config_;
  bool configured_ = false;
  bool initialized_ = false;
  bool active_ = false;
  bool debugLog_ = false;
  bool signInOk_ = true;
  CloudSteer steer_ = CloudSteer::Ok;
  std::optional<std::vector<uint8_t>> nextRead_;

  bool signedIn_ = false;
  std::string playerId_;  // from profile.json; empty until the first sign-in
  std::map<std::string, Unlock> achievements_;
  std::map<std::string, Best> scores_;
  SavedGameFiles saves_;
  std::map<uint64_t, OpenGame> open_;
  uint64_t nextHandle_ = 1;
};

}  // namespace gi
