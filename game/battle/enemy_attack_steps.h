// The steps every enemy attack routine is made of. Enemy_Attack calls one
// by the enemy id with A4 = the enemy and A1 = the prepared attack object
// (from slot 40, type 0, the target's fighter slot at + 0x38). A routine
// decides on its own counters or flags and the chosen action (+ 0x24),
// may overwrite the action, sets the target word (the whole party, nobody,
// or left as chosen), writes colours of palette line 2, queues an art cue
// to the enemy's art area plus its own offset, and types the objects that
// show the attack. It ends with the object end (F_00D200: the enemy into
// the last object's + 0x3C, routine word 2 down) or, without an object,
// the skip end.
#pragma once

#include <initializer_list>

#include "game/battle/battle.h"
#include "game/battle_objects/battle_objects.h"

namespace attack_steps {

// Colours of palette line 2 from colour `first` on.
inline void line2_colours(u32 first, std::initializer_list<u16> colours) {
  u32 at = Palette_Line2 + 2 * first;
  for (u16 c : colours) {
    wr16(at, c);
    at += 2;
  }
}

inline void set_target(u16 v) { wr16(Battle_Target, v); }
inline void set_action(u16 v) { wr16(A4 + Fighter_AbilityId, v); }
inline u16 action() { return rd16(A4 + Fighter_AbilityId); }
// The prepared object (A1) takes the type.
inline void here(u16 type) { wr16(A1 + BattleObj_Type, type); }

// The turn ends without an object: the action ends at once and the enemy's
// routine word steps back by 2.
inline u32 skip_end() {
  wr16(Battle_Routine, BattleRoutine_ActionShown);
  u16 r = (u16)SUB16(rd16(A4 + Fighter_Routine), 2);
  wr16(A4 + Fighter_Routine, r);
  return RTS();
}

}  // namespace attack_steps

// Art cue `cue` to the enemy's art area + `offset`.
#define ATTACK_ART(cue, offset)                                  \
  do {                                                           \
    setw(D0, (cue));                                             \
    setw(D1, (u16)(rd16(A4 + Fighter_KindVram) + (offset)));     \
    JSR(LoadPLC1, RA_SELF);                                      \
  } while (0)

// The prepared object's target link goes to a new object from slot `slot`
// on, which takes the type; the prepared slot stays free (unless the
// search from `slot` meets it).
#define MOVE_OBJECT(slot, type)                  \
  do {                                           \
    A2 = rd32(A1 + BattleObj_Link);              \
    A1 = (slot);                                 \
    JSR(LoadBattleObject, RA_SELF);              \
    wr16(A1 + BattleObj_Type, (type));           \
    wr32(A1 + BattleObj_Link, A2);               \
  } while (0)

// A new object from slot `slot` on takes the type; its target link is not
// written (the slot keeps whatever + 0x38 last held).
#define NEW_OBJECT(slot, type)           \
  do {                                   \
    A1 = (slot);                         \
    JSR(LoadBattleObject, RA_SELF);      \
    wr16(A1 + BattleObj_Type, (type));   \
  } while (0)

// The second object of a pair: the first (at A1, already typed) keeps its
// target link and gets the enemy as parent; a companion from slot `slot`
// on takes the same link and the type. The object end then gives the
// companion its parent.
#define PAIR_COMPANION(slot, type)               \
  do {                                           \
    A2 = rd32(A1 + BattleObj_Link);              \
    wr32(A1 + BattleObj_Owner, A4);              \
    A1 = (slot);                                 \
    JSR(LoadBattleObject, RA_SELF);              \
    wr32(A1 + BattleObj_Link, A2);               \
    wr16(A1 + BattleObj_Type, (type));           \
  } while (0)
