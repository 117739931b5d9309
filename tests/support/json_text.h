#pragma once
// JSON the game prints or stores, parsed for checks that name the value they mean: a record's
// "gold", a `ui` line's "text", the stored record under "json". A check that searched the text
// for "\"gold\":5" also passed on "\"gold\":55" or on a "gold" of another object; these read the
// one value at a path. A text that is not JSON parses to nothing, so every lookup in it fails.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gi::test {

class Json {
 public:
  Json() = default;
  explicit Json(std::string_view text) : text_(text) {
    doc_.Parse<rapidjson::kParseFullPrecisionFlag>(text_.data(), text_.size());
    parsed_ = !doc_.HasParseError();
  }
  Json(const Json& o) : Json(std::string_view(o.text_)) {}
  Json& operator=(const Json& o) {
    if (this != &o) *this = Json(std::string_view(o.text_));
    return *this;
  }
  Json(Json&&) = default;
  Json& operator=(Json&&) = default;

  bool parsed() const { return parsed_; }
  const std::string& text() const { return text_; }

  // The value at `path`: keys and array indexes joined by dots ("record.Helmet.0"), "" for
  // the whole text; null where there is none.
  const rapidjson::Value* find(std::string_view path) const {
    if (!parsed_) return nullptr;
    const rapidjson::Value* v = &doc_;
    while (!path.empty()) {
      const size_t dot = path.find('.');
      const std::string_view step = path.substr(0, dot);
      path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
      if (v->IsObject()) {
        auto m = v->FindMember(rapidjson::Value(rapidjson::StringRef(step.data(), step.size())));
        if (m == v->MemberEnd()) return nullptr;
        v = &m->value;
      } else if (v->IsArray() && !step.empty() &&
                 step.find_first_not_of("0123456789") == std::string_view::npos) {
        const size_t i = std::stoul(std::string(step));
        if (i >= v->Size()) return nullptr;
        v = &(*v)[rapidjson::SizeType(i)];
      } else {
        return nullptr;
      }
    }
    return v;
  }
  bool has(std::string_view path) const { return find(path) != nullptr; }

  // The value at `path` when it is of that kind; nothing otherwise.
  std::optional<int64_t> integer(std::string_view path) const {
    const rapidjson::Value* v = find(path);
    if (!v || !v->IsInt64()) return std::nullopt;
    return v->GetInt64();
  }
  std::optional<double> number(std::string_view path) const {
    const rapidjson::Value* v = find(path);
    if (!v || !v->IsNumber()) return std::nullopt;
    return v->GetDouble();
  }
  std::optional<std::string> string(std::string_view path) const {
    const rapidjson::Value* v = find(path);
    if (!v || !v->IsString()) return std::nullopt;
    return std::string(v->GetString(), v->GetStringLength());
  }
  std::optional<bool> boolean(std::string_view path) const {
    const rapidjson::Value* v = find(path);
    if (!v || !v->IsBool()) return std::nullopt;
    return v->GetBool();
  }
  // An array of numbers (a position, a colour, the helmets owned).
  std::optional<std::vector<double>> numbers(std::string_view path) const {
    const rapidjson::Value* v = find(path);
    if (!v || !v->IsArray()) return std::nullopt;
    std::vector<double> out;
    for (const auto& e : v->GetArray()) {
      if (!e.IsNumber()) return std::nullopt;
      out.push_back(e.GetDouble());
    }
    return out;
  }
  // The value at `path` written again as compact JSON: two values compare equal as text when
  // they hold the same, whatever the spacing of the texts they came from.
  std::optional<std::string> compact(std::string_view path) const {
    const rapidjson::Value* v = find(path);
    if (!v) return std::nullopt;
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    v->Accept(writer);
    return std::string(out.GetString(), out.GetSize());
  }

 private:
  std::string text_;
  rapidjson::Document doc_;
  bool parsed_ = false;
};

inline void PrintTo(const Json& j, std::ostream* os) { *os << j.text(); }

// What a scripted run printed, line by line: the `dump` lines (objects with a "scene") and the
// `ui` lines (objects with a "path"), each in the order printed.
class JsonLines {
 public:
  explicit JsonLines(std::string_view out) {
    while (!out.empty()) {
      const size_t end = out.find('\n');
      const std::string_view line = out.substr(0, end);
      out = end == std::string_view::npos ? std::string_view() : out.substr(end + 1);
      if (line.empty() || line.front() != '{') continue;
      Json j(line);
      if (j.has("scene")) dumps_.push_back(j);
      if (const auto path = j.string("path")) uis_.push_back({*path, j});
      all_.push_back(std::move(j));
    }
  }

  // The nth `dump` line, counted from 0 (from the end when negative: -1 is the last); an
  // empty Json, in which every lookup fails, when there is none. Asked of a temporary, a copy.
  const Json& dump(int nth = 0) const& { return pick(dumps_, nth); }
  Json dump(int nth = 0) && { return pick(dumps_, nth); }
  size_t dumpCount() const { return dumps_.size(); }
  // The nth `ui` line printed for `path`, counted as dump() counts.
  const Json& ui(std::string_view path, int nth = 0) const& {
    std::vector<const Json*> of;
    for (const auto& [p, j] : uis_)
      if (p == path) of.push_back(&j);
    return pickPtr(of, nth);
  }
  Json ui(std::string_view path, int nth = 0) && {
    return static_cast<const JsonLines&>(*this).ui(path, nth);
  }
  size_t uiCount(std::string_view path) const {
    size_t n = 0;
    for (const auto& u : uis_) n += u.first == path;
    return n;
  }
  // Every JSON line, in order.
  const std::vector<Json>& all() const& { return all_; }
  std::vector<Json> all() && { return all_; }

 private:
  static const Json& none() {
    static const Json empty;
    return empty;
  }
  static const Json& pick(const std::vector<Json>& v, int nth) {
    const long i = nth < 0 ? long(v.size()) + nth : nth;
    return i >= 0 && i < long(v.size()) ? v[size_t(i)] : none();
  }
  static const Json& pickPtr(const std::vector<const Json*>& v, int nth) {
    const long i = nth < 0 ? long(v.size()) + nth : nth;
    return i >= 0 && i < long(v.size()) ? *v[size_t(i)] : none();
  }

  std::vector<Json> all_, dumps_;
  std::vector<std::pair<std::string, Json>> uis_;
};

}  // namespace gi::test
