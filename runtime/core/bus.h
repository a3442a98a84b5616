// The memory bus: every 68000 access that is neither work RAM nor a fast
// cartridge read lands here (cartridge area, save memory, Z80 space, I/O,
// VDP ports).
#pragma once

#include "runtime/core/types.h"

// The verified cartridge image in its own byte order, its size, and the
// address below which a read may be served straight from the image (the
// image size, or less while save memory is mapped over the cartridge).
extern const u8* m68k_rom;
extern u32 m68k_rom_size;
extern u32 m68k_rom_fast;

u8 bus_rd8(u32 addr);
u16 bus_rd16(u32 addr);
void bus_wr8(u32 addr, u8 value);
void bus_wr16(u32 addr, u16 value);
