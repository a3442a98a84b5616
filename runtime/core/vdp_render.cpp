// The renderer's buffers, the view of the frame, and the line as a whole:
// plane B, plane A, the window plane, then the sprites.
#include <algorithm>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/vdp_render_internal.h"

frame_line frame_lines[FRAME_LINES_MAX];
u32 frame_pixels[FRAME_LINES_MAX][FRAME_WIDTH_MAX];

s32 vdp_view_x0 = 0;
s32 vdp_view_w = 320;

void vdp_render_line(int line, frame_line* rec) {
  int first = vdp_view_x0;
  int count = std::clamp(vdp_view_w, 0, FRAME_WIDTH_MAX);  // the record's size bounds the view
  rec->backdrop = vdp.reg[7] & 0x3F;
  rec->a_own = 0;

  if (!(vdp.reg[1] & 0x40)) {
    // Display off: only the backdrop shows. The plane A entries and fine
    // positions and the sprite numbers keep what they held.
    std::memset(rec->b_pixel, 0, (size_t)count);
    std::memset(rec->a_pixel, 0, (size_t)count);
    std::memset(rec->a_shadow, 0, (size_t)count);
    std::memset(rec->win_pixel, 0, (size_t)count);
    std::memset(rec->win_flag, 0, (size_t)count);
    std::memset(rec->spr_pixel, 0, (size_t)count);
    return;
  }

  int active = vdp_width();
  render_plane(line, 1, rec->b_pixel, nullptr, nullptr, nullptr, first, count, active);
  // Plane A's own-pixel marks can only come from its tables.
  rec->a_own = render_plane(line, 0, rec->a_pixel, rec->a_entry, rec->a_fine, rec->a_shadow,
                            first, count, active)
                   ? 1
                   : 0;
  vdp_render_window(line, rec, first, count, active);
  vdp_render_sprites(line, rec, first, count, active);
}
