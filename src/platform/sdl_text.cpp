/*
 * Turns UTF-8 text into SDL textures through SDL_ttf and keeps them in a cache that drops the
 * least recently used first, bounded by entry count and by total pixels. A lookup that misses
 * takes an open face, renders the text in white, makes room and puts the new entry at the front of
 * the list, with an index from key to list node. Measuring shares the same faces but makes no
 * textures and keeps its results apart. Failing to open a font or make a texture leaves a message
 * in lastError_.
 */
#include "platform/sdl_text.h"

#include <algorithm>

namespace gi {

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files, bool keepPixels, size_t maxEntries,
                     size_t maxPixels)
    : renderer_(renderer),
      files_(std::move(files)),
      keepPixels_(keepPixels),
      maxEntries_(maxEntries),
      maxPixels_(maxPixels) {}

void TextCache::release(Texture& t) {
  SDL_DestroyTexture(t.texture);
  if (t.pixels) SDL_FreeSurface(t.pixels);
}

TextCache::~TextCache() {
  for (auto& e : lru_) release(e.tex);
  // The faces still read from the mapped font files, which are members and so outlive this body.
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize, bool bold, int outlinePx) {
  auto key = std::make_tuple(pixelSize, bold, outlinePx);
  auto it = fonts_.find(key);
  // Only opened faces are stored, so a failed open is tried again on the next call.
  if (it != fonts_.end()) return it->second;
  // One face per outline width: changing a face's outline drops its glyph cache.
  const std::string& path = bold ? files_.bold : files_.regular;
  // When bold and regular name the same file, both use one mapping.
  std::unique_ptr<MappedFile>& bytes = bold && files_.bold != files_.regular ? boldBytes_ : regularBytes_;
  if (!bytes) {
    std::string error;
    bytes = MappedFile::open(path, &error);
    if (!bytes) {
      lastError_ = "cannot open font: " + error;
      return nullptr;
    }
  }
  // SDL_ttf reads glyphs from this memory while the face is open, so the mapping must stay. The 1
  // below hands rw to SDL_ttf to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->bytes().data(), int(bytes->bytes().size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    lastError_ = std::string("cannot open font: ") + TTF_GetError();
    return nullptr;
  }
  if (bold && files_.syntheticBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  // Unhinted: the canvas is scaled to the window, so snapping to its pixels shows little,
  // while hinting these faces wakes FreeType's auto-hinter, which first reads every
  // character of the font's map, once for each face (a fifth of a start went there).
  TTF_SetFontHinting(f, TTF_HINTING_NONE);
  fonts_.emplace(key, f);
  return f;
}

// Gives the width of the widest line, splitting at newlines only and leaving out any outline; 0
// when no face is available, which is not cached.
int TextCache::width(const std::string& utf8, int pixelSize, bool bold) {
  std::string key = std::to_string(pixelSize) + (bold ? "b:" : ":") + utf8;
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  TTF_Font* f = pixelSize > 0 ? font(pixelSize, bold, 0) : nullptr;
  if (!f) return 0;
  // Counters and timers make new texts all the time; the oldest widths go together.
  if (widths_.size() >= 4096) widths_.clear();
  int widest = 0;
  size_t start = 0;
  // For "ab\ncde" the passes cover 0 to 2 and 3 to 6, then start is 7 and the loop ends.
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    int w = 0, h = 0;
    if (end > start && TTF_SizeUTF8(f, utf8.substr(start, end - start).c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    start = end + 1;
  }
  widths_.emplace(std::move(key), widest);
  return widest;
}

void TextCache::evictTo(size_t entries, size_t pixels) {
  while (!lru_.empty() && (lru_.size() > entries || pixels_ > pixels)) {
    Entry& e = lru_.back();
    pixels_ -= size_t(e.tex.w) * size_t(e.tex.h);
    release(e.tex);
    // The key lives in the list node, so the index entry must go before pop_back.
    index_.erase(e.key);
    lru_.pop_back();
  }
}

// The cache owns the returned texture; the pointer holds until a later call evicts the entry.
const TextCache::Texture* TextCache::get(const std::string& utf8, int pixelSize, bool bold,
                                         int outlinePx, int wrapPx, TextAlign align) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  bool wrapped = wrapPx > 0 || utf8.find('\n') != std::string::npos;
  // Wrap width and alignment join the key only for wrapped text, so a single line such as
  // "24b0/|Hi" is shared between alignments.
  std::string key =
      std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(outlinePx) + "/" +
      (wrapped ? std::to_string(wrapPx) + "/" + std::to_string(int(align)) : "") + "|" + utf8;
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing moves the node without invalidating the iterators held in index_.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->tex;
  }
  TTF_Font* f = font(pixelSize, bold, outlinePx);
  if (!f) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  if (wrapped) {
    // Alignment is a setting of the shared face, so it is set before each wrapped rendering. A
    // wrap width of 0 breaks at newlines only.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, Uint32(std::max(0, wrapPx)));
  } else {
    s = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
  }
  if (!s) {
    lastError_ = std::string("cannot render text: ") + TTF_GetError();
    return nullptr;
  }
  Texture tex{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
  if (tex.texture && keepPixels_) {
    // A surface already in ARGB8888 is kept as it is and now belongs to tex; otherwise tex gets a
    // converted copy and s is freed below.
    tex.pixels = s->format->format == SDL_PIXELFORMAT_ARGB8888
                     ? s
                     : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  if (tex.pixels != s) SDL_FreeSurface(s);
  if (!tex.texture || (keepPixels_ && !tex.pixels)) {
    lastError_ = std::string("cannot make a text texture: ") + SDL_GetError();
    if (tex.texture) SDL_DestroyTexture(tex.texture);
    if (tex.pixels) SDL_FreeSurface(tex.pixels);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  size_t px = size_t(tex.w) * size_t(tex.h);
  // Room is made before inserting: with a limit of 1000 pixels and a text of 300, older entries go
  // until at most 700 remain. A text over the limit empties the cache and is still kept.
  evictTo(maxEntries_ - 1, maxPixels_ > px ? maxPixels_ - px : 0);
  lru_.push_front(Entry{key, tex});
  index_.emplace(std::move(key), lru_.begin());
  pixels_ += px;
  return &lru_.front().tex;
}

}  // namespace gi
