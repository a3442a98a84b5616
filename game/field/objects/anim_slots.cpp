// The two banks of 32-byte animation slots: the map's animated tiles
// (TileAnim_Slot) and the battle's enemy graphics
// (Battle_EnemySpriteSlot). Each used slot's routine runs through its jump
// table, then DrawAnimTile carries the result out: an art upload queued for
// VRAM, or tile words written into a RAM plane buffer. Also the free-slot
// search for tile slots and the clearing of every object and slot when the
// party leaves a map.
#include "game/field/field.h"

namespace {

// Calls the routine of every used slot of a bank: A4 = the slot, A0 = the
// table, D0.w = the routine word & 0x7FFC; the counter stays on the stack
// and the next slot is taken from the A4 the routine gives back.
u32 run_slots(ORBT_CALLER, u32 base, u32 table) {
  A4 = sx16(base);
  D0 = AnimSlot_Count - 1;
  do {
    A7 -= 2;
    wr16(A7, (u16)D0);
    u16 routine = rd16(A4 + AnimSlot_Routine);
    if (routine != 0) {
      setw(D0, routine & 0x7FFC);
      A0 = table;
      JSR_TO(A0 + sx16(D0), RA_SELF);
    }
    setw(D0, rd16(A7));
    A7 += 2;
    A4 += AnimSlot_Size;
  } while (DBF(D0));
  return RTS();
}

// DrawAnimTile for every used slot of a bank, walked as the runner does.
u32 draw_slots(ORBT_CALLER, u32 base) {
  A4 = sx16(base);
  D0 = AnimSlot_Count - 1;
  do {
    A7 -= 2;
    wr16(A7, (u16)D0);
    if (rd16(A4 + AnimSlot_Routine) != 0) JSR(DrawAnimTile, RA_SELF);
    setw(D0, rd16(A7));
    A7 += 2;
    A4 += AnimSlot_Size;
  } while (DBF(D0));
  return RTS();
}

// Clears the update request; true when it was set.
bool take_update_request() {
  u8 f = rd8(A4 + AnimSlot_Flags);
  flags_btst(f, AnimSlotFlag_Update);
  wr8(A4 + AnimSlot_Flags, (u8)(f & ~(1u << AnimSlotFlag_Update)));
  return !m68k.Z;
}

// A1 = the rectangle's top-left cell in the plane buffer: the slot's
// column and row counted from the visible screen, whose scroll is snapped
// to the nearest cell, within the 64 x 32 cells of the plane.
void place_rectangle() {
  bool plane_b = rd8(A4 + AnimSlot_Flags) & (1u << AnimSlotFlag_PlaneB);
  A1 = plane_b ? PlaneBBuf : PlaneABuf;
  setw(D0, rd16(plane_b ? PlaneB_ScrollX : PlaneA_ScrollX));
  setw(D3, rd16(plane_b ? PlaneB_ScrollY : PlaneA_ScrollY));
  setw(D0, (D0 + (D0 & 4)) & 0x1FF);
  setw(D3, (D3 + (D3 & 4)) & 0xFF);
  setw(D0, (rd16(A4 + AnimSlot_Column) + ((D0 & 0xFFFF) >> 3)) & 0x3F);
  setw(D3, (rd16(A4 + AnimSlot_Row) + ((D3 & 0xFFFF) >> 3)) & 0x1F);
  A1 += (D3 & 0xFFFF) * 128 + (D0 & 0xFFFF) * 2;
}

}  // namespace

// The map's tile animations for one frame: every routine, then every
// drawing. D4 and A0 are kept.
ORBT_ROUTINE(0452D6, AnimateTiles) {
  movem_push_l(0x0110);
  JSR(UpdateTileAnim, RA_SELF);
  JSR(DrawAnimTiles, RA_SELF);
  movem_pop_l(0x0110);
  return RTS();
}

ORBT_ROUTINE(04545E, UpdateTileAnim) { return run_slots(SELF, TileAnim_Slot, TileAnimJmpTbl); }

ORBT_ROUTINE(0452F4, DrawAnimTiles) { return draw_slots(SELF, TileAnim_Slot); }

// The battle's enemy graphics for one frame: every routine, then every
// drawing.
ORBT_ROUTINE(0452EC, Battle_UpdateEnemySprites) {
  JSR(Battle_RunEnemySprites, RA_SELF);
  return draw_slots(SELF, Battle_EnemySpriteSlot);
}

ORBT_ROUTINE(045484, Battle_RunEnemySprites) {
  return run_slots(SELF, Battle_EnemySpriteSlot, Battle_EnemySpritesJmpTbl);
}

// Shows the slot at A4 in one of three modes. Art upload (flag bit 5): when
// a new frame was asked for, queues width tiles from the art's first-tile
// onwards to the VRAM tile. Clear mode (bit 1): writes 0 into the
// rectangle, every call. Otherwise map copy: when a new frame was asked
// for, copies the slot's tile map into the rectangle. Changes D0-D3, A0
// and A1.
ORBT_ROUTINE(04532C, DrawAnimTile) {
  u8 mode = rd8(A4 + AnimSlot_Flags);
  if (mode & (1u << AnimSlotFlag_Upload)) {
    if (!take_update_request()) return RTS();
    D1 = rd8(A4 + AnimSlot_FirstTile) * 32;
    D0 = (rd32(A4 + AnimSlot_Art) + D1) >> 1;
    setw(D1, rd16(A4 + AnimSlot_VramTile) << 5);
    D2 = rd8(A4 + AnimSlot_Width) << 4;
    return QueueDMACommands();
  }
  if (mode & (1u << AnimSlotFlag_Clear)) {
    place_rectangle();
    D1 = rd8(A4 + AnimSlot_Width);
    D2 = rd8(A4 + AnimSlot_Height);
    D3 = 0;
    return PlaneMapToRAM2();
  }
  A1 = rd32(A4 + AnimSlot_Map);
  if (!take_update_request()) return RTS();
  A0 = A1;
  place_rectangle();
  D1 = rd8(A4 + AnimSlot_Width);
  D2 = rd8(A4 + AnimSlot_Height);
  return PlaneMapToRAM();
}

// From the tile slot at A4 up to the last (0xFFE9E0): Z set with A4 = the
// first free slot; Z clear, D0 = 1 and A4 past the bank when none is free.
ORBT_ROUTINE(0454AA, sub_454AA) {
  D0 = sx16(TileAnim_Slot + (AnimSlot_Count - 1) * AnimSlot_Size);
  for (;;) {
    flags_move16(rd16(A4 + AnimSlot_Routine));
    if (m68k.Z) return RTS();
    A4 += AnimSlot_Size;
    if (A4 > D0) {
      D0 = 1;
      flags_move32(D0);
      return RTS();
    }
  }
}

// Frees every field object and every tile and enemy-sprite slot: their
// type and routine words become 0, nothing else changes.
ORBT_ROUTINE(0451CE, MapTrans_ClearObjsAndTiles) {
  A0 = sx16(Field_ObjectTable);
  D0 = FieldObj_Count - 1;
  do {
    wr16(A0, 0);
    A0 += FieldObj_Size;
  } while (DBF(D0));
  A0 = sx16(TileAnim_Slot);
  D0 = 2 * AnimSlot_Count - 1;
  do {
    wr16(A0, 0);
    A0 += AnimSlot_Size;
  } while (DBF(D0));
  return RTS();
}

// Entry 0 of the tile slots' table: a slot whose routine word masks to 0.
ORBT_ROUTINE(04ADE4, loc_4ADE4) { return RTS(); }
