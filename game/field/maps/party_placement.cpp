// Placing the party at a map load: member i of Party_Members in object
// slot i at the map entry (or at the saved position when a game is
// continued), each next member stepped along the entry's line; or, when
// the objects were kept for a battle, the followers gathered on the
// leader.
#include "game/field/field.h"

namespace {

// The stepped point (D1 X, D2 Y) becomes the target of the slot after A4.
u32 line_step(s32 dx, s32 dy) {
  setw(D1, D1 + (u32)dx);
  setw(D2, D2 + (u32)dy);
  A2 = A4 + FieldObj_Size;
  wr16(A2 + FieldObj_TargetX, (u16)D1);
  wr16(A2 + FieldObj_TargetY, (u16)D2);
  return RTS();
}

// Followers on the leader: slot k + 1 takes slot k's position, targets and
// facing, for k = 0 to the party size - 1 (so the slot after the last
// follower too).
u32 gather_followers(ORBT_CALLER) {
  if (rd8(Vehicle_Mode) != 0) return RTS();  // the mode word's high byte
  movem_push_l(0x0100);
  JSR(CalcPartyNumber, RA_SELF);
  movem_pop_l(0x0100);
  A4 = sx16(Field_ObjectTable);
  for (u32 k = 0; k < (D0 & 0xFFFF); k++) {
    A2 = A4 + FieldObj_Size;
    setw(D1, rd16(A4 + FieldObj_PosX));
    setw(D2, rd16(A4 + FieldObj_PosY));
    wr16(A2 + FieldObj_PosX, (u16)D1);
    wr16(A2 + FieldObj_PosY, (u16)D2);
    wr16(A2 + FieldObj_TargetX, (u16)D1);
    wr16(A2 + FieldObj_TargetY, (u16)D2);
    wr16(A2 + FieldObj_AnimOffset, rd16(A4 + FieldObj_AnimOffset));
    A4 = A2;
  }
  return RTS();
}

}  // namespace

// The party's objects for a map load, by Map_LoadOptions (the first set
// bit of 1, 2/3, 0 decides): 1 places at Save_LeaderPos (rounded down to
// 8 pixels, facing and line 0, Field_MapEntry rewritten); 2 or 3 places
// nothing; 0 gathers the followers unless a vehicle is ridden; none places
// at Field_MapEntry. Members with id 0xFF get nothing, not even a step;
// any other id becomes type word (id << 2) + 4. A0 is kept.
ORBT_ROUTINE(053546, sub_53546) {
  const u8 options = rd8(Map_LoadOptions);
  if ((options >> MapLoad_SavedPlace) & 1) {
    wr16(MapEntry_X, (u16)(rd16(Save_LeaderPos) >> 3));
    wr16(MapEntry_Y, (u16)(rd16(Save_LeaderPos + 2) >> 3));
    wr32(MapEntry_Facing, 0);
  } else if (((options >> MapLoad_KeepAfterEvent) & 1) || ((options >> MapLoad_NoObjects) & 1)) {
    return RTS();
  } else if ((options >> MapLoad_KeepForBattle) & 1) {
    return gather_followers(SELF);
  }
  setw(D4, rd16(MapEntry_Facing));
  setw(D5, rd16(MapEntry_Line));
  setw(D1, (u32)(rd16(MapEntry_X) << 3));
  setw(D2, (u32)(rd16(MapEntry_Y) << 3));
  setw(D3, kPartyFirstTile);
  A3 = Party_LineStepTbl;
  A4 = sx16(Field_ObjectTable);
  A1 = Party_Members;
  setw(D7, Party_Places - 1);
  do {
    setw(D0, rd8(A1));
    A1 += 1;
    if ((D0 & 0xFF) != 0xFF) {
      wr16(A4 + FieldObj_Type, (u16)(((D0 & 0xFF) << 2) + 4));
      wr16(A4 + FieldObj_PosX, (u16)D1);
      wr16(A4 + FieldObj_PosY, (u16)D2);
      wr16(A4 + FieldObj_VramTile, (u16)D3);
      wr16(A4 + FieldObj_AnimOffset, (u16)D4);
      if ((A4 & 0xFFFFFF) == Field_ObjectTable) {
        wr16(A4 + FieldObj_TargetX, (u16)D1);
        wr16(A4 + FieldObj_TargetY, (u16)D2);
      }
      JSR_TO(A3 + sx16(D5), RA_SELF);  // the line's step to the next member
    }
    setw(D3, D3 + 8);
    A4 += FieldObj_Size;
  } while (DBF(D7));
  return RTS();
}

// Party_LineStepTbl: the five lines a party stands in.
ORBT_ROUTINE(053642, loc_53642) { return line_step(0, 0); }     // all on one point
ORBT_ROUTINE(053646, loc_53646) { return line_step(0, 16); }    // downwards
ORBT_ROUTINE(05364A, loc_5364A) { return line_step(0, -16); }   // upwards
ORBT_ROUTINE(05364E, loc_5364E) { return line_step(-16, 0); }   // to the left
ORBT_ROUTINE(053652, loc_53652) { return line_step(16, 0); }    // to the right
