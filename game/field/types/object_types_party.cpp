// Object types with the party characters' looks: the party walkers of
// every character (the pad or the target moves them, slot 0 drives the
// camera), the characters as figures that events stage (standing on one
// frame, stepping as an event says, walking to targets), and the reduced
// walker that shows one mapping.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

constexpr bool kClearsTimer = true, kKeepsTimer = false;

// Characters 2 and 4 as figures that step by record D0 of step table 1
// (no picker, no on-screen test): they stand on record 0 unless a step was
// written into them.
constexpr InitBlock kStepFigure2 = {{anim(0x047E64), mapping(PartyMember_Mapping), attr(0x40),
                                     d0_zero(), no_step(), art(0x291200),
                                     bset(FieldObjFlag_NewFrame), bset(FieldObjFlag_Solid),
                                     target_here()}};
constexpr InitBlock kStepFigure4 = {{anim(0x047E84), mapping(PartyMember_Mapping), attr(0x40),
                                     d0_zero(), no_step(), art(0x292400),
                                     bset(FieldObjFlag_NewFrame), bset(FieldObjFlag_Solid),
                                     word(FieldObj_AnimOffset, 0), target_here()}};

// Step, count down, move, place and a jump into FieldObj_Animate, with the
// step record in D0 and step table 1.
u32 step_figure(ORBT_CALLER) {
  D7 = 1;
  JSR(FieldObj_NPCMove, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}

}  // namespace

// ---- the party walkers ----------------------------------------------------------------------
ORBT_ROUTINE(04AA70, loc_4AA70) {  // character 0
  return party_walker(SELF, party_walker_init(0, kClearsTimer), char_record(0));
}
ORBT_ROUTINE(04AA74, loc_4AA74) { return FieldObj_Ziri(); }
ORBT_ROUTINE(04AA78, loc_4AA78) { return FieldObj_Vido(); }
ORBT_ROUTINE(04AA7C, loc_4AA7C) { return FieldObj_Duzo(); }
ORBT_ROUTINE(04AA80, loc_4AA80) { return FieldObj_Duro(); }
ORBT_ROUTINE(04AA84, loc_4AA84) { return FieldObj_Ziva(); }
ORBT_ROUTINE(04AA88, loc_4AA88) {
  return party_walker(SELF, party_walker_init(6, kKeepsTimer), char_record(6));
}
ORBT_ROUTINE(04AA8C, loc_4AA8C) {
  return party_walker(SELF, party_walker_init(7, kKeepsTimer), char_record(7));
}
ORBT_ROUTINE(04AA90, loc_4AA90) {
  return party_walker(SELF, party_walker_init(8, kClearsTimer), char_record(8));
}
ORBT_ROUTINE(04AA94, loc_4AA94) {
  return party_walker(SELF, party_walker_init(9, kClearsTimer), char_record(9));
}
ORBT_ROUTINE(04AA98, loc_4AA98) {
  return party_walker(SELF, party_walker_init(10, kKeepsTimer), char_record(10));
}

// ---- the characters as staged figures -------------------------------------------------------
ORBT_ROUTINE(04AAD4, loc_4AAD4) { return FieldObj_NPCZiriVivod(); }
ORBT_ROUTINE(04AAD8, loc_4AAD8) { return FieldObj_NPCVidoNearBasement(); }

// Character 3 standing on one frame: the frame timer is put back to 0x7F
// before every animation step, so the frame that +06 and +10 select when
// it starts stays for as long as it lives.
ORBT_ROUTINE(04AADC, loc_4AADC) {
  static constexpr InitBlock kInit = {
      {anim(0x047E74), mapping(PartyMember_Mapping), attr(0x40), d0_zero(), no_step(), box(0x0100),
       place(0x0100), art(0x291B00), bset(FieldObjFlag_NewFrame), bset(FieldObjFlag_Solid),
       work(0x00FF), target_here()}};
  init_once(kInit);
  wr8(A4 + FieldObj_FrameTimer, 0x7F);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}

// Character 2: always record 0.
ORBT_ROUTINE(04AB58, loc_4AB58) {
  init_once(kStepFigure2);
  D0 = 0;
  return step_figure(SELF);
}

// Character 4: record 0, except while an event runs, when D0 keeps what
// the routine was entered with (a runner's type offset, 0x00F0, after the
// first run; the first run's init block leaves 0).
ORBT_ROUTINE(04AB5C, loc_4AB5C) {
  init_once(kStepFigure4);
  if (!field_event_runs()) D0 = 0;
  return step_figure(SELF);
}

ORBT_ROUTINE(04ABFC, loc_4ABFC) { return FieldObj_NPCDuzoSequence(); }

// The reduced walker: it steps and moves like a party walker and, in slot
// 0 (the runner's form), drives the camera whatever Field_PartyWalkFlags
// says; it neither animates nor holds on a status, so it shows the mapping
// of its init block.
ORBT_ROUTINE(04AC08, loc_4AC08) {
  static constexpr InitBlock kInit = {{anim(InvisibleBlock_AnimTbl),
                                       mapping(InvisibleBlock_Mapping), attr(0x40), d0_zero(),
                                       no_step(), word(FieldObj_VramTile, 0), target_here()}};
  init_once(kInit);
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_Move, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  D0 = kLeader;
  if (A4 == D0) {
    JSR(FieldObj_CameraXPos_FG, RA_SELF);
    JSR(FieldObj_CameraYPos_FG, RA_SELF);
    JSR(FieldObj_CameraXPos_BG, RA_SELF);
    JSR(FieldObj_CameraYPos_BG, RA_SELF);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  return FieldObj_CalcSpritePos();
}

// Character 7 walked to its targets: the party walker's init with the
// object solid, without camera or status.
ORBT_ROUTINE(04AC5C, loc_4AC5C) {
  static constexpr InitBlock kInit = {
      {anim(0x047EB4), mapping(PartyMember_Mapping), attr(0x40), d0_zero(), no_step(),
       lng(FieldObj_VelX, 0), lng(FieldObj_VelY, 0), art(0x293F00), bset(FieldObjFlag_NewFrame),
       target_here(), bset(FieldObjFlag_Solid)}};
  return controlled_actor(SELF, kInit, FieldObj_Animate, true);
}
