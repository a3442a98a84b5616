// Steps shared by the 300 range's attacks that take enemies out of the
// battle and put party members on their reaction: the party's reaction
// (routine 5 with a countdown), an enemy removed without rewards, and the
// middle part's art sent into its tiles.
#pragma once

#include "game/battle_objects/bank300/bank300.h"

namespace b300 {

using namespace body_attack;

using bank300::high_priority;
using bank300::phase;
using bank300::set_phase;
inline u16 state() { return rd16(A4 + BattleObj_State); }
inline u32 owner() { return rd32(A4 + BattleObj_Owner); }
inline u16 counter() { return rd16(A4 + BattleObj_Countdown); }
// The frame counter (+ 0x1C) one up: its new value.
inline u16 count_up() {
  u16 c = (u16)(counter() + 1);
  wr16(A4 + BattleObj_Countdown, c);
  return c;
}
// The object's end in the frame its script ends: slot freed, the priority
// flag cleared.
inline void free_at_end() {
  wr16(A4 + BattleObj_Type, 0);
  high_priority(false);
}

// Party places (1-5, ascending) put on their reaction: routine 5 and the
// countdown 12, whether a member stands there or not.
inline void party_react(std::initializer_list<u32> places) {
  for (u32 s : places) {
    wr16(fighter_slot(s) + Fighter_Routine, Fighter_RoutineHitReaction);
    wr16(fighter_slot(s) + Fighter_Timer, 12);
  }
}

// The enemy in fighter slot `f` leaves the battle without rewards: its
// member bit (class & 7) cleared in both group bytes, its sprite record
// freed, its class word cleared.
inline void remove_enemy(u32 f) {
  u32 bit = rd16(f + Fighter_Class) & 7;
  bclr_byte(Battle_Formation + Formation_GroupMask1, bit);
  bclr_byte(Battle_Formation + Formation_GroupMask2, bit);
  wr16(rd32(f + Fighter_FirstSprite) + AnimSlot_Routine, 0);
  wr16(f + Fighter_Class, 0);
}

}  // namespace b300

// Six tiles of the owner's art from its frame `f` (a byte; 32 bytes a
// frame step) into its tiles at its VRAM address + 0x1A0, queued for the
// next vertical interrupt. D0 = f as a whole register first (the list
// stepper hands its frame byte over with the upper bits clear).
#define BANK300_MIDDLE_ART(f)                                          \
  do {                                                                 \
    A1 = rd32(A4 + BattleObj_Owner);                                   \
    D0 = (u32)(f);                                                     \
    setw(D0, (u16)(D0 << 5));                                          \
    D0 = (rd32(A1 + Fighter_KindArt) + D0) >> 1;                       \
    setw(D1, (u16)(rd16(A1 + Fighter_Vram) + 0x01A0));                 \
    setw(D2, 0x0060);                                                  \
    JSR(QueueDMACommands, RA_SELF);                                    \
  } while (0)
