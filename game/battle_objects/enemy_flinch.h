// The enemies near an object flinching: a falling rock's or a bolt's hit
// reaction on the enemy records around it.
#pragma once

#include "game/battle_objects/memory_map.h"
#include "runtime/core/recomp.h"

// Every enemy record whose X lies within `reach` of the object's at A4
// (an unsigned compare, so either side) takes the hit reaction: routine 5
// with a timer of `time` (18 unless given). D7 holds the count less 1
// (enemy records 6-9, empty ones too); leaves A0 past the last record and
// D7.w = 0xFFFF.
inline void flinch_enemies_near(u16 reach, u16 time = 18) {
  setw(D1, ADD16(rd16(A4 + BattleObj_X), reach));
  A0 = Battle_EnemySlots;
  do {
    setw(D0, D1);
    setw(D0, SUB16(D0, rd16(A0 + Fighter_X)));
    CMP16(D0, 2 * reach);
    if (!cc_hi()) {
      wr16(A0 + Fighter_Routine, Fighter_RoutineHitReaction);
      wr16(A0 + Fighter_Timer, time);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
}
