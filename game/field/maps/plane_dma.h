// A plane buffer sent straight to VRAM by DMA, outside the frame's queue:
// how a map set-up entry and the field reload show redrawn planes at once.
#pragma once

#include "game/field/field.h"

// One plane buffer (0x800 words) to VRAM by DMA, with interrupts masked and
// the Z80 stopped: DMA enabled from D4 (the mirror itself is not changed),
// SR pushed and the mask raised to 7, the Z80 bus requested, the length,
// source and first command word written, the second command word held on
// the stack until the bus is granted, the Z80 released, DMA disabled from
// the mirror, and the buffer's first word written once more by the
// processor; then SR popped.
struct PlaneDma {
  u16 source_high;  // register 22 command: source bits 9-16
  u16 command_high;
  u32 buffer;
};
inline constexpr PlaneDma kPlaneDmaA{0x96C0, 0x4000, PlaneABuf};
inline constexpr PlaneDma kPlaneDmaB{0x96C8, 0x6000, PlaneBBuf};

inline void plane_dma(const PlaneDma& p) {
  constexpr u16 kCommandLow = 0x0083;  // VRAM 0xC000-0xFFFF, DMA
  setw(D4, rd16(VDP_Reg1_Mirror) | 0x0010);
  wr16(A6, D4);
  A7 -= 2;
  wr16(A7, GET_SR());
  m68k_set_sr(GET_SR() | 0x0700);
  wr16(Z80_BusRequest, 0x0100);
  wr16(A6, 0x9408);  // 0x0800 words
  wr16(A6, 0x9300);
  wr16(A6, p.source_high);
  wr16(A6, 0x9500);
  wr16(A6, 0x977F);
  wr16(A6, p.command_high);
  A7 -= 2;
  wr16(A7, kCommandLow);
  wait_z80_bus();
  wr16(A6, rd16(A7));  // the transfer runs
  A7 += 2;
  release_z80_bus();
  wr16(A6, rd16(VDP_Reg1_Mirror));
  wr32(A6, (u32)p.command_high << 16 | (kCommandLow & 3));
  wr16(A5, rd16(p.buffer));
  m68k_set_sr(rd16(A7));
  A7 += 2;
}
