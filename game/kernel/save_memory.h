// The save memory as the game's routines reach it: 8 KB mapped over the
// cartridge while the byte at 0xA130F1 is 1, save byte n at the odd address
// 0x200001 + 2n. The header (save bytes 0x00-0xFF) is an image of
// Save_Header, each of the three slots (0xA00 bytes from save byte 0x100)
// an image of Save_Block.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/hw_map.h"
#include "runtime/core/recomp.h"

// Save memory bytes as the bus shows them while mapped (SRAM_Base + 1 + 2n).
inline constexpr u32 SaveMem_LastSlot = SRAM_Base + 1 + 2 * 0x13;   // header byte 0x13
inline constexpr u32 SaveMem_ClearFlag = SRAM_Base + 1 + 2 * 0x1A;  // header byte 0x1A, the clear flag
inline constexpr u32 SaveMem_Slot0 = SRAM_Base + 2 * 0x100;         // slot n from + 0x1400 x n
inline constexpr u32 SaveMem_SlotStride = 0x1400;

// The size of a slot's image (Save_Block) and the signature's length.
inline constexpr u32 Save_BlockSize = 0xA00;
inline constexpr u32 Save_SignatureLength = 15;

// The bus base (even address) of slot (slot AND 3).
inline u32 save_slot_base(u32 slot) {
  return SaveMem_Slot0 + SaveMem_SlotStride * (slot & 3);
}

// Maps the save memory over the cartridge (on) or the cartridge back.
inline void sram_map(bool on) { wr8(SRAM_Control, on ? 1 : 0); }

// MOVEP.L from and to a peripheral: the long's four bytes at a, a + 2,
// a + 4, a + 6, most significant first.
inline u32 movep_read_l(u32 a) {
  return (u32)rd8(a) << 24 | (u32)rd8(a + 2) << 16 | (u32)rd8(a + 4) << 8 | rd8(a + 6);
}
inline void movep_write_l(u32 a, u32 v) {
  wr8(a, (u8)(v >> 24));
  wr8(a + 2, (u8)(v >> 16));
  wr8(a + 4, (u8)(v >> 8));
  wr8(a + 6, (u8)v);
}

// The copy loops of the store and the loads: D7.w + 1 longs, A0 the save
// memory's even base address (the bytes at A0 + 1, + 3, ...), A1 the RAM.
// Both leave A0 and A1 past the copy and D0 = the last long.
inline void save_write_longs() {
  do {
    D0 = rd32(A1);
    A1 += 4;
    movep_write_l(A0 + 1, D0);
    A0 += 8;
  } while (DBF(D7));
}
inline void save_read_longs() {
  do {
    D0 = movep_read_l(A0 + 1);
    A0 += 8;
    wr32(A1, D0);
    A1 += 4;
  } while (DBF(D7));
}
