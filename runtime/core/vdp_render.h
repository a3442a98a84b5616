// The VDP's line renderer and compositor. The frame loop renders the
// picture one line at a time: vdp_render_line fills the line's layer record
// with plane B, plane A, the window plane and the sprites as separate pixel
// bytes, and vdp_compose_line merges the layers by priority into ARGB8888
// pixels. The layer records stay behind after composition, because the
// modern text and the enhancements' compositors work from them.
//
// The picture can be wider than the console's (up to 448 columns: the view
// below), and the presentation hooks of vdp.h can supply plane content in
// the margins, replace or back plane A's cells and hide sprites.
//
// Pixel byte, the unit of every layer: bit 7 priority, bits 5-4 palette,
// bits 3-0 colour; a transparent pixel is 0 whatever its priority. The low
// six bits are the colour RAM index.
#pragma once

#include "runtime/core/types.h"

inline constexpr int FRAME_WIDTH_MAX = 448;  // columns of a record, stride of frame_pixels
inline constexpr int FRAME_LINES_MAX = 240;

// One line's layers. Element c of every array belongs to screen column
// vdp_view_x0 + c.
struct frame_line {
  u8 b_pixel[FRAME_WIDTH_MAX];    // plane B pixel byte
  u8 a_pixel[FRAME_WIDTH_MAX];    // plane A pixel byte
  u16 a_entry[FRAME_WIDTH_MAX];   // plane A name-table entry used (after hooks); 0 where the
                                  // margin hook left nothing
  u8 a_fine[FRAME_WIDTH_MAX];     // position in the plane A tile before flipping: fy << 3 | fx
  u8 a_shadow[FRAME_WIDTH_MAX];   // 1 where the plane A pixel is the enhancements' own
  u8 win_pixel[FRAME_WIDTH_MAX];  // window plane pixel byte
  u8 win_flag[FRAME_WIDTH_MAX];   // 1 where the column belongs to the window
  u8 spr_pixel[FRAME_WIDTH_MAX];  // sprite pixel byte
  u8 spr_num[FRAME_WIDTH_MAX];    // sprite that set spr_pixel (only where that is not 0)
  u8 backdrop;                    // backdrop colour index, reg[7] & 0x3F
};

// The layer records of the frame, one per line.
extern frame_line frame_lines[FRAME_LINES_MAX];
// The composed frame: FRAME_LINES_MAX lines of FRAME_WIDTH_MAX ARGB8888
// pixels; a line's first vdp_view_w pixels are the picture.
extern u32 frame_pixels[FRAME_LINES_MAX * FRAME_WIDTH_MAX];

// The view of the current frame, set by the frame loop at each frame's
// start: the screen column of rendered column 0 (0, or minus the margin
// when widened) and the columns rendered per line (256, 320, or 320 plus
// both margins, at most 448). Screen columns 0 to vdp_width() - 1 are the
// console's picture, the others are margins.
extern s32 vdp_view_x0;
extern s32 vdp_view_w;

// Renders one line of the current frame into its record from the VDP
// state, the view and the hooks, and latches the sprite overflow and
// collision flags into vdp.status.
void vdp_render_line(int line, frame_line* rec);

// Writes count ARGB8888 pixels of the record, merged by priority.
void vdp_compose_line(const frame_line* rec, u32* pixels, int count);

// Renders count columns of plane 0 (A) or 1 (B) on a line, starting at
// screen column first, with `active` the console picture's width. Plane B
// needs only pixels; entry, fine and shadow may each be null.
void render_plane(int line, int plane, u8* pixel, u16* entry, u8* fine, u8* shadow, int first,
                  int count, int active);
