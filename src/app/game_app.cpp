#include "app/game_app.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <random>

#include "app/script_runner.h"
#include "art/art.h"
#include "content_version.h"
#include "engine/art_store.h"
#include "engine/engine.h"
#include "platform/data_dir.h"
#include "platform/file_art_store.h"
#include "platform/error_box.h"
#include "platform/folder_files.h"
#include "platform/headless_backend.h"
#include "platform/instance_lock.h"
#include "platform/prefs_report.h"
#include "platform/sdl_audio.h"
#include "platform/sqlite_prefs.h"
#include "platform/stop_signals.h"
#include "platform/window_backend.h"
#include "scenes/scenes.h"
#include "state/record_fields.h"
#include "services/local/local_game_service.h"
#include "services/local/local_rewarded_video.h"
#include "services/local/desktop_clipboard.h"
#include "services/local/desktop_os.h"
#include "services/local/service_ids.h"
#include "services/local/system_clock.h"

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
    if (!showStartErrorBox(std::string(cutUtf8(error, kMaxLogLine)), &why))
      logLine("(no message box: " + why + ")");
  }
  return 1;
}

uint64_t freshSeed() {
  std::random_device rd;
  return (uint64_t(rd()) << 32) ^ rd();
}

// Steers the local services from a script.
std::string steerService(LocalGameService& game, LocalRewardedVideo& video,
                         DesktopClipboard& clipboard, SystemClock& clock,
                         const std::string& name, const std::string& value) {
  if (name == "clock") {
    if (value == "system") {
      clock.fix(std::nullopt);
      return {};
    }
    std::optional<int64_t> ms = parseInt64(value);
    if (!ms || *ms < 0) return "service clock: Unix milliseconds (0 or more) or 'system', not '" + value + "'";
    clock.fix(*ms);
    return {};
  }
  if (name == "clipboard" || name == "clipboard-file") {
    if (name == "clipboard") {
      clipboard.steer(value == "empty" ? std::nullopt : std::optional<std::string>(value));
      return {};
    }
    std::ifstream in(value, std::ios::binary);
    std::string text(DesktopClipboard::kMaxBytes + 1, '\0');
    if (in) in.read(text.data(), std::streamsize(text.size()));
    if (!in && !in.eof()) return "cannot read '" + value + "'";
    text.resize(size_t(in.gcount()));
    clipboard.steer(std::move(text));
    return {};
  }
  if (name == "signin") {
    game.setSignInResult(value == "ok");
    return {};
  }
  if (name == "cloud") {
    game.steerCloud(value == "ok"     ? LocalGameService::CloudSteer::Ok
                    : value == "fail" ? LocalGameService::CloudSteer::Fail
                                      : LocalGameService::CloudSteer::Empty);
    return {};
  }
  if (name == "cloud-data") {
    // Bytes the next read of a saved game returns, whatever is stored: any file will do.
    constexpr std::uintmax_t kMaxBytes = 16u << 20;
    std::error_code ec;
    const auto size = std::filesystem::file_size(value, ec);
    if (ec || !std::filesystem::is_regular_file(value, ec)) return "cannot read '" + value + "'";
    if (size > kMaxBytes) return "'" + value + "' is larger than 16 MB";
    std::ifstream in(value, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read '" + value + "'";
    game.setNextReadData(std::move(bytes));
    return {};
  }
  if (name == "video") {
    using Mode = LocalRewardedVideo::Mode;
    video.setMode(value == "none"       ? Mode::None
                  : value == "finished" ? Mode::Finished
                  : value == "skipped"  ? Mode::Skipped
                                        : Mode::Failed);
    return {};
  }
  return "unknown service '" + name + "'";
}

int runHeadless(Engine& engine, const CliOptions& options, LocalGameService& game,
                LocalRewardedVideo& video, DesktopClipboard& clipboard, SystemClock& clock,
                DesktopOs& os, const SceneContext& ctx) {
  std::string error;
  std::unique_ptr<HeadlessCanvas> canvas = HeadlessCanvas::create(engine, &error);
  if (!canvas) {
    logLine("error: " + error);
    return 1;
  }
  engine.setPainter(&canvas->painter());
  engine.setRenderEveryFrame(false);  // drawn only when a screenshot is asked for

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

  registerScenes(engine, ctx);
  ScriptHost host;
  host.shot = [&](const std::string& path, std::string& error) {
    return canvas->savePng(path, &error);
  };
  host.service = [&](const std::string& name, const std::string& value) {
    return steerService(game, video, clipboard, clock, name, value);
  };
  host.quitRequested = [&] { return os.quitRequested || stopSignal() != 0; };
  ScriptRunner runner(engine, host, std::cout);
  return runner.run(*in, std::cerr);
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
    // Declared before the engine so that the scenes, which hold pointers to the
    // services, are torn down first.
    std::unique_ptr<LocalGameService> game;
    std::unique_ptr<LocalRewardedVideo> video;
    DesktopOs os;
    // The system's clipboard in a window; headless, one a script steers and the log shows.
    DesktopClipboard clipboard(options.headless ? DesktopClipboard::Kind::StandIn
                                                : DesktopClipboard::Kind::System,
                               logLine);
    SystemClock clock;
    FolderFiles files(*dataDir);  // the record's backups
    if (options.headless)  // scripts and tests start no browser: the address is logged instead
      os.launch = [](const std::vector<std::string>& argv) {
        logLine("os: open " + argv.back());
        return true;
      };
    Engine engine(config);
    engine.setLogSink(logLine);
    engine.setPreferences(prefs.get());
    engine.setDataFiles(&files);

    LocalGameServiceSettings settings;
    settings.log = logLine;
    game = std::make_unique<LocalGameService>(engine, *dataDir, config.seed, settings);
    video = std::make_unique<LocalRewardedVideo>(engine);
    SceneContext ctx;
    ctx.services.game = game.get();
    ctx.services.video = video.get();
    ctx.services.os = &os;
    ctx.services.clock = &clock;
    ctx.services.clipboard = &clipboard;
    ctx.services.ids = game->ids();
    ctx.services.videoIds = loadVideoIds(*dataDir, logLine);
    ctx.gameVersion = GOLDIRON_VERSION;

    code = options.headless ? runHeadless(engine, options, *game, *video, clipboard, clock, os, ctx)
                            : runWindow(engine, os, ctx);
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
