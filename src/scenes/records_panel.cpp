// Scene content of the record panel: two controls for the record as a line of text, a
// line that tells how the last one went, then a row per backup (time, level, gold and a
// restore control), and the question asked before a record is replaced.
#include "scenes/records_panel.h"

#include <string>

#include "art/art.h"
#include "field/cs_game_manager.h"
#include "scenes/scene_kit.h"
#include "shell/cs_records.h"

namespace gi {

using namespace scene_kit;

namespace {

// Builds two panels on the canvas, the record panel and the question asked before a replacement,
// both driven by one CsRecords that sits on the first. The builder stores pointers to the labels,
// buttons and rows in that component and routes the clicks to its methods. Panels are opened and
// closed through callbacks into the controller, so CsRecords is given no reference to it here.
constexpr float kWidth = 660;
constexpr float kHeight = 1140;
constexpr float kRowPitch = 62;
constexpr float kFirstRow = 150;

void buildRow(Node& list, CsRecords& c, std::size_t i) {
  // Rows go down from 150 in steps of 62, so row 9 is centred at -408, still above the close
  // button at -570 + 70 = -500.
  const float y = kFirstRow - float(i) * kRowPitch;
  Node& row = child(list, "Row" + std::to_string(i), {0, y, 0}, {600, 56});
  image(row, "Frame", art::ui("frame"), {0, 0, 0}, {600, 56});
  CsRecords::Row& r = c.rows[i];
  r.node = &row;
  r.time = &label(row, "Time", "", 20, {-180, 0, 0}, {220, 30}, kSoft, TextAlign::Left);
  r.level = &label(row, "Level", "", 20, {-20, 0, 0}, {110, 30}, kSoft, TextAlign::Center, true);
  r.gold = &label(row, "Gold", "", 20, {112, 0, 0}, {164, 30}, kGoldText, TextAlign::Right);
  r.restore = &button(row, "Restore", "button", {252, 0, 0}, {84, 46}, "복원", 20);
  // The index is captured by value, as it is a parameter that is gone when the click comes.
  onClick(*r.restore, [&c, i] { c.Restore(i); });
  // Rows start hidden, with their texts empty. The "None" label sits at the height of row 0, so
  // the two should not be visible together.
  row.setActive(false);
}

}  // namespace

Node& buildRecordsPanel(Node& canvas, CsGameManager& gm) {
  Node& p = panel(canvas, "RecordPanel", {kWidth, kHeight}, "기록 관리");
  CsRecords& c = p.add<CsRecords>();
  c.openPanel = [&gm](Node* n) { gm.openPanel(n); };
  c.closePanel = [&gm] { gm.closePanel(); };

  label(p, "Text", "기록을 한 줄의 글로 복사해 다른 기기에 붙여 넣을 수 있습니다.", 22,
        {0, 430, 0}, {600, 36}, kSoft, TextAlign::Center);
  Button& copy = button(p, "Copy", "button_gold", {-145, 355, 0}, {270, 80}, "기록 복사", 28);
  Button& paste = button(p, "Paste", "button", {145, 355, 0}, {270, 80}, "기록 붙여넣기", 28);
  onClick(copy, [&c] { c.Copy(); });
  onClick(paste, [&c] { c.Paste(); });
  c.status = &label(p, "Status", "", 21, {0, 280, 0}, {600, 56}, kGoldText, TextAlign::Center);

  label(p, "BackupTitle", "백업 (최근 10개, 1분마다)", 24, {0, 215, 0}, {600, 36}, kSoft,
        TextAlign::Center, true);
  Node& list = child(p, "Backups");
  for (std::size_t i = 0; i < CsRecords::kRows; ++i) buildRow(list, c, i);
  c.none = &label(p, "None", "백업이 아직 없습니다.", 22, {0, kFirstRow, 0}, {600, 36}, kSoft,
                  TextAlign::Center);

  Button& close = button(p, "Close", "button", {0, -kHeight / 2 + 70, 0}, {200, 72}, "닫기", 28);
  onClick(close, [&gm] { gm.closePanel(); });

  // A child of the canvas and not of the record panel, so it is a panel of its own. Its buttons
  // still call the CsRecords on the record panel, which therefore has to live as long as they can
  // be clicked.
  Node& q = panel(canvas, "RecordQuestion", {600, 440}, "확인");
  c.question = &q;
  c.questionText = &label(q, "Text", "", 25, {0, 45, 0}, {540, 180}, {1, 1, 1, 1},
                          TextAlign::Center, true);
  Button& yes = button(q, "Yes", "button_gold", {-130, -140, 0}, {220, 76}, "예", 28);
  Button& no = button(q, "No", "button", {130, -140, 0}, {220, 76}, "아니요", 28);
  onClick(yes, [&c] { c.Yes(); });
  onClick(no, [&c] { c.No(); });
  return p;
}

}  // namespace gi
