// Reading a stored record field by field, so that one damaged value costs that value
// and not the player's whole progress.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <bitset>

#include "state/record_fields.h"
#include "state/record_json.h"

namespace gi {
namespace {

constexpr int kMaxDepth = 32;                   // nesting allowed inside ignored values
constexpr std::size_t kKeptBuffer = 64 * 1024;  // the parse buffer is kept up to this size
constexpr std::size_t kMaxReported = 40;        // damage entries listed; more are counted
constexpr std::size_t kShown = 40;              // characters of a refused value quoted

std::string shown(std::string_view s) {
  std::string out = "\"";
  out.append(cutUtf8(s, kShown));
  if (s.size() > kShown) out += "...";
  return out + "\"";
}

const char* expected(FieldKind k) {
  switch (k) {
    case FieldKind::Text: return "text";
    case FieldKind::Int32: return "a 32-bit integer";
    case FieldKind::Int64: return "a 64-bit integer";
    case FieldKind::Float32: return "a float32 number";
    case FieldKind::Int32List: return "a list of 32-bit integers";
  }
  return "";
}

void resetField(userInfo& r, const userInfo& fresh, const RecordField& f) {
  switch (f.kind) {
    case FieldKind::Text: r.*(f.text) = fresh.*(f.text); break;
    case FieldKind::Int32: r.*(f.i32) = fresh.*(f.i32); break;
    case FieldKind::Int64: r.*(f.i64) = fresh.*(f.i64); break;
    case FieldKind::Float32: r.*(f.f32) = fresh.*(f.f32); break;
    case FieldKind::Int32List: r.*(f.list) = fresh.*(f.list); break;
  }
}

// SAX handler over the record object. A value is written into the record as it comes;
// one that cannot be read as its field's type puts the fresh value back and is listed.
// Nested values of unknown keys, and those refused, are skipped up to kMaxDepth.
class Handler {
 public:
  Handler(userInfo& r, const userInfo& fresh, std::vector<FieldDamage>& damaged)
      : r_(r), fresh_(fresh), damaged_(damaged) {}

  const char* base = nullptr;  // the parse buffer: numbers are handed out where they lie
  std::bitset<kRecordFieldCount> seen;
  bool started = false;      // the text opened an object
  bool closed = false;       // ... and closed it
  std::string notObject;     // why the text is not an object, when it is not
  bool tooDeep = false;      // stopped inside a value nested past kMaxDepth
  std::size_t unreported = 0;

  bool Null() { return scalar("null"); }
  bool Bool(bool b) { return scalar(b ? "true" : "false"); }
  // Numbers arrive as text (kParseNumbersAsStringsFlag); these are never called.
  bool Int(int) { return scalar("a number"); }
  bool Uint(unsigned) { return scalar("a number"); }
  bool Int64(int64_t) { return scalar("a number"); }
  bool Uint64(uint64_t) { return scalar("a number"); }
  bool Double(double) { return scalar("a number"); }

  bool RawNumber(const char* s, rapidjson::SizeType len, bool) {
    if (skip_ > 0) return true;
    if (!started) return refuseText("a number");
    const std::string_view text(s, len);
    numberEnd_ = std::size_t(s - base) + len;
    if (inList_) {
      // Nearly every entry is one digit (an owned flag): no need for the general parser.
      std::optional<int32_t> v;
      if (len == 1 && unsigned(s[0] - '0') <= 9)
        v = s[0] - '0';
      else
        v = parseInt32(text);
      if (!v) return refuseEntry(shown(text) + " is not a 32-bit integer", true);
      return entryDone(*v);
    }
    if (!field_) return valueDone(true);
    switch (field_->kind) {
      case FieldKind::Int32:
        if (auto v = parseInt32(text)) {
          r_.*(field_->i32) = *v;
          return valueDone(true);
        }
        break;
      case FieldKind::Int64:
        if (auto v = parseInt64(text)) {
          r_.*(field_->i64) = *v;
          return valueDone(true);
        }
        break;
      case FieldKind::Float32:
        if (auto v = parseFloat32(text)) {
          r_.*(field_->f32) = *v;
          return valueDone(true);
        }
        break;
      default:
        return refuse(std::string("a number, not ") + expected(field_->kind));
    }
    return refuse(shown(text) + " is not " + expected(field_->kind));
  }

