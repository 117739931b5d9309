#pragma once
// The record panel: the record copied to the clipboard as one line of text and read back
// from it, and the list of rolling backups, each restored after a question. Either way the
// current record is kept as the newest backup and the field stage starts again on the new
// one (the game manager does that part).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "state/record_backups.h"
#include "state/user_info.h"

namespace gi {

class Button;
class Node;
class TextLabel;

class CsRecords : public Component {
 public:
  static constexpr std::size_t kRows = RecordBackups::kKeep;

  struct Row {
    Node* node = nullptr;
    TextLabel* time = nullptr;
    TextLabel* level = nullptr;
    TextLabel* gold = nullptr;
    Button* restore = nullptr;
  };
  std::array<Row, kRows> rows{};
  TextLabel* status = nullptr;  // what the last copy or paste came to
  TextLabel* none = nullptr;    // shown while there is no backup
  Node* question = nullptr;     // the question panel
  TextLabel* questionText = nullptr;
  // The stage's panel stack.
  std::function<void(Node*)> openPanel;
  std::function<void()> closePanel;

  // Bound to the controls.
  void Copy();
  void Paste();
  void Restore(std::size_t row);
  void Yes();
  void No();

  // Re-reads the backups into the rows.
  void refresh();

 protected:
  void onEnabled() override;

 private:
  void ask(std::string text);
  void say(std::string text);

  std::vector<BackupEntry> entries_;
  enum class Pending { None, Import, Restore };
  Pending pending_ = Pending::None;
  userInfo pasted_;
  std::string restoreFile_;
};

}  // namespace gi
