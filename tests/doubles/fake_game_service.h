#pragma once
// An in-memory game service for tests: every outcome is set by the test, every
// request is written down, and completions arrive on a later frame through
// Engine::post like the real ones.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/game_service.h"

namespace gi {

class Engine;

class FakeGameService : public GameService {
 public:
  explicit FakeGameService(Engine& engine);
  ~FakeGameService() override;

  // Outcomes.
  bool signInResult = true;
  std::string id = "fake-player-1";
  std::string name = "시험 플레이어";
  bool reportResult = true;  // when signed in
  SavedGameStatus openStatus = SavedGameStatus::Success;
  SavedGameStatus commitStatus = SavedGameStatus::Success;
  SavedGameStatus readStatus = SavedGameStatus::Success;
  struct Save {
    SavedGame game;  // as last committed
    std::vector<uint8_t> data;
  };
  std::map<std::string, Save> saves;
  // What opening asked for, last time.
  DataSource lastSource = DataSource::NetworkOnly;
  ConflictPolicy lastPolicy = ConflictPolicy::UseOriginal;

  // Requests, in order: "configure saved=1 debug=1", "initialize", "debug 1", "activate",
  // "authenticate", "progress <id> <percent>", "score <score> <board>", "show achievements",
  // "show leaderboards", "open <name>", "commit <name> <bytes> <playedMs> <description>", "read <name>".
  std::vector<std::string> calls;
  GameServiceConfig config;
  bool signedInNow = false;

  void configure(const GameServiceConfig& c) override;
  void initialize() override;
  void setDebugLog(bool on) override;
  void activate() override;
  void authenticate(std::function<void(bool)> done) override;
  bool signedIn() const override { return signedInNow; }
  std::string playerId() const override { return signedInNow ? id : std::string(); }
  std::string playerName() const override { return signedInNow ? name : std::string(); }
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
  void later(std::function<void()> fn);
  Engine& engine_;
  std::shared_ptr<bool> alive_;
};

}  // namespace gi
