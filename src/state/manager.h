#pragma once
// The game manager: the one object that lives for the whole run. It owns the
// record and the tables, the two audio channels, and the operations that must
// outlive a scene. Everything else reaches it through Manager::instance.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/prefs.h"
#include "services/services.h"
#include "state/record_backups.h"
#include "state/tables.h"
#include "state/user_info.h"

namespace gi {

class AdGateManager;
class CsSplashManager;
class CsGameManager;
class CsSpriteManager;

// A packaged table that cannot be read: start-up stops with this message.
struct TableLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Indexes of the game manager's sound effects, in the order the start scene fills them.
enum Sfx : int32_t {
  kSfxHit,
  kSfxCoin,
  kSfxLevelUp,
  kSfxRank,
  kSfxPurchase,
  kSfxDraw,
  kSfxBossClear,
  kSfxBossFail,
  kSfxCount
};

class Manager : public Component {
 public:
  explicit Manager(Services services);
  ~Manager() override;

  static Manager* instance;
  // `instance`, or a manager found in the tree (then registered); logs "null" when none.
  static Manager* GetInstance(Engine& engine);

  int32_t _gateDone = 0;
  int32_t _d = 0;
  AdGateManager* adGate = nullptr;
  CsSplashManager* csSplash = nullptr;
  // Step 5 of record creation: start the splash display and the field stage load.
  // The splash controller sets it to its _Splash() when it registers in csSplash;
  // a hook rather than a call through csSplash keeps state/ from including shell/.
  // Unset, creation skips the step.
  std::function<void()> startSplash;
  CsGameManager* csGame = nullptr;
  CsSpriteManager* csSprite = nullptr;
  userInfo user;
  userReinforce userreinforce;
  userMonster usermonster;
  userMonster usermonster2;
  userBoss userboss;
  userBoss userboss2;
  userMaxExp usermaxexp;
  userMaxExp usermaxexp2;
  userPat userpat;
  SoundChannel* BGM = nullptr;
  SoundChannel* SEF = nullptr;
  std::vector<ClipRef> BGMClips;
  std::vector<ClipRef> SEFClips;
  std::string gameVersion;

  // The stages' feedback of kills, levels, purchases, draws and boss fights (their sounds,
  // rising gains, flashes and hints). A run may leave it out (--feedback off) to show that
  // the game plays to the same record without it.
  bool eventFeedback = true;
  // The hint that purchase buttons are held has been shown in this run. Once a run, not once
  // ever: a player who has learnt to hold never taps short again, so it never nags, and one
  // who forgot since the last time is told again; and nothing new is kept.
  bool holdHintShown = false;

  void sftPlay(int i);
  void bgmPlay(int i);
  void LoadScene();  // reload "Game" (after a cloud load)

  void CreateUserInfo();
  void SaveUserInfo();
  // A stored record with damaged values is kept as record-unreadable-<UTC time>.json in
  // the data folder (a log line and a notice say so); the values that could not be read
  // take their new-record values, the rest is kept. Text that is not a record at all is
  // kept the same way and a new record replaces it.
  void LoadUserInfo();
  // True once CreateUserInfo or LoadUserInfo has run: before that `user` is a blank
  // record that must not be saved over the stored one.
  bool hasRecord() const { return hasRecord_; }

  void Loadxml();  // throws TableLoadError naming a packaged table that fails
  std::string pathForDocumentsFile(const std::string& filename) const;

  void Achievements();
  void leaderboard();
  void leaderboard_2();

  // The record's cloud copy, one saved game named by the player's service id. A request
  // ends on a later frame in one of the field stage's hooks, which it sets when it starts
  // and clears when it goes (a hook keeps state/ from including field/). A load ends by
  // reloading the field stage instead; the replaced local record is kept beside the store.
  void CloudSave();
  void CloudLoad();
  std::function<void()> cloudSaved;   // the field stage's Save()
  std::function<void()> cloudFailed;  // the field stage's Fail()
  bool cloudBusy() const { return cloudStep_ != CloudStep::Idle; }

  Services& services() { return services_; }

  // A message for the player that a scene shows once (e.g. an unreadable saved record).
  // Messages that come before it is shown are shown together.
  std::optional<std::string> takeNotice();
  void addNotice(std::string text);

  // Rolling backups of the record (record_backups.h): one when the record is created or
  // loaded, then at most one a minute of play while it changes. Restoring one keeps the
  // current record as a backup first, then reloads the field stage on the restored one.
  std::vector<BackupEntry> Backups();
  std::string RestoreBackup(const std::string& file);  // empty, or why nothing changed
  // Makes `record` (read from a pasted line) the record, as RestoreBackup does; the one it
  // replaces is kept as the newest backup and beside the store.
  std::string ImportRecord(userInfo record);
  // Takes a backup now (unless the newest one holds the record already).
  void BackupNow();
  static constexpr double kBackupInterval = 60;

 protected:
  void onCreated() override;
  void onStep(float dt) override;
  void onDestroyed() override;

 private:
  template <class Table>
  void loadTable(const char* name, std::size_t minRows, Table& out,
                 std::string (*parse)(std::string_view, std::string_view, Table&));
  userInfo newRecord();  // the created record: service id and name, bare look owned
  // A store that stops (or starts again) saving gets a notice and a log line, once.
  void watchSaving();
  // Keeps a record's text beside the store (a file named with the time), or in the store
  // under a key of its own when no file can be written; says where.
  std::string keepAside(const std::string& stem, const std::string& text);
  void reportAchievement(int n);

  void OpenSavedGame(const std::string& filename, bool bSave);
  void OnSavedGameOpenedToSave(SavedGameStatus status, const SavedGame& game);
  void SaveGame(const SavedGame& game, std::vector<uint8_t> savedData, int64_t totalPlaytime);
  void OnSavedGameWritten(SavedGameStatus status, const SavedGame& game);
  void OnSavedGameOpenedToRead(SavedGameStatus status, const SavedGame& game);
  void LoadGameData(const SavedGame& game);
  void OnSavedGameDataRead(SavedGameStatus status, const std::vector<uint8_t>& data);
  bool startCloudRequest(const char* what);
  void cloudFail(const std::string& why);
  // A completion that runs `step` unless the manager is gone by then.
  template <class... A>
  auto guarded(void (Manager::*step)(A...));
  const std::function<void(bool)>& ignoreResult();

  Services services_;
  std::optional<std::string> notice_;
  bool hasRecord_ = false;
  PrefsHealth::Problem savingProblem_ = PrefsHealth::Problem::None;
  std::string saveBuffer_;  // reused by every save
  RecordBackups& backups();
  void backupsStarted();    // the record was created or loaded
  // The record starts from nothing or from a damaged one: the player's last sound backups
  // are set aside first, and `notice` (what happened) goes out with the newest of them;
  // without backups, only when `tell` (a first start has none and nothing to say).
  void startedAfresh(std::string notice, bool tell = true);
  void stepBackups();       // per frame: a time check
  std::string replaceRecord(userInfo record, const char* notice);
  std::unique_ptr<RecordBackups> backups_;
  bool changedSinceBackup_ = false;
  double nextBackupAt_ = 0;
  std::function<void(bool)> ignoreResult_;
  enum class CloudStep { Idle, Opening, Writing, Reading };
  CloudStep cloudStep_ = CloudStep::Idle;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gi
