// What the routines of bank 1792 (battle object types 1792-2068) share
// beyond the common object steps: the walk over the party's places, and
// the two endings of an attack, on the whole party and on one target.
#pragma once

#include "game/battle_objects/battle_objects.h"

// The party walk: party slots 1-5 in order through F_02515C (D7 counts 4
// down to 0xFFFF, D0 steps the X table by 2, A2 the slot); `standing` runs
// for each slot in use whose member is not down, with D1.w its place's X
// and A3 its statistics record, `other` for every other slot. The _AT
// form pushes `ret` at each call of F_02515C.
#define BANK1792_PARTY_WALK_AT(ret, standing, other)                    \
  do {                                                                  \
    setw(D7, 4);                                                        \
    D0 = 0;                                                             \
    A2 = Bank1792_BeforeParty;                                          \
    do {                                                                \
      JSR(F_02515C, (ret)); /* next slot: D2.b set when standing */     \
      flags_move8((u8)D2);                                              \
      if (!m68k.Z) {                                                    \
        standing;                                                       \
      } else {                                                          \
        other;                                                          \
      }                                                                 \
    } while (DBF(D7));                                                  \
  } while (0)
#define BANK1792_PARTY_WALK_EITHER(standing, other) \
  BANK1792_PARTY_WALK_AT(RA_SELF, standing, other)
#define BANK1792_PARTY_WALK(action) BANK1792_PARTY_WALK_EITHER(action, (void)0)

// The skill's effect handed to the turn flow: its message routine
// (input routine 0x0027) and Battle_Handshake raised, which the flow
// clears once the message has been shown.
inline void bank1792_effect_message() {
  wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
  wr8(Battle_Handshake, 0xFF);
}

// The hit reaction of the fighter at `slot`: routine 5 for 14 frames.
inline void bank1792_strike(u32 slot) {
  wr16(slot + Fighter_Routine, 5);
  wr16(slot + Fighter_Timer, 14);
}

// The end of an attack on the whole party: once every party countdown has
// run out (empty places count as done), all five places get routine 12
// and Battle_DamageFlags is raised (bit 7 of + 4 marks it); once the flow
// has cleared it the owner's first enemy sprite animates again (its hold
// bit cleared, A1 = that record), the slot is freed and the turn goes on
// (Battle_Routine 0x16). True when the attack ended in this call.
inline bool bank1792_party_results_taken() {
  if (!party_damage_handed_and_cleared()) return false;
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  return true;
}

// The sprite's mirror and priority bits cleared as the attack ends.
inline void bank1792_clear_sprite_bits() {
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
}

// The party result wait, one frame of it: the party's ending above, and
// then the object's mirror and priority bits cleared.
inline void bank1792_party_result_wait() {
  if (bank1792_party_results_taken()) bank1792_clear_sprite_bits();
}

// The target result wait, one frame of it: the same for the one fighter
// linked at + 0x38 (A3): its countdown waited for (an empty place counts
// as done), routine 12 for it alone, Battle_DamageFlags raised; once the
// flow has cleared it the slot is freed, the turn goes on and the mirror
// and priority bits are cleared. The enemy's sprite is left as it is.
inline void bank1792_target_result_wait() {
  if (!member_damage_handed_and_cleared()) return;
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  bank1792_clear_sprite_bits();
}
