#include "doubles/fake_game_service.h"

#include <sstream>

#include "engine/engine.h"

namespace gi {

FakeGameService::FakeGameService(Engine& engine)
    : engine_(engine), alive_(std::make_shared<bool>(true)) {}

FakeGameService::~FakeGameService() { *alive_ = false; }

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

void FakeGameService::openSavedGame(const std::string& n, ConflictPolicy,
                                    std::function<void(SavedGameStatus, SavedGameMeta)> done) {
  calls.push_back("open " + n);
  SavedGameStatus status = signedInNow ? openStatus : SavedGameStatus::NotSignedIn;
  SavedGameMeta meta;
  meta.name = n;
  if (auto it = saves.find(n); it != saves.end()) meta = it->second.meta;
  later([status, meta, done = std::move(done)] {
    if (done) done(status, meta);
  });
}

void FakeGameService::writeSavedGame(const SavedGameMeta& meta, std::vector<uint8_t> data,
                                     std::function<void(SavedGameStatus)> done) {
  calls.push_back("write " + meta.name + " " + std::to_string(data.size()));
  SavedGameStatus status = signedInNow ? writeStatus : SavedGameStatus::NotSignedIn;
  if (status == SavedGameStatus::Ok) saves[meta.name] = {meta, std::move(data)};
  later([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void FakeGameService::readSavedGame(
    const SavedGameMeta& meta, std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) {
  calls.push_back("read " + meta.name);
  SavedGameStatus status = signedInNow ? readStatus : SavedGameStatus::NotSignedIn;
  std::vector<uint8_t> data;
  if (status == SavedGameStatus::Ok)
    if (auto it = saves.find(meta.name); it != saves.end()) data = it->second.data;
  later([status, data = std::move(data), done = std::move(done)]() mutable {
    if (done) done(status, std::move(data));
  });
}

}  // namespace gi
