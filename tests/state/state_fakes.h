/*
 * Lets state tests run without a real game service or lasting preferences. The service calls its
 * callbacks before the method returns: sign-in and progress succeed, scores are answered with
 * false, and saved-game calls end in InternalError. Service and store append to public vectors in
 * call order, which a test compares directly. The folder lives exactly as long as its object.
 */
#pragma once
// Small stand-ins for the state tests: a game service that records what it is
// asked, a preference store that records the order of writes, a temporary folder.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "services/game_service.h"

namespace gi::test {

class RecordingGameService : public GameService {
 public:
  std::string id = "player-7";
  std::string name = "홍길동";
  // std::to_string writes a double with six decimals, so 50 percent is logged as "progress <id>
  // 50.000000".
  std::vector<std::string> calls;  // "progress <id> <percent>", "score <value> <board>"

  void configure(const GameServiceConfig&) override {}
  void initialize() override {}
  void setDebugLog(bool) override {}
  void activate() override {}
  // done must hold a function here, since calling an empty std::function throws; the two report
  // methods accept an empty one.
  void authenticate(std::function<void(bool)> done) override { done(true); }
  bool signedIn() const override { return true; }
  std::string playerId() const override { return id; }
  std::string playerName() const override { return name; }
  void reportProgress(const std::string& achievementId, double percent,
                      std::function<void(bool)> done) override {
    calls.push_back("progress " + achievementId + " " + std::to_string(percent));
    if (done) done(true);
  }
  void reportScore(int64_t score, const std::string& boardId,
                   std::function<void(bool)> done) override {
    calls.push_back("score " + std::to_string(score) + " " + boardId);
    if (done) done(false);
  }
  void showAchievements() override {}
  void showLeaderboards() override {}
  void openSavedGame(const std::string&, DataSource, ConflictPolicy,
                     std::function<void(SavedGameStatus, SavedGame)> done) override {
    done(SavedGameStatus::InternalError, {});
  }
  void commitSavedGame(const SavedGame&, const SavedGameChange&, std::vector<uint8_t>,
                       std::function<void(SavedGameStatus, SavedGame)> done) override {
    done(SavedGameStatus::InternalError, {});
  }
  void readSavedGame(const SavedGame&,
                     std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) override {
    done(SavedGameStatus::InternalError, {});
  }
};

// A memory store that logs "set <key>" and "flush" and lets a test look at each write.
class RecordingPrefs : public MemoryPreferences {
 public:
  std::vector<std::string> log;
  std::function<void(std::string_view key)> onSet;
  void set(std::string_view key, std::string_view value) override {
    // Runs before the log and the store change, so the callback still sees the old value under
    // this key.
    if (onSet) onSet(key);
    log.push_back("set " + std::string(key));
    MemoryPreferences::set(key, value);
  }
  void flush() override {
    log.push_back("flush");
    MemoryPreferences::flush();
  }
};

class TempDir {
 public:
  TempDir() {
    // Random numbers in the name keep test processes that run at the same time out of each other's
    // folders.
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("gi-state-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace gi::test
