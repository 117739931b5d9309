/*
 * Turns one line of a script into a ScriptCommand or an error text, without running anything.
 * parseScriptLine splits the line into words, looks the first one up in the table of specs, checks
 * the number of arguments against that row and calls the row's parse function. That function
 * converts and checks the words and fills the command's fields. The parse functions read w[1] and
 * onward without a test of their own, so they depend on the count check having run first.
 * scriptCommands hands out the names and usage texts from the same table.
 */
#include "app/script_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/keys.h"
#include "state/record_fields.h"
#include "state/user_info.h"

namespace gi {
namespace {

using Words = std::vector<std::string>;
using Kind = ScriptCommand::Kind;

// The whole word must be the number: "12x" fails, as does "1.5" read as an integer, an empty word,
// a leading "+" or a value too large for T. from_chars ignores the locale, so a decimal point is a
// point on every computer.
template <class T>
std::optional<T> number(const std::string& s) {
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;  // "nan", "inf"
  return v;
}

// Returns false so that a parser can set the error and leave in one statement.
bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

std::string q(const std::string& s) { return quotedForError(s); }

// Seconds of game time as a script writes them: finite, >= 0, within the bound.
bool secondsArg(const std::string& cmd, const std::string& word, double& out, std::string& error) {
  auto s = number<double>(word);
  if (!s || *s < 0)
    return fail(error, cmd + ": S must be a number of seconds >= 0, not " + q(word));
  if (*s > kMaxScriptSeconds)
    return fail(error, cmd + ": S must be at most " + std::to_string(int64_t(kMaxScriptSeconds)) +
                           " seconds, not " + q(word));
  // Written only once the word has passed both checks; on failure the caller's value stays as it
  // was.
  out = *s;
  return true;
}

// Without DT, c.dt keeps the value a fresh ScriptCommand has. N may be 0, but DT may not.
bool parseFrames(const Words& w, ScriptCommand& c, std::string& error) {
  auto n = number<long long>(w[1]);
  if (!n || *n < 0) return fail(error, "frames: N must be a whole number >= 0, not " + q(w[1]));
  if (*n > kMaxScriptFrames)
    return fail(error, "frames: N must be at most " + std::to_string(kMaxScriptFrames) + ", not " +
                           q(w[1]));
  c.frames = *n;
  if (w.size() == 3) {
    auto d = number<float>(w[2]);
    if (!d || !(*d > 0))
      return fail(error, "frames: DT must be a number of seconds > 0, not " + q(w[2]));
    if (*d > kMaxFrameLength)
      return fail(error, "frames: DT must be at most " + std::to_string(int(kMaxFrameLength)) +
                             " seconds, not " + q(w[2]));
    c.dt = *d;
  }
  return true;
}

// A part of a frame counts as a whole one: 0.05 s is 3 frames, 0.051 s is 3.06 and so 4. Zero
// seconds gives no frames, unlike a drag, which takes at least one.
bool parseSeconds(const Words& w, ScriptCommand& c, std::string& error) {
  double s = 0;
  if (!secondsArg("seconds", w[1], s, error)) return false;
  // Whole frames until S has passed; the tolerance keeps 60 frames at exactly 1 s.
  c.frames = std::max<int64_t>(0, int64_t(std::ceil(s * 60.0 - 1e-6)));
  return true;
}

// The limit is kept twice, as a number and as the text the script wrote; the default of 10 fills
// both, so a given S must replace both.
bool parseUntil(const Words& w, ScriptCommand& c, std::string& error) {
  c.text = w[1];
  c.seconds = 10;
  c.value = "10";
  if (w.size() == 3) {
    if (!secondsArg("until", w[2], c.seconds, error)) return false;
    c.value = w[2];
  }
  return true;
}

// Takes the word as it stands, with no check that it names a node. The shot command uses it too,
// for its file name.
bool parsePath(const Words& w, ScriptCommand& c, std::string&) {
  c.text = w[1];
  return true;
}

// Frames of 1/60 s a move of `s` seconds takes: at least one, and 60 for exactly 1 s.
int64_t movingFrames(double s) { return std::max<int64_t>(1, int64_t(std::ceil(s * 60.0 - 1e-6))); }

// The words are PATH, DX, DY and perhaps SECONDS, so w[4] exists only when there are five words
// with the command's name. A distance of 0 is accepted; a time of 0 is not.
bool parseDrag(const Words& w, ScriptCommand& c, std::string& error) {
  c.text = w[1];
  const char* names[] = {"DX", "DY"};
  for (int i = 0; i < 2; ++i) {
    auto d = number<float>(w[size_t(2 + i)]);
    if (!d || std::fabs(*d) > kMaxDragDistance)
      return fail(error, std::string("drag: ") + names[i] + " must be a number of canvas pixels from -" +
                             std::to_string(int(kMaxDragDistance)) + " to " +
                             std::to_string(int(kMaxDragDistance)) + ", not " + q(w[size_t(2 + i)]));
    (i == 0 ? c.dx : c.dy) = *d;
  }
  double s = kDefaultDragSeconds;
  if (w.size() == 5) {
    auto v = number<double>(w[4]);
    if (!v || !(*v > 0) || *v > kMaxDragSeconds)
      return fail(error, "drag: SECONDS must be a number above 0 and at most " +
                             std::to_string(int(kMaxDragSeconds)) + ", not " + q(w[4]));
    s = *v;
  }
  c.seconds = s;
  // Worked out here from the seconds: 0.25 s gives 15 frames, and 0.001 s still gives 1.
  c.frames = movingFrames(s);
  return true;
}

bool parseKey(const Words& w, ScriptCommand& c, std::string& error) {
  if (w[1] != "back" && !isKeyName(w[1]))
    return fail(error, "key: unknown key " + q(w[1]) +
                           " (known: back, space, escape, enter, tab, 0-9, a-z, left, right, up, down, f1-f10)");
  if (w.size() == 3 && w[2] != "down" && w[2] != "up")
    return fail(error, "key: " + q(w[2]) + " is neither down nor up");
  // "back" is let through by name in the first check, apart from isKeyName, and takes no HOW at
  // all.
  if (w[1] == "back" && w.size() == 3) return fail(error, "key: back is pressed once, never held");
  c.text = w[1];
  // An empty value stands for pressed and let go in one command.
  c.value = w.size() == 3 ? w[2] : "";
  return true;
}

bool parseSet(const Words& w, ScriptCommand& c, std::string& error) {
  // The value is checked on a scratch record: the real one may not exist yet.
  userInfo scratch;
  // An empty text means that the field took the value. The scratch record is dropped on return;
  // the command carries only the two words.
  std::string why = setField(scratch, w[1], w[2]);
  if (!why.empty()) return fail(error, "set: " + why);
  c.text = w[1];
  c.value = w[2];
  return true;
}

// Values are appended in the order written, so "rig 3 0 7" gives {3, 0, 7}. This relies on
// c.values being empty at the start, which parseScriptLine sees to by resetting the command.
bool parseRig(const Words& w, ScriptCommand& c, std::string& error) {
  for (size_t i = 1; i < w.size(); ++i) {
    auto v = number<int>(w[i]);
    if (!v) return fail(error, "rig: " + q(w[i]) + " is not a whole number");
    c.values.push_back(*v);
  }
  return true;
}

bool parseService(const Words& w, ScriptCommand& c, std::string& error) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> known = {
      {"signin", {"ok", "fail"}},
      {"video", {"none", "finished", "skipped", "failed"}},
      {"cloud", {"ok", "fail", "empty"}},
      {"cloud-data", {}},       // no list: the value is a file
      {"clipboard", {}},        // the text itself (one word), or "empty"
      {"clipboard-file", {}},   // a file's text
      {"clock", {}}};           // Unix milliseconds, or "system"
  // An empty list of values means that any word is accepted here, so a wrong one cannot be
  // reported at this point. A service with a list takes only an exact match, and its error shows
  // the choices joined, as in "ok|fail|empty".
  for (auto& [name, values] : known) {
    if (name != w[1]) continue;
    if (values.empty()) {
      c.text = w[1];
      c.value = w[2];
      return true;
    }
    for (auto& v : values)
      if (v == w[2]) {
        c.text = w[1];
        c.value = w[2];
        return true;
      }
    std::string list;
    for (auto& v : values) list += (list.empty() ? "" : "|") + v;
    return fail(error, "service " + name + ": unknown value " + q(w[2]) + " (" + list + ")");
  }
  return fail(error,
              "service: unknown service " + q(w[1]) + " (signin, video, cloud, cloud-data, clipboard, clipboard-file, clock)");
}

bool parseOnOff(const Words& w, ScriptCommand& c, std::string& error) {
  if (w[1] != "on" && w[1] != "off") return fail(error, c.name + ": " + q(w[1]) + " is neither on nor off");
  c.value = w[1];
  return true;
}

bool parseNothing(const Words&, ScriptCommand&, std::string&) { return true; }

// Both edges count as inside, so 720 and 1280 are accepted. The error texts spell the limits out
// and must change along with kW and kH.
bool parseHit(const Words& w, ScriptCommand& c, std::string& error) {
  // The canvas's size, as the painter and the screenshots know it.
  constexpr float kW = 720, kH = 1280;
  auto x = number<float>(w[1]), y = number<float>(w[2]);
  if (!x || *x < 0 || *x > kW) return fail(error, "hit: X must be a number from 0 to 720, not " + q(w[1]));
  if (!y || *y < 0 || *y > kH) return fail(error, "hit: Y must be a number from 0 to 1280, not " + q(w[2]));
  c.x = *x;
  c.y = *y;
  return true;
}

// One row of the table. The rows are filled by position, so the order of these members must match
// them. minArgs and maxArgs count the words after the command's name.
struct Spec {
  ScriptCommandInfo info;
  Kind kind;
  size_t minArgs, maxArgs;
  bool (*parse)(const Words&, ScriptCommand&, std::string&);
};

// The largest size_t, so the test for too many arguments cannot be true for such a row.
constexpr size_t kMany = size_t(-1);

// A new command needs a row here and a parse function that reads no further than minArgs unless it
// looks at w.size() first. For drag, 3 to 4 arguments mean 4 to 5 words. The table is built at the
// first call and then kept.
const std::vector<Spec>& specs() {
  static const std::vector<Spec> table = {
      {{"frames", "frames N [DT]", "run N frames of DT seconds (default 1/60)"}, Kind::Frames, 1, 2, parseFrames},
      {{"seconds", "seconds S", "run 1/60-s frames until S seconds of game time have passed"}, Kind::Seconds, 1, 1, parseSeconds},
      {{"until", "until SCENE [S]", "run frames until SCENE is active and its first frame has run"}, Kind::Until, 1, 2, parseUntil},
      {{"down", "down PATH", "touch the control at PATH"}, Kind::Down, 1, 1, parsePath},
      {{"up", "up PATH", "release the control at PATH"}, Kind::Up, 1, 1, parsePath},
      {{"tap", "tap PATH", "a click of the control at PATH"}, Kind::Tap, 1, 1, parsePath},
      {{"drag", "drag PATH DX DY [SECONDS]", "a finger down on the middle of PATH, moved by DX, DY canvas pixels (y up) over SECONDS (default 0.25), let go"}, Kind::Drag, 3, 4, parseDrag},
      {{"key", "key NAME [HOW]", "a key pressed and let go, or (HOW: down, up) only pressed or let go"}, Kind::Key, 1, 2, parseKey},
      {{"set", "set FIELD VALUE", "set a record field and save"}, Kind::Set, 2, 2, parseSet},
      {{"rig", "rig V...", "the next random integers drawn return V..."}, Kind::Rig, 1, kMany, parseRig},
      {{"service", "service NAME VALUE", "steer a local service"}, Kind::Service, 2, 2, parseService},
      {{"feedback", "feedback STATE", "on or off: the stages' feedback of kills, levels, purchases, draws and boss fights shown or left out"}, Kind::Feedback, 1, 1, parseOnOff},
      {{"dump", "dump", "print the scene, time, record and manager flags as one JSON line"}, Kind::Dump, 0, 0, parseNothing},
      {{"ui", "ui PATH", "print one JSON line about the node at PATH"}, Kind::Ui, 1, 1, parsePath},
      {{"tree", "tree", "print every node path"}, Kind::Tree, 0, 0, parseNothing},
      {{"shot", "shot FILE", "write a PNG screenshot of the current frame"}, Kind::Shot, 1, 1, parsePath},
      {{"hit", "hit X Y", "print the control a touch at canvas pixel X, Y would press"}, Kind::Hit, 2, 2, parseHit},
  };
  return table;
}

}  // namespace

