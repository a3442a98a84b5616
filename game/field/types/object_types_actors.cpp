// Object types that others steer: the vehicles (the pad or the target,
// through the vehicle's own step table and tile test, the camera following
// them in any slot) and the controlled actors that walk to the targets
// events write, two of them keeping beside the object in slot 29 or 21.
#include "game/field/types/object_shapes.h"

using namespace objtype;

// ---- the vehicles ---------------------------------------------------------------------------
ORBT_ROUTINE(04AB1C, loc_4AB1C) { return vehicle(SELF, vehicle_init(0x047EF4, 0x048304)); }
ORBT_ROUTINE(04AB20, loc_4AB20) { return vehicle(SELF, vehicle_init(0x047F04, 0x048304)); }
ORBT_ROUTINE(04AB24, loc_4AB24) { return vehicle(SELF, vehicle_init(0x047F14, 0x04835C)); }

// ---- the controlled actors ------------------------------------------------------------------
namespace {

// Keeps beside the object in the lead slot: whenever that object is
// between steps, the target becomes the point 16 pixels beside it on the
// side its facing names. It walks with block 0 of the step table and leaves
// Field_MoveSpeed at 1 for the objects after it.
u32 keep_beside(ORBT_CALLER, const InitBlock& init, u32 lead_slot) {
  init_once(init);
  A0 = 0xFFFF0000u | lead_slot;
  setw(D0, rd16(lead_slot + FieldObj_StepX) | rd16(lead_slot + FieldObj_StepY));
  if ((D0 & 0xFFFF) == 0) JSR(F_04A05E, RA_SELF);  // the target beside it
  return walk_at_speed(SELF, 0);
}
constexpr InitBlock beside_init(u32 anim_table, u32 map) {
  return {{anim(anim_table), mapping(map), attr(0x60), timer(4), d0_zero(), no_step(), box(0x2020),
           place(0x1010), bset(FieldObjFlag_Solid), work(0), target_here()}};
}

}  // namespace

ORBT_ROUTINE(04ABB0, loc_4ABB0) {
  return keep_beside(SELF, beside_init(0x04A514, 0x04A830), Field_ObjectTable + 29 * FieldObj_Size);
}

ORBT_ROUTINE(04AC00, loc_4AC00) { return FieldObj_NPCScriptMove(); }

ORBT_ROUTINE(04AC04, loc_4AC04) {
  static constexpr InitBlock kInit = {
      {anim(SceneNPC_AnimTbl), mapping(SceneNPC_Mapping), timer(4), d0_zero(), no_step(),
       bset(FieldObjFlag_Solid), bset(FieldObjFlag_NewFrame), target_here()}};
  return controlled_actor(SELF, kInit, FieldObj_Animate, false);
}

ORBT_ROUTINE(04ACB0, loc_4ACB0) {
  return keep_beside(SELF, beside_init(SceneNPC_AnimTbl, SceneNPC_Mapping),
                     Field_ObjectTable + 21 * FieldObj_Size);
}

// Characters 9 and 5 walked to their targets, solid; 149 stands on
// animation 0 with its frame timer 0 when set up, 153 keeps both.
ORBT_ROUTINE(04ACC0, loc_4ACC0) {
  static constexpr InitBlock kInit =
      with(party_walker_init(9, true), word(FieldObj_AnimOffset, 0), bset(FieldObjFlag_Solid));
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}
ORBT_ROUTINE(04ACD0, loc_4ACD0) {
  static constexpr InitBlock kInit = with(party_walker_init(5, false), bset(FieldObjFlag_Solid));
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}

// Not solid, drawn in front.
ORBT_ROUTINE(04ADD4, loc_4ADD4) {
  static constexpr InitBlock kInit = {{anim(0x04C26C), mapping(0x04CA36), attr(0x40), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 1), target_here()}};
  return controlled_actor(SELF, kInit, FieldObj_Animate2, false);
}
