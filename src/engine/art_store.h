#pragma once
// Generated art kept between runs. Pictures and sounds made by code take a noticeable
// part of a start to make; a store that keeps them (the data folder's cache) lets a later
// start read them back instead. Everything made goes through here by name, so any named
// picture is kept without code of its own: a lazy sprite's and the art's other pictures'
// names are their keys, and every different picture must have its own name (an empty name
// is never kept). The store is process-wide because the art is: pictures are made once per
// process and shared by every engine in it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace gi {

// Keeps byte strings by key; answers null for a key it does not hold whole (missing or
// damaged), so the caller makes the thing again and saves it over the damage.
class ArtStore {
 public:
  virtual ~ArtStore() = default;
  virtual std::optional<std::string> load(std::string_view key) = 0;
  virtual void save(std::string_view key, std::string_view bytes) = 0;
};

// The store everything made goes through; null (the default) makes everything afresh.
// Set it before anything is made and keep it alive while the art is used. Thread-safe to
// read: pictures are made on several threads.
void useArtStore(ArtStore* store);
ArtStore* artStore();

// The picture named `name`: the store's copy when it has one of w x h (any size when w or h
// is 0), else draw() (saved in the store).
Image cachedPicture(const std::string& name, int w, int h, const std::function<Image()>& draw);

// The samples of the sound named `name`, as cachedPicture does for pictures.
std::vector<int16_t> cachedSamples(const std::string& name, int rate, int channels,
                                   const std::function<std::vector<int16_t>()>& render);

// The byte forms kept in the store (in this machine's byte order: the store is local).
std::string pictureBytes(const Image& img);
std::optional<Image> pictureFromBytes(std::string_view bytes);
std::string samplesBytes(int rate, int channels, const std::vector<int16_t>& samples);
std::optional<std::vector<int16_t>> samplesFromBytes(std::string_view bytes, int rate, int channels);

}  // namespace gi
