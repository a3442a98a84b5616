// NSpher and ThGrid: two of the vehicle weapon attacks. Each is a hidden
// head that the attack's launcher makes with the attacking fighter as
// owner; its first run makes the launch flash and the attack's pieces
// (ability animation objects, one or two of them given the family's own
// child type), then it paces the attack through its steps: a flash of four
// colours of palette line 2 and the effect on the enemies. NSpher kills
// every enemy its result word marks and hands the owner on to its action
// step 7; ThGrid sweeps the enemies column pair by column pair from the
// middle outward. ThGrid's end step is another routine's, named by its
// table.
#include "game/battle_objects/items/vehicle_attack_steps.h"

namespace {

constexpr u16 kFirstWait = 16;
constexpr u16 kMiddleX = 0x120;
constexpr u8 kBurstSound = 0xD3, kFallSound = 0xCD, kGridSound = 0xCE;

// Colours 10-13 of palette line 2 (written as two longs).
inline void line2_colours(u16 c10, u16 c11, u16 c12, u16 c13) {
  wr32(Palette_AbilityColours, (u32)c10 << 16 | c11);
  wr32(Palette_AbilityColours + 4, (u32)c12 << 16 | c13);
}

// NSpher's seven bursts around X 0x120: the mirrored ones right of it.
struct Burst {
  bool flip;
  u32 script;
  u16 x, y;
  u8 delay;
};
constexpr Burst kBursts[] = {
    {false, Ripple_ScriptInner, 0x112, 0xD4, 36},  {true, Ripple_ScriptOuter, 0x13C, 0xBE, 44},
    {true, Ripple_ScriptMiddle, 0x138, 0xC8, 52},  {false, Ripple_ScriptMiddle, 0x108, 0xC8, 60},
    {true, Ripple_ScriptInner, 0x12E, 0xD4, 68},   {false, Ripple_ScriptOuter, 0x104, 0xBE, 76},
    {false, Ripple_ScriptLast, 0x120, 0xD0, 84},
};

// ThGrid's columns from the middle outward: X and the base delay.
struct Column {
  u16 x, delay;
};
constexpr Column kColumns[] = {
    {0x120, 20}, {0x100, 24}, {0x140, 24}, {0x0E0, 28}, {0x160, 28}, {0x0C0, 32},
    {0x180, 32}, {0x0A0, 36}, {0x1A0, 36}, {0x080, 40}, {0x1C0, 40},
};

}  // namespace

// ---- NSpher -----------------------------------------------------------------------------
ORBT_ROUTINE(0407EA, BattleObj_NSpher) {
  if (first_run()) {
    controller_start(kFirstWait);
    JSR(F_04035A, RA_SELF);  // the launch flash
    for (const Burst& b : kBursts) {
      JSR(F_040928, RA_SELF);  // a burst object from slot 7
      if (b.flip) bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
      wr32(A1 + BattleObj_Script, b.script);
      wr16(A1 + BattleObj_X, b.x);
      wr16(A1 + BattleObj_Y, b.y);
      wr16(A1 + BattleObj_Countdown, (u16)(kBurstSound << 8 | b.delay));
    }
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_NSpherChild);
    wr16(A1 + BattleObj_Vram, 0xA500);
    wr32(A1 + BattleObj_Script, 0x25EE8C);
    wr16(A1 + BattleObj_X, kMiddleX);
    wr16(A1 + BattleObj_Y, 0x98);
    wr16(A1 + BattleObj_Countdown, kFirstWait);
  }
  OBJ_STEP(NSpher_StepTbl);
  return RTS();
}

// One ability animation object from slot 7 with the burst tiles. Out: A1.
ORBT_ROUTINE(040928, sub_40928) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xA000);
  return RTS();
}

// Step 0: the colours of the bursts, then the wait for the effect.
ORBT_ROUTINE(040938, sub_40938) {
  if (!countdown_below_zero()) return RTS();
  line2_colours(0x0620, 0x0A40, 0x0E82, 0x0000);
  wr16(A4 + BattleObj_Countdown, 100);
  wr16(A4 + BattleObj_Step, 1);
  return RTS();
}

// Step 1: every present enemy whose own result word is set dies.
ORBT_ROUTINE(04095A, sub_4095A) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 30);
  wr16(A4 + BattleObj_Step, 2);
  A0 = Battle_EnemySlots;
  A1 = Battle_EnemyResultWords;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      flags_move16(rd16(A1));
      if (!m68k.Z) {
        wr16(A0 + Fighter_Routine, Fighter_RoutineDying);
        A2 = rd32(A0 + Fighter_Stats);
        wr16(A2 + Stats_HP, 0);
      }
    }
    A1 += 2;
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// Step 2: the end; the owner goes on to its action step 7.
ORBT_ROUTINE(040998, sub_40998) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, 7);
  return RTS();
}

// The falling sphere: waits, falls to Y 0xB0, plays to frame 7, holds on
// one script for 60 runs and bursts with a last script.
ORBT_ROUTINE(0409AC, BattleObj_NSpherChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(NSpherChild_StepTbl);
  return RTS();
}

// Step 0: the wait, then (the countdown running on below 0) a fall of 2
// pixels a run until Y 0xB0.
ORBT_ROUTINE(0409CC, sub_409CC) {
  if (!countdown_below_zero()) return RTS();
  JSR(Battle_AnimateSprite, RA_SELF);
  u16 y = (u16)ADD16(rd16(A4 + BattleObj_Y), 2);
  wr16(A4 + BattleObj_Y, y);
  CMP16(y, 0xB0);
  if (cc_lt()) return RTS();
  wr16(A4 + BattleObj_Step, 1);
  wr8(Sound_Queue, kFallSound);
  return RTS();
}

