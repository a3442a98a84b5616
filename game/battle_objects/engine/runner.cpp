// The battle object table: the runner that steps every live object once a
// battle frame and builds the frame's sprite list from them, the engine's
// allocator, the search by type, the two child set-ups and the empty
// routine.
#include <cstdio>

#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/unbuilt_banks.h"

namespace {

// The type tables by range: the range's first code, its table, and the
// codes it has entries for (the last range has no upper end in the runner,
// but its table ends at code 2356).
struct TypeRange {
  u32 first, table, entries;
};
constexpr TypeRange kTypeRanges[] = {
    {0, BattleObj_PtrTbl0, 16},        {64, BattleObj_PtrTbl64, 59},
    {300, BattleObj_PtrTbl300, 69},    {576, BattleObj_PtrTbl576, 56},
    {800, BattleObj_PtrTbl800, 56},    {1024, BattleObj_PtrTbl1024, 47},
    {1212, BattleObj_PtrTbl1212, 132}, {1792, BattleObj_PtrTbl1792, 70},
    {2072, BattleObj_PtrTbl2072, 42},  {2240, BattleObj_PtrTbl2240, 30},
};

// The range of a masked type code: the one with the greatest first code not
// above it.
const TypeRange& type_range(u32 code) {
  const TypeRange* r = &kTypeRanges[0];
  for (const TypeRange& t : kTypeRanges)
    if (t.first <= code) r = &t;
  return *r;
}

}  // namespace

// Runs the 64 battle objects in slot order and builds the frame's sprite
// list. A live object's routine is found by its type code (bits 14-2) in
// the range's table and called with A4 = the slot, A0 = the routine and
// D0.w = the code less the range's first code; the loop counter lies on the
// stack above its return address. After each slot the list state is
// reloaded (A3 sign-extended, D6), an object still live is drawn while
// fewer than 80 entries are filled, and the entry after the last one
// written is cleared as the list's end. An object created in a later slot
// runs and is drawn in this frame.
//
// The cartridge would read a code past its table's end (1740-1788, above
// 2356) from whatever follows the table; no object has such a code, so
// one stops through the fatal path, as does a table entry that names no
// routine of this build. Banks 300 (its second half) and 576 are not in
// this build: their common children run stand-ins (unbuilt_banks.h), and
// any other of their types stops through the fatal path naming its bank.
ORBT_ROUTINE(036676, Battle_RunObjects) {
  wr32(SpriteTableBuf_WritePtr, 0xFC000001);
  A4 = Battle_ObjectSlots;
  D0 = BattleObj_Count - 1;
  do {
    A7 -= 2;
    wr16(A7, (u16)D0);
    setw(D0, rd16(A4 + BattleObj_Type));
    if ((D0 & 0xFFFF) != 0) {
      u32 code = D0 & BattleObj_TypeCodeMask;
      const TypeRange& r = type_range(code);
      if ((code - r.first) / 4 >= r.entries) {
        char msg[128];
        std::snprintf(msg, sizeof msg,
                      "battle object type 0x%04X (slot %u) has no entry in the object tables",
                      code, (unsigned)((A4 - Battle_ObjectSlots) & 0xFFFF) / BattleObj_Size);
        m68k_fatal(msg, SELF, code);
      }
      setw(D0, code - r.first);
      A0 = rd32(r.table + (D0 & 0xFFFF));
      bool built = m68k_lookup(A0) || m68k_is_ram(A0);
      if (!built && battle_obj_in_unbuilt_banks(code)) {
        m68k_func* standin = battle_obj_standin(code);
        if (!standin) {
          char msg[200];
          std::snprintf(msg, sizeof msg,
                        "battle object type 0x%04X (slot %u) of bank %u: the cartridge names "
                        "$%06X, and this build has none of that bank's routines for it",
                        code, (unsigned)((A4 - Battle_ObjectSlots) & 0xFFFF) / BattleObj_Size,
                        battle_obj_unbuilt_bank(code), A0 & 0xFFFFFF);
          m68k_fatal(msg, SELF, code);
        }
        JSR(standin, RA_SELF);
      } else if (!built) {
        char msg[160];
        std::snprintf(msg, sizeof msg,
                      "battle object type 0x%04X (slot %u): its routine $%06X is not part of "
                      "this build yet",
                      code, (unsigned)((A4 - Battle_ObjectSlots) & 0xFFFF) / BattleObj_Size,
                      A0 & 0xFFFFFF);
        m68k_fatal(msg, SELF, code);
      } else {
        JSR_TO(A0, RA_SELF);
      }
    }
    setw(D6, rd16(SpriteTableBuf_NextLink));
    A3 = sx16(rd16(SpriteTableBuf_WritePtr));
    if (rd16(A4 + BattleObj_Type) != 0 && A3 < SpriteTable_FullPtr) {
      JSR(Battle_FillSpriteAttributes, RA_SELF);
      wr16(SpriteTableBuf_NextLink, (u16)D6);
      wr16(SpriteTableBuf_WritePtr, (u16)A3);
    }
    if (A3 < SpriteTable_FullPtr) wr32(A3, 0);
    setw(D0, rd16(A7));
    A7 += 2;
    A4 += BattleObj_Size;
  } while (DBF(D0));
  return RTS();
}

