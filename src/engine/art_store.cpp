/*
 * Serves named pictures and sounds from the store when its copy fits, and makes and saves them
 * otherwise. cachedPicture() and cachedSamples() share that path: load by key, decode, check, and
 * fall back to the caller's function on any failure. The byte forms are a header of two 32-bit
 * numbers followed by the raw pixels or samples.
 */
#include "engine/art_store.h"

#include <atomic>
#include <cstring>

namespace gi {
namespace {

std::atomic<ArtStore*> store{nullptr};

void put32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

bool get32(std::string_view& in, uint32_t& v) {
  if (in.size() < 4) return false;
  std::memcpy(&v, in.data(), 4);
  in.remove_prefix(4);
  return true;
}

}  // namespace

void useArtStore(ArtStore* s) { store.store(s); }
ArtStore* artStore() { return store.load(); }

// Width, height, then four bytes a pixel: a 2 x 3 picture takes 8 + 24 = 32 bytes.
std::string pictureBytes(const Image& img) {
  std::string out;
  out.reserve(8 + img.px.size() * 4);
  put32(out, uint32_t(img.w));
  put32(out, uint32_t(img.h));
  out.append(reinterpret_cast<const char*>(img.px.data()), img.px.size() * 4);
  return out;
}

std::optional<Image> pictureFromBytes(std::string_view in) {
  uint32_t w = 0, h = 0;
  // Sides above 16384 are refused before the Image is built, so a damaged header cannot ask for a
  // huge allocation.
  if (!get32(in, w) || !get32(in, h) || w > 1u << 14 || h > 1u << 14) return std::nullopt;
  // The length must match exactly, since the copy below takes its size from the input and not from
  // the picture.
  if (in.size() != size_t(w) * size_t(h) * 4) return std::nullopt;
  Image img{int(w), int(h)};
  std::memcpy(img.px.data(), in.data(), in.size());
  return img;
}

std::string samplesBytes(int rate, int channels, const std::vector<int16_t>& samples) {
  std::string out;
  put32(out, uint32_t(rate));
  put32(out, uint32_t(channels));
  out.append(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
  return out;
}

std::optional<std::vector<int16_t>> samplesFromBytes(std::string_view in, int rate, int channels) {
  uint32_t r = 0, c = 0;
  // An odd byte count cannot be whole 16-bit samples. Another rate or channel count is refused
  // too, so the sound is rendered anew in the wanted form.
  if (!get32(in, r) || !get32(in, c) || int(r) != rate || int(c) != channels || in.size() % 2)
    return std::nullopt;
  std::vector<int16_t> s(in.size() / 2);
  std::memcpy(s.data(), in.data(), in.size());
  return s;
}

Image cachedPicture(const std::string& name, int w, int h, const std::function<Image()>& draw) {
  ArtStore* s = artStore();
  if (!s || name.empty()) return draw();
  // The prefix keeps a picture and a sound of the same name under different keys.
  const std::string key = "picture " + name;
  // A copy that is absent, unreadable or of the wrong size falls through to drawing, and the save
  // then replaces it: a stored 64 x 64 does not serve a request for 128 x 128.
  if (auto bytes = s->load(key))
    if (auto img = pictureFromBytes(*bytes))
      if ((w <= 0 || h <= 0) || (img->w == w && img->h == h)) return std::move(*img);
  Image img = draw();
  s->save(key, pictureBytes(img));
  return img;
}

std::vector<int16_t> cachedSamples(const std::string& name, int rate, int channels,
                                   const std::function<std::vector<int16_t>()>& render) {
  ArtStore* s = artStore();
  if (!s || name.empty()) return render();
  const std::string key = "sound " + name;
  // Needs no further test here, as the decoder has already compared rate and channels.
  if (auto bytes = s->load(key))
    if (auto samples = samplesFromBytes(*bytes, rate, channels)) return std::move(*samples);
  std::vector<int16_t> samples = render();
  s->save(key, samplesBytes(rate, channels, samples));
  return samples;
}

}  // namespace gi
