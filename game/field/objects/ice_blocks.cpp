// Ice blocks: the tile check that breaks a block the leader runs into
// (three flying pieces, the breaking sound, a new chunk in the background
// layout) and the transition routine that turns the ice chunks under the
// leader into chunk 0x4D. Both work on the background layout with the
// world maps' addressing (128 chunks a row), take every position from slot
// 0 whichever check called them, and redraw plane B after a change.
#include "game/field/field.h"

namespace {

constexpr u8 kSoundIceBreaks = 0xEE;
constexpr u16 kIcePieceType = 0x0150;
constexpr u8 kIceChunkFirst = 0x4C, kIceChunkLast = 0x51, kIceChunkMelted = 0x4D;

u32 answer(u32 d2) {
  D2 = d2;
  flags_move32(D2);
  return RTS();
}

// One piece in the first free slot from slot 12 (A3 = the leader, `dir` =
// the direction value): start at the leader plus the direction's offset,
// the velocity of its table x 256. A full table has no slot for it, and
// the piece is left out.
#define ICE_PIECE(vel_table, facing, timer, frames)                                  \
  do {                                                                               \
    A4 = 0xFFFF0000u | (Field_ObjectTable + 12 * FieldObj_Size);                     \
    JSR(Field_LoadObject, RA_SELF);                                                  \
    if (m68k.Z) {                                                                    \
      const u32 off = IceBlock_PieceOffsetTbl + sx16((u16)(dir << 1));               \
      const u32 vel = (vel_table) + sx16((u16)(dir << 2));                           \
      wr16(A4 + FieldObj_Type, kIcePieceType);                                       \
      wr16(A4 + FieldObj_AnimOffset, (facing));                                      \
      wr16(A4 + FieldObj_PosX, (u16)(rd16(A3 + FieldObj_PosX) + sx8(rd8(off))));     \
      wr16(A4 + FieldObj_PosY, (u16)(rd16(A3 + FieldObj_PosY) + sx8(rd8(off + 1)))); \
      wr32(A4 + FieldObj_VelX, sx16(rd16(vel)) << 8);                                \
      wr32(A4 + FieldObj_VelY, sx16(rd16(vel + 2)) << 8);                            \
      wr8(A4 + FieldObj_FrameTimer, (timer));                                        \
      wr16(A4 + FieldObj_Work, (frames));                                            \
    }                                                                                \
  } while (0)

// Plane B drawn again from the background layout, the map's updates run,
// and the plane sent with a frame wait.
#define REDRAW_PLANE_B()           \
  do {                             \
    JSR(RefreshPlaneBG, RA_SELF);  \
    JSR(RunMapUpdates, RA_SELF);   \
    JSR(DMAPlane_B_VInt, RA_SELF); \
  } while (0)

}  // namespace

// The check of a step in direction D0.w into an ice block: breaks it and
// lets the step go on. Requests the breaking sound, creates the three
// pieces, writes the direction's chunk into the BG layout cell of the
// block twice the direction's probe offset from the leader (no wrap), and
// redraws plane B. D0 and A4 are kept (the caller's step goes on in its
// own slot); D2 = 0, Z set.
ORBT_ROUTINE(045F74, TileColl_IceBlock) {
  PUSH32(D0);
  PUSH32(A4);
  const u16 dir = (u16)D0;
  wr8(Sound_Queue, kSoundIceBreaks);
  A3 = 0xFFFF0000u | Field_ObjectTable;
  ICE_PIECE(IceBlock_PieceVelTbl1, 0, 8, 0x0028);
  ICE_PIECE(IceBlock_PieceVelTbl2, 4, 6, 0x001E);
  ICE_PIECE(IceBlock_PieceVelTbl3, 4, 6, 0x001E);

  const u32 probe = Dir_ProbeOffsetTbl + sx16((u16)(dir << 1));
  setw(D0, (u16)(rd16(A3 + FieldObj_PosX) + 2 * sx8(rd8(probe))) >> 5);
  setw(D1, (u16)(rd16(A3 + FieldObj_PosY) + 2 * sx8(rd8(probe + 1))) >> 5);
  JSR(GetMapLayoutChunkBG, RA_SELF);
  wr8(A1, rd8(IceBlock_ChunkTbl + dir));
  REDRAW_PLANE_B();

  A4 = POP32();
  D0 = POP32();
  return answer(0);
}

// Standing on an ice chunk (0x4C, 0x4E-0x51) of the background layout
// turns it into 0x4D and redraws plane B; anything else stays. D0 kept,
// A4 = slot 0; D2 = 0, Z set.
ORBT_ROUTINE(045F2A, MapTransTile_IceBlock) {
  PUSH32(D0);
  A4 = 0xFFFF0000u | Field_ObjectTable;
  setw(D0, rd16(A4 + FieldObj_PosX) >> 5);
  setw(D1, (u16)(rd16(A4 + FieldObj_PosY) + 16) >> 5);
  JSR(GetMapLayoutChunkBG, RA_SELF);
  const u8 chunk = rd8(A1);
  if (chunk >= kIceChunkFirst && chunk <= kIceChunkLast && chunk != kIceChunkMelted) {
    wr8(A1, kIceChunkMelted);
    REDRAW_PLANE_B();
  }
  D0 = POP32();
  return answer(0);
}
