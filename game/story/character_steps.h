// Steps the party scenes repeat: finding a member's object, giving it a
// spot to walk to or a facing, and going on with a dialogue that stopped at
// a resume point. The lookups keep the cartridge's rule that a character
// who is not in the party leaves A4 on the object chosen before; only when
// that A4 is no object slot at all (it came from a dialogue) is the
// absent character's step left out, so that nothing outside the object
// table is written.
#pragma once

#include "game/field/field.h"
#include "game/story/memory_map.h"

namespace story {

// A4 names the start of a slot of Field_ObjectTable.
inline bool a4_is_object_slot() {
  const u32 a = A4 & 0xFFFFFF;
  return a >= Field_ObjectTable && a < Field_ObjectTableEnd &&
         (a - Field_ObjectTable) % FieldObj_Size == 0;
}

// After Event_GetCharacter: whether the object at A4 takes the step.
inline bool character_at_a4() { return !m68k.N || a4_is_object_slot(); }

inline void set_target(u32 obj, u16 x, u16 y) {
  wr16(obj + FieldObj_TargetX, x);
  wr16(obj + FieldObj_TargetY, y);
}

// An object standing on (x, y), its target there.
inline void place(u32 obj, u16 x, u16 y) {
  wr16(obj + FieldObj_PosX, x);
  wr16(obj + FieldObj_PosY, y);
  set_target(obj, x, y);
}

inline void set_party_walk_bits(u8 bits) {
  wr8(Field_PartyWalkFlags, rd8(Field_PartyWalkFlags) | bits);
}
inline void clear_party_walk_bits(u8 bits) {
  wr8(Field_PartyWalkFlags, rd8(Field_PartyWalkFlags) & (u8)~bits);
}
inline constexpr u8 kHoldTargets = 1u << PartyWalk_HoldTargets;
inline constexpr u8 kVerticalFirst = 1u << PartyWalk_VerticalFirst;
inline constexpr u8 kNoCamera = 1u << PartyWalk_NoCamera;

// The place where the last dialogue stopped, as the runners take it.
inline u32 resume_address() { return 0xFFFF0000u | rd16(Text_Resume_Ptr); }

}  // namespace story

// A4 := the object of character `id` (kept when absent); `step` runs when
// that object takes the step.
#define WITH_CHARACTER(id, ...)                  \
  do {                                           \
    D0 = (id);                                   \
    JSR(Event_GetCharacter, RA_SELF);            \
    if (story::character_at_a4()) { __VA_ARGS__; } \
  } while (0)

// The same, but the step runs only for a member that was found.
#define WITH_MEMBER_FOUND(id, ...)               \
  do {                                           \
    D0 = (id);                                   \
    JSR(Event_GetCharacter, RA_SELF);            \
    if (!m68k.N) { __VA_ARGS__; }                \
  } while (0)

#define FACE(facing)                       \
  do {                                     \
    D0 = (facing);                         \
    JSR(Event_UpdateObjFacing, RA_SELF);   \
  } while (0)

// The object at A4 walks to (x, y) through `routine`; WALK_TO through
// Event_MoveCharacter.
#define MOVE_TO(routine, x, y)    \
  do {                            \
    setw(D0, (x));                \
    setw(D1, (y));                \
    JSR(routine, RA_SELF);        \
  } while (0)
#define WALK_TO(x, y) MOVE_TO(Event_MoveCharacter, x, y)

// The character walks to (x, y) when the party next moves.
#define CHARACTER_SPOT(id, x, y) WITH_CHARACTER(id, story::set_target(A4, (x), (y)))
#define CHARACTER_FACES(id, facing) WITH_CHARACTER(id, FACE(facing))

// The stopped dialogue goes on from its resume point.
#define CONTINUE_DIALOGUE()              \
  do {                                   \
    A0 = story::resume_address();        \
    JSR(Event_RunDialogue, RA_SELF);     \
  } while (0)