// Copied from the table once, in its order; the reference stays good for later calls.
const std::vector<ScriptCommandInfo>& scriptCommands() {
  static const std::vector<ScriptCommandInfo> infos = [] {
    std::vector<ScriptCommandInfo> v;
    for (const Spec& s : specs()) v.push_back(s.info);
    return v;
  }();
  return infos;
}

// Blanks always separate and there is no quoting, so an argument cannot contain one. A '#' ends
// the line even inside a word: "tap A#b" gives "tap" and "A". The carriage return counts as a
// blank, so that lines ending in CR LF leave none on their last word.
std::vector<std::string> splitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  for (char ch : line) {
    if (ch == '#') break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      // Runs of blanks make no empty words. The clear is needed because a moved-from string may
      // hold anything.
      if (!cur.empty()) words.push_back(std::move(cur)), cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last word has no blank after it to push it.
  if (!cur.empty()) words.push_back(std::move(cur));
  return words;
}

// Keeps a long word from flooding an error line. The length is in bytes: exactly 60 are shown
// without dots, and longer text gets them inside the closing quote.
std::string quotedForError(std::string_view text) {
  constexpr size_t kShown = 60;
  std::string out = "'";
  out.append(cutUtf8(text, kShown));
  if (text.size() > kShown) out += "...";
  return out + "'";
}

// Returns true for a blank or comment-only line as well, with `out` left as a fresh command. After
// false, `out` may be partly filled and must not be run.
bool parseScriptLine(const std::string& line, ScriptCommand& out, std::string& error) {
  out = ScriptCommand{};
  Words w = splitCommand(line);
  if (w.empty()) return true;
  // Set before the row's parser runs, since parseOnOff begins its error with the name.
  out.name = w[0];
  for (const Spec& s : specs()) {
    if (s.info.name != w[0]) continue;
    const size_t n = w.size() - 1;
    if (n < s.minArgs || n > s.maxArgs) return fail(error, "usage: " + std::string(s.info.usage));
    out.kind = s.kind;
    return s.parse(w, out, error);
  }
  return fail(error, "unknown command " + q(w[0]));
}

}  // namespace gi
