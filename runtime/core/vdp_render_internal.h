// Pattern decoding the line renderer's parts share. A pattern row (four
// bytes, two pixels a byte, left pixel in the high nibble) is handled as
// one 64-bit value holding its eight pixel bytes, pixel 0 in the lowest
// byte, so a cell's row is decoded, coloured and flipped without a loop.
#pragma once

#include <bit>
#include <cstring>

#include "runtime/core/types.h"

static_assert(std::endian::native == std::endian::little,
              "pixel rows are stored to memory lowest byte first");

inline constexpr u64 VDP_ROW_LOW_BITS = 0x0101010101010101ull;
inline constexpr u64 VDP_ROW_HIGH_BITS = 0x8080808080808080ull;

// Pixel pairs: for each priority and palette (bits 15-13 of a name-table
// entry or sprite attribute word) and each pattern byte, the two pixel
// bytes it gives, left pixel in the low byte; a colour of 0 gives 0.
struct VdpPairTable {
  u16 pair[8][256];
  constexpr VdpPairTable() : pair() {
    for (int a = 0; a < 8; a++) {
      u8 attr = (u8)((a & 4) << 5 | (a & 3) << 4);
      for (int b = 0; b < 256; b++) {
        int left = b >> 4, right = b & 15;
        u8 l = left ? (u8)(left | attr) : 0, r = right ? (u8)(right | attr) : 0;
        pair[a][b] = (u16)(r << 8 | l);
      }
    }
  }
};
inline constexpr VdpPairTable vdp_pairs{};

// The eight pixel bytes of a pattern row with the priority and palette of
// an entry or attribute word, mirrored when it has the h flip (bit 11).
inline u64 vdp_row_pixels(const u8* row, u16 e) {
  const u16* pair = vdp_pairs.pair[e >> 13];
  u64 x = pair[row[0]] | (u32)pair[row[1]] << 16 | (u64)pair[row[2]] << 32 |
          (u64)pair[row[3]] << 48;
  return (e & 0x800) ? __builtin_bswap64(x) : x;
}

// What cell entry e shows on row fy (before flipping) of its cell, from a
// pattern store laid out like VRAM (VRAM itself or the enhancements' tile
// store).
inline u64 vdp_cell_pixels(const u8* store, u16 e, int fy) {
  if (e & 0x1000) fy ^= 7;
  return vdp_row_pixels(store + (((u32)(e & 0x7FF) << 5) | (u32)fy << 2), e);
}

// 0xFF in every byte of a row that is not 0, 0x00 elsewhere.
inline u64 vdp_row_opaque(u64 pixels) {
  u64 set = (((pixels & ~VDP_ROW_HIGH_BITS) + ~VDP_ROW_HIGH_BITS) | pixels) & VDP_ROW_HIGH_BITS;
  return (set >> 7) * 0xFF;
}

// The fine positions of a row's eight pixels in their cell: fy << 3 | fx.
inline u64 vdp_row_fine(int fy) { return 0x0706050403020100ull + (u64)(fy << 3) * VDP_ROW_LOW_BITS; }

struct frame_line;

// The window plane and the sprites of one line, over count columns from
// screen column first; active is the console picture's width.
void vdp_render_window(int line, frame_line* rec, int first, int count, int active);
void vdp_render_sprites(int line, frame_line* rec, int first, int count, int active);
