// The stored-record reader on arbitrary bytes. Whatever it makes of a text must be a
// record that saves and reads back unchanged, and its damage report stays one short line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "state/record_fields.h"
#include "state/record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gi::userInfo fresh;
  fresh.Id = "fresh-id";
  fresh.userName = "새 이름";
  fresh.Helmet[0] = 1;
  gi::RecordParse p = gi::parseRecord(text, fresh);
  if (!p.ok()) return 0;
  if (p.record.Id.size() > gi::kMaxRecordText || p.record.userName.size() > gi::kMaxRecordText)
    std::abort();
  if (gi::describeDamage(p.damaged).size() > 1000) std::abort();
  gi::RecordParse back = gi::parseRecord(gi::toJson(p.record), fresh);
  if (!back.sound() || !back.missingKeys.empty()) std::abort();
  // Equal, floats bit for bit (so -0 and 0 differ, and NaN cannot hide).
  if (!(back.record.Id == p.record.Id && back.record.userName == p.record.userName)) std::abort();
  for (const gi::RecordField& f : gi::recordFields()) {
    switch (f.kind) {
      case gi::FieldKind::Float32:
        if (std::memcmp(&(back.record.*(f.f32)), &(p.record.*(f.f32)), sizeof(float)) != 0)
          std::abort();
        break;
      case gi::FieldKind::Int32:
        if (back.record.*(f.i32) != p.record.*(f.i32)) std::abort();
        break;
      case gi::FieldKind::Int64:
        if (back.record.*(f.i64) != p.record.*(f.i64)) std::abort();
        break;
      case gi::FieldKind::Int32List:
        if (back.record.*(f.list) != p.record.*(f.list)) std::abort();
        break;
      case gi::FieldKind::Text:
        break;
    }
  }
  return 0;
}
