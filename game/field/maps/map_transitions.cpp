// A map's exits: the search of a transition list for the first record
// whose region holds the leader, which then names the next map and how the
// party arrives there, and the range tests the records choose from.
#include "game/field/field.h"

namespace {

// A range test's answer: D7 = 1 with Z clear inside, D7 = 0 with Z set.
u32 inside(bool in) {
  D7 = in ? 1 : 0;
  flags_move32(D7);
  return RTS();
}

// The region (D0.w, D1.w) of w x h pixels holds the leader (D2.w, D3.w);
// unsigned 16-bit comparisons, the far edges computed in D6.
u32 rectangle(u32 w, u32 h) {
  const u16 x = (u16)D2, y = (u16)D3, rx = (u16)D0, ry = (u16)D1;
  if (x < rx) return inside(false);
  setw(D6, rx + w);
  if (x >= (u16)D6) return inside(false);
  if (y < ry) return inside(false);
  setw(D6, ry + h);
  return inside(y < (u16)D6);
}

}  // namespace

// Tries the records of the transition list at A0 in order while slot 0 is
// between steps. On the first whose region holds the leader: the previous
// map number keeps the current one, the record's map becomes the next,
// Field_MapEntry gets the record's arrival (entry point in 8-pixel units,
// facing, line), the holes are checked, and D2 = 1 with Z clear (A0 = the
// record). No match: Z set, A0 past the end word. Leader stepping: D2 = 0,
// Z set, A0 unchanged.
ORBT_ROUTINE(0546EA, DoMapTransitionData) {
  if (rd16(Field_ObjectTable + FieldObj_StepX) != 0 ||
      rd16(Field_ObjectTable + FieldObj_StepY) != 0) {
    D2 = 0;
    flags_move32(D2);
    return RTS();
  }
  for (;;) {
    CMP16(rd16(A0), 0xFFFF);
    if (m68k.Z) {
      A0 += 2;
      return RTS();
    }
    D0 = D1 = D2 = 0;
    setw(D0, rd8(A0 + MapTrans_X) << 4);
    setw(D1, rd8(A0 + MapTrans_Y) << 4);
    setw(D5, rd16(A0 + MapTrans_Test) << 2);
    setw(D4, rd16(A0 + MapTrans_Map));
    setw(D2, rd16(Field_ObjectTable + FieldObj_PosX));
    setw(D3, rd16(Field_ObjectTable + FieldObj_PosY));
    JSR_TO(XYRangeJmpTbl + sx16(D5), RA_SELF);
    if (!m68k.Z) {
      wr16(Field_PrevMapNumber, rd16(Field_MapNumber));
      wr16(Field_MapNumber, (u16)D4);
      wr16(MapEntry_X, (u16)(rd8(A0 + MapTrans_EntryX) << 1));
      wr16(MapEntry_Y, (u16)(rd8(A0 + MapTrans_EntryY) << 1));
      wr16(MapEntry_Facing, rd8(A0 + MapTrans_Facing));
      wr16(MapEntry_Line, rd8(A0 + MapTrans_Line));
      JSR(MapTrans_CheckHoles, RA_SELF);
      D2 = 1;
      flags_move32(D2);
      return RTS();
    }
    A0 += MapTrans_Size;
  }
}

// ---- XYRangeJmpTbl: D0.w, D1.w = the region's corner, D2.w, D3.w = the
// leader, in pixels; only D6 and D7 change --------------------------------------------
ORBT_ROUTINE(054782, loc_54782) { return inside(false); }
ORBT_ROUTINE(054786, loc_54786) { return rectangle(64, 64); }
ORBT_ROUTINE(05478A, loc_5478A) { return rectangle(32, 32); }
ORBT_ROUTINE(05478E, loc_5478E) { return inside((u16)D2 == (u16)D0 && (u16)D3 == (u16)D1); }
// The half-planes catch a leader walking off an edge of the map.
ORBT_ROUTINE(054792, loc_54792) { return inside((u16)D2 <= (u16)D0); }
ORBT_ROUTINE(054796, loc_54796) { return inside((u16)D2 >= (u16)D0); }
ORBT_ROUTINE(05479A, loc_5479A) { return inside((u16)D3 <= (u16)D1); }
ORBT_ROUTINE(05479E, loc_5479E) { return inside((u16)D3 >= (u16)D1); }
// X <= RX within the band 0x2A0 < Y <= RY.
ORBT_ROUTINE(0547A2, loc_547A2) {
  return inside((u16)D3 > 0x2A0 && (u16)D2 <= (u16)D0 && (u16)D3 <= (u16)D1);
}
ORBT_ROUTINE(0547A6, loc_547A6) { return rectangle(32, 16); }
ORBT_ROUTINE(0547AA, loc_547AA) { return rectangle(16, 96); }
ORBT_ROUTINE(0547AE, loc_547AE) { return rectangle(64, 32); }
ORBT_ROUTINE(0547B2, loc_547B2) { return rectangle(16, 32); }
ORBT_ROUTINE(0547B6, loc_547B6) { return rectangle(96, 16); }
ORBT_ROUTINE(0547BA, loc_547BA) { return rectangle(64, 16); }
