/*
 * Answers game service calls from values the test has set. Each request is written to calls at
 * once and its result is worked out there and then; only the completion waits, going through
 * later() and Engine::post. Changing a result field between a request and its completion therefore
 * does not alter that answer. signedInNow is updated when authenticate completes, and while it is
 * false reports fail and saved-game calls give AuthenticationError.
 */
#include "doubles/fake_game_service.h"

#include <sstream>

#include "engine/engine.h"

namespace gi {

FakeGameService::FakeGameService(Engine& engine)
    : engine_(engine), alive_(std::make_shared<bool>(true)) {}

FakeGameService::~FakeGameService() { *alive_ = false; }

// The posted job holds a weak reference, so it neither keeps the flag alive nor runs fn once the
// service is gone. This protects jobs that capture this, such as the one in authenticate.
void FakeGameService::later(std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  engine_.post([alive, fn = std::move(fn)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}

void FakeGameService::configure(const GameServiceConfig& c) {
  config = c;
  calls.push_back(std::string("configure saved=") + (c.savedGames ? "1" : "0") +
                  " debug=" + (c.debugLog ? "1" : "0"));
}

void FakeGameService::initialize() { calls.push_back("initialize"); }

void FakeGameService::setDebugLog(bool on) {
  calls.push_back(std::string("debug ") + (on ? "1" : "0"));
}

void FakeGameService::activate() { calls.push_back("activate"); }

void FakeGameService::authenticate(std::function<void(bool)> done) {
  calls.push_back("authenticate");
  bool ok = signInResult;
  later([this, ok, done = std::move(done)] {
    signedInNow = ok;
    if (done) done(ok);
  });
}

void FakeGameService::reportProgress(const std::string& achievementId, double percent,
                                     std::function<void(bool)> done) {
  // A stream prints 50.0 as 50, where std::to_string would give 50.000000.
  std::ostringstream s;
  s << "progress " << achievementId << ' ' << percent;
  calls.push_back(s.str());
  bool ok = signedInNow && reportResult;
  later([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void FakeGameService::reportScore(int64_t score, const std::string& boardId,
                                  std::function<void(bool)> done) {
  calls.push_back("score " + std::to_string(score) + " " + boardId);
  bool ok = signedInNow && reportResult;
  later([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void FakeGameService::showAchievements() { calls.push_back("show achievements"); }

void FakeGameService::showLeaderboards() { calls.push_back("show leaderboards"); }

void FakeGameService::openSavedGame(const std::string& n, DataSource source, ConflictPolicy policy,
                                    std::function<void(SavedGameStatus, SavedGame)> done) {
  calls.push_back("open " + n);
  lastSource = source;
  lastPolicy = policy;
  SavedGameStatus status = signedInNow ? openStatus : SavedGameStatus::AuthenticationError;
  SavedGame game;
  game.name = n;
  // A name with no save still opens with the status the test set, as a game without stored
  // details.
  if (auto it = saves.find(n); it != saves.end()) game = it->second.game;
  // The copy above replaced the whole game, name included.
  game.name = n;
  game.handle = 1;
  later([status, game, done = std::move(done)] {
    if (done) done(status, game);
  });
}

void FakeGameService::commitSavedGame(const SavedGame& game, const SavedGameChange& change,
                                      std::vector<uint8_t> data,
                                      std::function<void(SavedGameStatus, SavedGame)> done) {
  calls.push_back("commit " + game.name + " " + std::to_string(data.size()) + " " +
                  std::to_string(change.playedMs) + " " + change.description);
  SavedGameStatus status = signedInNow ? commitStatus : SavedGameStatus::AuthenticationError;
  SavedGame result = game;
  if (status == SavedGameStatus::Success) {
    result.description = change.description;
    result.playedMs = change.playedMs;
    result.hasData = true;
    // Stored at once, not on the later frame, so a read requested straight after the commit
    // already finds the bytes. A failed commit leaves saves as it was and hands back the game it
    // was given.
    saves[game.name] = {result, std::move(data)};
  }
  later([status, result, done = std::move(done)] {
    if (done) done(status, result);
  });
}

void FakeGameService::readSavedGame(
    const SavedGame& game, std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) {
  calls.push_back("read " + game.name);
  SavedGameStatus status = signedInNow ? readStatus : SavedGameStatus::AuthenticationError;
  std::vector<uint8_t> data;
  // An unknown name keeps the status Success and comes back with empty data.
  if (status == SavedGameStatus::Success)
    if (auto it = saves.find(game.name); it != saves.end()) data = it->second.data;
  later([status, data = std::move(data), done = std::move(done)]() mutable {
    if (done) done(status, std::move(data));
  });
}

}  // namespace gi
