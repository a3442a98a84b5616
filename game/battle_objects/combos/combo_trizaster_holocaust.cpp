// The combination attacks Trizaster and Holocaust. Trizaster marks its
// three members, puts two objects at the middle of the screen and gives
// every enemy present a strike 88-112 frames later. Holocaust marks its
// members, pauses the palette objects, and step by step darkens the
// screen, saves and empties plane B rows 0-23, draws the hit enemies'
// bodies into it, flickers palette line 0 from a table while plane B
// drifts up, puts plane B and its scroll back, brightens the palette and
// kills the hit enemies. With enemy 0x85-0x87 in the first enemy slot the
// plane B work is left out.
#include "game/battle_objects/combos/combo_objects.h"

namespace {

constexpr u16 kMarkTiles = 0x9DE0;
constexpr u16 kMiddleX = 0x0120, kMiddleY = 0x0110;
constexpr u16 kFirstEnemyWait = 88, kEnemyWaitStep = 8;
constexpr u16 kHitRoutine = 5;
constexpr u16 kOwnerAfterHolocaust = 9;
constexpr u16 kDarkGrey = 0x0222;
constexpr u32 kPlaneBSaveLongs = Holocaust_PlaneBWords / 2;
// Plane B's row 15: the enemies' bodies stand on row 14.
constexpr u32 kBodyFloorRow = PlaneBBuf + 15 * 128;

// Colours 1-13 of palette line 0 all `colour`.
void fill_line0(u16 colour) {
  A0 = 0xFFFF0000u | Palette_Line0Colour1;
  D7 = 12;
  do {
    wr16(A0, colour);
    A0 += 2;
  } while (DBF(D7));
}

}  // namespace

// ---- Trizaster -------------------------------------------------------------------------
ORBT_ROUTINE(03EC02, BattleObj_Trizaster) {
  if (first_run()) {
    skill_cast_start(30);
    JSR(F_03FEDE, RA_SELF);  // the owner marked, sound 0xBB
    wr16(A1 + BattleObj_Vram, kMarkTiles);
    JSR(F_03FED8, RA_SELF);  // the second member marked, sound 0xBB
    wr16(A1 + BattleObj_Vram, kMarkTiles);
    JSR(F_03FE66, RA_SELF);  // the third member marked, silent
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 16));
    wr16(A1 + BattleObj_Vram, kMarkTiles);
    wr32(A1 + BattleObj_Script, RedLine_ShotScript);
    wr16(A1 + BattleObj_Countdown, 0x001E);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 36);
    wr32(A1 + BattleObj_Script, TakeOver_AttackSpriteScript);
    wr16(A1 + BattleObj_Vram, 0x9B80);
    wr16(A1 + BattleObj_X, kMiddleX);
    wr16(A1 + BattleObj_Y, kMiddleY);
    wr16(A1 + BattleObj_Type, ObjType_SkillCast);
    setw(D0, 0xCD0F);
    JSR(Battle_LoadSoundObj, RA_SELF);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Type, 0x0694);
    wr16(A1 + BattleObj_Countdown, 66);
    wr32(A1 + BattleObj_Script, 0x25DFB4);
    wr16(A1 + BattleObj_Vram, 0xA7C0);
    wr16(A1 + BattleObj_X, kMiddleX);
    wr16(A1 + BattleObj_Y, kMiddleY);
    // A strike at every enemy present; the wait grows by 8 per slot,
    // empty slots included.
    setw(D0, kFirstEnemyWait);
    A0 = Battle_EnemySlots;
    D7 = Battle_EnemySlotCount - 1;
    do {
      flags_move16(rd16(A0 + Fighter_Class));
      if (!m68k.Z) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        wr16(A1 + BattleObj_Type, 0x0698);
        wr16(A1 + BattleObj_Countdown, (u16)D0);
        wr32(A1 + BattleObj_Script, PlaceStrike_ImpactScript);
        wr16(A1 + BattleObj_Vram, 0xA1A0);
        wr32(A1 + BattleObj_Owner, A0);
      }
      setw(D0, D0 + kEnemyWaitStep);
      A0 += Fighter_Size;
    } while (DBF(D7));
  }
  OBJ_STEP(Trizaster_StepTbl);
  return RTS();
}

// Hand-over: the three members' panels back and the owner's name window
// again; a wait of 44.
ORBT_ROUTINE(03ECF4, sub_3ECF4) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 44);
  setw(D0, rd16(Combo_Member1Slot));
  JSR(F_03ED32, RA_SELF);  // member 1's panel back
  setw(D0, rd16(Combo_Member2Slot));
  JSR(F_03ED32, RA_SELF);  // member 2's panel back
  setw(D0, rd16(Combo_Member3Slot));
  JSR(F_03ED32, RA_SELF);  // member 3's panel back
  COMBO_OWNER_NAME_WINDOW();
  return RTS();
}

