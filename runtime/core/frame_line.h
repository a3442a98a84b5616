// The VDP line renderer's per-line layer record. Element c of each array
// belongs to screen column vdp_view_x0 + c. Pixel bytes: bit 7 priority,
// bits 5-4 palette, bits 3-0 colour index, 0 = transparent.
#pragma once

#include "runtime/core/types.h"

struct frame_line {
  u8 b_pixel[448];   // plane B pixel byte
  u8 a_pixel[448];   // plane A pixel byte
  u16 a_entry[448];  // plane A name-table entry used (after hooks); 0 where the margin hook cleared it
  u8 a_fine[448];    // position in the plane A tile before flipping: fine y << 3 | fine x
  u8 a_shadow[448];  // 1 where the plane A pixel is the enhancements' own
  u8 win_pixel[448]; // window plane pixel byte
  u8 win_flag[448];  // 1 where the column belongs to the window
  u8 spr_pixel[448]; // sprite pixel byte
  u8 spr_num[448];   // sprite that set spr_pixel (only where spr_pixel is not 0)
  u8 backdrop;       // backdrop colour index, reg[7] & 0x3F
  u8 a_own;          // 1 when plane A's tables acted on the line; 0 means a_shadow holds no mark
};
