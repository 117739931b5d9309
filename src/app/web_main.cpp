// goldiron in a browser page: the page's arguments (the same command line as the desktop
// program's; web/page.js makes them from the address), then the game on the page's
// canvas, or headless from a script with its output on the page. The record lives in the
// page's localStorage, one profile per data folder name ("/data/NAME").
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_wiring.h"
#include "app/inspect.h"
#include "app/script_parser.h"
#include "content_version.h"
#include "engine/art_store.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "platform/canvas_geometry.h"
#include "platform/data_dir.h"
#include "platform/file_art_store.h"
#include "platform/web/local_storage.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"
#include "platform/web/web_prefs.h"
#include "state/record_fields.h"

namespace gi {
namespace {

constexpr std::size_t kMaxLogLine = 1000;

void logLine(const std::string& line) {
  if (line.size() <= kMaxLogLine)
    std::cerr << line << '\n';
  else
    std::cerr << cutUtf8(line, kMaxLogLine) << "...\n";
}

// Everything the game needs, kept for as long as the page shows it (past main()).
struct PageGame {
  LocalStorage storage;
  std::unique_ptr<WebPreferences> prefs;
  GameServices services;  // before the engine: the scenes go first
  std::unique_ptr<Engine> engine;
  WebAudio audio;
  std::unique_ptr<WebBackend> backend;
  std::unique_ptr<FileArtStore> art;
};

PageGame* game = nullptr;

std::string profileOf(const std::string& dataDir) {
  const auto slash = dataDir.find_last_of('/');
  std::string name = slash == std::string::npos ? dataDir : dataDir.substr(slash + 1);
  return name.empty() ? "main" : name;
}

int run(const CliOptions& cli) {
  CliOptions options = cli;
  if (options.dataDir.empty()) options.dataDir = "/data/main";
  std::string error;
  if (!makeDataDir(options.dataDir, &error)) {
    logLine("error: " + error);
    return 1;
  }
  game = new PageGame;  // lives with the page
  game->prefs = std::make_unique<WebPreferences>(game->storage, profileOf(options.dataDir));

  EngineConfig config;
  std::random_device rd;
  config.seed = options.seed ? *options.seed : (uint64_t(rd()) << 32) ^ rd();
  config.platform.dataDir = options.dataDir;
  config.platform.kind = PlatformKind::Web;
  game->services.os.launch = [](const std::vector<std::string>& argv) {
    return gi_web_open_url(argv.back().c_str()) != 0;
  };
  game->engine = std::make_unique<Engine>(config);
  Engine& engine = *game->engine;
  engine.setLogSink(logLine);
  engine.setPreferences(game->prefs.get());
  // Headless, the stand-in a script steers; playing, the page's clipboard.
  game->services.start(engine, options.dataDir, config.seed, logLine, GOLDIRON_VERSION,
                       options.headless ? DesktopClipboard::Kind::StandIn
                                        : DesktopClipboard::Kind::System);

  if (options.headless) {
    std::ifstream script(options.script);
    if (!script) {
      logLine("error: cannot read script " + quotedForError(options.script));
      return 2;
    }
    const int code = runScript(engine, game->services, script, std::cout, std::cerr, nullptr, logLine);
    game->prefs->commit(0, true);
    std::cout.flush();
    return code;
  }

  // The generated art, kept in the page's IndexedDB between visits (web/page.js mounts
  // it at /art): a later visit reads the pictures instead of drawing them again.
  game->art = FileArtStore::open("/art", GOLDIRON_CONTENT_VERSION, &error);
  if (game->art)
    useArtStore(game->art.get());
  else
    logLine("art is made afresh at every visit: " + error);
  game->backend = WebBackend::open(engine, *game->prefs, &error);
  if (!game->backend) {
    logLine("error: " + error);
    return 1;
  }
  engine.setAudio(&game->audio);
  registerScenes(engine, game->services.ctx);
  DesktopOs& os = game->services.os;
  game->backend->start([&os] { return os.quitRequested; });
  return 0;
}

}  // namespace
}  // namespace gi

// What the page (and its tests) may ask of the game while it plays. The texts stay
// valid until the next call.
extern "C" {
// The `ui PATH` line of automation with "canvas": [x, y], the node's origin in canvas
// pixels (top-left origin, y down); "null" when there is no such node.
EMSCRIPTEN_KEEPALIVE const char* gi_web_ui(const char* path) {
  static std::string text;
  gi::Node* n = gi::game && gi::game->engine ? gi::game->engine->find(path) : nullptr;
  if (!n) return "null";
  text = gi::describeNode(*n);
  const gi::Vec2 at = gi::canvasToScreen(gi::worldTransform(*n).apply({0, 0}));
  text.pop_back();  // the closing brace
  text += ",\"canvas\":[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]}";
  return text.c_str();
}
// The `dump` line of automation.
EMSCRIPTEN_KEEPALIVE const char* gi_web_dump() {
  static std::string text;
  if (!gi::game || !gi::game->engine) return "null";
  text = gi::dumpState(*gi::game->engine);
  return text.c_str();
}
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gi::CliResult cli = gi::parseCli(args);
  if (!cli.error.empty()) {
    std::cerr << "error: " << gi::cutUtf8(cli.error, 1000) << '\n';
    return 2;
  }
  if (cli.options.version) {
    std::cout << "goldiron " << GOLDIRON_VERSION << '\n';
    return 0;
  }
  const int code = gi::run(cli.options);
  if (cli.options.headless || code != 0) gi_web_script_done(code);  // a playing page goes on
  return code;
}
