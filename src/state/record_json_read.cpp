// Reading a stored record field by field, so that one damaged value costs that value
// and not the player's whole progress.
//
// A syntax error does not end the reading: the member it lies in is dropped and reading
// goes on at the next key of a field ("gold":), found in the text itself, or inside the
// helmet list at its next entry. The game writes records compactly, in declaration
// order, each list entry one digit: a damaged list that still has that shape is read
// digit by digit in its places, so that the entries after a damaged one keep theirs.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <bitset>

#include "state/record_fields.h"
#include "state/record_json.h"

namespace gi {
namespace {

constexpr int kMaxDepth = 32;                   // nesting allowed inside ignored values
constexpr std::size_t kKeptBuffer = 64 * 1024;  // the parse buffer is kept up to this size
constexpr std::size_t kMaxReported = 40;        // damage entries listed; more are counted
constexpr std::size_t kShown = 40;              // characters of a refused value quoted
constexpr std::size_t kNone = std::size_t(-1);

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

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool startsEntry(char c) { return c == '-' || (c >= '0' && c <= '9'); }

std::size_t skipSpace(std::string_view s, std::size_t i) {
  while (i < s.size() && isSpace(s[i])) ++i;
  return i;
}

// The field whose key ("name":) has its opening quote at `at`, or null.
const RecordField* keyAt(std::string_view json, std::size_t at) {
  constexpr std::size_t kLongestName = 12;  // "GoldironTime"
  if (at >= json.size() || json[at] != '"') return nullptr;
  const std::size_t close = json.find('"', at + 1);
  if (close == std::string_view::npos || close - at - 1 > kLongestName ||
      close + 1 >= json.size() || json[close + 1] != ':')
    return nullptr;
  return findRecordField(json.substr(at + 1, close - at - 1));
}

// The quote of the first field key at or after `from`, or kNone.
std::size_t nextKey(std::string_view json, std::size_t from) {
  for (std::size_t at = json.find('"', from); at != std::string_view::npos;
       at = json.find('"', at + 1))
    if (keyAt(json, at)) return at;
  return kNone;
}

// Where the parser goes on after damage: `at` is the byte that is overwritten with the
// '{' (before a key) or '[' (before a list entry) the next pass starts with.
struct Resume {
  enum Kind { Stop, AtKey, InList, Closed } kind = Stop;
  std::size_t at = 0;
};

// SAX handler over the record object. A value is written into the record as it comes;
// one that cannot be read as its field's type puts the fresh value back and is listed.
// Nested values of unknown keys, and those refused, are skipped up to kMaxDepth.
class Handler {
 public:
  Handler(userInfo& r, const userInfo& fresh, std::vector<FieldDamage>& damaged)
      : r_(r), fresh_(fresh), damaged_(damaged) {}

  const char* base = nullptr;  // the parse buffer: numbers are handed out where they lie
  std::string_view text;       // the text itself, as it was before the in-situ parse
  std::bitset<kRecordFieldCount> seen;
  bool started = false;      // the text opened an object
  bool closed = false;       // ... and closed it
  std::string notObject;     // why the text is not an object, when it is not
  bool tooDeep = false;      // stopped inside a value nested past kMaxDepth
  std::size_t unreported = 0;

  // A pass of the parser over `stream`, which starts at byte `start` of the text.
  void beginPass(Resume::Kind how, rapidjson::InsituStringStream& stream, std::size_t start) {
    stream_ = &stream;
    streamStart_ = start;
    passStart_ = how;
    skip_ = 0;
    tooDeep = false;
    if (how == Resume::AtKey) {
      field_ = nullptr;
      inMember_ = false;
      inList_ = false;
    }
  }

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
    numberStart_ = std::size_t(s - base);
    numberEnd_ = numberStart_ + len;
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
    const bool done = stringValue(s, len);
    lastStringAt_ = std::size_t(s - base) - 1;  // in situ, a string starts after its quote
    return done;
  }
  bool stringValue(const char* s, rapidjson::SizeType len) {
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
    if (!started || passStart_ == Resume::AtKey) {
      started = true;
      passStart_ = Resume::Stop;
      return true;
    }
    return startNested("an object");
  }
  bool Key(const char* s, rapidjson::SizeType len, bool) {
    if (skip_ > 0) return true;
    keyStart_ = std::size_t(s - base) - 1;  // in situ, a string starts after its quote
    inMember_ = true;
    field_ = lookup(std::string_view(s, len));
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    if (skip_ > 0) return unnest();
    closed = true;
    return true;
  }

