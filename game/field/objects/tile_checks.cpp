// What a tile type does: the once-a-frame transition routine of the type
// under the leader, and the checks of the type a step would enter (the
// walking leader's with its corner slide, the vehicle's, the non-player
// walkers'). Each goes through a cartridge table of 16 routines, one per
// type; the routines answer in D2 and Z (0 / Z set: passable or nothing
// happened; 1 / Z clear: blocked or a map change has begun). The table
// routines that only answer are here too.
#include "game/field/field.h"

namespace {

constexpr u8 kButtonB = 0x10;  // Joypad_Held after the game's remapping

// The answer of a check: D2 = 0 with Z set, or D2 = 1 with Z clear.
u32 answer(u32 d2) {
  D2 = d2;
  flags_move32(D2);
  return RTS();
}

bool debug_walk() { return rd8(Field_DebugWalk) & 1; }

// Bit 3 of a ring cell: the types 8-15, and a vehicle's 0xFF, count as
// closed in the corner test.
bool closed(u32 cell) { return rd8(cell) & 0x08; }

// D1 = the ring offset of direction D0.w, A0 = its ring cell, D1 = the
// cell's type x 4. Returns the type, or -1 when D0.w has no direction (D2 =
// 0 is the answer) and -2 when it names no ring cell (blocked). Direction
// values cover 0-11 and ring offsets 2-9 (two cells on each side of every
// direction's cell); anything else would read outside both, and a value
// outside them is taken as blocked.
int ring_type() {
  D1 = 0;
  const u32 dir = D0 & 0xFFFF;
  if (dir >= kDirTableSize) return -2;
  setb(D1, rd8(Dir_RingOffsetTbl + dir));
  if (D1 == 0) return -1;
  if (D1 < 2 || D1 > 9) return -2;
  A0 = (0xFFFF0000u | Field_AroundTypes) + D1;
  const u32 type = rd8(A0);
  D1 = type << 2;
  return (int)type;
}

// The slide direction of a table in the low byte of D0.
void slide(u32 table) { setb(D0, rd8(table + (D0 & 0xFFFF))); }

}  // namespace

// Jumps to the transition routine of the type under the leader (A0 = the
// routine, D1 = type x 4); its D2 and Z come back to the field control: Z
// clear means a map change has begun and the frame's field work ends.
ORBT_ROUTINE(045B36, RunMapTransitions) {
  A0 = debug_walk() ? MapTransDebugTbl : MapTransTbl;
  D1 = (u32)rd8(Field_CollisionBytes) << 2;
  A0 = rd32(A0 + D1);
  return m68k_call(A0);
}

// The walking leader's check of a step in direction D0.w (A4 = slot 0):
// the tile check of the type in the direction's ring cell. Refused, and
// with B not held, it slides: first towards the corner whose two ring cells
// on one side are open (clockwise side first), then the second retry's
// direction, then by the cell just clockwise. Every new direction is
// checked from the start; after the third retry a refusal ends the check.
// Returns D2 = 0, Z set and D0.w = the direction to take, or D2 = 1, Z
// clear; D7.w = the retries made.
ORBT_ROUTINE(045B5A, FieldObj_DoTileCollision) {
  D7 = 0;
  for (;;) {
    const int type = ring_type();
    if (type == -1) return answer(0);
    if (type == -2) return answer(1);
    if (type < (int)kTileTypeCount) {
      A1 = debug_walk() ? TileCollDebugTbl : TileCollTbl;
      PUSH32(A0);
      JSR_TO(rd32(A1 + D1), RA_SELF);
      A0 = POP32();
      if (m68k.Z) return RTS();
    }
    // Blocked: no type above 15 is a table index, and such a cell is a wall.
    if (rd8(Joypad_Held) & kButtonB) return answer(1);
    setw(D7, D7 + 1);
    switch (D7 & 0xFFFF) {
      case 1:
        if (!closed(A0 + 2) && !closed(A0 + 1))
          slide(Dir_SlideTbl1);
        else if (!closed(A0 - 2) && !closed(A0 - 1))
          slide(Dir_SlideTbl2);
        else
          return answer(1);
        break;
      case 2:
        slide(Dir_SlideTbl3);
        break;
      case 3:
        slide(closed(A0 + 1) ? Dir_SlideTbl2 : Dir_SlideTbl1);
        break;
      default:  // three retries made: refused
        return answer(1);
    }
  }
}

// The vehicle's check of a step in direction D0.w: the tile check of the
// vehicle's table (by Vehicle_Mode; the debug table while debug walking)
// for the type in the direction's ring cell, answered as it answers; no
// slide. D7 = 0, A0 = the ring cell. The diagonal cells (0xFF) and any
// direction without a ring cell are refused.
ORBT_ROUTINE(045C46, sub_45C46) {
  D7 = 0;
  const int type = ring_type();
  if (type == -1) return answer(0);
  if (type == -2 || type >= (int)kTileTypeCount) return answer(1);
  A1 = TileCollLandCrawlerTbl;
  if (rd16(Vehicle_Mode) == 2) A1 = TileCollIceDiggerTbl;
  if (rd16(Vehicle_Mode) == 3) A1 = TileCollZoriruvozTbl;
  if (debug_walk()) A1 = TileCollDebugTbl;
  PUSH32(A0);
  JSR_TO(rd32(A1 + D1), RA_SELF);
  A0 = POP32();
  return RTS();
}

// A non-player walker's check of a step in direction D0.w (A4 = its
// slot): the walking tile check of the block at the direction's probe
// offset. A1 and D0.w are kept.
ORBT_ROUTINE(045CA4, sub_45CA4) {
  PUSH32(A1);
  A7 -= 2;
  wr16(A7, (u16)D0);
  setw(D0, D0 + D0);
  const u32 at = Dir_ProbeOffsetTbl + sx16(D0);
  setw(D1, sx8(rd8(at + 1)));
  setw(D0, sx8(rd8(at)));
  JSR(GetChunkAndCollision, RA_SELF);
  setw(D0, rd16(A7));
  A7 += 2;
  A1 = TileCollTbl;
  setw(D4, D4 << 2);
  PUSH32(A0);
  JSR_TO(rd32(A1 + sx16(D4)), RA_SELF);
  A0 = POP32();
  A1 = POP32();
  return RTS();
}

// ---- table routines that only answer ---------------------------------------------
ORBT_ROUTINE(045ED8, TileColl_Empty) { return answer(0); }
ORBT_ROUTINE(045F0E, TileColl_MapChange) { return answer(0); }
ORBT_ROUTINE(045F12, MapTransTile_Solid) { return answer(0); }
ORBT_ROUTINE(045F16, TileColl_Solid) { return answer(1); }
ORBT_ROUTINE(045F1A, loc_45F1A) { return answer(0); }
ORBT_ROUTINE(045F1E, TileColl_Water) { return answer(0); }
ORBT_ROUTINE(045F22, loc_45F22) { return answer(0); }
ORBT_ROUTINE(045F26, TileColl_Sand) { return answer(0); }
ORBT_ROUTINE(0461D0, MapTransTile_Shop) { return answer(0); }
ORBT_ROUTINE(0461D4, TileColl_Shop) { return answer(1); }
