#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <mutex>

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
  if (!bold || !bold->bold) bold = match("NanumGothicBold");
  FontFiles files{regular->file, regular->file, true};
  if (bold && bold->bold) files = {regular->file, bold->file, false};
  return files;
}

}  // namespace gi
