// Non-player walkers: whether an object is on screen (off screen it stands
// still), starting a step from the speed class's step records when its
// wander box, the terrain and the party allow it, and setting a follower's
// target just behind another object.
#include "game/field/objects/steps.h"

namespace {

// The party-member test looks at slots 0-4.
constexpr u32 kPartySlots = 5;

// Sprite coordinates within 32 pixels around the 320 x 224 screen (the
// screen starts at 128); 0 counts as on screen.
constexpr u16 kNearLeft = 96, kNearRight = 480, kNearTop = 96, kNearBottom = 384;

// The step starter of both tables (A1) after its standing test: the
// wander box, the terrain and the party may refuse in that order. A
// started step takes the record's distances, velocities and facing; a
// refused one only clears the velocities' whole pixels, turns the object
// to the record's facing and, when `restart_frame`, restarts its standing
// frame.
u32 npc_step(ORBT_CALLER, bool restart_frame) {
  JSR(F_04A3B6, RA_SELF);  // the wander box
  if (m68k.Z) {
    JSR(F_045CA4, RA_SELF);              // the terrain
    if (m68k.Z) JSR(F_04A316, RA_SELF);  // the party's destinations
  }
  const u32 rec = step_record_in(A1, D0 & 0xFFFF);
  if (m68k.Z) {
    walker_counters_from(rec);
    walker_velocities_from(rec);
    if (walker_still()) {
      walker_stand_frame();
      walker_set_flag(FieldObjFlag_NewFrame);
    }
    walker_face_from(rec);
    return RTS();
  }
  wr16(A4 + FieldObj_VelX, 0);
  wr16(A4 + FieldObj_VelY, 0);
  if (restart_frame) walker_stand_frame();
  walker_face_from(rec);
  return RTS();
}

}  // namespace

// +0x12 = 0 and Z set when the sprite (+0x2C, +0x2E) is near enough the
// screen to move: X = 0, or X in 96-480 with Y = 0 or in 96-384;
// otherwise +0x12 = 1 and Z clear.
ORBT_ROUTINE(049B22, FieldObj_OnScreenTest) {
  const u16 x = rd16(A4 + FieldObj_SpriteX);
  const u16 y = rd16(A4 + FieldObj_SpriteY);
  const bool on = x == 0 || (x >= kNearLeft && x <= kNearRight &&
                             (y == 0 || (y >= kNearTop && y <= kNearBottom)));
  wr8(A4 + FieldObj_OffScreen, on ? 0 : 1);
  flags_move8(on ? 0 : 1);
  return RTS();
}

// Starts a step in direction D0.w at speed class D7.w (0-2) when the
// object stands: D7.w becomes the class x 4 and A1 the class's table of
// step records. Mid-step nothing changes.
ORBT_ROUTINE(04A158, FieldObj_NPCMove) {
  if (walker_stepping()) return RTS();
  setw(D7, D7 << 2);
  A1 = rd32(NPC_SpeedTbl + sx16(D7));
  return npc_step(SELF, true);
}

// As FieldObj_NPCMove with NPC_FixedStepTbl and no speed class; a refused
// step leaves the frame and its timer alone.
ORBT_ROUTINE(04A414, sub_4A414) {
  if (walker_stepping()) return RTS();
  A1 = NPC_FixedStepTbl;
  return npc_step(SELF, false);
}

// The wander box: the place (+0x3E, +0x3F) moved by the direction's pair of
// NPC_WanderStepTbl must stay within 0 .. the box's size (+0x3C, +0x3D) on
// both axes, as bytes (a sum with bit 7 set is out). Allowed: the new
// place is kept (even when a later test refuses the step; the place may so
// drift from the object), D2 = 0, Z set. Refused: D2 = 1, Z clear.
ORBT_ROUTINE(04A3B6, sub_4A3B6) {
  const u32 pair = NPC_WanderStepTbl + sx16((D0 << 1) & 0xFFFF);
  const u8 x = (u8)(rd8(A4 + FieldObj_WanderX) + rd8(pair));
  if ((x & 0x80) || x > rd8(A4 + FieldObj_WanderW)) return step_check_answer(1);
  const u8 y = (u8)(rd8(A4 + FieldObj_WanderY) + rd8(pair + 1));
  if ((y & 0x80) || y > rd8(A4 + FieldObj_WanderH)) return step_check_answer(1);
  wr8(A4 + FieldObj_WanderX, x);
  wr8(A4 + FieldObj_WanderY, y);
  return step_check_answer(0);
}

// A solid object's step (record D0 of the table at A1) is refused (D2 = 1,
// Z clear) when it would end exactly where a party member (slots 0-4)
// stands or ends its running step. No direction, or an object that is not
// solid, passes at once (Z set, D2 untouched); otherwise D2 = 0, Z set.
ORBT_ROUTINE(04A316, sub_4A316) {
  flags_move8(D0 & 0xFF);
  if (m68k.Z) return RTS();
  flags_btst(rd8(A4 + FieldObj_Flags), FieldObjFlag_Solid);
  if (m68k.Z) return RTS();
  const u32 rec = step_record_in(A1, D0 & 0xFFFF);
  D3 = record_destination(rd32(A4 + FieldObj_PosX), rec, StepRec_DistX, StepRec_VelX);
  D4 = record_destination(rd32(A4 + FieldObj_PosY), rec, StepRec_DistY, StepRec_VelY);
  A0 = kLeader;
  D7 = kPartySlots - 1;
  do {
    if (rd16(A0 + FieldObj_Type) != 0) {
      D5 = running_destination(A0, FieldObj_PosX, FieldObj_StepX, FieldObj_VelX);
      D6 = running_destination(A0, FieldObj_PosY, FieldObj_StepY, FieldObj_VelY);
      if (D5 == D3 && D6 == D4) return step_check_answer(1);
    }
    A0 += FieldObj_Size;
  } while (DBF(D7));
  return step_check_answer(0);
}

// The target of the follower at A4: the point 16 pixels from the object
// at A0 that its facing word names (0: above it, 4: below it, 8: left of
// it, any other: right of it).
ORBT_ROUTINE(04A05E, sub_4A05E) {
  wr16(A4 + FieldObj_TargetX, rd16(A0 + FieldObj_PosX));
  wr16(A4 + FieldObj_TargetY, rd16(A0 + FieldObj_PosY));
  switch (rd16(A0 + FieldObj_AnimOffset)) {
    case 0:
      wr16(A4 + FieldObj_TargetY, (u16)(rd16(A4 + FieldObj_TargetY) - 16));
      break;
    case 4:
      wr16(A4 + FieldObj_TargetY, (u16)(rd16(A4 + FieldObj_TargetY) + 16));
      break;
    case 8:
      wr16(A4 + FieldObj_TargetX, (u16)(rd16(A4 + FieldObj_TargetX) - 16));
      break;
    default:
      wr16(A4 + FieldObj_TargetX, (u16)(rd16(A4 + FieldObj_TargetX) + 16));
      break;
  }
  return RTS();
}
