/*
 * Runs the record panel: copying the record out as text, and replacing it from pasted text or a
 * listed backup. Paste() and Restore() change nothing themselves; they store the candidate, set
 * pending_ and open a question. Yes() then carries out the pending choice through the manager,
 * while No() drops it. Rows and entries_ share one order, set by refresh(), so a row number from a
 * button is an index into entries_.
 */
#include "shell/cs_records.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "rules/amount_text.h"
#include "rules/number_format.h"
#include "state/manager.h"
#include "state/record_caption.h"
#include "state/save_text.h"

namespace gi {

namespace {

constexpr const char* kCopied = "기록을 복사했습니다. 다른 기기의 기록 관리에서 붙여 넣으세요.";
constexpr const char* kCopyFailed = "클립보드에 복사하지 못했습니다.";
constexpr const char* kNoClipboard = "이 기기에서는 클립보드를 쓸 수 없습니다.";
constexpr const char* kKeepsCurrent = "지금 기록은 백업에 남습니다.";
constexpr Color kDamaged{1, 0.45f, 0.4f, 1};
constexpr Color kPlain{0.92f, 0.92f, 0.95f, 1};

// Labels are optional, so a scene may leave any of them unset.
void setText(TextLabel* l, std::string text) {
  if (l) l->text = std::move(text);
}

std::string timeCaption(int64_t unixMs) {
  return backupTimeCaption(unixMs, Manager::instance ? Manager::instance->services().clock : nullptr);
}

std::string summary(const Component* on, const userInfo& u) {
  return levelCaption(u) + " · 골드 " + amountText(on, u.gold);
}

}  // namespace

void CsRecords::onEnabled() {
  say("");
  refresh();
}

void CsRecords::refresh() {
  Manager* m = Manager::instance;
  entries_ = m ? m->Backups() : std::vector<BackupEntry>{};
  // Those set aside for the player to choose from come first, whatever came after them.
  std::stable_partition(entries_.begin(), entries_.end(), [](const BackupEntry& e) { return e.kept; });
  if (none) none->node().setActive(entries_.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    if (!r.node) continue;
    // Rows past the last backup are hidden: with 2 entries, rows 0 and 1 stay visible. The rest of
    // the loop must not run for the others, as there is no entry to read.
    r.node->setActive(i < entries_.size());
    if (i >= entries_.size()) continue;
    const BackupEntry& e = entries_[i];
    setText(r.time, (e.kept ? "보관 " : "") + timeCaption(e.unixMs));
    // A damaged backup stays listed with its time but shows no level or gold from its record, and
    // its restore button is hidden.
    if (e.sound) {
      setText(r.level, levelCaption(e.record));
      setText(r.gold, amountText(r.gold, e.record.gold));
    } else {
      setText(r.level, "손상됨");
      setText(r.gold, "");
    }
    if (r.level) r.level->setColor(e.sound ? kPlain : kDamaged);
    if (r.restore) r.restore->node().setActive(e.sound);
  }
}

void CsRecords::say(std::string text) { setText(status, std::move(text)); }

void CsRecords::ask(std::string text) {
  setText(questionText, std::move(text));
  if (openPanel) openPanel(question);
}

void CsRecords::Copy() {
  Manager* m = Manager::instance;
  if (!m) return;
  Clipboard* clipboard = m->services().clipboard;
  if (!clipboard) return say(kNoClipboard);
  say(clipboard->setText(encodeSaveText(m->user)) ? kCopied : kCopyFailed);
}

void CsRecords::Paste() {
  Manager* m = Manager::instance;
  if (!m) return;
  Clipboard* clipboard = m->services().clipboard;
  if (!clipboard) return say(kNoClipboard);
  SaveTextRead read = decodeSaveText(clipboard->text().value_or(""));
  if (!read.ok()) {
    m->engine().log("record: pasted text refused: " + read.error);
    return say(std::string(saveTextMessage(read.kind)));
  }
  say("");
  pasted_ = std::move(read.record);
  pending_ = Pending::Import;
  ask("붙여 넣은 기록으로 바꿀까요?\n" + summary(this, pasted_) + "\n" + kKeepsCurrent);
}

void CsRecords::Restore(std::size_t row) {
  // Repeats the check behind the hidden button, since the row number comes from outside and
  // entries_ may be shorter than the row list.
  if (row >= entries_.size() || !entries_[row].sound) return;
  const BackupEntry& e = entries_[row];
  // Keeps the file name instead of the row number, so a refresh that reorders entries_ while the
  // question is open cannot change which backup is restored.
  restoreFile_ = e.file;
  pending_ = Pending::Restore;
  ask("이 백업으로 되돌릴까요?\n" + timeCaption(e.unixMs) + " · " + summary(this, e.record) + "\n" +
      kKeepsCurrent);
}

void CsRecords::Yes() {
  Manager* m = Manager::instance;
  // Taken and reset in one step before the panel closes, so a second Yes finds None and does not
  // replace the record again.
  const Pending what = std::exchange(pending_, Pending::None);
  if (closePanel) closePanel();
  if (!m || what == Pending::None) return;
  const std::string error =
      what == Pending::Import ? m->ImportRecord(pasted_) : m->RestoreBackup(restoreFile_);
  if (error.empty()) return;  // the field stage starts again on the new record
  m->engine().log("record: " + error);
  say("기록을 바꾸지 못했습니다. 지금 기록은 그대로입니다.");
  // Lists the backups anew, so the rows match what is stored after the failed attempt.
  refresh();
}

void CsRecords::No() {
  // pasted_ and restoreFile_ keep their old contents; Yes() does not read them while pending_ is
  // None.
  pending_ = Pending::None;
  if (closePanel) closePanel();
}

}  // namespace gi
