// Figures that story events walk to their targets: characters with the
// party's looks (some of them walk only while an event runs and otherwise
// stand at a place of their own, turned towards the party leader), a
// figure that steps one way only, figures that walk at another speed, one
// that is never drawn and one that walks after the object in slot 15.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// Character `id` as a figure walked to its targets. Some clear their
// velocities; the rest differ only in the order of the last writes.
enum class Tail : u8 {
  VelocitiesTargetSolid,  // velocities cleared, the target, then solid
  VelocitiesSolidTarget,  // velocities cleared, solid, then the target
  SolidTarget,            // velocities as they were; solid, then the target
  TargetSolid,            // velocities as they were; the target, then solid
};
constexpr InitBlock character(u32 id, Tail tail) {
  InitBlock b{{anim(PartyMember_AnimTbls + PartyMember_AnimTblBytes * id),
               mapping(PartyMember_Mapping), attr(0x40), d0_zero(), timer(0), no_step()}};
  u32 n = 6;
  if (tail == Tail::VelocitiesTargetSolid || tail == Tail::VelocitiesSolidTarget) {
    b.writes[n++] = lng(FieldObj_VelX, 0);
    b.writes[n++] = lng(FieldObj_VelY, 0);
  }
  b.writes[n++] = art(Char_SpriteArt + PartyMember_ArtBytes * id);
  b.writes[n++] = bset(FieldObjFlag_NewFrame);
  if (tail == Tail::VelocitiesTargetSolid || tail == Tail::TargetSolid) {
    b.writes[n++] = target_here();
    b.writes[n++] = bset(FieldObjFlag_Solid);
  } else {
    b.writes[n++] = bset(FieldObjFlag_Solid);
    b.writes[n++] = target_here();
  }
  return b;
}

// The figures that walk only in events stand at these places.
struct Standing {
  u16 x, y;
};

// Turned towards the party leader along the axis on which it is further
// away (down 0x0000, up 0x0004, right 0x0008, left 0x000C; at equal
// distances the facing stays), still on frame 0, then the move, the
// sprite position and a jump into FieldObj_Animate.
u32 stand_facing_leader(ORBT_CALLER) {
  A3 = kLeader;
  const u16 own_x = rd16(A4 + FieldObj_PosX), own_y = rd16(A4 + FieldObj_PosY);
  const u16 leader_x = rd16(A3 + FieldObj_PosX), leader_y = rd16(A3 + FieldObj_PosY);
  auto distance = [](u16 d) { return (d & 0x8000) ? (u16)(0u - d) : d; };
  setw(D0, distance((u16)(own_x - leader_x)));
  setw(D1, distance((u16)(own_y - leader_y)));
  if ((u16)D0 < (u16)D1) {
    wr16(A4 + FieldObj_AnimOffset, ((u16)(leader_y - own_y) & 0x8000) ? 0x0004 : 0x0000);
  } else if ((u16)D0 > (u16)D1) {
    wr16(A4 + FieldObj_AnimOffset, ((u16)(leader_x - own_x) & 0x8000) ? 0x000C : 0x0008);
  }
  D3 = 0;
  wr32(A4 + FieldObj_VelX, 0);
  wr32(A4 + FieldObj_VelY, 0);
  walker_stand_frame();
  flag_set(FieldObjFlag_NewFrame);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}

// While an event runs: walked to its target. Otherwise put on its standing
// place (the whole-pixel words only) and turned towards the leader.
u32 walks_in_events(ORBT_CALLER, const InitBlock& init, Standing at) {
  init_once(init);
  if (field_event_runs()) return walk_to_target(SELF, FieldObj_Animate, true);
  wr16(A4 + FieldObj_PosX, at.x);
  wr16(A4 + FieldObj_PosY, at.y);
  return stand_facing_leader(SELF);
}

constexpr u32 kFigureAnim = 0x04C2A8, kFigureMap = 0x04CBB4;

}  // namespace

// ---- characters walked to their targets -----------------------------------------------------
ORBT_ROUTINE(04AD34, loc_4AD34) {
  static constexpr InitBlock kInit = character(8, Tail::VelocitiesTargetSolid);
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}
ORBT_ROUTINE(04AD38, loc_4AD38) {
  static constexpr InitBlock kInit = character(9, Tail::VelocitiesTargetSolid);
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}
ORBT_ROUTINE(04AD3C, loc_4AD3C) {
  static constexpr InitBlock kInit = character(4, Tail::SolidTarget);
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}
ORBT_ROUTINE(04AD40, loc_4AD40) {
  static constexpr InitBlock kInit = character(2, Tail::SolidTarget);
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}
ORBT_ROUTINE(04AD44, loc_4AD44) {
  static constexpr InitBlock kInit = character(6, Tail::VelocitiesSolidTarget);
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}

