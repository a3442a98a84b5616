// Plane geometry as the line renderer sees it: plane size, scrolling, and
// the name-table entry under a plane pixel. The presentation code, the
// modern text and the enhancements ask these to find what the game drew.
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_internal.h"

namespace {

// Plane size code (two bits of reg[16]) -> cells: 1 -> 64, 3 -> 128,
// 0 or 2 -> 32.
int plane_size_cells(int code) {
  switch (code & 3) {
    case 1:
      return 64;
    case 3:
      return 128;
    default:
      return 32;
  }
}

}  // namespace

u32 vdp_plane_cells(int* width, int* height) {
  *width = plane_size_cells(vdp.reg[16]);
  *height = plane_size_cells(vdp.reg[16] >> 4);
  return (u32)(vdp.reg[2] & 0x38) << 10;
}

int vdp_plane_hscroll(int plane, int line) {
  // Whole screen, per 8 lines or per line (mode 1 acts as whole screen).
  int r = 0;
  switch (vdp.reg[11] & 3) {
    case 3:
      r = line;
      break;
    case 2:
      r = line & ~7;
      break;
    default:
      break;
  }
  return vdp_vram_word(((u32)vdp.reg[13] << 10) + 2 * plane + 4 * r) & 0x3FF;
}

void vdp_plane_xy(int plane, int screen_x, int line, int* px, int* py) {
  int w, h;
  vdp_plane_cells(&w, &h);
  *px = (screen_x - vdp_plane_hscroll(plane, line)) & (8 * w - 1);
  *py = (vdp_plane_vscroll(plane, screen_x) + line) & (8 * h - 1);
}

u16 vdp_plane_entry(int plane, int px, int py) {
  int w, h;
  u32 base = vdp_plane_cells(&w, &h);
  if (plane) base = (u32)(vdp.reg[4] & 7) << 13;
  return vdp_vram_word(base + (u32)(((py >> 3) * w + (px >> 3)) * 2));
}