  bool StartArray() {
    if (passStart_ == Resume::InList) {
      passStart_ = Resume::Stop;
      return true;  // the list goes on after a damaged entry
    }
    if (!started) return refuseText("a JSON array");
    if (skip_ == 0 && !inList_ && field_ && field_->kind == FieldKind::Int32List) {
      inList_ = true;
      listCount_ = 0;
      listOpen_ = position();
      (r_.*(field_->list)).fill(0);  // a short list is padded with 0
      return true;
    }
    return startNested("a list");
  }
  bool EndArray(rapidjson::SizeType) {
    if (skip_ > 0) return unnest();
    inList_ = false;
    if (listCount_ != kHelmetCount) {
      // A separator turned into a digit joins two entries ("1,1" as "151").
      const std::size_t count = listCount_;
      const bool placed = readInPlaces();
      report(std::string(field_->name), std::to_string(count) + " entries, not " +
                                            std::to_string(kHelmetCount) +
                                            (placed ? "; read in their places" : ""));
    }
    return valueDone();
  }

  // After a syntax error at byte `errAt`: what it cost, and where reading goes on.
  Resume resume(std::string_view json, std::size_t errAt, const std::string& why) {
    const std::string where = why + " at byte " + std::to_string(errAt);
    // With nothing to read on at, the text is taken as cut there (stopped()).
    if (inList_) return resumeInList(json, errAt, where);
    if (inMember_ || skip_ > 0 || tooDeep) {
      if (inMember_ && skip_ == 0 && field_ && field_->kind == FieldKind::Int32List) {
        // The list's '[' itself is damaged: it is where the game puts it, after the key.
        listOpen_ = keyStart_ + field_->name.size() + 4;
        if (readInPlaces()) {
          report(std::string(field_->name), where + "; read in its places");
          return afterList(json);
        }
      }
      // The key was read and its value was not: the member goes (a nested value's field
      // was reset and told when it began).
      const std::size_t at = nextKey(json, keyStart_ + 1);
      if (at == kNone) return {};
      if (field_ && skip_ == 0) {
        resetField(r_, fresh_, *field_);
        report(std::string(field_->name), "damaged: " + where);
      } else if (!field_) {
        report({}, where + "; the value of an unknown key was dropped");
      }
      return atKey(at);
    }
    // Between members: a separator or a key is damaged, or the end of the text or number
    // read last is (a text's closing quote then took the next key's): the next key is looked
    // for from that value's start.
    const std::size_t end = lastEnd(json);
    const std::size_t from = end == kNone ? errAt : lastWasNumber_ ? numberStart_ : lastStringAt_ + 1;
    const std::size_t at = nextKey(json, from);
    if (at == kNone) return {};
    if (last_ && !lastIntact(json, errAt, end, at)) {
      resetField(r_, fresh_, *last_);
      seen.reset(index(*last_));
      report(std::string(last_->name), "may be damaged: " + where);
    } else {
      report({}, where + "; read on from byte " + std::to_string(at));
    }
    return atKey(at);
  }

