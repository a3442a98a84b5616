// Bank 2072's launchers: objects that set up a picture or a palette, start
// the one child that carries the attack and hand over to it.
//   - Two twins show one fixed frame on their owner, count eight frames,
//     start their child from slot 40 and end (the turn handed back) in the
//     first frame after the child's slot is found free.
//   - The plane B wave's object loads its colours into Palette_Target,
//     starts its child in slot 7 on, clears the lower part of the
//     horizontal scroll buffer and from then on runs the state routine its
//     state word names in the cartridge's state table.
#include "game/battle_objects/battle_objects.h"

namespace {

// The twins' fields.
constexpr u32 kProgress = BattleObj_Progress;  // b, bit 0: the child is started
constexpr u32 kChild = BattleObj_Script;       // l, the child's slot
constexpr u32 kFrames = BattleObj_FrameTimer;  // b, frames counted to the launch
constexpr u8 kLaunchFrame = 8;
constexpr u8 kLaunchSound = 0xD9;

// One frame of a twin: the set-up at its first run (placed on its owner,
// drawn with `mapping`, the attack marked busy, sound 0xD9), then the count
// to the eighth frame, which starts a child of type `child` from slot 40
// set up on the twin (F_024A46); once started, the wait for the
// child's slot to be free, which ends the twin and hands the turn back.
u32 launcher(ORBT_CALLER, u32 mapping, u16 child) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);  // placed on the owner, state 0
    JSR(F_02DA62, RA_SELF);  // list stepper reset
    wr32(A4 + BattleObj_Mapping, mapping);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_AttackPhase, 0xFF);
    wr8(Sound_Queue, kLaunchSound);
  }
  if (rd8(A4 + kProgress) & 1) {
    A1 = rd32(A4 + kChild);
    flags_move16(rd16(A1 + BattleObj_Type));
    if (!m68k.Z) return RTS();
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_Routine, BattleRoutine_TurnFlow);
    return RTS();
  }
  wr8(A4 + kFrames, ADD8(rd8(A4 + kFrames), 1));
  CMP8(rd8(A4 + kFrames), kLaunchFrame);
  if (!m68k.Z) return RTS();
  bset_byte(A4 + kProgress, 0);
  A1 = BattleObj_Slot40;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, child);
  wr32(A4 + kChild, A1);
  return F_024A46();  // the child set up on the twin
}

// The wave object's fields.
constexpr u32 kWaveTicks = BattleObj_Countdown;  // b, frames within a palette step
constexpr u32 kWaveSteps = BattleObj_AnimFrame;  // b, palette steps left
constexpr u8 kWaveStepCount = 8;
// The part of the scroll buffer it clears: both words of lines 120-248.
constexpr u32 kLowLines = 129;

}  // namespace

ORBT_ROUTINE(02FE7C, sub_2FE7C) { return launcher(SELF, LauncherA_Mapping, ObjType_LaunchedA); }

ORBT_ROUTINE(030022, sub_30022) { return launcher(SELF, LauncherB_Mapping, ObjType_LaunchedB); }

// The plane B wave's object (A4). At its first run: list stepper reset,
// hidden, its counters set (8 palette steps), the colours loaded into
// Palette_Target, a child of type 2152 in the first free slot from slot 7
// (nothing else of it set), and 129 longs of the scroll buffer from line
// 120 cleared (D4 = 0, A2 past them, D6.w = 0xFFFF). Its creator hands it
// a state word of 0; a slot whose previous object left another value than
// the two states starts in state 0. Then, every frame, the state routine
// of the cartridge's state table; its return ends the frame.
ORBT_ROUTINE(030376, sub_30376) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // list stepper reset
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + kWaveTicks, 0);
    wr8(A4 + kWaveSteps, kWaveStepCount);
    wr8(A4 + BattleObj_Progress, 0);
    JSR(F_0306E0, RA_SELF);  // the colours into Palette_Target
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_FinalBossPart);
    D4 = 0;
    A2 = Battle_HScrollBuf + 4 * 120;
    setw(D6, kLowLines - 1);
    do {
      wr32(A2, D4);
      A2 += 4;
    } while (DBF(D6));
    u16 state = rd16(A4 + BattleObj_State);
    if (state != 0 && state != 2) wr16(A4 + BattleObj_State, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(PlaneBWave_StateTbl + sx16(D0)));
  return m68k_call(PlaneBWave_StateTbl + sx16(D0));
}

// The wave's 32 colours (palette lines 0 and 1) into Palette_Target, a long
// at a time: A2 and A1 left past them, D7.w = 0xFFFF.
ORBT_ROUTINE(0306E0, sub_306E0) {
  A2 = PlaneBWave_Colours;
  A1 = Palette_Target;
  setw(D7, 15);
  do {
    wr32(A1, rd32(A2));
    A2 += 4;
    A1 += 4;
  } while (DBF(D7));
  return RTS();
}
