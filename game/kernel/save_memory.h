// The save memory as the game's routines reach it: 8 KB mapped over the
// cartridge while the byte at 0xA130F1 is 1, save byte n at the odd address
// 0x200001 + 2n. The header (save bytes 0x00-0xFF) is an image of
// Save_Header, each of the three slots (0xA00 bytes from save byte 0x100)
// an image of Save_Block.
#pragma once

#include "runtime/core/recomp.h"

inline constexpr u32 SRAM_Control = 0xA130F1;       // 1 maps the save memory, 0 unmaps it
inline constexpr u32 SaveMem_Base = 0x200000;       // save byte n at + 1 + 2n
inline constexpr u32 SaveMem_LastSlot = 0x200027;   // header byte 0x13
inline constexpr u32 SaveMem_ClearFlag = 0x200035;  // header byte 0x1A, Save_ClearFlag
inline constexpr u32 SaveMem_Slot0 = 0x200200;      // slot n from + 0x1400 x n
inline constexpr u32 SaveMem_SlotStride = 0x1400;

inline constexpr u32 Save_Header = 0xFFF000;     // 256 bytes
inline constexpr u32 Save_LastSlot = 0xFFF013;   // byte, after a 0 byte at 0xFFF012
inline constexpr u32 Save_Checksums = 0xFFF014;  // three words
inline constexpr u32 Save_Block = 0xFFF100;      // 2,560 bytes
inline constexpr u32 Save_BlockSize = 0xA00;
inline constexpr u32 kPartyMembers = 0xFFF40A;   // Save_Block bytes: character ids, 0xFF = none
inline constexpr u32 kMessageSpeed = 0xFFF440;   // Save_Block word: frames between characters
inline constexpr u32 Save_EmptySlots = 0xFFED59;  // byte, bit n: slot n holds no game
inline constexpr u32 Save_Signature = 0x064D7A;   // 15 bytes in the cartridge
inline constexpr u32 Save_SignatureLength = 15;

// The bus base (even address) of slot (slot AND 3).
inline u32 save_slot_base(u32 slot) {
  return SaveMem_Base + 0x200 + SaveMem_SlotStride * (slot & 3);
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