// The routine of type codes without behaviour.
ORBT_ROUTINE(0368B2, BattleObj_Null) { return RTS(); }

// A1 = the first slot from A1 on whose type word is 0, with its word + 2
// cleared; N = V = C = 0, Z = 1. The search stops at slot 63: with every
// slot from A1 on in use, slot 63 is returned (and its word + 2 cleared),
// and the caller overwrites the object there, as its callers do not test
// the result.
ORBT_ROUTINE(0119AA, LoadBattleObject) {
  while (rd16(A1 + BattleObj_Type) != 0 && (A1 & 0xFFFFFF) < BattleObj_LastSlot)
    A1 += BattleObj_Size;
  wr16(A1 + BattleObj_Word2, 0);
  flags_move16(0);
  return RTS();
}

// Finds the first object whose type word, bit 15 cleared, equals D0.w:
// A1 = its slot, D1.w = that word, D6.w = 63 - its slot number, Z = 1. None:
// A1 = the end of the table, D6.w = 0xFFFF, D1.w = slot 63's word, Z = 0.
ORBT_ROUTINE(0357C6, sub_357C6) {
  A1 = Battle_ObjectSlots;
  setw(D6, BattleObj_Count - 1);
  do {
    setw(D1, rd16(A1 + BattleObj_Type) & 0x7FFF);
    CMP16(D1, D0);
    if (m68k.Z) return RTS();
    A1 += BattleObj_Size;
  } while (DBF(D6));
  return RTS();
}

// Child set-up: the child at A1 takes the parent's (A4) link, owner, X, Y
// and tile address, and palette line 2. The flags come from the tile
// address as moved.
ORBT_ROUTINE(024A20, sub_24A20) {
  wr32(A1 + BattleObj_Link, rd32(A4 + BattleObj_Link));
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  wr8(A1 + BattleObj_TileHigh, 0x40);
  u16 vram = rd16(A4 + BattleObj_Vram);
  wr16(A1 + BattleObj_Vram, vram);
  flags_move16(vram);
  return RTS();
}

// The same with the parent's own tile high byte.
ORBT_ROUTINE(024A46, sub_24A46) {
  wr32(A1 + BattleObj_Link, rd32(A4 + BattleObj_Link));
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  wr8(A1 + BattleObj_TileHigh, rd8(A4 + BattleObj_TileHigh));
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  u16 vram = rd16(A4 + BattleObj_Vram);
  wr16(A1 + BattleObj_Vram, vram);
  flags_move16(vram);
  return RTS();
}
