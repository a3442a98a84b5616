// The steps of the 300 range's party-wide shaking attacks: one frame of
// the line shake (a band of 48 plane A scroll lines rocked along the
// line-shake table), the party sent into its hit reaction or its damage
// step, and a chained child made above the creator's slot.
#pragma once

#include "game/battle_objects/bank64_attack_steps.h"

namespace bank300 {

// VDP register commands: horizontal scroll by line (register 11), and the
// auto-increment at 4 (one word per line's long in the scroll table) and
// back at 2.
inline constexpr u16 kScrollByLine = 0x8B03, kIncrement4 = 0x8F04, kIncrement2 = 0x8F02;
// The progress bit (+ 4) that marks the shake begun.
inline constexpr u32 kShakeStarted = 7;

// The routine word (and, with a countdown, its + 0x1C) of the party's
// five places, empty ones included.
inline void party_routine(u16 routine) {
  for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, routine);
}
inline void party_reaction(u16 routine, u16 countdown) {
  for (u32 s = 1; s <= 5; s++) {
    wr16(fighter_slot(s) + Fighter_Routine, routine);
    wr16(fighter_slot(s) + Fighter_Timer, countdown);
  }
}

}  // namespace bank300

// One frame of the line shake, A5/A6 = the VDP ports: at the object's first
// (progress bit 7 set now) the shared phase at 0 and line scrolling on.
// The plane A scroll words of the band's 48 lines written with the
// auto-increment at 4: the even lines the table's word for the phase, the
// odd ones the word half a table on. The phase one on (modulo 16), the
// auto-increment back at 2. D0, D1 and D7 changed.
#define BANK300_LINE_SHAKE()                                                 \
  do {                                                                       \
    if (!bset_byte(A4 + BattleObj_Progress, bank300::kShakeStarted)) {       \
      wr8(Battle_BandShakePhase, 0);                                         \
      wr16(A6, bank300::kScrollByLine);                                      \
    }                                                                        \
    wr16(A6, bank300::kIncrement4);                                          \
    setw(D0, Battle_WaveScrollVram);                                         \
    JSR(LoadVRAMAddress, RA_SELF);                                           \
    D0 = 0;                                                                  \
    setb(D0, rd8(Battle_BandShakePhase));                                    \
    setw(D0, D0 + D0);                                                       \
    setw(D1, D0 - 16);                                                       \
    if (D1 & 0x8000) setw(D1, D1 + 32);                                      \
    setw(D7, Battle_WaveLines / 2 - 1);                                      \
    do {                                                                     \
      wr16(A5, rd16(LineShake_ScrollTbl + (u16)D0));                         \
      wr16(A5, rd16(LineShake_ScrollTbl + (u16)D1));                         \
    } while (DBF(D7));                                                       \
    wr8(Battle_BandShakePhase, (u8)((rd8(Battle_BandShakePhase) + 1) & 15)); \
    wr16(A6, bank300::kIncrement2);                                          \
  } while (0)

// A child of type `type` in the first free slot from the creator's own
// (it runs later in this frame), with the creator's owner.
#define BANK300_CHAINED_CHILD(type)                                          \
  do {                                                                       \
    A1 = A4;                                                                 \
    JSR(Battle_LoadObject, RA_SELF);                                         \
    wr16(A1 + BattleObj_Type, (type));                                       \
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));                  \
  } while (0)
