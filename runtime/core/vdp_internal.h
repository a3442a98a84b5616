// What the VDP's own source files share and nobody else needs.
#pragma once

#include "runtime/core/types.h"
#include "runtime/core/vdp.h"

// Register changes go to standard error while ORBT_DEBUG_VDP begins with '1'.
extern bool vdp_log_registers;

// Write targets as command codes name them (code & 0xF).
enum : int { VDP_TARGET_VRAM = 1, VDP_TARGET_CRAM = 3, VDP_TARGET_VSRAM = 5 };

// Stores a word at the current address as the data port does for a write
// target (VRAM with the odd-address byte swap, CRAM masked, VSRAM up to
// 0x4F; other targets take nothing), without advancing the address.
void vdp_store_word(int target, u16 w);

// Stores one VRAM byte, keeping the sprite attribute cache in step when the
// byte lies in the sprite table window.
void vdp_poke_vram(u16 addr, u8 value);

// The DMA kinds, run to completion by the control port (68000 transfer,
// copy) or by the data write after a fill command.
void vdp_dma_68k();
void vdp_dma_fill(u16 w);
void vdp_dma_copy();

// The plane scroll values the line renderer and vdp_plane_xy share (plane
// 0 = A, 1 = B): the 10-bit horizontal scroll of a line from the scroll
// table, and the vertical scroll that applies at a screen column.
int vdp_plane_hscroll(int plane, int line);
inline int vdp_plane_vscroll(int plane, int screen_x) {
  // Whole plane, or per 16-pixel column with the margins of a widened
  // picture taking the nearest edge column.
  int index = plane;
  if (vdp.reg[11] & 4) {
    int active = vdp_width();
    int k = screen_x < 0 ? 0 : screen_x < active ? screen_x >> 4 : active / 16 - 1;
    index = plane + 2 * k;
  }
  return vdp.vsram[index % 40];
}
