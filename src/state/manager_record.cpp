#include <algorithm>

#include "engine/engine.h"
#include "state/manager.h"
#include "state/record_fields.h"
#include "state/record_json.h"
#include "state/record_keep.h"

namespace gi {

namespace {

constexpr const char* kUnreadableNotice =
    "저장된 기록을 읽을 수 없어 새로 시작합니다. 원본은 보관했습니다.";
constexpr const char* kMissingNotice = "저장된 기록이 없어 새로 시작합니다.";
constexpr const char* kReplacedNotice =
    "저장된 기록 대신 새 기록으로 시작합니다. 그 기록은 보관했습니다.";
constexpr const char* kRepairedNotice =
    "저장된 기록의 일부 값을 읽을 수 없어 그 값만 처음 값으로 되돌렸습니다. 원본은 보관했습니다.";
constexpr const char* kMendedNotice =
    "저장된 기록이 조금 손상되었지만 모든 값을 읽었습니다. 원본은 보관했습니다.";

const char* savingNotice(PrefsHealth::Problem problem) {
  switch (problem) {
    case PrefsHealth::Problem::None:
      return "진행 상황이 다시 저장되고 있습니다. 그동안의 진행도 모두 저장했습니다.";
    case PrefsHealth::Problem::DiskFull:
      return "진행 상황이 저장되지 않고 있습니다: 디스크 공간이 부족합니다. 공간이 생기면 바로 "
             "저장합니다.";
    case PrefsHealth::Problem::ReadOnly:
      return "진행 상황이 저장되지 않고 있습니다: 저장 파일이 읽기 전용입니다. 쓸 수 있게 되면 "
             "바로 저장합니다.";
    case PrefsHealth::Problem::Held:
      return "진행 상황이 늦게 저장되고 있습니다: 다른 프로그램이 저장 파일을 붙잡고 있습니다. "
             "그동안은 가끔씩만 저장하고, 그 프로그램이 놓으면 바로 모두 저장합니다.";
    case PrefsHealth::Problem::Failing:
      break;
  }
  return "진행 상황이 저장되지 않고 있습니다: 저장 파일에 쓸 수 없습니다. 계속 다시 "
         "시도합니다.";
}

}  // namespace

void Manager::watchSaving() {
  PrefsHealth health = engine().prefs().health();
  if (health.problem == savingProblem_) return;
  savingProblem_ = health.problem;
  if (health.ok())
    engine().log("store: saving again");
  else if (health.problem == PrefsHealth::Problem::Held)
    engine().log("store: saving is held up: " + health.detail);
  else
    engine().log("store: progress is not being saved: " + health.detail);
  addNotice(savingNotice(health.problem));
}

userInfo Manager::newRecord() {
  userInfo r;
  if (GameService* g = services_.game) {
    r.Id = cutUtf8(g->playerId(), kMaxRecordText);
    r.userName = cutUtf8(g->playerName(), kMaxRecordText);
  }
  r.Helmet[0] = 1;
  return r;
}

void Manager::CreateUserInfo() {
  Preferences& prefs = engine().prefs();
  // Creation follows a store without "id"; a "json" there is normally the fresh record of
  // a start that stopped between the two writes, but it is kept rather than lost.
  bool replaced = false;
  if (auto old = prefs.get("json")) {
    engine().log("record: kept the stored record as " + keepAside("record-replaced", *old) +
                 " before creating a new one");
    RecordParse parsed = parseRecord(*old, newRecord());
    replaced = !parsed.ok() || parsed.record != newRecord();
  }
  user = newRecord();  // new values, then the service's id and name, then the bare look
  hasRecord_ = true;
  // A first start has no backups; a folder that has some lost its store, or its record.
  startedAfresh(replaced ? kReplacedNotice : kMissingNotice, replaced);
  SaveUserInfo();
  backupsStarted();
  if (startSplash) startSplash();
  prefs.set("id", services_.game ? services_.game->playerId() : std::string());
  prefs.flush();
}

void Manager::SaveUserInfo() {
  saveBuffer_.clear();
  appendJson(user, saveBuffer_);
  Preferences& prefs = engine().prefs();
  prefs.set("json", saveBuffer_);
  prefs.flush();
  changedSinceBackup_ = true;  // the backup itself waits for the step's time check
}

std::string Manager::keepAside(const std::string& stem, const std::string& text) {
  std::string path = writeKeepFile(engine().platform().dataDir, stem, text);
  if (!path.empty()) return path;
  // No file could be written: keep it in the store under a key of its own instead.
  Preferences& prefs = engine().prefs();
  const std::string base = (stem == "record-unreadable" ? "json-unreadable-" : "json-replaced-") +
                           utcStamp();
  std::string key = base;
  for (int n = 2; prefs.has(key); ++n) key = base + "-" + std::to_string(n);
  prefs.set(key, text);
  prefs.flush();
  return "the key " + key;
}


void Manager::LoadUserInfo() {
  hasRecord_ = true;  // every way below ends with a record in `user`
  std::optional<std::string> text = engine().prefs().get("json");
  if (!text) {
    engine().log("record: no stored record; starting a new one");
    user = newRecord();
    startedAfresh(kMissingNotice);
    SaveUserInfo();
    backupsStarted();
    return;
  }
  RecordParse parsed = parseRecord(*text, newRecord());
  if (parsed.whole()) {
    user = std::move(parsed.record);
    backupsStarted();
    return;
  }
  if (parsed.ok()) {
    // Damaged or missing values only: they take their new-record values, the rest of the
    // progress stays. (Every save writes every key: a missing one was lost, not left out.)
    const std::string kept = keepAside("record-unreadable", *text);
    std::vector<FieldDamage> damage = parsed.damaged;
    for (const std::string& key : parsed.missingKeys) damage.push_back({key, "missing"});
    const bool reset = std::any_of(damage.begin(), damage.end(),
                                   [](const FieldDamage& d) { return !d.field.empty(); });
    engine().log("record: damaged values in the stored record were reset (the original is kept as " +
                 kept + "): " + describeDamage(damage));
    if (reset)
      startedAfresh(kRepairedNotice);
    else
      addNotice(kMendedNotice);
    user = std::move(parsed.record);
  } else {
    const std::string kept = keepAside("record-unreadable", *text);
    engine().log("record: unreadable stored record (kept as " + kept + "): " + parsed.error);
    startedAfresh(kUnreadableNotice);
    user = newRecord();
  }
  // Only now, with the original kept, may the new record take its place.
  SaveUserInfo();
  backupsStarted();
}

}  // namespace gi
