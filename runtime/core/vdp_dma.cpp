// VRAM byte stores with the sprite-table window, and the three kinds of DMA:
// a transfer from 68000 memory, a VRAM fill and a VRAM copy. Each runs to
// completion inside the port write that starts it.
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_internal.h"

namespace {

// Words (or bytes, for the copy) a DMA moves: 0 in the length registers
// means 65,536.
u32 dma_length() {
  u32 n = vdp.reg[19] | vdp.reg[20] << 8;
  return n ? n : 0x10000;
}

}  // namespace

void vdp_poke_vram(u16 addr, u8 value) {
  vdp.vram[addr] = value;
  // The sprite table window: 1 KB (320-pixel mode) or 512 bytes at the
  // table base; bytes written there are mirrored into the attribute cache.
  u32 m = (vdp.reg[12] & 0x81) ? 0x3FF : 0x1FF;
  if (((addr ^ (vdp.reg[5] << 9)) & 0xFFFF) <= m) vdp.sat_cache[addr & m] = value;
}

void vdp_dma_68k() {
  u32 s = (u32)(vdp.reg[23] & 0x7F) << 17 | (u32)vdp.reg[22] << 9 | (u32)vdp.reg[21] << 1;
  for (u32 n = dma_length(); n; n--) {
    vdp_store_word(vdp.code & 0xF, rd16(s));
    vdp.addr = (u16)(vdp.addr + vdp.reg[15]);
    // The source counter wraps within its 128 KB block.
    s = (s & 0xFE0000) | ((s + 2) & 0x1FFFF);
  }
  vdp.reg[19] = vdp.reg[20] = 0;
  vdp.reg[21] = (u8)(s >> 1);
  vdp.reg[22] = (u8)(s >> 9);
}

void vdp_dma_fill(u16 w) {
  vdp.fill_pending = 0;
  u32 n = dma_length();
  u16 start = vdp.addr, step = vdp.reg[15];
  // The fill always writes VRAM, whatever the command's target: first the
  // data word itself, then its high byte at each further step (the byte
  // lands on the other half of each word, as on the console).
  vdp_store_word(VDP_TARGET_VRAM, w);
  for (u32 k = 1; k <= n; k++) vdp_poke_vram((u16)((start + k * step) ^ 1), (u8)(w >> 8));
  vdp.addr = (u16)(start + (n + 1) * step);
  vdp.reg[19] = vdp.reg[20] = 0;
}

void vdp_dma_copy() {
  u16 c = (u16)(vdp.reg[21] | vdp.reg[22] << 8);
  for (u32 n = dma_length(); n; n--) {
    vdp_poke_vram((u16)(vdp.addr ^ 1), vdp.vram[c ^ 1]);
    c++;
    vdp.addr = (u16)(vdp.addr + vdp.reg[15]);
  }
  vdp.reg[19] = vdp.reg[20] = 0;
  vdp.reg[21] = (u8)c;
  vdp.reg[22] = (u8)(c >> 8);
}
