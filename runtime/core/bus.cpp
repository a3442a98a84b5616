// Minimal memory bus: no devices yet. Reads of unmapped space return 0xFF
// and writes are ignored.
#include "runtime/core/bus.h"

const u8* m68k_rom = nullptr;
u32 m68k_rom_size = 0;
u32 m68k_rom_fast = 0;

u8 bus_rd8(u32 addr) {
  addr &= 0xFFFFFF;
  return addr < m68k_rom_size ? m68k_rom[addr] : 0xFF;
}

u16 bus_rd16(u32 addr) { return (u16)(bus_rd8(addr) << 8 | bus_rd8(addr + 1)); }

void bus_wr8(u32, u8) {}
void bus_wr16(u32, u16) {}
