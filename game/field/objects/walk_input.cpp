// Which way a walker wants to step this frame: the pad for the leader the
// player controls, otherwise a walk towards the object's target point one
// axis at a time (the followers, and every walker while an event runs),
// and the left-right pacing of a non-player object.
#include "game/field/objects/steps.h"

namespace {

// One axis of the walk towards the target: `pos` and `target` the slot's
// pixel words, `size_fg` / `size_bg` the layout size bytes of the axis.
// The way across the layout's edge is taken when it is not longer than
// the direct one, a tie included: on the wrap-around maps the shorter way;
// elsewhere targets lie less than half a layout away. D0 gains
// `toward_higher` or `toward_lower`, by OR or by addition; Z set when the
// low byte of D0 is 0 afterwards.
u32 walk_axis(u32 pos, u32 target, u32 size_fg, u32 size_bg, u32 toward_higher, u32 toward_lower,
              bool by_or) {
  const u16 p = rd16(A4 + pos);
  const u16 t = rd16(A4 + target);
  const u32 size = rd8(Field_ObjPlane) == 0 ? size_fg : size_bg;
  const u16 width = (u16)((rd8(size) + 1) << 5);
  const s16 diff = (s16)(u16)(t - p);
  const u16 d = (u16)(diff < 0 ? -diff : diff);
  if (diff != 0) {
    const bool direct = (s16)(u16)(width - d) > (s16)d;
    const bool higher = direct ? diff > 0 : diff < 0;
    const u32 bits = higher ? toward_higher : toward_lower;
    if (by_or)
      D0 |= bits;
    else
      D0 += bits;
  }
  flags_move8(D0 & 0xFF);
  return RTS();
}

}  // namespace

// D0.w = the direction value wanted. The leader outside events takes the
// pad's four direction bits (the high word of D0 is kept); a value of
// 11-15 holds two opposite directions and has no step record, so it is no
// step. Every other walker heads for its target (+0x38, +0x3A): D0 = 0,
// then one axis, and the other only while the first gave nothing; X first
// unless bit 1 of Field_PartyWalkFlags asks for Y first.
ORBT_ROUTINE(04764A, FieldObj_GetInput) {
  if (!field_event_runs() && walker_is_leader()) {
    u32 dir = rd8(Joypad_Held) & 0x0F;
    if (dir >= kLeaderStepDirs) dir = 0;
    setw(D0, dir);
    return RTS();
  }
  D0 = 0;
  if (!(rd8(Field_PartyWalkFlags) & (1u << PartyWalk_VerticalFirst))) {
    JSR(F_047698, RA_SELF);              // across
    if (m68k.Z) JSR(F_0476E2, RA_SELF);  // then down the map
  } else {
    JSR(F_0476E2, RA_SELF);
    if (m68k.Z) JSR(F_047698, RA_SELF);
  }
  return RTS();
}

// Across towards the target X: D0 |= 8 (right) or 4 (left).
ORBT_ROUTINE(047698, sub_47698) {
  return walk_axis(FieldObj_PosX, FieldObj_TargetX, Map_WidthFG, Map_WidthBG, kDirRight, kDirLeft,
                   true);
}

// Up or down towards the target Y: D0 + 2 (down) or + 1 (up).
ORBT_ROUTINE(0476E2, sub_476E2) {
  return walk_axis(FieldObj_PosY, FieldObj_TargetY, Map_HeightFG, Map_HeightBG, kDirDown, kDirUp,
                   false);
}

// Pacing: between steps the picker index alternates 3, 4, 3, ... by the
// toggle word +0x1C (0 gives 3 and sets it); while a step runs, index 0.
// D0 = the index's direction value from NPC_PickDirTbl, the rest of D0 0.
ORBT_ROUTINE(047726, FieldObj_MoveLeftOrRight) {
  D0 = 0;
  u32 index = 0;
  if (walker_standing()) {
    if (rd16(A4 + FieldObj_Work) != 0) {
      index = 4;
      wr16(A4 + FieldObj_Work, 0);
    } else {
      index = 3;
      wr16(A4 + FieldObj_Work, 1);
    }
  }
  D0 = rd8(NPC_PickDirTbl + index);
  flags_move8(D0);
  return RTS();
}
