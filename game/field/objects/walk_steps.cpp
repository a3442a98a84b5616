// Walking in steps: starting a step from Field_StepTable with the leader's
// tile and object checks and the follower chain, counting it down so that
// it ends on its exact end point, the leader's check against solid
// objects, and a party member's animation held by its status.
//
// The party marches in slots 0-4: whenever one of them starts a step it
// hands the point it leaves to the next slot as that one's target, and the
// next slot, run later in the same frame, walks there.
#include "game/field/objects/steps.h"

namespace {

// The first slot the leader's object check looks at (map objects).
constexpr u32 kSolidSlots = FieldObj_Count - 12;
// Slots 0-4 pass their targets on (A4 + 0x40 below slot 6).
constexpr u32 kChainEnd = 0xFFFF0000u | (Field_ObjectTable + 6 * FieldObj_Size);

// A refused step: the walker stands where it is, facing the refused way
// (the block-0 record of D0, the direction the tile check tried last), and
// its target is its own position, so nothing walks it on; the counters
// stay 0 and the next frame tries again.
u32 refuse_step() {
  wr16(A4 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
  wr16(A4 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
  wr32(A4 + FieldObj_VelX, 0);
  wr32(A4 + FieldObj_VelY, 0);
  walker_stand_frame();
  walker_set_flag(FieldObjFlag_NewFrame);
  walker_face_from(step_record(0, D0));
  return RTS();
}

// One axis of the countdown: the counter loses the velocity's whole-pixel
// magnitude in 8.8 (an arithmetic shift of the magnitude).
void count_down(u32 vel, u32 counter) {
  const s32 v = (s32)rd32(A4 + vel);
  if (v == 0) return;
  const u32 magnitude = v < 0 ? 0u - (u32)v : (u32)v;
  const u32 amount = (u32)((s32)magnitude >> 8);
  wr16(A4 + counter, (u16)(rd16(A4 + counter) - amount));
}

// The last frame's velocity less the overshoot (the negative counter, 8.8,
// as 16.16), against the velocity's sign.
void take_back_overshoot(u32 vel, u32 counter) {
  u32 c = sx16(rd16(A4 + counter)) << 8;
  if ((s32)rd32(A4 + vel) < 0) c = 0u - c;
  wr32(A4 + vel, rd32(A4 + vel) + c);
}

}  // namespace

// Starts a step in direction D0.w when the walker at A4 stands (both
// counters 0). The leader outside events first has the tile check (which
// may slide D0 round a corner) and, except on the wrap-around maps and
// while a plane refresh is pending, the object check; a refusal stands it.
// The distances come from block 0 and the velocities and facing from block
// Field_MoveSpeed & 3, so a step's length never depends on the speed. A
// step with a distance passes this walker's starting point to the next
// slot (slots 0-4, unless bit 0 of Field_PartyWalkFlags holds the
// targets), sets the leader's own target to its end (outside events) and
// sets Field_StepFlags to 3. Every start, stand or refusal sets the
// new-frame bit.
ORBT_ROUTINE(04774E, FieldObj_Move) {
  if (walker_stepping()) return RTS();
  if (walker_is_leader() && !field_event_runs()) {
    JSR(FieldObj_DoTileCollision, RA_SELF);
    if (!m68k.Z) return refuse_step();
    if (!field_map_wraps() && rd8(Field_PlaneRefresh) == 0) {
      JSR(FieldObj_DoObjCollision, RA_SELF);
      if (!m68k.Z) return refuse_step();
    }
  }
  const u32 dir = D0 & 0xFFFF;
  walker_counters_from(step_record(0, dir));
  const u32 rec = step_record(rd8(Field_MoveSpeed) & 3, dir);
  walker_velocities_from(rec);
  if (walker_still()) walker_stand_frame();
  walker_face_from(rec);
  walker_set_flag(FieldObjFlag_NewFrame);
  if (!walker_stepping()) return RTS();

  if (!(rd8(Field_PartyWalkFlags) & (1u << PartyWalk_HoldTargets)) &&
      A4 + FieldObj_Size < kChainEnd) {
    A0 = A4 + FieldObj_Size;
    wr16(A0 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
    wr16(A0 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
  }
  if (!field_event_runs() && walker_is_leader()) {
    const u32 offsets = Field_LeaderStepOffsets + sx16((dir << 2) & 0xFFFF);
    wr16(A4 + FieldObj_TargetX, (u16)(rd16(A4 + FieldObj_PosX) + rd16(offsets)));
    wr16(A4 + FieldObj_TargetY, (u16)(rd16(A4 + FieldObj_PosY) + rd16(offsets + 2)));
  }
  wr8(Field_StepFlags, 1u << StepFlag_Encounter | 1u << StepFlag_Status);
  return RTS();
}

// Counts the running step down by this frame's velocities. When a counter
// passes below 0 the step ends (both counters 0) and this frame's velocity
// is cut by the overshoot, so the position update lands on the step's end:
// the X velocity whenever the X counter is not 0, else the Y velocity.
ORBT_ROUTINE(0479A4, FieldObj_UpdateStepDuration) {
  count_down(FieldObj_VelX, FieldObj_StepX);
  count_down(FieldObj_VelY, FieldObj_StepY);
  const s16 x = (s16)rd16(A4 + FieldObj_StepX);
  const s16 y = (s16)rd16(A4 + FieldObj_StepY);
  if (x < 0 || y < 0) {
    if (x != 0)
      take_back_overshoot(FieldObj_VelX, FieldObj_StepX);
    else
      take_back_overshoot(FieldObj_VelY, FieldObj_StepY);
    wr16(A4 + FieldObj_StepX, 0);
    wr16(A4 + FieldObj_StepY, 0);
  }
  return RTS();
}

// A paralysed or downed member (A0 = its CharStats record) keeps its
// animation on frame 0: the timer is set to 6 and the frame to 0 every
// frame.
ORBT_ROUTINE(047A10, FieldObj_UpdateStatus) {
  const u8 status = rd8(A0 + CharStat_Status);
  if (status & (1u << CharStatus_Paralysed | 1u << CharStatus_Down)) {
    wr8(A4 + FieldObj_FrameTimer, 6);
    wr8(A4 + FieldObj_Frame, 0);
    walker_set_flag(FieldObjFlag_NewFrame);
  }
  return RTS();
}

// The leader's check against solid objects for a step in direction D0.w:
// blocked (D2 = 1, Z clear) when a used, solid object of slots 12-63 ends
// its own running step (or stands) exactly where the leader's step would
// end. D0 is kept.
ORBT_ROUTINE(047DA8, FieldObj_DoObjCollision) {
  const u32 rec = step_record(0, D0 & 0xFFFF);
  D3 = record_destination(rd32(A4 + FieldObj_PosX), rec, StepRec_DistX, StepRec_VelX);
  D4 = record_destination(rd32(A4 + FieldObj_PosY), rec, StepRec_DistY, StepRec_VelY);
  A0 = 0xFFFF0000u | (Field_ObjectTable + kFirstMapObjectSlot * FieldObj_Size);
  D7 = kSolidSlots - 1;
  do {
    if (rd16(A0 + FieldObj_Type) != 0 && (rd8(A0 + FieldObj_Flags) & (1u << FieldObjFlag_Solid))) {
      D5 = running_destination(A0, FieldObj_PosX, FieldObj_StepX, FieldObj_VelX);
      D6 = running_destination(A0, FieldObj_PosY, FieldObj_StepY, FieldObj_VelY);
      if (D5 == D3 && D6 == D4) return step_check_answer(1);
    }
    A0 += FieldObj_Size;
  } while (DBF(D7));
  return step_check_answer(0);
}
