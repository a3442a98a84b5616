// Pattern decoding the line renderer's parts share. A pattern row (four
// bytes, two pixels a byte, left pixel in the high nibble) is handled as
// one 64-bit value holding its eight pixels, pixel 0 in the lowest byte, so
// a cell's row is decoded, flipped and coloured without a loop.
#pragma once

#include <bit>
#include <cstring>

#include "runtime/core/types.h"

static_assert(std::endian::native == std::endian::little,
              "pixel rows are stored to memory lowest byte first");

inline constexpr u64 VDP_ROW_LOW_BITS = 0x0101010101010101ull;
inline constexpr u64 VDP_ROW_HIGH_BITS = 0x8080808080808080ull;

// The priority and palette bits a name-table entry or sprite attribute
// word gives its opaque pixels: bit 15 -> bit 7, bits 14-13 -> bits 5-4.
inline u8 vdp_pixel_attr(u16 e) { return (u8)(((e >> 9) & 0x30) | ((e >> 8) & 0x80)); }

// The eight colour indices of a pattern row, left to right; mirrored when
// hflip is set.
inline u64 vdp_row_colours(const u8* row, bool hflip) {
  u32 four;
  std::memcpy(&four, row, 4);
  u64 x = four;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;  // one source byte per 16 bits
  x = (x | x << 8) & 0x00FF00FF00FF00FFull;
  x = ((x >> 4) & 0x000F000F000F000Full) | ((x & 0x000F000F000F000Full) << 8);
  return hflip ? __builtin_bswap64(x) : x;
}

// 0xFF in every byte of a row that holds a non-zero colour (colours 0-15,
// so adding 0x7F cannot carry into the next byte), 0x00 elsewhere.
inline u64 vdp_row_opaque(u64 colours) {
  return (((colours + 0x7F * VDP_ROW_LOW_BITS) & VDP_ROW_HIGH_BITS) >> 7) * 0xFF;
}

// A row's pixel bytes: each opaque colour with the attribute bits, 0 where
// transparent.
inline u64 vdp_row_pixels(u64 colours, u8 attr) {
  return colours | (vdp_row_opaque(colours) & (attr * VDP_ROW_LOW_BITS));
}

// Pattern row fy of cell entry e in a pattern store (VRAM or the
// enhancements' tile store), with the entry's flips; fy before flipping.
inline u64 vdp_cell_colours(const u8* store, u16 e, int fy) {
  if (e & 0x1000) fy ^= 7;
  return vdp_row_colours(store + (((u32)(e & 0x7FF) << 5) | (u32)fy << 2), (e & 0x800) != 0);
}

// Writes bytes first to first + n - 1 of a row (n <= 8 - first) to out.
inline void vdp_row_store(u8* out, u64 row, int first, int n) {
  row >>= 8 * first;
  if (n == 8) {
    std::memcpy(out, &row, 8);
    return;
  }
  for (int j = 0; j < n; j++) out[j] = (u8)(row >> 8 * j);
}

// The fine positions of a row's eight pixels in their cell: fy << 3 | fx.
inline u64 vdp_row_fine(int fy) { return 0x0706050403020100ull + (u64)(fy << 3) * VDP_ROW_LOW_BITS; }

struct frame_line;

// The window plane and the sprites of one line, over count columns from
// screen column first; active is the console picture's width.
void vdp_render_window(int line, frame_line* rec, int first, int count, int active);
void vdp_render_sprites(int line, frame_line* rec, int first, int count, int active);