  // The text stopped (cut short or broken): a number read just before that is not
  // followed by a separator may itself be cut ("gold":12 of 12345), so it takes its
  // fresh value; entries of a list read so far are kept. Strings, lists and objects
  // are whole once they are handed out.
  void stopped(std::string_view json) {
    const bool confirmed = !lastWasNumber_ || [&] {
      std::size_t i = skipSpace(json, numberEnd_);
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
  // Where the stream is: right only in the hooks of objects, lists and literals (strings
  // and numbers are read on a copy of the stream, which is put back after their hook).
  std::size_t position() const { return streamStart_ + stream_->Tell(); }

  // Whether the text or number read last, ending at `end`, is whole, after an error at
  // `errAt` and with the next key at `key`. The game writes one ',' between a value and the
  // next key: damage in the value cuts it short of that place, damage in the separator or
  // the key leaves it there.
  static bool lastIntact(std::string_view json, std::size_t errAt, std::size_t end,
                         std::size_t key) {
    if (end == kNone || key == end + 1) return true;  // at most the separator is damaged
    if (errAt == end) return false;                   // the value goes on past its end
    if (errAt == end + 1 && json[end] == ',') {
      // A ',' then damage: the next key's opening quote ("gold" as xgold"), or a value cut
      // by a ',' of its own (12,45 of 12345).
      const std::size_t close = json.find('"', end + 2);
      return close != std::string_view::npos && close + 1 < json.size() && json[close + 1] == ':' &&
             findRecordField(json.substr(end + 2, close - end - 2)) != nullptr;
    }
    return errAt > end + 1;
  }

  // Where the text or number read last ends; kNone after a value that ends with a bracket
  // or a literal of its own, which a damaged byte after it leaves whole.
  std::size_t lastEnd(std::string_view json) const {
    if (lastWasNumber_) return numberEnd_;
    if (lastStringAt_ == kNone) return kNone;
    for (std::size_t i = lastStringAt_ + 1; i < json.size(); ++i) {
      if (json[i] == '\\')
        ++i;
      else if (json[i] == '"')
        return i + 1;
    }
    return kNone;
  }

  static Resume atKey(std::size_t quote) {
    if (quote == kNone || quote == 0) return {};
    return {Resume::AtKey, quote - 1};
  }

  // The list as the game writes it, read again digit by digit in its places: entry k at
  // listOpen_ + 2k, a ',' between, the ']' after the last. A list with more than two
  // bytes out of that shape is not one (false, nothing changed). A place without a digit
  // takes its fresh value; the rest keep their places whatever broke the parse.
  bool readInPlaces() {
    constexpr std::size_t kSpan = 2 * kHelmetCount - 1;
    constexpr int kMaxOff = 2;
    if (listOpen_ == kNone || listOpen_ + kSpan >= text.size()) return false;
    int off = text[listOpen_ + kSpan] == ']' ? 0 : 1;
    for (std::size_t i = 0; i < kSpan && off <= kMaxOff; ++i) {
      const char c = text[listOpen_ + i];
      off += i % 2 == 0 ? !(c >= '0' && c <= '9') : c != ',';
    }
    if (off > kMaxOff) return false;
    auto& list = r_.*(field_->list);
    for (std::size_t k = 0; k < kHelmetCount; ++k) {
      const char c = text[listOpen_ + 2 * k];
      if (c >= '0' && c <= '9') {
        list[k] = c - '0';
      } else {
        list[k] = (fresh_.*(field_->list))[k];
        report(std::string(field_->name) + "[" + std::to_string(k) + "]",
               "damaged at byte " + std::to_string(listOpen_ + 2 * k));
      }
    }
    listCount_ = kHelmetCount;
    return true;
  }

  // An error inside the list. In the game's shape the list is read in its places and the
  // record goes on after it; otherwise the entry the error lies in takes its fresh value
  // and reading goes on at the next entry.
  Resume resumeInList(std::string_view json, std::size_t errAt, const std::string& where) {
    const std::string name(field_->name);
    if (readInPlaces()) {
      report(name, where + "; read in its places");
      return afterList(json);
    }
    // The entry read last, when the error is right after it, may be cut ("1" of "12").
    const bool lastCut = lastInList_ && lastWasNumber_ && skipSpace(json, numberEnd_) == errAt;
    const std::size_t damaged = lastCut && listCount_ > 0 ? listCount_ - 1 : listCount_;
    std::size_t next = kNone;
    for (std::size_t i = errAt + 1; i < json.size() && json[i] != ']' && json[i] != '}'; ++i)
      if (json[i - 1] == ',' && startsEntry(json[i])) {
        next = i;
        break;
      }
    if (next == kNone) return {};  // taken as cut there (stopped())
    auto& list = r_.*(field_->list);
    if (damaged < kHelmetCount) {
      list[damaged] = (fresh_.*(field_->list))[damaged];
      report(name + "[" + std::to_string(damaged) + "]", "damaged: " + where);
    }
    listCount_ = damaged + 1;
    lastInList_ = false;
    lastWasNumber_ = false;
    return {Resume::InList, next - 1};  // the '[' goes where the separator was
  }

  // Where the record goes on after a list read in its places.
  Resume afterList(std::string_view json) {
    finishList();
    const std::size_t after = listOpen_ + 2 * kHelmetCount;  // past the ']'
    const std::size_t at = skipSpace(json, after);
    if (at < json.size() && json[at] == '}') return {Resume::Closed, at};
    if (at < json.size() && json[at] == ',' && keyAt(json, at + 1)) return {Resume::AtKey, at};
    return atKey(nextKey(json, after));
  }

  void finishList() {
    seen.set(index(*field_));
    last_ = field_;
    lastInList_ = false;
    lastWasNumber_ = false;
    field_ = nullptr;
    inList_ = false;
    inMember_ = false;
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
    lastStringAt_ = kNone;
    field_ = nullptr;
    inMember_ = false;
    return true;
  }
  const RecordField* lookup(std::string_view key) {
    // Stored records come in declaration order: try the field after the last one first.
    const auto& fields = recordFields();
    const bool inPlace = next_ < fields.size() && fields[next_].name == key;
    const RecordField* f = inPlace ? &fields[next_] : findRecordField(key);
    if (!f) return nullptr;
    const std::size_t i = index(*f);
    next_ = i + 1;
    if (seen.test(i)) {
      // A key given twice: one of them is likely another key damaged (_pat1 for _pat2).
      // The one that came in its place wins.
      if (outOfPlace_.test(i) && inPlace) {
        outOfPlace_.reset(i);
        report(std::string(f->name), "given twice; the one in its place was kept");
        return f;
      }
      report(std::string(f->name), "given twice; the first was kept");
      return nullptr;
    }
    outOfPlace_.set(i, !inPlace);
    return f;
  }

  userInfo& r_;
  const userInfo& fresh_;
  std::vector<FieldDamage>& damaged_;
  rapidjson::InsituStringStream* stream_ = nullptr;
  std::size_t streamStart_ = 0;
  Resume::Kind passStart_ = Resume::Stop;  // how the current pass began, until it did
  const RecordField* field_ = nullptr;     // the key being read, null for an unknown key
  bool inMember_ = false;                  // a key was read and its value is not done
  std::size_t keyStart_ = 0;               // where that key's quote is
  const RecordField* last_ = nullptr;      // the field whose value was read last
  bool lastInList_ = false;                // ... or a list entry was
  bool lastWasNumber_ = false;             // ... and it was a number, ending at numberEnd_
  std::size_t lastStringAt_ = kNone;       // ... or a text was, its quote here
  std::size_t numberStart_ = 0;
  std::size_t numberEnd_ = 0;
  std::size_t next_ = 0;
  std::bitset<kRecordFieldCount> outOfPlace_;  // read where another key was due
  int skip_ = 0;  // nesting inside an ignored or refused value
  Skipped skipped_ = Skipped::Unknown;
  bool inList_ = false;
  std::size_t listCount_ = 0;
  std::size_t listOpen_ = kNone;  // where the list's first entry is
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
  // which halves the time; it needs a writable, NUL-terminated copy. A pass after damage
  // starts in that copy with a '{' or '[' written over the byte before the key or entry
  // it resumes at, so offsets stay those of `json`.
  thread_local std::string buffer;
  buffer.assign(json.data(), json.size());
  handler.base = buffer.data();
  handler.text = json;
  rapidjson::Reader reader;
  // Recursion is bounded by the handler, which refuses nesting past kMaxDepth; the text
  // fields' UTF-8 is checked on their own (strings of ignored keys need no check).
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;

  Resume pass;  // Stop: the first pass, from the record's own '{'
  // The first byte may be the damaged one: the record's first key right after it.
  const std::size_t first = skipSpace(json, 0);
  if (first < json.size() && json[first] != '{') {
    if (keyAt(json, first + 1))
      pass = {Resume::AtKey, first};
    else if (first > 0 && keyAt(json, first))
      pass = {Resume::AtKey, first - 1};
    if (pass.kind == Resume::AtKey) handler.report({}, "the record's opening brace is damaged");
  }
  rapidjson::ParseResult ok;
  std::size_t stop = 0;      // where the last pass ended, or its error
  std::size_t reach = 0;     // how far passes have read (and written, in situ)
  std::size_t trailing = kNone;
  for (;;) {
    const std::size_t start = pass.kind == Resume::Stop ? 0 : pass.at;
    std::copy(json.begin() + std::ptrdiff_t(start),
              json.begin() + std::ptrdiff_t(std::max(start, std::min(reach, json.size()))),
              buffer.begin() + std::ptrdiff_t(start));
    if (pass.kind == Resume::AtKey) buffer[start] = '{';
    if (pass.kind == Resume::InList) buffer[start] = '[';
    rapidjson::InsituStringStream stream(buffer.data() + start);
    handler.beginPass(pass.kind, stream, start);
    if (pass.kind == Resume::InList)
      ok = reader.Parse<kFlags | rapidjson::kParseStopWhenDoneFlag>(stream, handler);
    else
      ok = reader.Parse<kFlags>(stream, handler);
    stop = start + (ok ? stream.Tell() : ok.Offset());
    reach = std::max(reach, start + stream.Tell() + 1);

    std::size_t errAt = stop;
    std::string why;
    if (pass.kind == Resume::InList && ok) {
      // The list ended: the record goes on after it, or closes.
      const std::size_t after = skipSpace(json, stop);
      if (after < json.size() && json[after] == ',') {
        pass = {Resume::AtKey, after};
        continue;
      }
      if (after < json.size() && json[after] == '}') {
        handler.closed = true;
        if (skipSpace(json, after + 1) != json.size()) trailing = after + 1;
        break;
      }
      errAt = after;
      why = "a damaged separator";
    } else if (ok || handler.closed) {
      // Text after the end (after a NUL byte too, which ends the stream). A record whose
      // fields go on there was closed by a damaged byte.
      if (stop != json.size()) trailing = stop;
      if (trailing == kNone || handler.seen.all() || nextKey(json, stop) == kNone) break;
      handler.closed = false;
      trailing = kNone;
      errAt = stop;  // the '}'
      while (errAt > 1 && (isSpace(json[errAt - 1]) || json[errAt - 1] == '\0')) --errAt;
      --errAt;
      why = "a '}' inside the record";
    } else if (!handler.started) {
      break;
    } else {
      why = handler.tooDeep ? "a value nested too deeply" : rapidjson::GetParseError_En(ok.Code());
    }
    Resume next = handler.resume(json, errAt, why);
    if (next.kind == Resume::Closed) {
      handler.closed = true;
      if (skipSpace(json, next.at + 1) != json.size()) trailing = next.at + 1;
      break;
    }
    if (next.kind == Resume::Stop || next.at <= start) {
      handler.stopped(json);
      handler.report({}, why + " at byte " + std::to_string(errAt) + "; nothing after it was read");
      break;
    }
    pass = next;
  }
  if (buffer.capacity() > kKeptBuffer) std::string().swap(buffer);  // after a huge text

  if (!handler.started) {
    if (!handler.notObject.empty())
      result.error = handler.notObject;
    else if (json.find_first_not_of(" \t\r\n") == std::string_view::npos)
      result.error = "the text is empty";
    else
      result.error = std::string("not a JSON object: ") + rapidjson::GetParseError_En(ok.Code()) +
                     " at byte " + std::to_string(stop);
    return result;
  }
  // The stream reads a NUL byte as its end; text after one is not JSON either.
  if (trailing != kNone)
    handler.report({}, "text after the record at byte " + std::to_string(trailing) + " was ignored");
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
