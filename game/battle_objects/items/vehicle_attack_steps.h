// What the vehicles' attack controllers and the party's blast attacks
// (Cluster, Reruvez, Napalm and the attacks built the same way) share: the
// hidden controller's first run, the fields of an ability animation object
// they place, an animation restarted on a new script, the countdown on
// the sign of + 0x1C, the strike on the enemies within 40 pixels of a
// blast, and the sweep step that strikes a pair of blast columns.
#pragma once

#include "game/battle_objects/ability_objects.h"

// The fields of the ability animation object at A1 a controller places:
// tile word, script, X, Y and the start word (+ 0x1C: the sound in its high
// byte, the delay in its low byte).
inline void place_child(u16 vram, u32 script, u16 x, u16 y, u16 start) {
  wr16(A1 + BattleObj_Vram, vram);
  wr32(A1 + BattleObj_Script, script);
  wr16(A1 + BattleObj_X, x);
  wr16(A1 + BattleObj_Y, y);
  wr16(A1 + BattleObj_Countdown, start);
}

// The same, mirrored (the flip bit of + 0x02 set).
inline void place_flipped_child(u16 vram, u32 script, u16 x, u16 y, u16 start) {
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  place_child(vram, script, x, y, start);
}

// An animation restarted on the script `script`: frame timer, frame index
// and the whole flag byte cleared (the object unflipped and shown).
inline void restart_script(u32 script) {
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  wr8(A4 + BattleObj_Flags, 0);
  wr32(A4 + BattleObj_Script, script);
}

// The countdown (+ 0x1C) one down: true once the word has gone negative (a
// start value n acts on the (n + 1)-th run, 0 at once).
inline bool countdown_negative() {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  return m68k.N;
}

// Every enemy fighter slot 6-9 (empty ones too) whose X lies within 40
// pixels of D0.w, both ends included, takes the hit reaction for D3.w
// frames. Leaves A0 past slot 9, D7.w = 0xFFFF and D1.w the last distance
// tested (X + 40 - D0).
inline void strike_enemies_near_d0() {
  constexpr u16 kReach = 40;
  A0 = Battle_EnemySlots;
  setw(D7, 3);
  do {
    setw(D1, rd16(A0 + Fighter_X));
    setw(D1, ADD16(D1, kReach));
    setw(D1, SUB16(D1, D0));
    CMP16(D1, 2 * kReach);
    if (!cc_hi()) {
      wr16(A0 + Fighter_Routine, Fighter_RoutineHitReaction);
      wr16(A0 + Fighter_Timer, (u16)D3);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
}

// The sweep step of a pair of blast columns, entered with D3.w = the hit
// reaction's length: when the countdown goes negative, 9 frames to the
// next sweep, the next step, and the enemies near 0x120 - 32k and then
// 0x120 + 32k struck (k the step index as found: the centre twice for
// k = 0). D2.w is left 32k.
inline u32 strike_column_pair(ORBT_CALLER) {
  constexpr u16 kCentreX = 0x120;
  if (!countdown_negative()) return RTS();
  wr16(A4 + BattleObj_Countdown, 9);
  setw(D2, rd16(A4 + BattleObj_Step));
  NEXT_STEP();
  setw(D2, (u16)(D2 << 5));
  setw(D0, (u16)(kCentreX - D2));
  JSR(F_0407AC, RA_SELF);  // strike near the left column
  setw(D0, (u16)(kCentreX + D2));
  JSR(F_0407AC, RA_SELF);  // strike near the right column
  return RTS();
}
