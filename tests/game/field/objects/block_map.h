// A map for the collision tests: a layout whose every chunk is a chunk of
// its own, so the type of each 16 x 16 block can be set by itself, and
// chunk definitions whose cells carry junk in every bit but the collision
// bit (bit 14), so only that bit can make a type.
#pragma once

#include "game/field/field.h"

namespace bm {

// A cell word with the collision bit clear; its other bits are set in a
// pattern (bit 6 of the low byte too) that a wrong bit or byte would read.
inline constexpr u16 kJunkCell = 0xA5E5;
inline constexpr u16 kTypeBit = 0x4000;

// The offsets of a block's four cells from its first, by type bit.
inline constexpr u32 kCellOffset[4] = {0, 2, 8, 10};

// A layout of cols x rows chunks on the layer at `layout` (both layers get
// the same sizes, so the row stride is cols either way); chunk (c, r) is
// number first + r x cols + c.
struct BlockMap {
  u32 layout = Map_LayoutFG;
  u32 cols = 8, rows = 8;
  u32 first = 0;

  u8 chunk(u32 c, u32 r) const { return (u8)(first + r * cols + c); }

  void build() const {
    for (u32 a = 0; a < 256 * ChunkDef_Size; a += 2) wr16(Map_ChunkDefs + a, kJunkCell);
    wr8(Map_WidthFG, (u8)(cols - 1));
    wr8(Map_WidthBG, (u8)(cols - 1));
    wr8(Map_HeightFG, (u8)(rows - 1));
    wr8(Map_HeightBG, (u8)(rows - 1));
    wr8(Field_ObjPlane, layout == Map_LayoutFG ? 0 : 1);
    for (u32 r = 0; r < rows; r++)
      for (u32 c = 0; c < cols; c++) wr8(layout + r * cols + c, chunk(c, r));
  }

  // The first cell word of block (bx, by), in 16-pixel units.
  u32 block(u32 bx, u32 by) const {
    return Map_ChunkDefs + ChunkDef_Size * chunk(bx / 2, by / 2) + (bx & 1) * 4 + (by & 1) * 16;
  }

  // Block (bx, by) gets type t: cell n carries bit n of t.
  void set(u32 bx, u32 by, u32 t) const {
    for (u32 n = 0; n < 4; n++) {
      u32 a = block(bx, by) + kCellOffset[n];
      wr16(a, (t >> n & 1) ? (u16)(kJunkCell | kTypeBit) : kJunkCell);
    }
  }
};

// Puts the object at A4 so that its feet (Y + 16) stand on block (bx, by).
inline void stand(u32 slot, u32 bx, u32 by) {
  wr32(slot + FieldObj_PosX, (bx * 16 + 4) << 16);
  wr32(slot + FieldObj_PosY, (by * 16 - 16 + 6) << 16);
}

}  // namespace bm