// The cast is done; a wait of 60.
ORBT_ROUTINE(03ED58, sub_3ED58) {
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 60);
  NEXT_STEP();
  wr8(Battle_CastDone, 0xFF);
  return RTS();
}

ORBT_ROUTINE(03ED70, BattleObj_TrizasterChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(TrizasterChild_StepTbl);
  return RTS();
}

// After its wait: sound 0xC5.
ORBT_ROUTINE(03ED8C, sub_3ED8C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr8(Sound_Queue, 0xC5);
  return RTS();
}

// The script plays, mirrored from frame 4 on; the object frees itself at
// its end.
ORBT_ROUTINE(03EDA0, sub_3EDA0) {
  JSR(Battle_AnimateSprite, RA_SELF);
  free_or_flip_from_frame4();
  return RTS();
}

// An enemy's strike: after its wait the enemy takes the hit reaction for
// 20 frames and sound 0xBF plays (once); then its script as above.
ORBT_ROUTINE(03EDC0, BattleObj_TrizasterChild2) {
  if (!countdown_below_zero()) return RTS();
  if (first_run()) {
    A0 = rd32(A4 + BattleObj_Owner);
    wr16(A0 + Fighter_Routine, kHitRoutine);
    wr16(A0 + Fighter_Timer, 20);
    wr8(Sound_Queue, 0xBF);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  free_or_flip_from_frame4();
  return RTS();
}

// ---- Holocaust -------------------------------------------------------------------------
ORBT_ROUTINE(03EE04, BattleObj_Holocaust) {
  if (first_run()) {
    COMBO_SAVE_PALETTE();
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    COMBO_MEMBER_MARKS(0x9F40);
    JSR(F_03FEFE, RA_SELF);  // every palette object paused
  }
  OBJ_STEP(Holocaust_StepTbl);
  return RTS();
}

// Hand-over: both members' panels back and the owner's name window again;
// a wait of 12.
ORBT_ROUTINE(03EEC0, sub_3EEC0) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 12);
  setw(D0, rd16(Combo_Member1Slot));
  JSR(F_03ED32, RA_SELF);  // member 1's panel back
  setw(D0, rd16(Combo_Member2Slot));
  JSR(F_03ED32, RA_SELF);  // member 2's panel back
  COMBO_OWNER_NAME_WINDOW();
  return RTS();
}

// Palette line 0 one level darker; a wait of 4.
ORBT_ROUTINE(03EEF4, sub_3EEF4) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  D0 = 0;
  JSR(F_27E238, RA_SELF);  // line 0 darker
  return RTS();
}

// Plane B rows 0-23 saved and emptied, sent to VRAM, and line 0 dark grey.
ORBT_ROUTINE(03EF0E, sub_3EF0E) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  if (combo_special_enemy()) return RTS();
  wr16(A4 + BattleObj_Countdown, 1);
  A0 = 0xFFFF0000u | PlaneBBuf;
  A1 = 0xFFFF0000u | Holocaust_PlaneBSave;
  D7 = Holocaust_PlaneBWords - 1;
  TRAP(1, RA_SELF);
  A0 = 0xFFFF0000u | PlaneBBuf;
  D7 = kPlaneBSaveLongs - 1;
  TRAP(0, RA_SELF);
  SEND_PLANE_B_ROWS();
  fill_line0(kDarkGrey);
  return RTS();
}

// Sound 0xCB and the body of every hit enemy drawn into plane B, standing
// on row 14 under its X; the rows sent to VRAM. The map's cells take the
// enemy's first tile plus the low word of D5 as this step finds it.
ORBT_ROUTINE(03EF7E, sub_3EF7E) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  if (combo_special_enemy()) return RTS();
  wr8(Sound_Queue, 0xCB);
  wr16(A4 + BattleObj_Countdown, 3);
  A3 = Battle_EnemyResultWords;
  A2 = Battle_EnemySlots;
  D6 = Battle_EnemySlotCount - 1;  // PlaneMapToRAM uses D7
  do {
    flags_move16(rd16(A3));
    A3 += 2;
    if (!m68k.Z) {
      // The body map record of the enemy's id: W = half the map's width,
      // H = its height, both in cells.
      u32 record = Holocaust_BodyMapTbl + EnemyArtData_Size * rd16(A2 + Fighter_Id);
      A0 = rd32(record);
      setw(D1, rd8(record + (EnemyArt_HalfWidth - EnemyArt_BodyMap)));
      setw(D2, rd8(record + (EnemyArt_Height - EnemyArt_BodyMap)));
      A1 = 0xFFFF0000u | Holocaust_EnemyMapBuf;
      setw(D0, rd16(A2 + Fighter_Vram) >> 5);
      setw(D0, ADD16(D0, D5));
      JSR(EniDecomp, RA_SELF);
      setw(D3, rd16(A2 + Fighter_X));
      setw(D3, SUB16(D3, 128));
      setw(D3, m68k_lsr(D3, 2, 16));
      A1 = (0xFFFF0000u | kBodyFloorRow) + (D3 & 0xFFFF);
      A1 -= 128 * (D2 & 0xFFFF) + 2 * (D1 & 0xFFFF);
      setw(D1, D1 + D1);
      A0 = 0xFFFF0000u | Holocaust_EnemyMapBuf;
      JSR(PlaneMapToRAM, RA_SELF);
    }
    A2 += Fighter_Size;
  } while (DBF(D6));
  SEND_PLANE_B_ROWS();
  return RTS();
}

