#pragma once
// Generated art kept between runs. Pictures and sounds made by code take a noticeable
// part of a start to make; a store that keeps them (the data folder's cache) lets a later
// start read them back instead. Everything made goes through here by name, so any named
// picture is kept without code of its own: a lazy sprite's and the art's other pictures'
// names are their keys, and every different picture must have its own name (an empty name
// is never kept). The store is process-wide because the art is: pictures are made once per
// process and shared by every engine in it.
//
// An entry is a small head (a picture's size, a sound's format) and a body (the pixels, the
// samples). The head is shown first so that the reader can make room for the body, which
// the store then reads straight into that room: a picture is read once, into its own
// pixels, and never copied on the way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace gi {

// Where a body of `size` bytes goes, given its head; null refuses the entry.
using ArtPlace = std::function<void*(std::string_view head, std::size_t size)>;

// Keeps entries by key; a key it does not hold whole (missing or damaged) reads as absent,
// so the caller makes the thing again and saves it over the damage.
class ArtStore {
 public:
  virtual ~ArtStore() = default;
  // True once the whole, checked body of `key` is where `place` said. False when the key
  // is missing, damaged or refused; the room `place` gave then holds nothing of use.
  virtual bool read(std::string_view key, const ArtPlace& place) = 0;
  virtual void save(std::string_view key, std::string_view head, std::string_view body) = 0;

  // The head and body of `key` as one copy (for tests and tools, not the hot path).
  struct Copy {
    std::string head, body;
  };
  std::optional<Copy> copyOf(std::string_view key);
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

// The heads kept with the bodies (in this machine's byte order: the store is local).
std::string pictureHead(int w, int h);
std::string soundHead(int rate, int channels);

}  // namespace gi
