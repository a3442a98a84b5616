// Steps the enemy attack routines share. Enemy_Attack calls one by the
// enemy id with A4 = the enemy and A1 = the prepared attack object (from
// slot 40, type 0, the target's fighter slot at + 0x38). Each turns the
// chosen action (+ 0x24) into the picture: the target word (the whole
// party, nobody, or left as chosen), colours of palette line 2 or of the
// enemy's own line, an art cue to the enemy's art area plus the routine's
// own offset, and the object types that show the attack; some overwrite the
// action. Each ends with the object end (F_00D200: the enemy into the last
// object's + 0x3C, routine word 2 down) or, without an object, the skip
// end.
#pragma once

#include <initializer_list>

#include "game/battle/battle.h"
#include "game/battle_objects/battle_objects.h"

namespace enemy_attack {

// Colours of palette line 2 from colour `first` on.
inline void line2_colours(u32 first, std::initializer_list<u16> colours) {
  u32 at = Palette_Line2 + 2 * first;
  for (u16 c : colours) {
    wr16(at, c);
    at += 2;
  }
}

// Colours of the enemy's own palette line (its byte offset at + 0x1E, a
// signed word) from colour `first` on.
inline void own_colours(u32 first, std::initializer_list<u16> colours) {
  u32 at = (Palette_Buf + sx16(rd16(A4 + Fighter_Palette)) + 2 * first) & 0xFFFFFF;
  for (u16 c : colours) {
    wr16(at, c);
    at += 2;
  }
}

// `count` colour words from the cartridge at `from` to `to` on.
inline void copy_colours(u32 from, u32 to, u32 count) {
  for (u32 i = 0; i < count; i++) wr16(to + 2 * i, rd16(from + 2 * i));
}

// The address of an enemy id's window in a colour table: (id - first) x
// stride in 16 bits, taken as a signed word, from the table. No range
// check: an id the table does not serve reads the cartridge words nearby.
inline u32 id_window(u32 table, u16 first_id, u16 stride) {
  u16 offset = (u16)((u16)(rd16(A4 + Fighter_Id) - first_id) * stride);
  return (table + sx16(offset)) & 0xFFFFFF;
}

// Own colour n's address.
inline u32 own_colour(u32 n) {
  return (Palette_Buf + sx16(rd16(A4 + Fighter_Palette)) + 2 * n) & 0xFFFFFF;
}

inline void set_target(u16 v) { wr16(Battle_Target, v); }
inline void set_action(u16 v) { wr16(A4 + Fighter_AbilityId, v); }
inline u16 action() { return rd16(A4 + Fighter_AbilityId); }
inline u16 enemy_id() { return rd16(A4 + Fighter_Id); }
// The current object (A1) takes the type.
inline void here(u16 type) { wr16(A1 + BattleObj_Type, type); }
// The current object carries the action for the enemy at A4.
inline void parent_here() { wr32(A1 + BattleObj_Owner, A4); }

// The turn ends without an object: the action ends at once and the enemy's
// routine word steps back by 2.
inline u32 skip_end() {
  wr16(Battle_Routine, BattleRoutine_ActionShown);
  u16 r = (u16)SUB16(rd16(A4 + Fighter_Routine), 2);
  wr16(A4 + Fighter_Routine, r);
  return RTS();
}

// The object end's two writes done in place: the enemy into the last
// object, its routine word 2 down.
inline void object_end_writes() {
  parent_here();
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
}

}  // namespace enemy_attack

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

// A further object beside the typed one at A1: that one takes the enemy as
// its parent, the new one from slot `slot` on takes its target link and
// the type and becomes the current object.
#define ADD_OBJECT(slot, type)                   \
  do {                                           \
    A2 = rd32(A1 + BattleObj_Link);              \
    wr32(A1 + BattleObj_Owner, A4);              \
    A1 = (slot);                                 \
    JSR(LoadBattleObject, RA_SELF);              \
    wr16(A1 + BattleObj_Type, (type));           \
    wr32(A1 + BattleObj_Link, A2);               \
  } while (0)

// A further object without a target link beside the typed one at A1 (which
// takes the enemy as its parent).
#define NEW_OBJECT(slot, type)                   \
  do {                                           \
    wr32(A1 + BattleObj_Owner, A4);              \
    A1 = (slot);                                 \
    JSR(LoadBattleObject, RA_SELF);              \
    wr16(A1 + BattleObj_Type, (type));           \
  } while (0)

// The first object of a case that leaves the prepared object untyped: a
// new object from slot `slot` on, without a target link.
#define FIRST_NEW_OBJECT(slot, type)             \
  do {                                           \
    A1 = (slot);                                 \
    JSR(LoadBattleObject, RA_SELF);              \
    wr16(A1 + BattleObj_Type, (type));           \
  } while (0)