  bool String(const char* s, rapidjson::SizeType len, bool) {
    if (skip_ > 0) return true;
    if (!started) return refuseText("a string");
    if (inList_) return refuseEntry("text, not a 32-bit integer");
    if (!field_) return valueDone();
    if (field_->kind != FieldKind::Text)
      return refuse(std::string("text, not ") + expected(field_->kind));
    const std::string_view whole(s, len);
    const std::string_view kept = cutUtf8(whole, kMaxRecordText);
    if (!validUtf8(kept)) return refuse("not valid UTF-8");
    (r_.*(field_->text)).assign(kept);
    if (kept.size() < whole.size())
      report(std::string(field_->name), std::to_string(whole.size()) + " bytes, cut to " +
                                            std::to_string(kept.size()));
    return valueDone();
  }

  bool StartObject() {
    if (!started) {
      started = true;
      return true;
    }
    return startNested("an object");
  }
  bool Key(const char* s, rapidjson::SizeType len, bool) {
    if (skip_ == 0) field_ = lookup(std::string_view(s, len));
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    if (skip_ > 0) return unnest();
    closed = true;
    return true;
  }

  bool StartArray() {
    if (!started) return refuseText("a JSON array");
    if (skip_ == 0 && !inList_ && field_ && field_->kind == FieldKind::Int32List) {
      inList_ = true;
      listCount_ = 0;
      (r_.*(field_->list)).fill(0);  // a short list is padded with 0
      return true;
    }
    return startNested("a list");
  }
  bool EndArray(rapidjson::SizeType) {
    if (skip_ > 0) return unnest();
    inList_ = false;
    return valueDone();
  }

  // The text stopped (cut short or broken): a number read just before that is not
  // followed by a separator may itself be cut ("gold":12 of 12345), so it takes its
  // fresh value; entries of a list read so far are kept. Strings, lists and objects
  // are whole once they are handed out.
  void stopped(std::string_view json) {
    const bool confirmed = !lastWasNumber_ || [&] {
      std::size_t i = numberEnd_;
      while (i < json.size() && (json[i] == ' ' || json[i] == '\t' || json[i] == '\n' ||
                                 json[i] == '\r'))
        ++i;
      return i < json.size() && (json[i] == ',' || json[i] == '}' || json[i] == ']');
    }();
    if (inList_ && field_) {
      auto& list = r_.*(field_->list);
      std::size_t kept = listCount_;
      if (!confirmed && lastInList_ && kept > 0) --kept;
      for (std::size_t i = kept; i < list.size(); ++i) list[i] = 0;
      if (kept == 0) {
        resetField(r_, fresh_, *field_);
        seen.reset(index(*field_));
      } else {
        seen.set(index(*field_));
      }
      report(std::string(field_->name), "cut off after " + std::to_string(kept) + " entries");
      return;
    }
    if (!confirmed && last_ && !lastInList_) {
      resetField(r_, fresh_, *last_);
      seen.reset(index(*last_));
      report(std::string(last_->name), "its value may be cut off");
    }
  }

  void report(std::string field, std::string why) {
    if (damaged_.size() < kMaxReported)
      damaged_.push_back({std::move(field), std::move(why)});
    else
      ++unreported;
  }

 private:
  enum class Skipped { Unknown, Field, Entry };

  static std::size_t index(const RecordField& f) {
    return std::size_t(&f - recordFields().data());
  }

