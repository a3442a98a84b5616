// The save memory's format: a 256-byte header (the game's signature, the
// slot last used, one checksum per slot) and three slots, each an image of
// the 2,560 bytes of RAM from Save_Block. The routines check the signature,
// initialise, verify, clear, store and load; the caller maps the save
// memory around them.
//
// A slot's checksum is the 16-bit wrapping sum of its bytes. A slot holds a
// game when its sum equals the checksum word stored in the header.
#include "game/kernel/save_memory.h"
#include "runtime/core/recomp.h"

namespace {

// Adds the four bytes of the long in D2 to D0.w, one at a time through the
// low byte of D1 (the high bytes of D1 stay clear).
void add_long_bytes() {
  for (int i = 0; i < 4; i++) {
    D2 = m68k_rol(D2, 8, 32);
    setb(D1, D2);
    setw(D0, D0 + D1);
  }
}

// True when slot (slot AND 3) in save memory holds a stored game whose
// bytes happen to sum to a multiple of 0x10000: its stored checksum is 0
// and not every byte is zero. Reads through the bus; no register changes.
bool zero_sum_game(u32 slot) {
  u32 sum_at = SRAM_Base + 1 + 2 * (0x14 + 2 * (slot & 3));
  if (rd8(sum_at) != 0 || rd8(sum_at + 2) != 0) return false;
  u32 a = save_slot_base(slot) + 1;
  for (u32 i = 0; i < Save_BlockSize; i++)
    if (rd8(a + 2 * i) != 0) return true;
  return false;
}

}  // namespace

// Compares save bytes 2-16 with the game's signature in the cartridge,
// stopping at the first difference: Z set when all 15 agree.
ORBT_ROUTINE(064D00, CheckORB4String) {
  A0 = SRAM_Base + 5;
  A1 = Save_Signature;
  D7 = Save_SignatureLength - 1;
  do {
    setb(D0, rd8(A0));
    A0 += 2;
    setb(D1, rd8(A1++));
    CMP8(D1, D0);
    if (!m68k.Z) break;
  } while (DBF(D7));
  return RTS();
}

// Zeroes all 8,192 save bytes, writes the signature to save bytes 2-16 and
// marks no slot empty. This also clears Save_ClearFlag (header byte 0x1A).
ORBT_ROUTINE(064D24, InitSRAM) {
  D0 = 0;
  A0 = SRAM_Base;
  D7 = 0x7FF;
  do {
    movep_write_l(A0 + 1, D0);
    A0 += 8;
  } while (DBF(D7));
  A0 = SRAM_Base + 5;
  A1 = Save_Signature;
  D7 = Save_SignatureLength - 1;
  do {
    wr8(A0, rd8(A1++));
    A0 += 2;
  } while (DBF(D7));
  wr8(Save_EmptySlots, (u8)D0);
  return RTS();
}

// D0 = slot: checks the slot against its stored checksum. A slot that does
// not hold a game gets its bit in Save_EmptySlots and is zeroed (D2 = 1);
// a valid one comes back with D2 = its checksum. D0 keeps the slot.
ORBT_ROUTINE(064D8A, sub_64D8A) {
  PUSH32(D0);
  JSR(F_064EE4, RA_SELF);  // the slot's checksum
  D2 = D0;
  D0 = POP32();
  if ((D2 & 0xFFFF) != 0) {
    setw(D0, D0 & 3);
    u32 sum_at = SRAM_Base + 1 + 2 * (0x14 + 2 * (D0 & 0xFFFF));
    setw(D1, (u32)rd8(sum_at) << 8 | rd8(sum_at + 2));
    if ((D1 & 0xFFFF) == (D2 & 0xFFFF)) return RTS();
  } else if (zero_sum_game(D0)) {
    // The cartridge takes every sum of 0 for an empty slot and so wipes a
    // stored game whose bytes sum to a multiple of 0x10000 at the next
    // title screen. Such a slot carries the checksum 0 its store wrote and
    // is kept; a slot of zero bytes is still empty.
    return RTS();
  }
  wr8(Save_EmptySlots, rd8(Save_EmptySlots) | (u8)(1u << (D0 & 7)));
  JSR(F_064DC0, RA_SELF);  // the slot zeroed
  D2 = 1;
  return RTS();
}

// D0 = slot: zeroes the 2,560 bytes of slot (D0 AND 3). D0 is kept.
ORBT_ROUTINE(064DC0, sub_64DC0) {
  A0 = save_slot_base(D0) + 1;
  D7 = Save_BlockSize - 1;
  do {
    wr8(A0, 0);
    A0 += 2;
  } while (DBF(D7));
  return RTS();
}

// Stores the game in the slot named by RAM byte 0xFFF013: the signature and
// the slot's checksum go into Save_Header, then the whole header image and
// Save_Block into save memory. The other slots' checksums are written back
// as Save_Header holds them, so it must hold the save memory's header.
ORBT_ROUTINE(064DEA, TransferToSRAM) {
  A0 = Save_Signature;
  A1 = Save_Header + 2;
  D7 = Save_SignatureLength - 1;
  do {
    wr8(A1++, rd8(A0++));
  } while (DBF(D7));
  JSR(SumSRAMBytes, RA_SELF);
  D1 = rd8(Save_LastSlot) & 3u;
  setw(D1, D1 + D1);
  wr16(Save_Checksums + D1, (u16)D0);

  A0 = SRAM_Base;
  A1 = Save_Header;
  D7 = 0x3F;
  save_write_longs();

  D1 = m68k_mulu(rd8(Save_LastSlot) & 3u, SaveMem_SlotStride);
  A0 = SaveMem_Slot0 + D1;
  D7 = Save_BlockSize / 4 - 1;
  save_write_longs();
  return RTS();
}

// Loads the game: the header into Save_Header, then the slot its byte 0x13
// names (AND 3) into Save_Block. No checksum test: the title screen's
// check has cleared every slot that does not hold a game.
ORBT_ROUTINE(064E62, sub_64E62) {
  A0 = SRAM_Base;
  A1 = Save_Header;
  D7 = 0x3F;
  save_read_longs();

  D0 = m68k_mulu(rd8(Save_LastSlot) & 3u, SaveMem_SlotStride);
  A0 = SaveMem_Slot0 + D0;
  D7 = Save_BlockSize / 4 - 1;
  save_read_longs();
  return RTS();
}

// D0.w = the checksum of Save_Block in RAM (high word 0).
ORBT_ROUTINE(064ECE, SumSRAMBytes) {
  A0 = Save_Block;
  D0 = 0;
  D1 = 0;
  D7 = Save_BlockSize - 1;
  do {
    setb(D1, rd8(A0++));
    setw(D0, D0 + D1);
  } while (DBF(D7));
  return RTS();
}

// D0 = slot: D0.w = the checksum of slot (D0 AND 3) as it stands in save
// memory (high word 0), four bytes a step.
ORBT_ROUTINE(064EE4, sub_64EE4) {
  A0 = save_slot_base(D0);
  D0 = 0;
  D1 = 0;
  D7 = Save_BlockSize / 4 - 1;
  do {
    D2 = movep_read_l(A0 + 1);
    add_long_bytes();
    A0 += 8;
  } while (DBF(D7));
  return RTS();
}
