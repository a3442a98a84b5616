// Steps the party's technique and skill routines share.
#pragma once

#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

// One frame of a refused or failed ability, or of an unarmed attack, of
// the member at A4: on the first (step AbilityStep_Refused) the member is
// drawn standing at its home X and a 30-frame wait begins; when it runs
// out the figure band is cleared, the action counts as shown and the
// member stands again. Reached only as a tail call:
// `return refused_ability_frame(SELF);`.
u32 refused_ability_frame(ORBT_CALLER);

// The frame of the member's step (D0.w = Fighter_Step): a negative step
// is the refused ability's, any other runs through `steps` (TRAP #2).
// Reached only as a tail call: `return ability_step_frame(SELF, table);`.
u32 ability_step_frame(ORBT_CALLER, u32 steps);

// The figure band cleared and copied into its packed save rows, as an
// ability ends. A macro: its calls are the routine's own.
#define CLEAR_AND_SAVE_FIGURE_BAND()         \
  do {                                       \
    JSR(F_008678, RA_SELF);                  \
    A0 = Battle_FigureBand;                  \
    A1 = Battle_FigureRowSave;               \
    setw(D1, 40);                            \
    setw(D2, 6);                             \
    JSR(F_27DD04, RA_SELF);                  \
  } while (0)

// The entry flag of the member's routine word tested and set: true on the
// ability's first frame, which also clears the blow count and takes the
// chosen action as the ability (D0.l = its id, Fighter_AbilityId).
inline bool ability_first_frame() {
  const u8 b = rd8(A4 + Fighter_Routine);
  wr8(A4 + Fighter_Routine, b | Fighter_EntryFlag);
  if (b & Fighter_EntryFlag) return false;
  wr8(Battle_SkillBlows, 0);
  D0 = 0;
  setb(D0, rd8(Battle_ActionId));
  wr16(A4 + Fighter_AbilityId, (u16)D0);
  return true;
}

// Fighter_Step of the member at A4 plus one.
// The effect message requested from the message routines.
inline void start_effect_message() {
  wr8(Battle_Handshake, 0xFF);
  wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
}

// The focus: the target's X, the centre of the screen (0x120) for a whole
// side. A macro: its call is the caller's own.
#define FOCUS_ON_TARGET()                               \
  do {                                                  \
    wr16(A4 + Fighter_X, 0x120);                        \
    setw(D0, rd16(Battle_Target));                      \
    if (!(D0 & 0x8000)) {                               \
      JSR(Battle_GetFighterAddr, RA_SELF);              \
      wr16(A4 + Fighter_X, rd16(A0 + Fighter_X));       \
    }                                                   \
  } while (0)

inline void next_step() { wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1)); }