  bool scalar(const char* what) {
    if (skip_ > 0) return true;
    if (!started) return refuseText(what);
    if (inList_) return refuseEntry(std::string(what) + ", not a 32-bit integer");
    if (!field_) return valueDone();
    return refuse(std::string(what) + ", not " + expected(field_->kind));
  }
  bool refuseText(const char* what) {
    notObject = std::string("the text is ") + what + ", not a JSON object";
    return false;
  }
  // The current field keeps its fresh value.
  bool refuse(std::string why) {
    resetField(r_, fresh_, *field_);
    report(std::string(field_->name), std::move(why));
    return valueDone();
  }
  bool refuseEntry(std::string why, bool number = false) {
    if (listCount_ < kHelmetCount) {
      (r_.*(field_->list))[listCount_] = (fresh_.*(field_->list))[listCount_];
      report(std::string(field_->name) + "[" + std::to_string(listCount_) + "]", std::move(why));
    }
    ++listCount_;
    lastInList_ = true;
    lastWasNumber_ = number;
    return true;
  }
  bool entryDone(int32_t v) {
    if (listCount_ < kHelmetCount) (r_.*(field_->list))[listCount_] = v;
    ++listCount_;  // entries past the 26th are dropped
    lastInList_ = true;
    lastWasNumber_ = true;
    return true;
  }
  bool startNested(const char* what) {
    if (skip_ == 0) {
      if (inList_) {
        skipped_ = Skipped::Entry;
      } else if (field_) {
        skipped_ = Skipped::Field;
        resetField(r_, fresh_, *field_);
        report(std::string(field_->name), std::string(what) + ", not " + expected(field_->kind));
      } else {
        skipped_ = Skipped::Unknown;
      }
    }
    if (++skip_ > kMaxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  bool unnest() {
    if (--skip_ > 0) return true;
    if (skipped_ == Skipped::Entry) return refuseEntry("a nested value, not a 32-bit integer");
    return valueDone();
  }
  bool valueDone(bool number = false) {
    if (field_) seen.set(index(*field_));
    last_ = field_;
    lastInList_ = false;
    lastWasNumber_ = number;
    field_ = nullptr;
    return true;
  }
  const RecordField* lookup(std::string_view key) {
    // Stored records come in declaration order: try the field after the last one first.
    const auto& fields = recordFields();
    if (next_ < fields.size() && fields[next_].name == key) return &fields[next_++];
    const RecordField* f = findRecordField(key);
    if (f) next_ = index(*f) + 1;
    return f;
  }

  userInfo& r_;
  const userInfo& fresh_;
  std::vector<FieldDamage>& damaged_;
  const RecordField* field_ = nullptr;  // the key being read, null for an unknown key
  const RecordField* last_ = nullptr;   // the field whose value was read last
  bool lastInList_ = false;             // ... or a list entry was
  bool lastWasNumber_ = false;          // ... and it was a number, ending at numberEnd_
  std::size_t numberEnd_ = 0;
  std::size_t next_ = 0;
  int skip_ = 0;  // nesting inside an ignored or refused value
  Skipped skipped_ = Skipped::Unknown;
  bool inList_ = false;
  std::size_t listCount_ = 0;
};

const userInfo& createdRecord() {
  static const userInfo r = [] {
    userInfo c;
    c.Helmet[0] = 1;
    return c;
  }();
  return r;
}

}  // namespace

RecordParse parseRecord(std::string_view json) { return parseRecord(json, createdRecord()); }

RecordParse parseRecord(std::string_view json, const userInfo& fresh) {
  RecordParse result;  // fields not read are filled from `fresh` at the end
  Handler handler(result.record, fresh, result.damaged);
  // In-situ parsing hands out strings and numbers where they lie instead of copying them,
  // which halves the time; it needs a writable, NUL-terminated copy.
  thread_local std::string buffer;
  buffer.assign(json.data(), json.size());
  rapidjson::InsituStringStream stream(buffer.data());
  handler.base = buffer.data();
  rapidjson::Reader reader;
  // Recursion is bounded by the handler, which refuses nesting past kMaxDepth; the text
  // fields' UTF-8 is checked on their own (strings of ignored keys need no check).
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;
  rapidjson::ParseResult ok = reader.Parse<kFlags>(stream, handler);
  const std::size_t end = stream.Tell();
  if (buffer.capacity() > kKeptBuffer) std::string().swap(buffer);  // after a huge text

  auto at = [&] { return " at byte " + std::to_string(ok ? end : ok.Offset()); };
  if (!handler.started) {
    if (!handler.notObject.empty())
      result.error = handler.notObject;
    else if (json.find_first_not_of(" \t\r\n") == std::string_view::npos)
      result.error = "the text is empty";
    else
      result.error = std::string("not a JSON object: ") + rapidjson::GetParseError_En(ok.Code()) + at();
    return result;
  }
  if (!ok && !handler.closed) {
    handler.stopped(json);
    handler.report({}, std::string(handler.tooDeep ? "a value nested too deeply"
                                                   : rapidjson::GetParseError_En(ok.Code())) +
                           at() + "; nothing after it was read");
  } else if (!ok || end != json.size()) {
    // The stream reads a NUL byte as its end; text after one is not JSON either.
    handler.report({}, "text after the record" + at() + " was ignored");
  }
  if (handler.unreported > 0)
    result.damaged.push_back({{}, "and " + std::to_string(handler.unreported) + " more"});

  const auto& fields = recordFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!handler.seen.test(i)) {
      result.missingKeys.emplace_back(fields[i].name);
      resetField(result.record, fresh, fields[i]);
    }
  return result;
}

std::string describeDamage(const std::vector<FieldDamage>& damaged) {
  constexpr std::size_t kLine = 600;
  std::string out;
  for (const FieldDamage& d : damaged) {
    if (!out.empty()) out += "; ";
    if (!d.field.empty()) out.append(d.field).append(": ");
    out += d.why;
    if (out.size() > kLine) break;
  }
  if (out.size() > kLine) out = std::string(cutUtf8(out, kLine)) + "...";
  return out;
}

}  // namespace gi
