// The Reruvez attack: an invisible controller that makes the launch flash
// and, for every enemy present, a child flying from the top of the screen
// to it; then it tints four colours of palette line 2 and bends plane A
// line by line through the gravity techniques' raster handler while a
// repeated sound plays. Each child waits hidden, flies (its X speed chosen
// by its enemy's X), and shows its impact with three sparks.
#include "game/battle_objects/items/vehicle_attack_steps.h"

namespace {

constexpr u16 kStartX = 0x120, kStartY = 0x98;
constexpr u32 kFallSpeed = 0x35555;  // 3 1/3 pixels a frame, in 16.16
constexpr u32 kXSpeedRecordSize = 6;
constexpr u16 kRte = 0x4E73;

// A2 = the record of Reruvez_XSpeedTbl whose key is D0.w. The table has no
// end: a key missing among its nine records stops the game.
void find_x_speed(ORBT_CALLER) {
  A2 = Reruvez_XSpeedTbl;
  for (u32 k = 0; k < Reruvez_XSpeedRecords; k++, A2 += kXSpeedRecordSize) {
    if (rd16(A2) == (u16)D0) return;
  }
  m68k_fatal("Reruvez: an enemy X with no X speed in its table", SELF, D0 & 0xFFFF);
}

}  // namespace

// ---- the controller -----------------------------------------------------------------------
ORBT_ROUTINE(040384, BattleObj_Reruvez) {
  if (first_run()) {
    controller_start(16);
    JSR(F_04035A, RA_SELF);  // the launch flash
    A0 = Battle_EnemySlots;
    setw(D7, 3);
    do {
      if (rd16(A0 + Fighter_Class) != 0) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        wr16(A1 + BattleObj_Type, ObjType_ReruvezChild);
        wr16(A1 + BattleObj_Vram, 0xA000);
        wr32(A1 + BattleObj_Script, TakeOver_AttackSpriteScript);
        wr16(A1 + BattleObj_X, kStartX);
        wr16(A1 + BattleObj_FixedX, kStartX);
        wr16(A1 + BattleObj_Y, kStartY);
        wr16(A1 + BattleObj_FixedY, kStartY);
        wr16(A1 + BattleObj_Countdown, 16);
        wr32(A1 + BattleObj_SpeedY, kFallSpeed);
        setw(D0, rd16(A0 + Fighter_X));
        find_x_speed(SELF);
        wr32(A1 + BattleObj_SpeedX, rd32(A2 + 2));
      }
      A0 += Fighter_Size;
    } while (DBF(D7));
  }
  OBJ_STEP(Reruvez_StepTbl);
  return RTS();
}

// Step 0: colours 10-13 of palette line 2 tinted on run 17.
ORBT_ROUTINE(040452, sub_40452) {
  if (!countdown_negative()) return RTS();
  wr32(Palette_AbilityColours, 0x0EE60EA0);
  wr32(Palette_AbilityColours + 4, 0x0C400000);
  wr16(A4 + BattleObj_Countdown, 30);
  NEXT_STEP();
  return RTS();
}

// Step 1: after 30 more frames the raster handler is built from the wave.
ORBT_ROUTINE(040474, sub_40474) {
  if (!countdown_negative()) return RTS();
  NEXT_STEP();
  A2 = Reruvez_WaveTbl;
  JSR(F_038C04, RA_SELF);  // build the raster handler
  return RTS();
}

// Step 2: the repeated sound (0xC7 every 4th frame for 60 frames), 60
// frames of raster, the handler's first instruction an RTE for now, the
// interrupt pointed at it and switched on.
ORBT_ROUTINE(04048C, sub_4048C) {
  setw(D0, 0xC700);
  D1 = 60;
  JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 60);
  wr16(Battle_GrovRasterCode, kRte);
  wr32(HInt_Target, 0xFFFF0000u | Battle_GrovRasterCode);
  wr16(A6, 0x8014);
  return RTS();
}

// Step 3: the raster frames of the gravity techniques.
ORBT_ROUTINE(0404B8, sub_404B8) { return F_038B6C(); }

// Step 4: 25 frames for the last step.
ORBT_ROUTINE(0404BE, sub_404BE) {
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 25);
  return RTS();
}

// ---- the child ----------------------------------------------------------------------------
ORBT_ROUTINE(0404CA, BattleObj_ReruvezChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(ReruvezChild_StepTbl);
  return RTS();
}

// Step 0: the wait, then the flight until its script ends; then hidden,
// sound 0xCD, 2 frames to the impact.
ORBT_ROUTINE(0404EC, sub_404EC) {
  if (!countdown_negative()) return RTS();
  D0 = rd32(A4 + BattleObj_FixedX) + rd32(A4 + BattleObj_SpeedX);
  wr32(A4 + BattleObj_FixedX, D0);
  wr16(A4 + BattleObj_X, rd16(A4 + BattleObj_FixedX));
  D0 = rd32(A4 + BattleObj_FixedY) + rd32(A4 + BattleObj_SpeedY);
  wr32(A4 + BattleObj_FixedY, D0);
  wr16(A4 + BattleObj_Y, rd16(A4 + BattleObj_FixedY));
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!test_anim_ended()) return RTS();
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  wr8(Sound_Queue, 0xCD);
  return RTS();
}

// Step 1: the impact shown, with three sparks (sound 0xD3 after 16, 40
// and 56 frames).
ORBT_ROUTINE(040536, sub_40536) {
  if (!countdown_negative()) return RTS();
  wr16(A4 + BattleObj_Countdown, 10);
  restart_script(0x25E2DE);
  wr16(A4 + BattleObj_Vram, 0xA4C0);
  JSR(Battle_AnimateSprite, RA_SELF);
  for (u16 start : {0xD310, 0xD328, 0xD338}) {
    JSR(F_040580, RA_SELF);  // a spark at the child
    wr16(A1 + BattleObj_Countdown, start);
  }
  NEXT_STEP();
  return RTS();
}

// A spark: an ability animation object from slot 7 at the child's place.
// Out: A1; the caller gives the start word.
ORBT_ROUTINE(040580, sub_40580) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  ability_anim_fields();
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  wr16(A1 + BattleObj_Vram, 0xA260);
  wr32(A1 + BattleObj_Script, SkillEffect_Script);
  return RTS();
}

// Step 2: the impact plays; on run 11 its second script.
ORBT_ROUTINE(0405BE, sub_405BE) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!countdown_negative()) return RTS();
  restart_script(0x25E2EE);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 56);
  return RTS();
}

// Step 3: on run 57 the last script, its first frame's mapping drawn at
// once.
ORBT_ROUTINE(0405EA, sub_405EA) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!countdown_negative()) return RTS();
  restart_script(SweepTakeOver_ShotScript);
  wr16(A4 + BattleObj_Vram, 0xA000);
  wr32(A4 + BattleObj_Mapping, 0x25B025);
  NEXT_STEP();
  return RTS();
}

// Step 4: ends with its script.
ORBT_ROUTINE(04061E, sub_4061E) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (test_anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
