// What every ability object (technique objects, skill controllers and
// their children) shares: the two countdown forms on
// + 0x1C, the step dispatch through the object's step table, and the kill
// of the action's target.
#pragma once

#include "game/battle_objects/battle_objects.h"

// The countdown (+ 0x1C) one down: true once it has reached 0 or gone
// below (a countdown of n acts in its n-th frame, and every frame after).
inline bool countdown_to_zero() {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  return cc_le();
}

// The countdown one down: true once it has gone below 0, that is when it
// was 0 or below before (signed, overflow included: 0x8000 counts as below
// 0); a countdown of n acts in its (n + 1)-th frame.
inline bool countdown_below_zero() {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  return cc_lt();
}

// A controller's first run: step 0, hidden, its first countdown.
inline void controller_start(u16 countdown) {
  wr16(A4 + BattleObj_Step, 0);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Countdown, countdown);
}

// A skill controller's first run: step 0, the cast not done yet, the
// controller hidden and its first countdown.
inline void skill_cast_start(u16 countdown) {
  wr16(A4 + BattleObj_Step, 0);
  wr8(Battle_CastDone, 0);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Countdown, countdown);
}

// The object's current step through its step table (TRAP #2).
#define OBJ_STEP(table)                  \
  do {                                   \
    A0 = (table);                        \
    setw(D0, rd16(A4 + BattleObj_Step)); \
    TRAP(2, RA_SELF);                    \
  } while (0)

// A flash (script 0x25CCC0, tile word `vram`) at the fighter A0 from the
// ability animation slots: sound 0xD3 after D0.w frames; D0.w = the start
// word.
#define FLASH_WITH_SOUND_D3(vram)                  \
  do {                                             \
    JSR(Battle_LoadAbilityAnim2, RA_SELF);         \
    wr16(A1 + BattleObj_Vram, (vram));             \
    wr32(A1 + BattleObj_Script, SkillEffect_Script);         \
    setw(D0, ADD16(D0, 0xD300));                   \
    wr16(A1 + BattleObj_Countdown, (u16)D0);       \
  } while (0)

// The action's target (slot at Battle_Target) killed: its routine word 7
// (dying) and its hit points 0. Leaves D0.w = the slot, A0 = the target,
// A2 = its statistics record.
#define KILL_TARGET()                               \
  do {                                              \
    setw(D0, rd16(Battle_Target));                  \
    JSR(Battle_GetFighterAddr, RA_SELF);            \
    wr16(A0 + Fighter_Routine, Fighter_RoutineDying); \
    A2 = rd32(A0 + Fighter_Stats);                  \
    wr16(A2 + Stats_HP, 0);                         \
  } while (0)

// A1 = the result words less one, D0.w = the target slot, D1.w = twice it;
// Z from the target's result word.
inline void test_target_result_a1() {
  A1 = Battle_ResultWords;
  setw(D0, rd16(Battle_Target));
  setw(D1, D0 + D0);
  flags_move16(rd16(A1 + sx16(D1)));
}

// The object at A4's animation-ended bit, Z set from it as BTST does.
inline bool test_anim_ended() {
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  return !m68k.Z;
}

// The fields every maker of an ability animation object gives the slot at
// A1 after Battle_LoadObject: its type, hidden, palette line 2, the script
// from its start.
inline void ability_anim_fields() {
  wr16(A1 + BattleObj_Type, ObjType_AbilityAnim);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A1 + BattleObj_TileHigh, 0x40);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
}

// The fields of the ability animation object at A1 that a skill controller
// places: tile word, script, Y and the start word (+ 0x1C), whose move
// leaves the flags.
inline void place_anim(u16 vram, u32 script, u16 y, u16 start) {
  wr16(A1 + BattleObj_Vram, vram);
  wr32(A1 + BattleObj_Script, script);
  wr16(A1 + BattleObj_Y, y);
  wr16(A1 + BattleObj_Countdown, start);
  flags_move16(start);
}
