// Props that follow something outside themselves: a map's palette split,
// the random numbers, a path table, or where the party leader stands.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// The leader's position words (slot 0's +30 and +34).
inline u16 leader_x() { return rd16(Field_ObjectTable + FieldObj_PosX); }
inline u16 leader_y() { return rd16(Field_ObjectTable + FieldObj_PosY); }

// ---- the props that blink in the leader's area ----------------------------------------------
// Counted up every run; hidden while the leader is outside X 0x02D0-0x0320
// or below Y 0x0380, else the hidden bit flips on the runs whose count has
// bit 0 equal to `odd_runs`: shown two runs, hidden two runs.
u32 blink_near_leader(ORBT_CALLER, bool odd_runs) {
  constexpr u16 kLeft = 0x02D0, kRight = 0x0320, kBottom = 0x0380;
  const u16 count = work_up();
  A0 = kLeader;
  if (leader_x() < kLeft || leader_x() > kRight || leader_y() > kBottom) {
    flag_set(FieldObjFlag_Hidden);
  } else if (((count & 1) != 0) == odd_runs) {
    flag_change(FieldObjFlag_Hidden);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}
constexpr InitBlock near_leader(u32 anim_table, u32 map, bool starts_hidden) {
  InitBlock b = {{anim(anim_table), mapping(map), attr(0x60), timer(4), d0_zero(), no_step(),
                  bclr(FieldObjFlag_Solid), work(0)}};
  if (starts_hidden) b.writes[8] = bset(FieldObjFlag_Hidden);
  return b;
}

}  // namespace

// Palette line 1 on every run in which the map's palette split is on, else
// line 0.
ORBT_ROUTINE(04AB8C, loc_4AB8C) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE34), mapping(0x04E67C), timer(0), bclr(FieldObjFlag_Solid)}};
  init_once(kInit);
  wr8(A4 + FieldObj_TileBits, 0x00);
  if (rd8(Map_LayerPaletteSplit) != 0) wr8(A4 + FieldObj_TileBits, 0x20);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Hidden for 121 runs (its count goes 0 to 121), then shown from frame 0
// with a frame timer of 40 until frame 14 of its animation ends; there it
// jumps to one of four places chosen by two bits of a new random number
// and hides again.
ORBT_ROUTINE(04ABCC, loc_4ABCC) {
  static constexpr InitBlock kInit = {{anim(0x04C2A4), mapping(0x04CB60), attr(0x60), work(0)}};
  constexpr u16 kHiddenRuns = 0x0078;
  constexpr u8 kLastFrame = 0x0E, kShownTimer = 0x28;
  init_once(kInit);
  if (rd16(A4 + FieldObj_Work) > kHiddenRuns) {
    flag_clear(FieldObjFlag_Hidden);
    JSR(FieldObj_OnScreenTest, RA_SELF);
    if (m68k.Z) JSR(FieldObj_UpdatePosition, RA_SELF);
    JSR(FieldObj_CalcSpritePos, RA_SELF);
    JSR(FieldObj_Animate2, RA_SELF);
    if (rd8(A4 + FieldObj_Frame) == kLastFrame && rd8(A4 + FieldObj_FrameTimer) == 1) {
      wr16(A4 + FieldObj_Work, 0);
      JSR(F_04236C, RA_SELF);  // the next random number
      D0 = (rd8(RNG_Byte) & 3) * 4;
      wr16(A4 + FieldObj_PosX, rd16(Obj160_PlaceTbl + D0));
      wr16(A4 + FieldObj_PosY, rd16(Obj160_PlaceTbl + 2 + D0));
    }
    return RTS();
  }
  flag_set(FieldObjFlag_Hidden);
  wr8(A4 + FieldObj_Frame, 0);
  wr16(A4 + FieldObj_Work, (u16)(rd16(A4 + FieldObj_Work) + 1));
  wr8(A4 + FieldObj_FrameTimer, kShownTimer);
  return RTS();
}

// Walks its path of 112 places along X while on screen (the whole pixels
// of its X velocity from the path table), showing animation 0x000C in the
// first 56 places of each lap and 0x0000 in the others; off screen it
// waits at its place.
ORBT_ROUTINE(04ABE0, loc_4ABE0) {
  static constexpr InitBlock kInit = {{anim(0x04C2D8), mapping(0x04CC6C), attr(0x60), timer(4),
                                       d0_zero(), no_step(), work(0)}};
  constexpr u16 kFirstHalf = 0x0037;
  init_once(kInit);
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) {
    if (rd16(A4 + FieldObj_Work) >= kObj174_PathLength) wr16(A4 + FieldObj_Work, 0);
    const u16 place = rd16(A4 + FieldObj_Work);
    wr16(A4 + FieldObj_VelX, (u16)sx8(rd8(Obj174_PathTbl + place)));
    wr16(A4 + FieldObj_AnimOffset, place <= kFirstHalf ? 0x000C : 0x0000);
    wr16(A4 + FieldObj_Work, (u16)(place + 1));
    JSR(FieldObj_UpdatePosition, RA_SELF);
  }
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

ORBT_ROUTINE(04AC44, loc_4AC44) {
  init_once(near_leader(0x04C308, 0x04CCDC, false));
  return blink_near_leader(SELF, true);
}
ORBT_ROUTINE(04AC48, loc_4AC48) {
  init_once(near_leader(0x04C30C, 0x04CD14, true));
  return blink_near_leader(SELF, false);
}
ORBT_ROUTINE(04AC4C, loc_4AC4C) {
  init_once(near_leader(0x04C310, 0x04CD4C, false));
  return blink_near_leader(SELF, true);
}
ORBT_ROUTINE(04AC50, loc_4AC50) {
  init_once(near_leader(0x04C314, 0x04CD84, true));
  return blink_near_leader(SELF, false);
}

// With animation 0 (as it starts) it flips its hidden bit every run while
// the leader's Y lies above 0x0170 and at most 0x01D0, and is hidden
// elsewhere. Once other code gives it another animation it shows two runs
// and hides two by bit 1 of its count, and ends on the 11th such run.
ORBT_ROUTINE(04AC64, loc_4AC64) {
  static constexpr InitBlock kInit = {{anim(0x04DEA4), mapping(0x04F0CA), attr(0x60), timer(0),
                                       d0_zero(), word(FieldObj_AnimOffset, 0),
                                       bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 1),
                                       work(0x000B)}};
  constexpr u16 kTop = 0x0170, kBottom = 0x01D0;
  init_once(kInit);
  if (rd16(A4 + FieldObj_AnimOffset) != 0) {
    if (work_down() == 0) free_slot();
    flag_clear(FieldObjFlag_Hidden);
    if (rd8(A4 + FieldObj_Work + 1) & 0x02) flag_set(FieldObjFlag_Hidden);
  } else {
    flag_change(FieldObjFlag_Hidden);
    A3 = kLeader;
    if (leader_y() <= kTop || leader_y() > kBottom) flag_set(FieldObjFlag_Hidden);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}
