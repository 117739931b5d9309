#pragma once
// The uncached renderers behind art::monster(), art::boss() and the backgrounds,
// for the tests and tools that need fresh pictures.
#include "engine/image.h"

namespace gi::art {

inline constexpr int kMonsterCanvas = 320;  // monster pictures are square
inline constexpr int kBossCanvasW = 440, kBossCanvasH = 480;
inline constexpr int kBackgroundW = 720, kBackgroundH = 1280;

// dungeon: 0 normal creatures, anything else the machine dungeon.
Image renderMonster(int dungeon, int index, bool boss);
// dungeon: 0 the field at dusk, anything else the factory hall.
Image renderBackground(int dungeon);
// kind: 0 the normal bosses' courtyard, anything else the machine bosses' reactor hall.
Image renderBossBackground(int kind);

}  // namespace gi::art
