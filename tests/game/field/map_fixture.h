// What the field map tests share: chunk definitions and layouts whose
// every cell shows where it came from, checks of chunks drawn into a plane
// buffer or VRAM, a builder of map header streams that remembers where
// each section begins, and spies that note A0 when a routine is entered and
// then run the routine itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/field/field.h"
#include "runtime/core/call.h"
#include "runtime/core/vdp.h"
#include "tests/game/field/field_fixture.h"
#include "tests/kit/cart.h"

namespace mt {

inline std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}

// ---- chunks and layouts ----------------------------------------------------------
// Cell (row r, column c) of chunk n: (n << 4) | (4r + c), with the
// collision bit on the top row and priority and palette bit 13 on the left
// column, so the drawing masks show.
inline u16 chunk_cell(u32 n, u32 r, u32 c) {
  return (u16)((n << 4) | (4 * r + c) | (r == 0 ? 0x4000 : 0) | (c == 0 ? 0xA000 : 0));
}

// The definitions of chunks 0 .. count - 1 as the cartridge stores them.
inline std::vector<u8> chunk_bytes(u32 count) {
  std::vector<u8> v;
  for (u32 n = 0; n < count; n++)
    for (u32 i = 0; i < 16; i++) {
      u16 w = chunk_cell(n, i / 4, i % 4);
      v.push_back((u8)(w >> 8));
      v.push_back((u8)w);
    }
  return v;
}

// All 256 chunk definitions straight into Map_ChunkDefs.
inline void fill_chunk_defs() {
  std::vector<u8> v = chunk_bytes(256);
  for (u32 i = 0; i < v.size(); i++) wr8(Map_ChunkDefs + i, v[i]);
}

// The chunk a test layout holds at column c, row r.
inline u8 layout_chunk(u32 c, u32 r) { return (u8)(c * 37 + r * 11 + 5); }

// A layout of (width + 1) x (height + 1) test chunks at base, rows
// width + 1 bytes apart.
inline std::vector<u8> layout_bytes(u32 width, u32 height, u8 (*chunk)(u32, u32) = layout_chunk) {
  std::vector<u8> v;
  for (u32 r = 0; r <= height; r++)
    for (u32 c = 0; c <= width; c++) v.push_back(chunk(c, r));
  return v;
}
inline void fill_layout(u32 base, u32 width, u32 height) {
  std::vector<u8> v = layout_bytes(width, height);
  for (u32 i = 0; i < v.size(); i++) wr8(base + i, v[i]);
}

// Whether plane chunk (column pc, row pr) of a plane buffer shows chunk n,
// drawn with `mask`.
inline ::testing::AssertionResult chunk_in_buffer(u32 buffer, u32 pc, u32 pr, u32 n, u16 mask) {
  for (u32 r = 0; r < 4; r++)
    for (u32 c = 0; c < 4; c++) {
      u32 a = buffer + (pr * 4 + r) * 128 + (pc * 4 + c) * 2;
      u16 want = chunk_cell(n, r, c) & mask;
      if (rd16(a) != want)
        return ::testing::AssertionFailure()
               << "plane chunk (" << pc << ", " << pr << ") cell (" << c << ", " << r << ") is "
               << hex(rd16(a)) << ", chunk " << n << " wants " << hex(want);
    }
  return ::testing::AssertionSuccess();
}

inline u16 vram_word(u32 a) { return (u16)(vdp.vram[a & 0xFFFF] << 8 | vdp.vram[(a + 1) & 0xFFFF]); }

// The same for a name table in VRAM.
inline ::testing::AssertionResult chunk_in_vram(u32 table, u32 pc, u32 pr, u32 n, u16 mask) {
  for (u32 r = 0; r < 4; r++)
    for (u32 c = 0; c < 4; c++) {
      u32 a = table + (pr * 4 + r) * 128 + (pc * 4 + c) * 2;
      u16 want = chunk_cell(n, r, c) & mask;
      if (vram_word(a) != want)
        return ::testing::AssertionFailure()
               << "VRAM chunk (" << pc << ", " << pr << ") cell (" << c << ", " << r << ") is "
               << hex(vram_word(a)) << ", chunk " << n << " wants " << hex(want);
    }
  return ::testing::AssertionSuccess();
}

// Whether a whole plane buffer shows the layout at base from the scroll
// (x, y): 8 rows of 16 chunks from the chunk under the top-left corner,
// layout chunk (c, r) at plane chunk (c & 15, r & 7), columns and rows
// taken modulo the layout's size. Where two chunks land on one plane chunk
// the later wins; plane chunks no layout chunk lands on keep `untouched`.
inline ::testing::AssertionResult plane_shows(u32 buffer, u32 base, u32 width, u32 height,
                                              u32 x, u32 y, u16 mask, u16 untouched = 0x1111) {
  s32 shown[8][16];
  for (auto& row : shown)
    for (s32& n : row) n = -1;
  for (u32 i = 0; i < 8; i++)
    for (u32 j = 0; j < 16; j++) {
      u32 c = ((x >> 5) + j) % (width + 1), r = ((y >> 5) + i) % (height + 1);
      shown[r & 7][c & 15] = rd8(base + r * (width + 1) + c);
    }
  for (u32 pr = 0; pr < 8; pr++)
    for (u32 pc = 0; pc < 16; pc++) {
      if (shown[pr][pc] < 0) {
        if (rd16(buffer + pr * 512 + pc * 8) != untouched)
          return ::testing::AssertionFailure()
                 << "plane chunk (" << pc << ", " << pr << ") was drawn but shows no layout chunk";
        continue;
      }
      auto ok = chunk_in_buffer(buffer, pc, pr, (u32)shown[pr][pc], mask);
      if (!ok) return ok;
    }
  return ::testing::AssertionSuccess();
}

// ---- map header streams ------------------------------------------------------------
// A header being written: its bytes and where each section begins
// (section k at starts[k - 1]).
struct Header {
  std::vector<u8> bytes;
  std::vector<u32> starts;
  void section() { starts.push_back((u32)bytes.size()); }
  void b(u8 v) { bytes.push_back(v); }
  void w(u16 v) { b((u8)(v >> 8)), b((u8)v); }
  void l(u32 v) { w((u16)(v >> 16)), w((u16)v); }
};

// Puts blocks into the cartridge one after another from `next`, each at
// an even address.
struct CartSpace {
  kit::FakeCart& cart;
  u32 next;
  u32 put(const std::vector<u8>& v) {
    u32 a = next;
    cart.data(a, v);
    next = (next + (u32)v.size() + 1) & ~1u;
    return a;
  }
};

// ---- spies ----------------------------------------------------------------------------
// The routines entered, with A0 at entry, in order.
inline std::vector<std::pair<u32, u32>> entered;

// Notes the routine at Addr and A0, then runs the routine itself.
template <u32 Addr, m68k_func* Fn>
u32 spy() {
  entered.push_back({Addr, A0 & 0xFFFFFF});
  m68k_set_double(Addr, nullptr);
  u32 r = Fn();
  m68k_set_double(Addr, &spy<Addr, Fn>);
  return r;
}

}  // namespace mt
