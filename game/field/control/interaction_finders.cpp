// What lies in front of the party leader when the player talks or
// examines: the map's interaction areas, the layout chunk in front, an
// object across a counter, an object in front, and whether a found object
// is a chest. Each finder takes its own point in front from the leader's
// facing word (0, 4, 8, 12) and answers with Z clear when it found.
#include "game/field/field.h"

namespace {

inline constexpr u32 kFirstCandidate = 0xFFFF0000u | (Field_ObjectTable + kFirstMapObjectSlot * FieldObj_Size);
inline constexpr u32 kCandidates = FieldObj_Count - kFirstMapObjectSlot;
// Eight pixels in 16.16, the reach of the object test on each axis.
inline constexpr u32 kReach = 0x80000;

u16 facing() { return rd16(kLeader + FieldObj_AnimOffset); }

// The signed byte pair of a facing table: dx at + facing / 2, dy after it.
s8 point_dx(u32 table) { return (s8)rd8(table + (facing() >> 1)); }
s8 point_dy(u32 table) { return (s8)rd8(table + (facing() >> 1) + 1); }

// The step still to go on one axis in 16.16: the step counter word (8.8)
// as a long times 256, the way the velocity points.
u32 step_left(u32 counter, u32 velocity) {
  u32 s = (u32)sx16(rd16(kLeader + counter)) << 8;
  if ((s32)rd32(kLeader + velocity) < 0) s = 0u - s;
  return s;
}

// One step of a direction record on one axis in 16.16: the distance byte as
// a word, negated when the record's velocity word is negative.
u32 dir_step(u32 record, u32 dist, u32 vel) {
  u16 d = rd8(record + dist);
  if ((s16)rd16(record + vel) < 0) d = (u16)(0 - d);
  return (u32)d << 16;
}

bool within_reach(u32 target, u32 pos) {
  u32 d = target - pos;
  if ((s32)d < 0) d = 0u - d;
  return d <= kReach;
}

u32 answer_d0(u32 v) {
  D0 = v;
  flags_move32(D0);
  return RTS();
}

}  // namespace

// Walks the map's area records in order. The first whose box (its corner
// in 8-pixel units and its XYRangeJmpTbl test) holds the point in front of
// the leader answers, after its flag: an area with a flag answers only
// while that flag was clear and sets it, so it answers once and later
// records for the same place answer after it. Kind 0 with number 0 has no
// flag and answers every time. Found: D3 = handler, D4 = parameter, D7 = 1,
// Z clear, A0 = the record, FoundItem_Flag and FoundItem_FlagKind written.
// Not found: D7 = 0, Z set.
ORBT_ROUTINE(058E00, Interaction_ChkMapAreas) {
  A0 = rd32(MapSection_InteractionAreas);
  for (;; A0 += Area_Size) {
    if (rd16(A0 + Area_X) == 0xFFFF) {
      D7 = 0;
      flags_move32(D7);
      return RTS();
    }
    setw(D0, rd16(A0 + Area_X) << 3);
    setw(D1, rd16(A0 + Area_Y) << 3);
    setw(D4, rd16(A0 + Area_Test) << 2);
    setw(D2, rd16(kLeader + FieldObj_PosX) + point_dx(Interaction_AreaPointTbl));
    setw(D3, rd16(kLeader + FieldObj_PosY) + point_dy(Interaction_AreaPointTbl));
    JSR_TO(XYRangeJmpTbl + sx16(D4), RA_SELF);
    if (m68k.Z) continue;
    wr8(FoundItem_Flag, rd8(A0 + Area_Flag));
    wr8(FoundItem_FlagKind, rd8(A0 + Area_FlagKind));
    D0 = rd8(A0 + Area_Flag);
    const u8 kind = rd8(A0 + Area_FlagKind);
    if (kind != 0 || (D0 & 0xFF) != 0) {
      if (kind == 0) {
        JSR(EventFlags_Set, RA_SELF);
      } else if (kind == 1) {
        JSR(ChestFlags_Set, RA_SELF);
      } else {
        JSR(TempEveFlags_Set, RA_SELF);
      }
      if (!m68k.Z) continue;  // answered before
    }
    D3 = rd8(A0 + Area_Handler);
    D4 = rd8(A0 + Area_Param);
    D7 = 1;
    flags_move32(D7);
    return RTS();
  }
}

// The layout chunk at the chunk test point in front of the leader (taken
// 16 pixels lower, at the feet) looked up in the chunk set's list. Found:
// D3 = 3 (the handler entry), D4 = the record's long, D0 = 1, Z clear.
// Not found: D0 = 0, Z set. A4 = the leader's slot either way.
ORBT_ROUTINE(058EB6, Interaction_ChkTiles) {
  A4 = kLeader;
  D0 = (u32)(s32)point_dx(Interaction_ChunkPointTbl);
  D1 = (u32)(s32)point_dy(Interaction_ChunkPointTbl);
  JSR(GetChunkAndCollision, RA_SELF);
  A0 = Interaction_ChunkTable + sx16(rd16(Interaction_ChunkTable + 2 * rd8(Field_ChunkSet)));
  for (;; A0 += ChunkRec_Size) {
    const u8 b = rd8(A0 + ChunkRec_Chunk);
    if (b == 0) return answer_d0(0);
    if (b == (u8)D7) break;
  }
  D3 = 3;
  D4 = rd32(A0 + ChunkRec_Param);
  return answer_d0(1);
}

