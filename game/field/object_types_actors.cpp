// Object types that others steer: the vehicles (the pad or the target,
// through the vehicle's own step table and tile test, the camera following
// them in any slot) and the controlled actors that walk to the targets
// events write, one of them keeping beside the object in slot 29.
#include "game/field/object_shapes.h"

using namespace objtype;

// ---- the vehicles ---------------------------------------------------------------------------
ORBT_ROUTINE(04AB1C, loc_4AB1C) { return vehicle(SELF, vehicle_init(0x047EF4, 0x048304)); }
ORBT_ROUTINE(04AB20, loc_4AB20) { return vehicle(SELF, vehicle_init(0x047F04, 0x048304)); }
ORBT_ROUTINE(04AB24, loc_4AB24) { return vehicle(SELF, vehicle_init(0x047F14, 0x04835C)); }

// ---- the controlled actors ------------------------------------------------------------------
// Keeps beside the object in slot 29: whenever that object is between
// steps, the target becomes the point 16 pixels beside it on the side its
// facing names. It walks with block 0 of the step table and leaves
// Field_MoveSpeed at 1 for the objects after it.
ORBT_ROUTINE(04ABB0, loc_4ABB0) {
  static constexpr InitBlock kInit = {{anim(0x04A514), mapping(0x04A830), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x2020), place(0x1010),
                                       bset(FieldObjFlag_Solid), work(0), target_here()}};
  constexpr u32 kLeadSlot = Field_ObjectTable + 29 * FieldObj_Size;
  init_once(kInit);
  A0 = 0xFFFF0000u | kLeadSlot;
  if ((rd16(kLeadSlot + FieldObj_StepX) | rd16(kLeadSlot + FieldObj_StepY)) == 0)
    JSR(F_04A05E, RA_SELF);  // the target beside it
  wr8(Field_MoveSpeed, 0);
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_Move, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  wr8(Field_MoveSpeed, 1);
  return RTS();
}

ORBT_ROUTINE(04AC00, loc_4AC00) { return FieldObj_NPCScriptMove(); }

ORBT_ROUTINE(04AC04, loc_4AC04) {
  static constexpr InitBlock kInit = {
      {anim(SceneNPC_AnimTbl), mapping(SceneNPC_Mapping), timer(4), d0_zero(), no_step(),
       bset(FieldObjFlag_Solid), bset(FieldObjFlag_NewFrame), target_here()}};
  return controlled_actor(SELF, kInit, FieldObj_Animate, false);
}
