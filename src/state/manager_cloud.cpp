/*
 * Saves the record to, and loads it from, a saved game of the game service as a chain of
 * asynchronous steps. Both directions open the saved game first; a save then serialises and
 * commits the record, while a load reads, parses and replaces the local one. cloudStep_ admits one
 * request at a time and returns to Idle when a request ends, and a failed step ends in
 * cloudFail().
 */
#include "engine/engine.h"
#include "state/manager.h"
#include "state/record_json.h"
#include "state/record_nrbf.h"

namespace gi {

namespace {

constexpr const char* kLoadedNotice = "클라우드에서 기록을 불러왔습니다. 이전 기록은 보관했습니다.";

}  // namespace

template <class... A>
auto Manager::guarded(void (Manager::*step)(A...)) {
  // A completion may arrive after the manager is gone, so the weak pointer to its flag is checked
  // before `this` is touched. Arguments are taken as copies.
  return [this, step, alive = std::weak_ptr<bool>(alive_)](std::decay_t<A>... args) {
    if (auto a = alive.lock(); a && *a) (this->*step)(args...);
  };
}

bool Manager::startCloudRequest(const char* what) {
  // The refused caller gets no answer of its own; the running request still reports through the
  // shared hooks.
  if (cloudStep_ != CloudStep::Idle) {
    engine().log(std::string("cloud: ") + what + " asked while another request runs; ignored");
    return false;
  }
  GameService* g = services_.game;
  if (!g || !g->signedIn()) {
    // Nothing is sent. The field stage shows its loading panel after asking, so the
    // failure must come later, like any answer of the service.
    engine().log(std::string("cloud: ") + what + " needs a signed-in player");
    // Marks the request as running until the posted failure arrives, so a second one asked in
    // between is refused and cloudBusy() is true.
    cloudStep_ = CloudStep::Opening;
    std::weak_ptr<bool> alive = alive_;
    engine().post([this, alive] {
      if (auto a = alive.lock(); a && *a) cloudFail("not signed in");
    });
    return false;
  }
  return true;
}

void Manager::CloudSave() {
  // A true result means the service exists and a player is signed in, which playerId() and
  // OpenSavedGame() rely on.
  if (startCloudRequest("save")) OpenSavedGame(services_.game->playerId(), true);
}

void Manager::CloudLoad() {
  if (startCloudRequest("load")) OpenSavedGame(services_.game->playerId(), false);
}

void Manager::OpenSavedGame(const std::string& filename, bool bSave) {
  cloudStep_ = CloudStep::Opening;
  GameService& g = *services_.game;
  if (bSave)
    g.openSavedGame(filename, DataSource::CacheOrNetwork, ConflictPolicy::LongestPlaytime,
                    guarded(&Manager::OnSavedGameOpenedToSave));
  else
    g.openSavedGame(filename, DataSource::CacheOrNetwork, ConflictPolicy::LongestPlaytime,
                    guarded(&Manager::OnSavedGameOpenedToRead));
}

void Manager::OnSavedGameOpenedToSave(SavedGameStatus status, const SavedGame& game) {
  if (status != SavedGameStatus::Success)
    return cloudFail(std::string("opening the saved game failed: ") + savedGameStatusName(status));
  // The played time is the moment of saving, counted from 1970 rather than from midnight:
  // under the longest-played-time policy the later save wins, also across midnight.
  const int64_t playedMs = services_.clock ? services_.clock->unixMs() : 0;
  // The record is serialised only once the saved game is open, so progress made while waiting is
  // included.
  SaveGame(game, toNrbf(user), playedMs);
}

void Manager::SaveGame(const SavedGame& game, std::vector<uint8_t> savedData, int64_t totalPlaytime) {
  cloudStep_ = CloudStep::Writing;
  SavedGameChange change;
  change.playedMs = totalPlaytime;
  change.description = "Saved game at ";
  if (services_.clock)
    change.description += services_.clock->localeDateTime(services_.clock->unixMs());
  services_.game->commitSavedGame(game, change, std::move(savedData),
                                  guarded(&Manager::OnSavedGameWritten));
}

void Manager::OnSavedGameWritten(SavedGameStatus status, const SavedGame& game) {
  if (status != SavedGameStatus::Success)
    return cloudFail(std::string("writing the saved game failed: ") + savedGameStatusName(status));
  // Idle comes before the hook, so the hook may start the next request at once.
  cloudStep_ = CloudStep::Idle;
  engine().log("cloud: saved the record as " + game.name);
  if (cloudSaved) cloudSaved();
}

void Manager::OnSavedGameOpenedToRead(SavedGameStatus status, const SavedGame& game) {
  if (status != SavedGameStatus::Success)
    return cloudFail(std::string("opening the saved game failed: ") + savedGameStatusName(status));
  LoadGameData(game);
}

void Manager::LoadGameData(const SavedGame& game) {
  cloudStep_ = CloudStep::Reading;
  services_.game->readSavedGame(game, guarded(&Manager::OnSavedGameDataRead));
}

void Manager::OnSavedGameDataRead(SavedGameStatus status, const std::vector<uint8_t>& data) {
  if (status != SavedGameStatus::Success)
    return cloudFail(std::string("reading the saved game failed: ") + savedGameStatusName(status));
  NrbfRecordParse parsed = parseNrbfRecord(data, newRecord());
  // The data is parsed into a separate record, so a failure here leaves `user` and the stored
  // record untouched.
  if (!parsed.ok()) return cloudFail("the saved game is not a record: " + parsed.error);
  cloudStep_ = CloudStep::Idle;
  // The local record is replaced, so it is kept first: a load is never a loss.
  const std::string kept = keepAside("record-before-cloud-load", toJson(user));
  engine().log("cloud: loaded the record; the one it replaced is kept as " + kept);
  user = std::move(parsed.record);
  // Saving also marks the record as changed, so a rolling backup of it follows once the interval
  // is up.
  SaveUserInfo();
  addNotice(kLoadedNotice);
  LoadScene();  // the loading panel stays until the new field stage replaces the scene
}

void Manager::cloudFail(const std::string& why) {
  cloudStep_ = CloudStep::Idle;
  engine().log("cloud: " + why);
  if (cloudFailed) cloudFailed();
}

}  // namespace gi
