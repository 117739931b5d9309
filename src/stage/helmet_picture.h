#pragma once
// The worn helmet's picture in a stage's interface.
#include <cstdint>
#include <vector>

#include "engine/image.h"
#include "engine/widgets.h"

namespace gi::stage {

inline void showHelmet(ImageView* image, const std::vector<SpriteRef>& helmet, int32_t worn) {
  if (!image || worn < 0 || size_t(worn) >= helmet.size()) return;
  image->sprite = helmet[size_t(worn)];
  image->colorValue.a = 1;  // the scenes start it hidden
}

}  // namespace gi::stage
