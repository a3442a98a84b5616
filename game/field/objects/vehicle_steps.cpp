// A vehicle's steps: the walking step model on the vehicle blocks of
// Field_StepTable, with the vehicle's terrain check and nothing else (no
// object check, no follower chain, no target), events or not.
#include "game/field/objects/steps.h"

namespace {

constexpr u32 kZoriruvoz = 3;  // Vehicle_Mode of the vehicle that takes the next block

void clear_vehicle_step() {
  wr8(Field_StepFlags, (u8)(rd8(Field_StepFlags) & ~(1u << StepFlag_Vehicle)));
}

}  // namespace

// Starts a step in direction D0.w when the vehicle at A4 stands. The
// distances, and the facing of a refused step, come from block 3; the
// velocities and facing of a started one from block 3, one further for the
// Zoriruvoz, plus Field_MoveSpeed & 3. A step with a distance sets
// Field_StepFlags to 7 (bit 2: a vehicle stepped); standing or refused
// clears bit 2. The new-frame bit is set only when the vehicle stands or
// is refused. A4 and D0 are kept.
ORBT_ROUTINE(0478CA, FieldObj_VehicleMove) {
  if (walker_stepping()) return RTS();
  JSR(F_045C46, RA_SELF);  // the vehicle's terrain check
  const u32 dir = D0 & 0xFFFF;
  const u32 base = step_record(kVehicleStepBlock, dir);
  if (!m68k.Z) {
    wr32(A4 + FieldObj_VelX, 0);
    wr32(A4 + FieldObj_VelY, 0);
    walker_stand_frame();
    walker_set_flag(FieldObjFlag_NewFrame);
    clear_vehicle_step();
    walker_face_from(base);
    return RTS();
  }
  walker_counters_from(base);
  u32 block = kVehicleStepBlock + (rd8(Field_MoveSpeed) & 3);
  if (rd16(Vehicle_Mode) == kZoriruvoz) block += 1;
  const u32 rec = step_record(block, dir);
  walker_velocities_from(rec);
  if (walker_still()) {
    walker_stand_frame();
    walker_set_flag(FieldObjFlag_NewFrame);
    clear_vehicle_step();
  }
  walker_face_from(rec);
  if (walker_stepping())
    wr8(Field_StepFlags, 1u << StepFlag_Encounter | 1u << StepFlag_Status | 1u << StepFlag_Vehicle);
  return RTS();
}
