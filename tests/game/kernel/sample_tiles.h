// Tile art for the Nemesis decoders' tests: solid stretches, short runs and
// stray pixels, so that runs of every length cross row and tile ends.
#pragma once

#include <vector>

#include "runtime/core/types.h"

// `count` tiles of 32 bytes from the generator seeded with `seed`.
inline std::vector<u8> sample_tiles(u32 count, u32 seed) {
  std::vector<u8> t(count * 32);
  u32 x = seed;
  u8 pixel = 0;
  for (u32 i = 0; i < count * 64; i++) {
    x = x * 1103515245u + 12345u;
    u32 r = (x >> 16) & 0xFF;
    if (r < 40) pixel = (u8)(r & 0xF);              // a new colour
    u8 p = r > 235 ? (u8)((x >> 8) & 0xF) : pixel;  // now and then a stray pixel
    t[i / 2] |= (u8)(i & 1 ? p : p << 4);
  }
  return t;
}
