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
// six bits are the colour RAM index. The layer record itself is in
// frame_line.h, which the enhancements include on its own.
#pragma once

#include "runtime/core/frame_line.h"
#include "runtime/core/types.h"

inline constexpr int FRAME_WIDTH_MAX = 448;  // columns of a record and of a frame_pixels line
inline constexpr int FRAME_LINES_MAX = 240;
static_assert(sizeof(frame_line::b_pixel) == FRAME_WIDTH_MAX, "a record holds the widest view");

// The layer records of the frame, one per line (frame_line.h).
extern frame_line frame_lines[FRAME_LINES_MAX];
// The composed frame: FRAME_LINES_MAX lines of FRAME_WIDTH_MAX ARGB8888
// pixels; a line's first vdp_view_w pixels are the picture.
extern u32 frame_pixels[FRAME_LINES_MAX][FRAME_WIDTH_MAX];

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
// needs only pixels; entry, fine and shadow may each be null. True when
// plane A's override, flag and back tables acted on the line.
bool render_plane(int line, int plane, u8* pixel, u16* entry, u8* fine, u8* shadow, int first,
                  int count, int active);
