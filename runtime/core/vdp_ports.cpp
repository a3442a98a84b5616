// The VDP's ports: control (two-word command latch and register writes),
// data (VRAM, CRAM, VSRAM), status and the HV counter.
#include <cstdio>

#include "runtime/core/frame.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_internal.h"

namespace {

void write_register(u16 w) {
  int r = (w >> 8) & 0x1F;
  if (r <= 23) {
    u8 old = vdp.reg[r], value = (u8)w;
    if (vdp_log_registers && old != value) {
      std::fprintf(stderr, "vdp: frame %llu line %d%s: reg %d %02X -> %02X\n",
                   (unsigned long long)frame_count, (int)vdp.line,
                   vdp.in_vblank ? " (vblank)" : "", r, old, value);
    }
    vdp.reg[r] = value;
  }
  // A register write clears the command code: a lone first word after it
  // keeps no target bits of an earlier command.
  vdp.code = 0;
}

}  // namespace

void vdp_write_control(u16 w) {
  if (vdp.pending) {
    // Second word: whatever its form, it completes the command.
    vdp.pending = 0;
    vdp.addr = (u16)((vdp.addr & 0x3FFF) | (w << 14));
    vdp.code = (u8)((vdp.code & 3) | ((w >> 4) & 0xF) << 2);
    if ((w & 0x80) && (vdp.reg[1] & 0x10)) {
      switch (vdp.reg[23] >> 6) {
        case 2:
          vdp.fill_pending = 1;  // runs on the next data-port write
          break;
        case 3:
          vdp_dma_copy();
          break;
        default:
          vdp_dma_68k();
          break;
      }
    }
    return;
  }
  if ((w & 0xC000) == 0x8000) {
    write_register(w);
    return;
  }
  vdp.pending = 1;
  vdp.addr = (u16)((vdp.addr & 0xC000) | (w & 0x3FFF));
  vdp.code = (u8)((vdp.code & 0x3C) | (w >> 14));
}

void vdp_store_word(int target, u16 w) {
  switch (target) {
    case VDP_TARGET_VRAM: {
      u16 a = vdp.addr;
      if (a & 1) w = (u16)(w << 8 | w >> 8);
      vdp_poke_vram(a & 0xFFFE, (u8)(w >> 8));
      vdp_poke_vram(a | 1, (u8)w);
      break;
    }
    case VDP_TARGET_CRAM:
      vdp.cram[(vdp.addr & 0x7E) >> 1] = w & 0x0EEE;
      break;
    case VDP_TARGET_VSRAM:
      if (vdp.addr <= 0x4F) vdp.vsram[vdp.addr >> 1] = w;
      break;
    default:
      break;
  }
}

void vdp_write_data(u16 w) {
  vdp.pending = 0;
  if (vdp.fill_pending) {
    vdp_dma_fill(w);
    return;
  }
  vdp_store_word(vdp.code & 0xF, w);
  vdp.addr = (u16)(vdp.addr + vdp.reg[15]);
}

u16 vdp_read_data() {
  vdp.pending = 0;
  u16 a = vdp.addr, w = 0;
  switch (vdp.code & 0xF) {
    case 0:  // VRAM
      w = vdp_vram_word(a);
      break;
    case 4:  // VSRAM
      if (a <= 0x4F) w = vdp.vsram[a >> 1];
      break;
    case 8:  // CRAM
      w = vdp.cram[(a >> 1) & 0x3F];
      break;
    default:
      break;
  }
  vdp.addr = (u16)(a + vdp.reg[15]);
  return w;
}

u16 vdp_read_status() {
  // Bit 3 (vertical blank) holds during vertical blank and alternates
  // between reads during the picture, so a loop waiting for it to change
  // always ends. DMA busy (bit 1) never shows: transfers are already done.
  u16 s;
  if (vdp.in_vblank) {
    s = 0xEE08;
  } else {
    s = vdp.status_toggle ? 0xEE00 : 0xEE08;
    vdp.status_toggle ^= 1;
  }
  s |= vdp.status;
  vdp.status = 0;
  vdp.pending = 0;
  return s;
}

u16 vdp_read_hv() {
  // The vertical half is the line being drawn (0xE0 in vertical blank).
  // No beam timing is modelled, yet the game draws random numbers from this
  // port, so the horizontal half moves on by a fixed step at every read:
  // successive reads within a frame differ and every byte value turns up.
  // The step is close to 256 divided by the golden ratio, which spreads
  // consecutive values over the whole byte.
  u16 v = vdp.in_vblank ? 0xE0 : (vdp.line & 0xFF);
  vdp.hcount = (u8)(vdp.hcount + 0x9D);
  return (u16)(v << 8 | vdp.hcount);
}