// Step 1: played on until a run begins at frame 7 or later.
ORBT_ROUTINE(0409F2, sub_409F2) {
  CMP16(rd16(A4 + BattleObj_AnimFrame), 7);
  if (!cc_lt()) wr16(A4 + BattleObj_Step, 2);
  JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_Countdown, 60);
  return RTS();
}

// Step 2: held on the glow script, then the burst from its first frame.
ORBT_ROUTINE(040A0C, sub_40A0C) {
  if (!countdown_below_zero()) {
    wr32(A4 + BattleObj_Script, 0x25EEB4);
    return Battle_AnimateSprite();
  }
  wr8(Sound_Queue, kFallSound);
  wr16(A4 + BattleObj_Step, 3);
  restart_script(0x25EEA0);
  return Battle_AnimateSprite();
}

// Step 3: the burst played once, then the end.
ORBT_ROUTINE(040A42, sub_40A42) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (test_anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- ThGrid -----------------------------------------------------------------------------
ORBT_ROUTINE(040A54, BattleObj_ThGrid) {
  if (first_run()) {
    controller_start(kFirstWait);
    JSR(F_04035A, RA_SELF);  // the launch flash
    for (u16 step : {(u16)8, (u16)0xFFF8}) {
      JSR(F_040B86, RA_SELF);  // a travelling object
      wr16(A1 + BattleObj_Type, ObjType_ThGridChild);
      wr16(A1 + BattleObj_X, kMiddleX);
      wr16(A1 + BattleObj_Countdown, 20);
      wr16(A1 + BattleObj_StepX, step);
    }
    for (const Column& c : kColumns) {
      setw(D0, c.x);
      D1 = c.delay;
      JSR(F_040B58, RA_SELF);  // the column's three objects
    }
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    wr16(A1 + BattleObj_Vram, 0xA000);
    wr32(A1 + BattleObj_Script, FallingPiece_LandScript);
    wr16(A1 + BattleObj_X, kMiddleX);
    wr16(A1 + BattleObj_Y, 0x98);
    wr16(A1 + BattleObj_Countdown, 0xBE10);  // sound 0xBE after 16
  }
  OBJ_STEP(ThGrid_StepTbl);
  return RTS();
}

// One grid column at X D0.w from the base delay D1.w: the low script
// twice (the second 8 frames later) and the high one, each with sound
// 0xCE. Out: D0 kept, D1.w = 0xCE00 + the delay.
ORBT_ROUTINE(040B58, sub_40B58) {
  JSR(F_040BA4, RA_SELF);
  wr16(A1 + BattleObj_X, (u16)D0);
  setw(D1, (u16)(D1 + (kGridSound << 8)));
  wr16(A1 + BattleObj_Countdown, (u16)D1);
  JSR(F_040BA4, RA_SELF);
  wr16(A1 + BattleObj_X, (u16)D0);
  setw(D1, (u16)(D1 + 8));
  wr16(A1 + BattleObj_Countdown, (u16)D1);
  JSR(F_040B86, RA_SELF);
  wr16(A1 + BattleObj_X, (u16)D0);
  setw(D1, (u16)(D1 - 8));
  wr16(A1 + BattleObj_Countdown, (u16)D1);
  return RTS();
}

// One grid object from slot 7 on the high script at Y 0x98. Out: A1.
ORBT_ROUTINE(040B86, sub_40B86) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xA300);
  wr32(A1 + BattleObj_Script, 0x25F6D2);
  wr16(A1 + BattleObj_Y, 0x98);
  return RTS();
}

// One grid object from slot 7 on the low script at Y 0xD8. Out: A1.
ORBT_ROUTINE(040BA4, sub_40BA4) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xA300);
  wr32(A1 + BattleObj_Script, 0x25F6E4);
  wr16(A1 + BattleObj_Y, 0xD8);
  return RTS();
}

// Step 0: the grid's colours, then the first sweep 6 runs later.
ORBT_ROUTINE(040BC2, sub_40BC2) {
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 5);
  line2_colours(0x0EE6, 0x0EA0, 0x0E60, 0x0C00);
  wr16(A4 + BattleObj_Step, 1);
  return RTS();
}

// A sweep step: the column pair 0x120 -/+ 32 k (k the step index) strikes
// the enemies near it for 16 frames, as the Napalm's blast pairs do.
ORBT_ROUTINE(040BE4, sub_40BE4) {
  D3 = 16;
  return strike_column_pair(SELF);
}

// A wait step of 6 runs.
ORBT_ROUTINE(040BEA, sub_40BEA) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 5);
  NEXT_STEP();
  return RTS();
}

// A travelling object: waits, sounds, then moves by its X step each run
// and ends after 24 runs.
ORBT_ROUTINE(040BFC, BattleObj_ThGridChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(ThGridChild_StepTbl);
  return RTS();
}

ORBT_ROUTINE(040C18, sub_40C18) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Step, 1);
  wr16(A4 + BattleObj_Countdown, 24);
  wr8(Sound_Queue, kGridSound);
  return RTS();
}

ORBT_ROUTINE(040C32, sub_40C32) {
  if (countdown_to_zero()) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + rd16(A4 + BattleObj_StepX)));
  return RTS();
}
