// The kernel's memory map, and the few hardware steps its routines share.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/hw_map.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"

// The return address the main loop's call of a game mode pushes.
inline constexpr u32 GameMode_LoopReturn = 0x0003DA;

// ---- shared steps ----------------------------------------------------------------
// Waits until the Z80 has given up its bus: bit 0 of the bus-request
// register reads 0 once the request made before is granted.
inline void wait_z80_bus() {
  while (rd8(Z80_BusRequest) & 1) {
  }
}

// Requests the Z80 bus and waits for the grant.
inline void request_z80_bus() {
  wr16(Z80_BusRequest, 0x0100);
  wait_z80_bus();
}

// Gives the Z80 its bus back.
inline void release_z80_bus() { wr16(Z80_BusRequest, 0x0000); }

// Sets (on) or clears bits of VDP_Reg1_Mirror's low byte, then writes the
// whole mirror word to the control port through A6, so the mirror and VDP
// register 1 agree again.
inline void reg1_mirror_change(u8 bits, bool on) {
  u8 low = rd8(VDP_Reg1_Mirror + 1);
  wr8(VDP_Reg1_Mirror + 1, on ? (u8)(low | bits) : (u8)(low & ~bits));
  wr16(A6, rd16(VDP_Reg1_Mirror));
}

// The VRAM-write command for the address in the low word of a (a long:
// first word in the high half). With dma set it starts a DMA there.
inline u32 vram_write_command(u32 a, bool dma = false) {
  return (0x4000u | (a & 0x3FFF)) << 16 | ((a & 0xFFFF) >> 14 & 3) | (dma ? 0x80u : 0u);
}
