#pragma once
// The automation script's commands, read without a game: one table gives each command
// its name, arguments, bounds and one line of help, and parsing a line checks everything
// that can be checked before the game runs it (numbers and their bounds, known keys and
// services, record field names and values). The runner then only carries commands out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gi {

struct ScriptCommand {
  enum class Kind { Empty, Frames, Seconds, Until, Down, Up, Tap, Drag, Key, Set, Rig, Service, Feedback, Dump, Ui, Tree, Shot, Hit };
  Kind kind = Kind::Empty;  // Empty: a blank or comment line
  std::string name;         // the command word as written
  int64_t frames = 0;       // frames, seconds: how many frames to run; drag: frames it moves in
  float dt = 1.0f / 60.0f;  // frames: their length in seconds
  double seconds = 0;       // until: the limit in seconds of game time
  std::string text;         // the path, scene, field (Helmet[3]), service name, key or file
  std::string value;        // set, service: the value; feedback: on, off; until: the limit as written
  std::vector<int> values;  // rig
  float dx = 0, dy = 0;     // drag: the way the finger moves, canvas pixels (x right, y up)
  float x = 0, y = 0;       // hit: a canvas pixel, from the top-left, y down
};

// Bounds of the commands that run frames: past them a script is refused, not run for ages
// or wrapped to nothing.
inline constexpr int64_t kMaxScriptFrames = 1'000'000'000;  // about 190 days of 1/60-s frames
inline constexpr double kMaxScriptSeconds = 10'000'000;     // game time, about 115 days
inline constexpr float kMaxFrameLength = 3600;              // seconds of one frame
inline constexpr float kMaxDragDistance = 10000;            // canvas pixels, either way
inline constexpr double kMaxDragSeconds = 600;
inline constexpr double kDefaultDragSeconds = 0.25;         // a brisk swipe of a finger

struct ScriptCommandInfo {
  std::string_view name;
  std::string_view usage;  // e.g. "frames N [DT]"
  std::string_view help;   // one line
};
// Every command, in the order docs/automation.md lists them.
const std::vector<ScriptCommandInfo>& scriptCommands();

// Splits a line into words; '#' starts a comment.
std::vector<std::string> splitCommand(const std::string& line);

// Reads one line. Returns false with `error` ("frames: N must ...") when it is not a
// command that can be carried out; `out` is then unspecified.
bool parseScriptLine(const std::string& line, ScriptCommand& out, std::string& error);

// `text` quoted for an error line, cut to a readable length.
std::string quotedForError(std::string_view text);

}  // namespace gi
