/*
 * Serves a picture or sound by name from the process-wide store, or makes it and saves the result
 * under the same key. Each lookup passes read() a callback that checks the head against the body
 * size, sizes the destination buffer and returns its address. A refusal or a failed read falls
 * through to making.
 */
#include "engine/art_store.h"

#include <atomic>
#include <cstring>

namespace gi {
namespace {

std::atomic<ArtStore*> store{nullptr};

// The largest side a kept picture may claim: a damaged head must not ask for gigabytes.
constexpr uint32_t kMaxSide = 1u << 14;

std::string twoWords(uint32_t a, uint32_t b) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &a, 4);
  std::memcpy(out.data() + 4, &b, 4);
  return out;
}

bool fromTwoWords(std::string_view head, uint32_t& a, uint32_t& b) {
  if (head.size() != 8) return false;
  std::memcpy(&a, head.data(), 4);
  std::memcpy(&b, head.data() + 4, 4);
  return true;
}

template <class T>
std::string_view bytesOf(const T& v) {
  // The view borrows the vector's memory, so the vector must outlive it unchanged. sizeof does not
  // evaluate v[0], so an empty vector is fine.
  return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(v[0])};
}

}  // namespace

void useArtStore(ArtStore* s) { store.store(s); }
ArtStore* artStore() { return store.load(); }

std::string pictureHead(int w, int h) { return twoWords(uint32_t(w), uint32_t(h)); }
std::string soundHead(int rate, int channels) { return twoWords(uint32_t(rate), uint32_t(channels)); }

std::optional<ArtStore::Copy> ArtStore::copyOf(std::string_view key) {
  Copy copy;
  const bool whole = read(key, [&copy](std::string_view head, std::size_t size) -> void* {
    copy.head = head;
    copy.body.resize(size);
    return copy.body.data();  // never null, even when empty
  });
  if (!whole) return std::nullopt;
  return copy;
}

Image cachedPicture(const std::string& name, int w, int h, const std::function<Image()>& draw) {
  // Loaded once, so the read and the later save use the same store even if useArtStore runs
  // between them.
  ArtStore* s = artStore();
  if (!s || name.empty()) return draw();
  const std::string key = "picture " + name;
  Image img;
  const bool kept = s->read(key, [&](std::string_view head, std::size_t size) -> void* {
    uint32_t kw = 0, kh = 0;
    if (!fromTwoWords(head, kw, kh) || kw == 0 || kh == 0 || kw > kMaxSide || kh > kMaxSide)
      return nullptr;
    // Four bytes a pixel: a 2 x 3 head needs a body of exactly 24. Widening to size_t first keeps
    // the product from wrapping at 32 bits.
    if (size != std::size_t(kw) * kh * 4) return nullptr;
    if (w > 0 && h > 0 && (int(kw) != w || int(kh) != h)) return nullptr;
    img = Image::uncleared(int(kw), int(kh));
    return img.px.data();
  });
  if (kept) return img;
  img = draw();
  // An empty picture costs nothing to draw, so it is not kept.
  if (!img.px.empty()) s->save(key, pictureHead(img.w, img.h), bytesOf(img.px));
  return img;
}

std::vector<int16_t> cachedSamples(const std::string& name, int rate, int channels,
                                   const std::function<std::vector<int16_t>()>& render) {
  ArtStore* s = artStore();
  if (!s || name.empty()) return render();
  // The prefix keeps a sound apart from a picture of the same name.
  const std::string key = "sound " + name;
  std::vector<int16_t> samples;
  const std::string format = soundHead(rate, channels);
  const bool kept = s->read(key, [&](std::string_view head, std::size_t size) -> void* {
    // An odd size would end in half a sample.
    if (head != format || size == 0 || size % 2) return nullptr;
    samples.resize(size / 2);
    return samples.data();
  });
  if (kept) return samples;
  samples = render();
  if (!samples.empty()) s->save(key, format, bytesOf(samples));
  return samples;
}

}  // namespace gi
