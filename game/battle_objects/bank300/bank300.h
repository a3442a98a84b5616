// What the 300 range's attack objects share beyond the 2240 range's small
// steps (progress bits, showing and hiding, the owner's sprite record, the
// end that hands the battle back): the set-up they open with, the phase
// byte, the high-priority flag, the owner's sprite caught at its first
// frame, the party's five places set going together, and plane A's enemy
// rows copied into the windows' save.
#pragma once

#include "game/battle_objects/body_attack_steps.h"

namespace bank300 {

using namespace body_attack;

// The attack's phase byte (Battle_EffectVars + 0) through which its
// objects pace one another.
inline u8 phase() { return rd8(Battle_AttackPhase); }
inline void set_phase(u8 v) { wr8(Battle_AttackPhase, v); }
// The object drawn in front (bit 4 of its flags) or not.
inline void high_priority(bool on) {
  if (on)
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
  else
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
}

// The owner's sprite record caught at its first frame: held, and progress
// bit `bit` set. False, with nothing changed, while it shows another frame
// (the object tries again next frame).
inline bool catch_owner_sprite(u32 bit) {
  if (owner_sprite_frame() != 0) return false;
  hold_owner_sprite(true);
  bset_byte(A4 + BattleObj_Progress, bit);
  return true;
}

// The target's (the link's, A1) damage step handed over once its
// reaction's countdown is 0: routine 12, Battle_DamageFlags raised for the
// engine, progress bit `bit` set. False, with nothing changed, while the
// countdown runs.
inline bool hand_link_damage(u32 bit) {
  A1 = rd32(A4 + BattleObj_Link);
  if (rd16(A1 + Fighter_Timer) != 0) return false;
  wr16(A1 + Fighter_Routine, 12);
  wr8(Battle_DamageFlags, 0xFF);
  bset_byte(A4 + BattleObj_Progress, bit);
  return true;
}

// Routine `routine` into party slots 1-5, and `countdown` into their
// countdowns (+ 0x1C) when it is given: written whether a place holds a
// member or not. Waits on those countdowns use party_countdowns_done().
inline void party_routine(u16 routine) {
  for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, routine);
}
inline void strike_party(u16 routine, u16 countdown) {
  for (u32 s = 1; s <= 5; s++) {
    wr16(fighter_slot(s) + Fighter_Routine, routine);
    wr16(fighter_slot(s) + Fighter_Timer, countdown);
  }
}

// The swapping owner's body map `map` (8 x 10 cells) as F_0254F4 takes it.
inline void body_swap_args(u32 map) {
  A0 = map;
  D1 = BodySwap_BodyWidth;
  D2 = BodySwap_BodyHeight;
}

}  // namespace bank300

// The set-up every one of these objects opens with: placed on its owner
// (A1 = the owner, byte + 4 cleared), its list stepper's state cleared.
#define BANK300_SETUP()                                      \
  do {                                                       \
    JSR(F_012618, RA_SELF); /* placed on the owner */        \
    JSR(F_015E1C, RA_SELF); /* list stepper cleared */       \
  } while (0)

// A child of type `type` in the first free slot from the object's own
// (so it runs later in the same frame), with the object's owner.
#define BANK300_CHILD_WITH_OWNER(type)                          \
  do {                                                          \
    A1 = A4;                                                    \
    JSR(Battle_LoadObject, RA_SELF);                            \
    wr16(A1 + BattleObj_Type, (type));                          \
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));     \
  } while (0)

// Plane A's rows 4-14 (40 cells each) into the windows' save, so that a
// closing window puts back the enemy side as it is now.
#define BANK300_SAVE_BODY_ROWS()                                  \
  do {                                                            \
    A0 = plane_cell(PlaneABuf, 0, 4);                             \
    A1 = Battle_WindowSaveBodyRows;                               \
    setw(D1, 40);                                                 \
    setw(D2, 11);                                                 \
    JSR(F_27DD04, RA_SELF);                                       \
  } while (0)
