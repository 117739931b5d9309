#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <csignal>
#include <cstring>
#include <mutex>
#include <system_error>

namespace gi {
namespace {

struct Match {
  std::string file;
  bool bold = false;
};

// A face names its family in several languages, the one of the player's locale first
// ("나눔고딕" under a Korean one): any of them counts.
bool ofFamily(FcPattern* face, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  return false;
}

// FcFontMatch always answers with something; only a face of the family counts.
std::optional<Match> match(const char* pattern) {
  std::optional<Match> result;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return result;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pat, &res);
  FcChar8* file = nullptr;
  int weight = 0;
  if (found && ofFamily(found, "NanumGothic") &&
      FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    result = Match{reinterpret_cast<const char*>(file), weight >= FC_WEIGHT_BOLD};
  }
  if (found) FcPatternDestroy(found);
  FcPatternDestroy(pat);
  return result;
}

}  // namespace

std::optional<FontFiles> findInterfaceFont(std::string* error) {
  // FcFini tears down state shared by the whole process, so a second call must not be matching
  // meanwhile. `fini` is declared after the lock and so runs before it is released.
  static std::mutex m;
  std::lock_guard lock(m);
  if (!FcInit()) {
    if (error) *error = "cannot start fontconfig to find the font NanumGothic";
    return std::nullopt;
  }
  // Only the file names are kept: fontconfig's tables can go (nothing else uses them).
  struct Fini {
    ~Fini() { FcFini(); }
  } fini;
  auto regular = match("NanumGothic");
  if (!regular) {
    if (error)
      *error = "the Korean font NanumGothic was not found; install the Debian package fonts-nanum";
    return std::nullopt;
  }
  auto bold = match("NanumGothic:bold");
  // The matcher may answer a bold request with the regular face, hence the check of the weight and
  // the second try.
  if (!bold || !bold->bold) bold = match("NanumGothicBold");
  FontFiles files{regular->file, regular->file, true};
  if (bold && bold->bold) files = {regular->file, bold->file, false};
  return files;
}

FontSearch::FontSearch() {
  // The search's thread takes no signals (it inherits the mask it is started with): a stop
  // asked meanwhile must reach the main thread, not break fontconfig's reads.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    thread_ = std::thread([this] { found_ = findInterfaceFont(&error_); });
  } catch (const std::system_error&) {
    // No thread to spare: result() searches.
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

FontSearch::~FontSearch() {
  if (thread_.joinable()) thread_.join();
}

std::optional<FontFiles> FontSearch::result(std::string* error) {
  if (!done_) {
    if (thread_.joinable())
      thread_.join();
    else
      found_ = findInterfaceFont(&error_);
    done_ = true;
  }
  if (!found_ && error) *error = error_;
  return found_;
}

}  // namespace gi
