/*
 * Builds the local services around an engine and plays a script against them without a window.
 * start() has to come first: it creates the objects that steer() uses and fills the context that
 * runScript() hands to the scenes. While the script runs, its service lines come back through the
 * host's callbacks into steer(), and its screenshots go to the canvas.
 */
#include "app/game_wiring.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/script_runner.h"
#include "engine/engine.h"
#include "platform/headless_backend.h"
#include "services/local/service_ids.h"
#include "state/record_fields.h"

namespace gi {

// The context gets plain pointers to objects owned here, two of them (os and clock) direct
// members. This struct must therefore stay at its address and outlive whatever uses the context.
void GameServices::start(Engine& engine, const std::string& dataDir, uint64_t seed,
                         const std::function<void(const std::string&)>& log,
                         const std::string& gameVersion, DesktopClipboard::Kind clipboardKind) {
  clipboard = std::make_unique<DesktopClipboard>(clipboardKind, log);
  files = std::make_unique<FolderFiles>(dataDir);
  engine.setDataFiles(files.get());
  LocalGameServiceSettings settings;
  settings.log = log;
  game = std::make_unique<LocalGameService>(engine, dataDir, seed, settings);
  video = std::make_unique<LocalRewardedVideo>(engine);
  ctx.services.game = game.get();
  ctx.services.video = video.get();
  ctx.services.os = &os;
  ctx.services.clock = &clock;
  ctx.services.clipboard = clipboard.get();
  // The ids come from the game service, so it has to exist by now.
  ctx.services.ids = game->ids();
  ctx.services.videoIds = loadVideoIds(dataDir, log);
  ctx.gameVersion = gameVersion;
}

// Values are checked only where a wrong one cannot be used. For signin, cloud and video an unknown
// word falls into the last case (fail, Empty, Failed); parseService refuses such words before they
// get here.
std::string GameServices::steer(const std::string& name, const std::string& value) {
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
      // The word "empty" means no text at all, so that word itself can be put on the clipboard
      // only through clipboard-file.
      clipboard->steer(value == "empty" ? std::nullopt : std::optional<std::string>(value));
      return {};
    }
    std::ifstream in(value, std::ios::binary);
    // One byte more than the limit: a file that is too long still shows as too long, and the rest
    // of it is not read.
    std::string text(DesktopClipboard::kMaxBytes + 1, '\0');
    if (in) in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the fail and end flags together, which is the normal
    // case. A file that did not open fails without reaching its end.
    if (!in && !in.eof()) return "cannot read '" + value + "'";
    text.resize(size_t(in.gcount()));
    clipboard->steer(std::move(text));
    return {};
  }
  if (name == "signin") {
    game->setSignInResult(value == "ok");
    return {};
  }
  if (name == "cloud") {
    game->steerCloud(value == "ok"     ? LocalGameService::CloudSteer::Ok
                    : value == "fail" ? LocalGameService::CloudSteer::Fail
                                      : LocalGameService::CloudSteer::Empty);
    return {};
  }
  if (name == "cloud-data") {
    // Bytes the next read of a saved game returns, whatever is stored: any file will do.
    constexpr std::uintmax_t kMaxBytes = 16u << 20;
    std::error_code ec;
    // The size is asked first, so a file above 16 << 20 = 16777216 bytes is refused before its
    // contents are loaded.
    const auto size = std::filesystem::file_size(value, ec);
    if (ec || !std::filesystem::is_regular_file(value, ec)) return "cannot read '" + value + "'";
    if (size > kMaxBytes) return "'" + value + "' is larger than 16 MB";
    std::ifstream in(value, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read '" + value + "'";
    game->setNextReadData(std::move(bytes));
    return {};
  }
  if (name == "video") {
    using Mode = LocalRewardedVideo::Mode;
    video->setMode(value == "none"       ? Mode::None
                  : value == "finished" ? Mode::Finished
                  : value == "skipped"  ? Mode::Skipped
                                        : Mode::Failed);
    return {};
  }
  return "unknown service '" + name + "'";
}

int runScript(Engine& engine, GameServices& services, std::istream& script, std::ostream& out,
              std::ostream& err, const std::function<bool()>& stop,
              const std::function<void(const std::string&)>& log) {
  std::string error;
  std::unique_ptr<HeadlessCanvas> canvas = HeadlessCanvas::create(engine, &error);
  if (!canvas) {
    log("error: " + error);
    return 1;
  }
  engine.setPainter(&canvas->painter());
  engine.setRenderEveryFrame(false);  // drawn only when a screenshot is asked for

  registerScenes(engine, services.ctx);
  ScriptHost host;
  // The inner error belongs to the script line that asked for the picture and hides the outer one.
  host.shot = [&](const std::string& path, std::string& error) {
    return canvas->savePng(path, &error);
  };
  host.service = [&](const std::string& name, const std::string& value) {
    return services.steer(name, value);
  };
  // An empty stop function is allowed and means that only the game itself can ask to quit.
  host.quitRequested = [&] { return services.os.quitRequested || (stop && stop()); };
  ScriptRunner runner(engine, host, out);
  int code = runner.run(script, err);
  // The engine outlives the canvas, so it must let go of the painter before the canvas is
  // destroyed on return.
  engine.setPainter(nullptr);
  return code;
}

}  // namespace gi
