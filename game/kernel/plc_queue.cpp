// The pattern-load queue: a list of Nemesis arts decoded a few whole tiles
// per call, so that art can load while a battle goes on. The decoder's state
// stays in RAM between calls (PLC_Queue, 0xFFE400-0xFFE487), with the shared
// code table Nem_CodeTable (valid only while nothing else decodes Nemesis
// art in between).
//
// The queue is empty when the head's stream long is 0, waiting when a head
// exists but no tiles are left to do, and decoding otherwise.
#include "game/kernel/nemesis.h"
#include "runtime/core/recomp.h"

namespace {

// Starts the head entry when the queue is waiting: header, code table and
// the first bits, with the decoder state stored for the first share.
u32 start_head(ORBT_CALLER, u32 writer) {
  u32 head = rd32(PLC_Queue);
  flags_move32(head);
  if (!head) return RTS();
  u32 left = rd16(PLC_TilesLeft);
  flags_move16(left);
  if (left) return RTS();
  A0 = head;
  A3 = writer;
  A1 = Nem_CodeTable;
  setw(D2, rd16(A0));
  A0 += 2;
  if (D2 & 0x8000) A3 += 10;
  setw(D2, D2 & 0x7FFF);
  wr16(PLC_TilesLeft, (u16)D2);
  JSR(Nem_BuildCodeTable, RA_SELF);
  setb(D5, rd8(A0));
  A0++;
  setw(D5, D5 << 8);
  setb(D5, rd8(A0));
  A0++;
  D6 = 16;
  D0 = 0;
  wr32(PLC_Queue, A0);
  wr32(PLC_SavedA3, A3);
  wr32(PLC_SavedD0, D0);
  wr32(PLC_SavedD1, D0);
  wr32(PLC_SavedD2, D0);
  wr32(PLC_SavedD5, D5);
  wr32(PLC_SavedD6, D6);
  flags_move32(D6);
  return RTS();
}

// Decodes up to the budget of whole tiles of the head entry. After its last
// tile the head is removed (the next entry starts only on a later call);
// otherwise the state is stored and the head's VRAM address moves on by the
// budget's bytes.
u32 decode_share(ORBT_CALLER, bool to_ram) {
  u32 left = rd16(PLC_TilesLeft);
  flags_move16(left);
  if (!left) {
    if (to_ram) {
      // Hands the queue back to the battle's per-frame step.
      wr8(Battle_NemQueueHold, 0);
      flags_move8(0);
    }
    return RTS();
  }
  if (to_ram) {
    A4 = rd32(PLC_RamPointer);
  } else {
    D0 = rd16(PLC_HeadVram);
    wr32(VDP_Control, vram_write_command(D0));
    A4 = VDP_Data;
  }
  A0 = rd32(PLC_Queue);
  A3 = rd32(PLC_SavedA3);
  D0 = rd32(PLC_SavedD0);
  D1 = rd32(PLC_SavedD1);
  D2 = rd32(PLC_SavedD2);
  D5 = rd32(PLC_SavedD5);
  D6 = rd32(PLC_SavedD6);
  A1 = Nem_CodeTable;
  wr16(PLC_TilesThisCall, rd16(PLC_Budget));
  for (;;) {
    A5 = 8;
    JSR(Nem_PCD_NewRow, RA_SELF);  // one tile
    wr16(PLC_TilesLeft, (u16)SUB16(rd16(PLC_TilesLeft), 1));
    if (m68k.Z) {
      // The head is done: the 48 bytes after it move down one entry.
      A0 = PLC_Queue;
      D0 = 0x0B;
      do {
        wr32(A0, rd32(A0 + 6));
        A0 += 4;
      } while (DBF(D0));
      return RTS();
    }
    wr16(PLC_TilesThisCall, (u16)SUB16(rd16(PLC_TilesThisCall), 1));
    if (m68k.Z) break;
  }
  wr32(PLC_Queue, A0);
  wr32(PLC_SavedA3, A3);
  wr32(PLC_SavedD0, D0);
  wr32(PLC_SavedD1, D1);
  wr32(PLC_SavedD2, D2);
  wr32(PLC_SavedD5, D5);
  wr32(PLC_SavedD6, D6);
  if (to_ram) wr32(PLC_RamPointer, A4);
  setw(D0, rd16(PLC_Budget) << 5);
  wr16(PLC_HeadVram, (u16)ADD16(rd16(PLC_HeadVram), D0));
  return RTS();
}

}  // namespace

// Fills the queue from list D0.w of the offset table at A1: the first art
// goes to VRAM address D1.w, every later one right after the one before
// (its header's tile count times 32 bytes). Clears 0xFFE400-0xFFE47F first,
// dropping any art in progress; 0xFFE480-0xFFE487 stay. A list word with
// bit 15 set is an empty list. Lists are copied without a bound, as the
// cartridge does. D0-D2 and A1-A3 are kept.
ORBT_ROUTINE(041880, LoadPLC) {
  movem_push_l(0x0E07);  // d0-d2/a1-a3
  setw(D0, D0 + D0);
  A1 += sx16(rd16(A1 + sx16(D0)));
  A2 = PLC_Queue;
  D0 = 0x1F;
  do {
    wr32(A2, 0);
    A2 += 4;
  } while (DBF(D0));
  A2 = PLC_Queue;
  // One entry: the next art's address from the list, and the VRAM address.
  auto add_entry = [] {
    A3 = rd32(A1);
    A1 += 4;
    wr32(A2, A3);
    wr16(A2 + 4, (u16)D1);
    A2 += 6;
    flags_move16(D1);
  };
  setw(D0, rd16(A1));
  A1 += 2;
  flags_move16(D0);
  if (!(D0 & 0x8000)) {
    add_entry();
    while (DBF(D0)) {
      setw(D2, rd16(A3) & 0x7FFF);  // the tile count of the art before
      setw(D2, D2 << 5);
      setw(D1, D1 + D2);
      add_entry();
    }
  }
  movem_pop_l(0x0E07);
  return RTS();
}

// Starts the head entry for decoding to VRAM. Changes D0-D2, D5-D7, A0, A1
// and A3.
ORBT_ROUTINE(0418C8, NemQueueInit_RowToVDP) { return start_head(SELF, kNemRowToVdp); }

// The same for decoding into RAM.
ORBT_ROUTINE(04191E, NemQueueInit_RowToRAM) { return start_head(SELF, kNemRowToRam); }

// One share of the head entry to VRAM. Changes D0-D7, A0, A1 and A3-A5.
ORBT_ROUTINE(041974, ProcessNemQueue) { return decode_share(SELF, false); }

// One share into RAM at the pointer in 0xFFE480, which moves on only when a
// call ends on the budget. Changes D0-D7, A0, A1 and A3-A5.
ORBT_ROUTINE(041A0A, ProcessNemQueue2) { return decode_share(SELF, true); }
