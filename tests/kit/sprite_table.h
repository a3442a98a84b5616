// The sprite table in work RAM as the tests read it back: entry k of
// SpriteTableBuf, eight bytes (Y, size, link, tile word, X), comparable and
// printable so that a test can state the entries it expects.
#pragma once

#include <ostream>

#include "game/kernel/memory_map.h"
#include "runtime/core/m68k.h"

namespace kit {

struct Sprite {
  u16 y;
  u8 size, link;
  u16 tile, x;
  bool operator==(const Sprite& o) const {
    return y == o.y && size == o.size && link == o.link && tile == o.tile && x == o.x;
  }
};

inline std::ostream& operator<<(std::ostream& os, const Sprite& s) {
  return os << std::hex << "{y 0x" << s.y << ", size 0x" << +s.size << ", link " << std::dec
            << +s.link << std::hex << ", tile 0x" << s.tile << ", x 0x" << s.x << "}";
}

inline Sprite sprite(u32 k) {
  u32 e = SpriteTableBuf + 8 * k;
  return {rd16(e), rd8(e + 2), rd8(e + 3), rd16(e + 4), rd16(e + 6)};
}

}  // namespace kit
