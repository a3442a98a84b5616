// The ally cursor in object slot 1, shared by the party's target choice
// and the full-bag choice's use on an ally.
#pragma once

// One frame of the ally cursor's movement: A4 = the cursor object, its
// index Battle_AllyTargetCursor moved by Left and Right (with wrap) and
// the object set to the X its table gives for that index. Leaves D5 the
// buttons pressed.
#define BATTLE_MOVE_ALLY_CURSOR()                          \
  do {                                                     \
    A4 = Battle_TargetCursorObj;                           \
    setw(D0, rd16(Battle_AllyTargetCursor));               \
    setw(D1, rd16(A4 + BattleObj_LastIndex));              \
    JSR(Battle_UpdateCursor, RA_SELF);                     \
    wr16(Battle_AllyTargetCursor, (u16)D0);                \
    A0 = rd32(A4 + BattleObj_AllyXPtr);                    \
    setw(D0, D0 + D0);                                     \
    wr16(A4 + BattleObj_X, rd16(A0 + sx16(D0)));           \
  } while (0)
