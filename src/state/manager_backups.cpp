#include "engine/engine.h"
#include "state/manager.h"
#include "state/record_caption.h"
#include "state/record_json.h"

namespace gi {

namespace {

constexpr const char* kRestoredNotice = "백업에서 기록을 되돌렸습니다. 이전 기록도 백업에 남겼습니다.";
constexpr const char* kImportedNotice = "붙여 넣은 기록으로 바꿨습니다. 이전 기록은 백업에 남겼습니다.";

}  // namespace

RecordBackups& Manager::backups() {
  if (!backups_) backups_ = std::make_unique<RecordBackups>(engine().files(), services_.clock);
  return *backups_;
}

void Manager::BackupNow() {
  std::string error;
  if (!backups().take(user, &error)) engine().log("backup: not written: " + error);
  // Reset even after a failed write, so the next try waits for another save and a full interval
  // instead of running every frame.
  changedSinceBackup_ = false;
  nextBackupAt_ = engine().time() + kBackupInterval;
}

void Manager::backupsStarted() { BackupNow(); }

void Manager::startedAfresh(std::string notice, bool tell) {
  // Before the new record's first backup: ten minutes of it would push them all out.
  if (std::optional<BackupEntry> newest = backups().keepAside(newRecord())) {
    engine().log("backup: the newest backups of the record before were set aside, newest " +
                 newest->file);
    notice += " 이전 기록의 백업(" + backupTimeCaption(newest->unixMs, services_.clock) + " · " +
              levelCaption(newest->record) + ")은 따로 보관했으니 기록 관리에서 되돌릴 수 있습니다.";
    tell = true;
  }
  if (tell) addNotice(std::move(notice));
}

void Manager::stepBackups() {
  // The only per-frame cost of the backups: saves several times a frame only set the flag.
  if (changedSinceBackup_ && engine().time() >= nextBackupAt_ && hasRecord_) BackupNow();
}

std::vector<BackupEntry> Manager::Backups() { return backups().list(); }

std::string Manager::RestoreBackup(const std::string& file) {
  if (!hasRecord_) return "no record is loaded yet";
  userInfo restored;
  std::string error;
  if (!backups().read(file, restored, &error)) return error;
  error = replaceRecord(std::move(restored), kRestoredNotice);
  if (error.empty()) engine().log("backup: restored " + file + "; the record it replaced is the newest backup");
  return error;
}

std::string Manager::ImportRecord(userInfo record) {
  if (!hasRecord_) return "no record is loaded yet";
  const std::string kept = keepAside("record-before-import", toJson(user));
  std::string error = replaceRecord(std::move(record), kImportedNotice);
  if (error.empty())
    engine().log("record: imported a pasted record; the one it replaced is the newest backup and kept as " + kept);
  return error;
}

std::string Manager::replaceRecord(userInfo record, const char* notice) {
  // The current record becomes the newest backup before it gives way.
  std::string error;
  if (!backups().take(user, &error)) return "the current record could not be kept: " + error;
  user = std::move(record);
  SaveUserInfo();
  backups().release();  // the player has chosen: what was set aside rotates again
  changedSinceBackup_ = false;
  nextBackupAt_ = engine().time() + kBackupInterval;
  addNotice(notice);
  LoadScene();  // the field stage starts again on the new record
  return {};
}

}  // namespace gi