// A counter in front: when the collision type of the facing's neighbour
// cell is a counter, looks for an object across it by moving the leader's
// position there (whole pixels, fractions 0) for the object test and back.
// No counter object: D0 = 0, Z set. Found: A3 = the object, Z clear, and
// D0 = 2 when its place is a listed service (Field_ShopNumber then set by
// the lookup), else D0 = 1. Field_FrontType keeps the type found.
ORBT_ROUTINE(0590AC, Interaction_ChkObjsSpecial) {
  A4 = kLeader;
  const u32 cell = rd8(Interaction_CounterCellTbl + (facing() >> 2)) & 0x0F;
  const u8 type = rd8(Field_AroundTypes + 2 + cell);
  wr8(Field_FrontType, type);
  if (type != kTileType_Counter) return answer_d0(0);

  PUSH32(rd32(A4 + FieldObj_PosX));
  PUSH32(rd32(A4 + FieldObj_PosY));
  const u16 x = (u16)(rd16(A4 + FieldObj_PosX) + point_dx(Interaction_CounterPointTbl));
  const u16 y = (u16)(rd16(A4 + FieldObj_PosY) + point_dy(Interaction_CounterPointTbl));
  wr32(A4 + FieldObj_PosX, (u32)x << 16);
  wr32(A4 + FieldObj_PosY, (u32)y << 16);
  setw(D0, rd8(Interaction_DirCodeTbl + (facing() >> 2)) & 0x000F);
  JSR(Interaction_ChkObjects, RA_SELF);
  const bool found = !m68k.Z;
  wr32(A4 + FieldObj_PosY, POP32());
  wr32(A4 + FieldObj_PosX, POP32());
  if (!found) return answer_d0(0);

  setw(D0, rd16(A3 + FieldObj_PosX));
  setw(D1, rd16(A3 + FieldObj_PosY));
  JSR(F_065D12, RA_SELF);  // the town service at that place
  return answer_d0(m68k.Z ? 1 : 2);
}

// The first object of slots 12-63 that takes part in interaction (type word
// not 0, flag bit 3) and stands within 8 pixels on both axes (limit
// included) of the place one step of direction code D0.w beyond where the
// looking object's (A4) current step ends. Found: A3 = its slot, Z clear.
// Not found: Z set. Keeps D0 and A4; D1-D7, A1 and A3 change.
ORBT_ROUTINE(058D50, Interaction_ChkObjects) {
  A3 = kFirstCandidate;
  D7 = kCandidates - 1;
  A1 = Field_StepTable + StepRec_Size * (D0 & 0xFFFF);
  do {
    if (rd16(A3 + FieldObj_Type) != 0 && (rd8(A3 + FieldObj_Flags) & (1u << FieldObjFlag_Solid))) {
      D1 = rd32(A4 + FieldObj_PosX) + step_left(FieldObj_StepX, FieldObj_VelX);
      D2 = rd32(A4 + FieldObj_PosY) + step_left(FieldObj_StepY, FieldObj_VelY);
      D1 += dir_step(A1, StepRec_DistX, StepRec_VelX);
      D2 += dir_step(A1, StepRec_DistY, StepRec_VelY);
      if (within_reach(D1, rd32(A3 + FieldObj_PosX)) && within_reach(D2, rd32(A3 + FieldObj_PosY))) {
        m68k.Z = 0;
        return RTS();
      }
    }
    A3 += FieldObj_Size;
  } while (DBF(D7));
  m68k.Z = 1;
  return RTS();
}

// A chest object (either chest type, bit 15 ignored): hands its contents,
// flag and slot to the found-item routine and selects it; D0 = 1, Z clear.
// Whether the chest was opened before is that routine's test. Anything
// else: D0 = 0, Z set, nothing written.
ORBT_ROUTINE(058B4C, Interaction_ChkIfTreasureChest) {
  const u16 t = rd16(A3 + FieldObj_Type) & 0x7FFF;
  if (t != kChestType1 && t != kChestType2) return answer_d0(0);
  wr32(FoundItem_Chest, A3);
  wr8(FoundItem_Source, 0);
  wr8(FoundItem_IsMoney, rd8(A3 + Chest_IsMoney));
  wr8(FoundItem_Contents, rd8(A3 + Chest_Contents));
  wr8(FoundItem_FlagKind, 1);
  wr8(FoundItem_Flag, rd8(A3 + Chest_Flag));
  wr16(GameMode_RoutineIndex, kFieldRoutine_ItemFound);
  return answer_d0(1);
}
