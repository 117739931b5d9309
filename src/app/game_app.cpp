#include "app/game_app.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "app/game_wiring.h"
#include "app/script_parser.h"
#include "art/art.h"
#include "content_version.h"
#include "engine/art_store.h"
#include "engine/engine.h"
#include "platform/data_dir.h"
#include "platform/file_art_store.h"
#include "platform/error_box.h"
#include "platform/instance_lock.h"
#include "platform/prefs_report.h"
#include "platform/sdl_audio.h"
#include "platform/sqlite_prefs.h"
#include "platform/stop_signals.h"
#include "platform/window_backend.h"
#include "scenes/scenes.h"
#include "state/record_fields.h"

namespace gi {
namespace {

constexpr std::size_t kMaxLogLine = 1000;  // a log line stays one readable line

void logLine(const std::string& line) {
  if (line.size() <= kMaxLogLine) {
    std::cerr << line << '\n';
    return;
  }
  std::cerr << cutUtf8(line, kMaxLogLine) << "...\n";
}

// A start that cannot go on: the log line, and in a window a box that says why.
int startFailed(const std::string& error, bool window) {
  logLine("error: " + error);
  if (window) {
    restoreDefaultStopSignals();  // nothing to save: a signal may end the wait for the box
    std::string why;
    if (!showStartErrorBox(std::string(cutUtf8(error, kMaxLogLine)), &why) && !why.empty())
      logLine("(no message box: " + why + ")");
  }
  return 1;
}

uint64_t freshSeed() {
  std::random_device rd;
  return (uint64_t(rd()) << 32) ^ rd();
}

int runHeadless(Engine& engine, const CliOptions& options, GameServices& services) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      logLine("error: cannot read script " + quotedForError(options.script));
      return 2;
    }
    in = &file;
  }
  return runScript(engine, services, *in, std::cout, std::cerr, [] { return stopSignal() != 0; },
                   logLine);
}

// The generated art, kept in the data folder between runs of the window; none when the
// folder cannot take it (then it is made afresh, as headless always does).
std::unique_ptr<FileArtStore> openArtStore(const std::string& dataDir) {
  std::string error;
  auto store = FileArtStore::open(dataDir, GOLDIRON_CONTENT_VERSION, &error);
  if (!store) logLine("art is made afresh at every start: " + error);
  useArtStore(store.get());
  return store;
}

// The player's accessibility switches as kept, then as the command line turns them (and keeps).
void applyAccessibility(Engine& engine, const CliOptions& options) {
  engine.access() = loadAccessibility(engine.prefs());
  for (const auto& [name, on] : options.accessSwitches)
    if (AccessSwitch s; accessSwitchNamed(name, s)) setAccessSwitch(engine, s, on);
}

// The sound device, mixing in the format of the game's own sounds.
std::unique_ptr<MixerAudio> openSound(std::string* error) {
  ClipRef hit = art::hitSound();
  return MixerAudio::open(error, hit->sampleRate, hit->channels);
}

int runWindow(Engine& engine, DesktopOs& os, const SceneContext& ctx) {
  std::string error;
  std::unique_ptr<FileArtStore> art = openArtStore(engine.platform().dataDir);
  struct Release {
    ~Release() { useArtStore(nullptr); }
  } release;
  auto window = WindowBackend::open(engine, &error);
  if (!window) return startFailed(error, true);
  auto audio = openSound(&error);
  if (audio)
    engine.setAudio(audio.get());
  else
    logLine("sound is off: " + error);
  // Out of sight the sound holds still with the game.
  window->onSuspend = [&audio](bool suspended) {
    if (audio) audio->setPaused(suspended);
  };
  registerScenes(engine, ctx);
  window->run([&] { return os.quitRequested || stopSignal() != 0; });
  engine.setAudio(nullptr);
  return 0;
}

}  // namespace

int runGame(const CliOptions& options) {
  installStopSignals();  // before SDL starts, so that its own handlers stay off
  std::string error;
  std::optional<std::string> flag;
  if (!options.dataDir.empty()) flag = options.dataDir;
  const bool window = !options.headless;
  std::optional<std::string> dataDir = resolveDataDir(flag, &error);
  if (!dataDir) return startFailed(error, window);
  std::unique_ptr<InstanceLock> lock = InstanceLock::acquire(*dataDir, &error);
  if (!lock) return startFailed(error, window);
  SqlitePrefsOptions storeOptions;
  // For harnesses that kill the game: what the store committed, as it happens.
  if (const char* fd = std::getenv("GOLDIRON_PREFS_REPORT_FD"))
    storeOptions.observer = prefsReporter(std::atoi(fd));
  std::unique_ptr<SqlitePreferences> prefs =
      SqlitePreferences::open(*dataDir, &error, std::move(storeOptions));
  if (!prefs) return startFailed(error, window);

  EngineConfig config;
  config.seed = options.seed ? *options.seed : freshSeed();
  config.platform.dataDir = *dataDir;
  int code = 0;
  {
    GameServices services;  // before the engine: the scenes go first
    if (options.headless)  // scripts and tests start no browser: the address is logged instead
      services.os.launch = [](const std::vector<std::string>& argv) {
        logLine("os: open " + argv.back());
        return true;
      };
    Engine engine(config);
    engine.setLogSink(logLine);
    engine.setPreferences(prefs.get());
    applyAccessibility(engine, options);
    // The system's clipboard in a window; headless, one a script steers and the log shows.
    services.start(engine, *dataDir, config.seed, logLine, GOLDIRON_VERSION,
                   options.headless ? DesktopClipboard::Kind::StandIn : DesktopClipboard::Kind::System);
    code = options.headless ? runHeadless(engine, options, services)
                            : runWindow(engine, services.os, services.ctx);
  }
  if (!prefs->close(&error)) {
    logLine("error: the last save could not be written: " + error);
    if (code == 0) code = 1;
  } else if (int sig = stopSignal(); sig && code == 0) {
    code = exitCodeForSignal(sig);  // ended cleanly, as asked
  }
  return code;
}

}  // namespace gi