// Palette lines 1 and 2 one level darker; a wait of 4.
ORBT_ROUTINE(03F056, sub_3F056) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  COMBO_LINES12_STEP(F_27E238);  // lines 1 and 2 darker
  return RTS();
}

// Palette lines 1 and 2 one level back toward Palette_Target; a wait of 4.
ORBT_ROUTINE(03F078, sub_3F078) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  COMBO_LINES12_STEP(F_27E1E0);  // lines 1 and 2 back
  return RTS();
}

// The flicker: at the end of each wait the table entry of this step index
// sets line 0 dark grey or black and the next wait. On every run plane B
// drifts up a pixel when the counter's bit 1 is set (two runs in four),
// unless the first enemy is one of the special ones.
ORBT_ROUTINE(03F09A, sub_3F09A) {
  if (countdown_to_zero()) {
    setw(D0, rd16(A4 + BattleObj_Step));
    setw(D0, SUB16(D0, Holocaust_FlickerFirstStep));
    NEXT_STEP();
    setb(D1, rd8(Holocaust_FlickerTbl + sx16(D0)));
    wr16(A4 + BattleObj_Countdown, (u16)(D1 & 0x7F));
    fill_line0((D1 & 0x80) ? kDarkGrey : 0x0000);
  }
  if (combo_special_enemy()) return RTS();
  u8 counter = (u8)(rd8(A4 + Holocaust_DriftCounter) + 1);
  wr8(A4 + Holocaust_DriftCounter, counter);
  if (counter & 2) wr16(PlaneB_ScrollY, (u16)(rd16(PlaneB_ScrollY) + 1));
  return RTS();
}

// Plane B back: line 0 black, the scroll 0, the saved rows copied back and
// sent to VRAM.
ORBT_ROUTINE(03F10E, sub_3F10E) {
  NEXT_STEP();
  if (combo_special_enemy()) return RTS();
  fill_line0(0x0000);
  wr16(PlaneB_ScrollY, 0);
  A0 = 0xFFFF0000u | Holocaust_PlaneBSave;
  A1 = 0xFFFF0000u | PlaneBBuf;
  D7 = Holocaust_PlaneBWords - 1;
  TRAP(1, RA_SELF);
  SEND_PLANE_B_ROWS();
  return RTS();
}

// Palette line 0 one level back toward Palette_Target; a wait of 2.
ORBT_ROUTINE(03F16A, sub_3F16A) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  D0 = 0;
  JSR(F_27E1E0, RA_SELF);  // line 0 back
  return RTS();
}

// Every hit enemy still present dies: routine 7 and 0 hit points; a wait
// of 50.
ORBT_ROUTINE(03F184, sub_3F184) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 50);
  A1 = Battle_EnemyResultWords;
  A0 = Battle_EnemySlots;
  D7 = Battle_EnemySlotCount - 1;
  do {
    flags_move16(rd16(A1));
    A1 += 2;
    if (!m68k.Z) {
      flags_move16(rd16(A0 + Fighter_Class));
      if (!m68k.Z) {
        wr16(A0 + Fighter_Routine, Fighter_RoutineDying);
        A2 = rd32(A0 + Fighter_Stats);
        wr16(A2 + Stats_HP, 0);
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// The end: the controller frees itself, the palette objects run again, the
// owner goes on at its state 9 and the palette hold ends.
ORBT_ROUTINE(03F1C2, sub_3F1C2) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  JSR(F_03FF16, RA_SELF);  // palette objects resumed
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, kOwnerAfterHolocaust);
  wr8(Battle_LargeAnimRunning, 0);
  return RTS();
}
