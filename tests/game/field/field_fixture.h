// The machine as the field's routines expect it: the game's routine table,
// the TRAP vectors, the VDP ports in A5 and A6, and readers of what the
// routines leave behind (queued transfers, sprite entries).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/field/field.h"
#include "runtime/core/call.h"
#include "tests/kit/cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"
#include "tests/kit/sprite_table.h"

namespace ft {

// Slot n of the object table in the runner's (sign-extended) form.
inline u32 slot(u32 n) { return 0xFFFFC000u + FieldObj_Size * n; }

// One transfer of DMA_Queue, decoded.
struct Dma {
  u32 source_half;  // source address / 2
  u32 dest;         // VRAM byte address
  u32 words;
  bool operator==(const Dma& o) const {
    return source_half == o.source_half && dest == o.dest && words == o.words;
  }
};

inline std::ostream& operator<<(std::ostream& os, const Dma& d) {
  return os << std::hex << "{src/2 0x" << d.source_half << ", vram 0x" << d.dest << ", 0x"
            << d.words << " words}";
}

inline std::vector<Dma> queued() {
  std::vector<Dma> out;
  for (u32 i = 0; i < rd16(DMA_Queue_Count); i++) {
    u32 e = DMA_Queue + 16 * i;
    u32 cmd = rd32(e + 10);
    out.push_back({(u32)rd8(e + 9) << 16 | (u32)rd8(e + 7) << 8 | rd8(e + 5),
                   (cmd >> 16 & 0x3FFF) | (cmd & 3) << 14, (u32)rd8(e + 3) << 8 | rd8(e + 1)});
  }
  return out;
}

using kit::Sprite;
using kit::sprite;

// The test's double of a routine: registered for the test's duration.
using Double = u32 (*)();

class FieldTest : public kit::GameTest {
 protected:
  // A derived fixture fills `cart` first, then calls this.
  void SetUp() override {
    cart.vector(32, 0x000202).vector(33, 0x00020C);  // TRAP #0 and #1
    kit::GameTest::SetUp();
    A5 = VDP_Data;
    A6 = VDP_Control;
  }
};

}  // namespace ft