// ---- characters that walk only in events ----------------------------------------------------
ORBT_ROUTINE(04AD48, loc_4AD48) {
  static constexpr InitBlock kInit = character(4, Tail::SolidTarget);
  return walks_in_events(SELF, kInit, {0x01B0, 0x0190});
}
ORBT_ROUTINE(04AD4C, loc_4AD4C) {
  static constexpr InitBlock kInit = character(2, Tail::SolidTarget);
  return walks_in_events(SELF, kInit, {0x01A0, 0x01C0});
}
ORBT_ROUTINE(04AD50, loc_4AD50) {
  static constexpr InitBlock kInit = character(6, Tail::SolidTarget);
  return walks_in_events(SELF, kInit, {0x0220, 0x01C0});
}
ORBT_ROUTINE(04AD54, loc_4AD54) {
  static constexpr InitBlock kInit = character(8, Tail::TargetSolid);
  return walks_in_events(SELF, kInit, {0x0220, 0x0180});
}
ORBT_ROUTINE(04AD58, loc_4AD58) {
  static constexpr InitBlock kInit = character(9, Tail::TargetSolid);
  return walks_in_events(SELF, kInit, {0x0210, 0x01A0});
}

ORBT_ROUTINE(04AD5C, loc_4AD5C) {
  static constexpr InitBlock kInit = character(1, Tail::SolidTarget);
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}

// ---- other figures --------------------------------------------------------------------------
// Steps left (picker index 3) whenever it is on screen and not in a step;
// animated on and off screen.
ORBT_ROUTINE(04AD60, loc_4AD60) {
  static constexpr InitBlock kInit = {{anim(kFigureAnim), mapping(kFigureMap), attr(0x60),
                                       timer(4), d0_zero(), no_step(), box(0x0200), place(0x0000),
                                       bset(FieldObjFlag_Solid)}};
  return npc_walker(SELF, kInit,
                    {F_049D2E, 0, FieldObj_NPCMove, FieldObj_Animate2, Shown::Always, true});
}

// Walks with block 2 of the step table.
ORBT_ROUTINE(04AD64, loc_4AD64) {
  static constexpr InitBlock kInit = {{anim(kFigureAnim), mapping(kFigureMap), attr(0x60),
                                       timer(4), d0_zero(), no_step(), bclr(FieldObjFlag_Solid),
                                       target_here()}};
  init_once(kInit);
  return walk_at_speed(SELF, 2);
}

ORBT_ROUTINE(04AD68, loc_4AD68) {
  static constexpr InitBlock kInit = {{anim(0x04A514), mapping(0x04A830), attr(0x60), timer(4),
                                       d0_zero(), no_step(), bset(FieldObjFlag_Solid),
                                       target_here()}};
  return controlled_actor(SELF, kInit, FieldObj_Animate2, false);
}

// Walked to its targets but never drawn; sorted in front.
ORBT_ROUTINE(04AD98, loc_4AD98) {
  static constexpr InitBlock kInit = {{anim(0x04C38C), mapping(0x04CF02), attr(0x60), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid),
                                       bset(FieldObjFlag_Hidden), byte(FieldObj_Front, 1),
                                       target_here()}};
  return controlled_actor(SELF, kInit, FieldObj_Animate2, false);
}

// Walks after the object in slot 15: whenever that object is between
// steps, its whole-pixel position becomes the target. It walks with block
// 0 of the step table.
ORBT_ROUTINE(04AD9C, loc_4AD9C) {
  static constexpr InitBlock kInit = {{anim(0x04A514), mapping(0x04A830), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x2020), place(0x1010),
                                       bset(FieldObjFlag_Solid), work(0), target_here()}};
  constexpr u32 kLeadSlot = Field_ObjectTable + 15 * FieldObj_Size;
  init_once(kInit);
  A0 = 0xFFFF0000u | kLeadSlot;
  setw(D0, rd16(A0 + FieldObj_StepX) | rd16(A0 + FieldObj_StepY));
  if ((u16)D0 == 0) {
    wr16(A4 + FieldObj_TargetX, rd16(A0 + FieldObj_PosX));
    wr16(A4 + FieldObj_TargetY, rd16(A0 + FieldObj_PosY));
  }
  return walk_at_speed(SELF, 0);
}

ORBT_ROUTINE(04ADB0, loc_4ADB0) {
  static constexpr InitBlock kInit = {{anim(0x04C3A0), mapping(0x04D01C), attr(0x60), timer(4),
                                       d0_zero(), no_step(), word(FieldObj_AnimOffset, 0), work(0),
                                       word(FieldObj_VramTile, 0x03BA), bclr(FieldObjFlag_Solid),
                                       target_here()}};
  return controlled_actor(SELF, kInit, FieldObj_Animate2, false);
}
